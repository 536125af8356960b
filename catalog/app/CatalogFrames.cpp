/*
 * Pairs each editor frame's instance name with a function that builds the frame for a given page
 * and data module. Nothing is built when the table is returned: a frame comes into being when its
 * function is called, so the main window can receive the table before the data module exists. The
 * functions capture nothing; what they need beyond their two arguments they read from globals such
 * as Form1 and MntgDM at the time of the call.
 */
#include "catalog/app/CatalogRegistry.h"

#include "catalog/business/CarsDrivers.h"
#include "catalog/business/CostHist.h"
#include "catalog/business/CurrencyFrame.h"
#include "catalog/business/CustFrame.h"
#include "catalog/business/DayClose.h"
#include "catalog/business/KProdFrame.h"
#include "catalog/business/MntgDM.h"
#include "catalog/business/MontageFrame.h"
#include "catalog/business/MontageV2Frame.h"
#include "catalog/business/OrderNumberFrame.h"
#include "catalog/business/ParamsFrame.h"
#include "catalog/business/RegionFrame.h"
#include "catalog/business/WShopsFrame.h"
#include "catalog/exchange/ExpExlFrame.h"
#include "catalog/exchange/ProvidersFrame.h"
#include "catalog/materials/NetFrame.h"
#include "catalog/materials/PaintComponents.h"
#include "catalog/materials/PaintVariants.h"
#include "catalog/materials/ProfParamsFrame.h"
#include "catalog/materials/glazing/EditShpros.h"
#include "catalog/materials/reference/ColorsCompat.h"
#include "catalog/materials/reference/Constr.h"
#include "catalog/materials/reference/GlassTpEdit.h"
#include "catalog/ui/MainForm.h"
#include "catalog/ui/UsersFrame.h"
#include "platform/ui/Application.h"

// One entry per editor frame: {"<instance>", [](QWidget *page, TDM &dm) -> QWidget * {...}}.
TFrameFactories CatalogFrames()
{
    // The names are also lookup keys elsewhere: the profile hook finds "frmProfPrms1", the module
    // start-up places "frMontageV21", and the price history below finds "ExpExlFr1". Rename an
    // entry together with those uses, as a mismatch still compiles. Mind the argument order too:
    // TfrUsers takes the page first, the other frames take the data module first and the page
    // last.
    return {
        {QStringLiteral("frUsers1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TfrUsers(page, dm); }},
        {QStringLiteral("CustF1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TCustF(dm, page); }},
        {QStringLiteral("ExpExlFr1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TExpExlFr(dm, page); }},
        {QStringLiteral("frProviders1"),
         [](QWidget *page, TDM &dm) -> QWidget * { return new TfrProviders(dm, page); }},
        {QStringLiteral("frKProd1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TfrKProd(dm, page); }},
        {QStringLiteral("frCostHist1"),
         [](QWidget *page, TDM &dm) -> QWidget * {
             auto *periods = new TfrCostHist(dm, page);
             // The price frame is looked up on each call, not when this frame is made, so the
             // order in which the two pages are built doesn't matter.
             periods->ImportToBase = [](const QString &path) {
                 // The cast gives null both when the frame isn't there and when it is of another
                 // class; the import then does nothing.
                 auto *prices = dynamic_cast<TExpExlFr *>(Form1->FindFrame(QStringLiteral("ExpExlFr1")));
                 // The page is switched only after the workbook was taken without an exception. If
                 // TakeImportWorkbook throws, runGuarded returns false and the user stays on the
                 // current page.
                 if (prices && vh::ui::runGuarded([&] { prices->TakeImportWorkbook(path); }))
                     Form1->ShowPage(QStringLiteral("tbPricesImpExp"));
             };
             return periods;
         }},
        {QStringLiteral("frOrderNumber1"),
         [](QWidget *page, TDM &dm) -> QWidget * {
             // One class serves both number pages: the template name and the flag tell them apart,
             // so the two must be changed as a pair.
             return new TfrOrderNumber(dm, QStringLiteral("NUMBER_TEMPLATE"), false, page);
         }},
        {QStringLiteral("frOrderNumberDealer1"),
         [](QWidget *page, TDM &dm) -> QWidget * {
             // The dealer's page differs from the one above in its template name and in passing
             // true.
             return new TfrOrderNumber(dm, QStringLiteral("NUMBER_TEMPLATE_DEALER"), true, page);
         }},
        {QStringLiteral("frmProfSysPrms1"),
         [](QWidget *page, TDM &dm) -> QWidget * { return new TfrmProfSysPrms(dm, page); }},
        {QStringLiteral("frEditShpros1"),
         [](QWidget *page, TDM &dm) -> QWidget * { return new TfrEditShpros(dm, page); }},
        {QStringLiteral("frMos1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TfrMos(dm, page); }},
        {QStringLiteral("fmColorsFrame1"),
         [](QWidget *page, TDM &dm) -> QWidget * { return new TfmColorsFrame(dm, page); }},
        {QStringLiteral("fmWDColorsCompon1"),
         [](QWidget *page, TDM &dm) -> QWidget * { return new TfmWDColorsCompon(dm, page); }},
        {QStringLiteral("frColorsCompat1"),
         [](QWidget *page, TDM &dm) -> QWidget * { return new TfrColorsCompat(dm, page); }},
        {QStringLiteral("fr_Constr1"), [](QWidget *page, TDM &dm) -> QWidget * { return new Tfr_Constr(dm, page); }},
        {QStringLiteral("frDopPurps1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TfrDopPurps(dm, page); }},
        {QStringLiteral("frmProfPrms1"),
         [](QWidget *page, TDM &dm) -> QWidget * { return new TfrmProfPrms(dm, page); }},
        {QStringLiteral("frParams1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TfrParams(dm, page); }},
        {QStringLiteral("frMontage1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TfrMontage(dm, page); }},
        // Without its module (its start-up step failed and said so) the page stays empty.
        {QStringLiteral("frMontageV21"),
         [](QWidget *page, TDM &dm) -> QWidget * { return MntgDM ? new TfrMontageV2(dm, *MntgDM, page) : nullptr; }},
        {QStringLiteral("fr_Region1"), [](QWidget *page, TDM &dm) -> QWidget * { return new Tfr_Region(dm, page); }},
        {QStringLiteral("frCars_Drivers1"),
         [](QWidget *page, TDM &dm) -> QWidget * { return new TfrCars_Drivers(dm, page); }},
        {QStringLiteral("frCurrency1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TfrCurrency(dm, page); }},
        {QStringLiteral("frDayClose1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TfrDayClose(dm, page); }},
        {QStringLiteral("frWShops1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TfrWShops(dm, page); }},
    };
}
