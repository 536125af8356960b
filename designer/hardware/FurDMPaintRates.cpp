#include "designer/hardware/FurDM.h"

#include "platform/db/DbError.h"

#include <QDebug>

namespace {

// A column that older price bases lack: its select with the column and without it.
struct TOptionalRate {
    const char *Column;
    const char *Present;
    const char *Missing;
};

const TOptionalRate OptionalRates[] = {
    {"KRAS_SAMPLE", "coalesce(S_KRAS_LAMIN.KRAS_SAMPLE, 1) KRAS_SAMPLE", "cast(1 as DECIMAL(15,4)) KRAS_SAMPLE"},
    {"KL_DIFF", "coalesce(S_KRAS_LAMIN.KL_DIFF, 0) KL_DIFF", "cast(0 as SMALLINT) KL_DIFF"},
    {"LAMIN_RAZN", "coalesce(S_KRAS_LAMIN.LAMIN_RAZN, 1) LAMIN_RAZN", "cast(1 as DECIMAL(15,4)) LAMIN_RAZN"},
    {"LAMIN_SAMPLE", "coalesce(S_KRAS_LAMIN.LAMIN_SAMPLE, 1) LAMIN_SAMPLE", "cast(1 as DECIMAL(15,4)) LAMIN_SAMPLE"},
};

// The rates without which a profile cannot be priced painted or laminated.
const char *const RequiredRates[] = {"KRAS_NARUZ_ZKUP", "KRAS_NARUZ_PROD", "KRAS_VNUT_ZKUP",
                                     "KRAS_VNUT_PROD",  "KRAS_FALC_ZKUP",  "KRAS_FALC_PROD",
                                     "KRAS_RAZN",       "LAMIN_ZKUP",      "LAMIN_PROD"};

} // namespace

// The right join gives a profile without rates one row of nulls.
const QString TFurDM::KrasCostNew = QStringLiteral(
    "select S_KRAS_LAMIN.KRAS_FALC_ZKUP, S_KRAS_LAMIN.KRAS_FALC_PROD, S_KRAS_LAMIN.KRAS_NARUZ_ZKUP,\n"
    "S_KRAS_LAMIN.KRAS_NARUZ_PROD, S_KRAS_LAMIN.KRAS_VNUT_ZKUP, S_KRAS_LAMIN.KRAS_VNUT_PROD,\n"
    "S_KRAS_LAMIN.KRAS_RAZN, S_KRAS_LAMIN.KRAS_SAMPLE, S_KRAS_LAMIN.KL_DIFF, S_KRAS_LAMIN.LAMIN_RAZN,\n"
    "S_KRAS_LAMIN.LAMIN_SAMPLE, S_KRAS_LAMIN.LAMIN_PROD, S_KRAS_LAMIN.LAMIN_ZKUP, S_KRAS_LAMIN.LAMIN_VNUT_PROD,\n"
    "S_KRAS_LAMIN.LAMIN_VNUT_ZKUP, PROFILE.ZAGLEN\n"
    "from S_KRAS_LAMIN right join PROFILE on PROFILE.ID = S_KRAS_LAMIN.ID\n"
    "where PROFILE.ID = :PROF_ID");

bool TFurDM::OpenPaintRates(int32_t profId)
{
    try {
        KrasCost.close();
        // Probed at every call: the price base may have been switched since the last one.
        QString sql = KrasCostNew;
        for (const TOptionalRate &rate : OptionalRates) {
            const QString column = QStringLiteral("S_KRAS_LAMIN.") + QLatin1String(rate.Column);
            const int at = sql.indexOf(column, 0, Qt::CaseInsensitive);
            if (at < 0)
                continue;
            const bool present = TestField(QStringLiteral("S_KRAS_LAMIN"), QLatin1String(rate.Column));
            sql.replace(at, column.size(), QLatin1String(present ? rate.Present : rate.Missing));
        }
        KrasCost.setSql(sql);
        KrasCost.setParam(QStringLiteral("PROF_ID"), profId);
        KrasCost.open();
        if (KrasCost.isEmpty())
            return false;
        for (const char *rate : RequiredRates)
            if (KrasCost.fieldByName(QLatin1String(rate)).isNull())
                return false;
        return true;
    } catch (const vh::db::DbError &e) {
        qWarning().noquote() << "Расценки покраски профиля" << profId << "не прочитаны:" << e.message();
        return false;
    }
}
