/*
 * Reads the system parameters one after another and stores each in the target its definition
 * names, running the definition's check on the stored value straight away. A parameter whose read
 * fails in the database gets an empty string and skips its check. Such failures are gathered, so
 * the user sees one message for them at the end.
 */
#include "designer/data/OVBase.h"

#include "designer/data/SystemParamDefs.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

using vh::db::DbError;

QString TOVBase::GetParam(const QString &name, bool required)
{
    ParamsGet.close();
    ParamsGet.setParam(QStringLiteral("NM"), name);
    ParamsGet.execute();
    QString value;
    // A missing row and a stored empty value both return an empty string; the message is the one
    // sign that tells them apart.
    if (ParamsGet.fetch())
        value = ParamsGet.value(QStringLiteral("VAL")).asString();
    else if (required && !FSilent)
        ShowMsg(QStringLiteral("Параметр ") + name + QStringLiteral(" не существует."), vh::ui::MbIconError);
    ParamsGet.close();
    return value;
}

void TOVBase::LoadParams()
{
    QStringList unread;
    QString firstError;
    for (const TSysParamDef &def : SysParamDefs()) {
        const QString name = QString::fromLatin1(def.Name);
        try {
            StoreSysParam(def, GetParam(name, def.Required));
        } catch (const DbError &e) {
            // The value of a missing parameter, and one report for the whole reading below.
            StoreSysParam(def, QString());
            if (unread.isEmpty())
                firstError = e.message();
            unread << name;
            continue;
        }
        switch (def.Check) {
        case TParamCheck::None: break;
        case TParamCheck::AtLeast200:
            // The negated comparison reports a NaN as well, while exactly 200 passes.
            if (!(*std::get<double *>(def.Target) >= 200))
                ShowMsg(QStringLiteral("Параметр ") + name + QStringLiteral(" меньше 200."), vh::ui::MbIconError);
            break;
        case TParamCheck::DripTables:
            if (VDTV_SET && !DripTablesExist([this](const QString &table) { return TestTable(table); }))
                VDTV_SET = 0;
            break;
        }
    }
    if (!unread.isEmpty())
        ShowMsg(QStringLiteral("Не удалось прочитать параметры: ") + unread.join(QStringLiteral(", ")) +
                    QStringLiteral(".\n") + firstError,
                vh::ui::MbIconError);
}
