/*
 * Binds the price panel library found in a folder to a table of typed function pointers. Load
 * resolves each listed export into a local table and publishes it only when none is missing, so
 * the member table is either complete or empty. Free undoes this in reverse, and Load starts with
 * it, so a reload never mixes two libraries.
 */
#include "designer/ui/PricePanelLibrary.h"

#include <QDir>

namespace {

// Every name of PricePanelExportNames with the entry it fills.
template <class Visit>
void forEachEntry(TPricePanelApi &api, Visit visit)
{
    // Each entry is passed by reference with its own function type, which the visitor deduces to
    // cast the symbol. An entry without a line here is neither filled nor checked.
    visit(PRICEPANEL_GET_FIN_FRAME_EXPORT, api.GetFinFrame);
    visit(PRICEPANEL_DELETE_FIN_FRM_EXPORT, api.DeleteFinFrm);
    visit(PRICEPANEL_SET_PRICE_TO_FIN_FRM_EXPORT, api.SetPriceToFinFrm);
    visit(PRICEPANEL_FILL_PRICE_INFO_EXPORT, api.FillPriceInfo);
    visit(PRICEPANEL_SET_DATA_SET_EXPORT, api.SetDataSet);
    visit(PRICEPANEL_HIDE_PART_EXPORT, api.HidePart);
    visit(PRICEPANEL_SHOW_ALL_PART_EXPORT, api.ShowAllPart);
    visit(PRICEPANEL_SET_CURRENCY_FORMAT_EXPORT, api.SetCurrencyFormat);
    visit(PRICEPANEL_SET_LAMIN_OST_INFO_EXPORT, api.SetLaminOstInfo);
    visit(PRICEPANEL_WIN_TO_TOP_EXPORT, api.WinToTop);
    visit(PRICEPANEL_SET_PRICE_PERIOD_EXPORT, api.SetPricePeriod);
    visit(PRICEPANEL_SET_CURRENT_PERIOD_EXPORT, api.SetCurrentPeriod);
    visit(PRICEPANEL_GET_POS_ORDER_INFO_EXPORT, api.GetPosOrderInfo);
    visit(PRICEPANEL_SET_DATE_PRICE_EXPORT, api.SetDatePrice);
    visit(PRICEPANEL_GET_DATE_ENABLED_EXPORT, api.GetDateEnabled);
    visit(PRICEPANEL_GET_DATE_PRICE_EXPORT, api.GetDatePrice);
    visit(PRICEPANEL_SET_CB_CALC_PRICE_EXPORT, api.SetCB_CalcPrice);
    visit(PRICEPANEL_SET_CB_GET_VALUE_EXPORT, api.SetCB_GetValue);
    visit(PRICEPANEL_SET_CB_UPPLY_CHANGE_EXPORT, api.SetCB_UpplyChange);
    visit(PRICEPANEL_SET_CB_GET_POS_MIN_EXPORT, api.SetCB_GetPosMin);
    visit(PRICEPANEL_SET_CB_GET_POS_MAX_EXPORT, api.SetCB_GetPosMax);
    visit(PRICEPANEL_SET_CB_SHOW_SEL_DOPS_EXPORT, api.SetCB_ShowSelDops);
    visit(PRICEPANEL_SET_CB_SHOW_ORDER_INFO_EXPORT, api.SetCB_ShowOrderInfo);
    visit(PRICEPANEL_SET_CB_HIDE_ORDER_INFO_EXPORT, api.SetCB_HideOrderInfo);
    visit(PRICEPANEL_SET_CB_CHECK_USR_RGHT_EXPORT, api.SetCB_CheckUsrRght);
    visit(PRICEPANEL_SET_CB_SET_USE_ALL_PRICE_PERIOD_EXPORT, api.SetCB_SetUseAllPricePeriod);
    visit(PRICEPANEL_SET_CB_SET_CURRENT_PERIOD_OUT_EXPORT, api.SetCB_SetCurrentPeriodOut);
}

} // namespace

bool TPricePanelLibrary::Load(const QString &folder, QString &reason)
{
    // Runs even if the new load then fails, so a failure leaves no library loaded and not the
    // previous one.
    Free();
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.fpl")});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name);
    // An empty path would make QDir list the current directory, hence the separate test.
    const QStringList files = folder.isEmpty() ? QStringList() : dir.entryList();
    if (files.isEmpty()) {
        reason = QStringLiteral("no *.fpl in ") + folder;
        return false;
    }
    // With several matches only the first by name is tried; if it fails, the next is not.
    if (!m_library.load(dir.filePath(files.first()))) {
        reason = m_library.errorString();
        return false;
    }
    TPricePanelApi api;
    QString missing;
    forEachEntry(api, [&]<class Function>(const char *name, Function &entry) {
        entry = m_library.function<Function>(name);
        // Keeps the first missing name for the message, though the remaining exports are still
        // looked up.
        if (!entry && missing.isEmpty())
            missing = QString::fromLatin1(name);
    });
    if (!missing.isEmpty()) {
        reason = files.first() + QStringLiteral(" lacks ") + missing;
        m_library.free();
        return false;
    }
    m_api = api;
    return true;
}

void TPricePanelLibrary::Free()
{
    // Must run while the library is still loaded, since the code it calls lives there. The pointer
    // is null when nothing was bound, so a repeated Free skips the call.
    if (m_api.DeleteFinFrm)
        m_api.DeleteFinFrm();
    // Cleared along with the unload, so no entry keeps an address inside the freed library.
    m_api = TPricePanelApi();
    m_library.free();
}
