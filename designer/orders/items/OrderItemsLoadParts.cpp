/*
 * Supplies the steps that finish an item line after it was added. EditLine brackets a callback
 * between edit and post; the functions that take a line only set fields, so their caller must have
 * the row in edit state and post it afterwards. The valve helper works on a frame and leaves the
 * store alone.
 */
#include "designer/orders/items/OrderItemsLoadParts.h"

#include "designer/core/GlassDescr.h"
#include "designer/core/ProfileRecord.h"
#include "designer/data/OVBase.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/items/SelDopsStore.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

void EditLine(TSelDopsStore &store, int32_t locId, const std::function<void(vh::db::DataSet &)> &fill)
{
    // Locating moves DopInf, so a line that was found stays the current one afterwards.
    if (!store.LocateItem(locId))
        return;
    store.DopInf.edit();
    fill(store.DopInf);
    store.DopInf.post();
}

void SetStoredCosts(vh::db::DataSet &line, vh::Currency costZkup, vh::Currency costProd, int32_t count)
{
    // Multiplied as currency and converted last: 10.10 times 3 is 30.30 before it becomes a
    // double.
    SetField(line, "COST_ZCUP", vh::CurrencyToFloat(vh::CurrencyTimesCount(costZkup, count)));
    SetField(line, "COST_PROD", vh::CurrencyToFloat(vh::CurrencyTimesCount(costProd, count)));
}

void SetTransfer(vh::db::DataSet &line, int32_t width, int32_t length, int32_t count)
{
    SetField(line, "TRANS_W", width);
    SetField(line, "TRANS_L", length);
    SetField(line, "TRANS_CNT", count);
}

TMainFrame::TValveRestoreResult RestoreStoredValve(TMainFrame &frame, const TStoredDop &row)
{
    const TMainFrame::TValveRestoreResult result = frame.RestoreVentValve(row);
    if (result.Status == TMainFrame::TValveRestore::NoSash)
        ShowMsg(QStringLiteral("Вентиляционный клапан позиционировался относительно створки, которой больше нет"),
                vh::ui::MbOk | vh::ui::MbIconError);
    else if (result.Status == TMainFrame::TValveRestore::Overlaps)
        ShowMsg(QStringLiteral("Такой вентиляционный клапан не может быть размещен. Он перекрывает другие клапаны"),
                vh::ui::MbOk | vh::ui::MbIconError);
    return result;
}

void DescribeGlassLine(TSelDopsStore &store, TOVBase &base, vh::db::DataSet &line, const TGlassDescr &glass,
                       bool offerForm)
{
    if (glass.IsSandwich()) {
        TProfileRecord head;
        SetField(line, "ID", glass.GlsTp[0]);
        SetField(line, "DESCR", base.GetProfDescr(glass.GlsTp[0], head));
        SetField(line, "PURP", QStringLiteral("SAND"));
        SetField(line, "KRAS_PRM", glass.FlrTp[0]);
        if (glass.FlrTp[0] != 0) {
            // With GlsTp[1] = 9016 and GlsTp[2] = 0 an offer line gets "9016@0@", a database line
            // "9016@".
            const auto code = [offerForm](int32_t c) { return offerForm || c != 0 ? QString::number(c) : QString(); };
            QString colors = code(glass.GlsTp[1]) + QLatin1Char('@') + code(glass.GlsTp[2]);
            if (offerForm)
                colors += QLatin1Char('@');
            SetField(line, "KRAS", colors);
            SetField(line, "KRSLMN", true);
        }
    } else {
        SetField(line, "DESCR",
                 base.GlassDescription(glass.PckTp, glass.GlsSz, glass.GlsTp, glass.FlrSz, glass.FlrTp, true));
    }
    // Comes last because the characteristic draws on the description and colour set above; -1 is
    // the store's current line, so line must be that row.
    SetField(line, "CHARACT", store.BuildCharact(-1, QString()));
}
