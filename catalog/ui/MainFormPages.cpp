// What showing a page of the main window does: the steps of the page-show handler, in order.
#include "catalog/ui/MainForm.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogFrame.h"
#include "catalog/ui/CatalogPages.h"
#include "catalog/ui/Panel.h"
#include "designer/data/DataSetSetup.h"
#include "designer/data/UserDM.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStackedWidget>

namespace {

// Before UserDM exists every right counts as missing.
bool HasRight(int32_t right) { return UserDM && UserDM->HasRight(right); }

bool IsOneOf(const QString &page, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (page == QLatin1String(name))
            return true;
    return false;
}

} // namespace

// Refreshes the page's frame if its definition names this step, and does nothing otherwise. A page
// has one RefreshStep, so of the numbered calls in pgMainTabShow at most the matching one acts: a
// page with step 11 passes 7 untouched and refreshes after the TabSheet9 block.
void TForm1::RefreshFrameAtStep(const QString &page, int step)
{
    const TCatalogPageDef *def = FindCatalogPage(page);
    if (!def || def->RefreshStep != step || !def->Instance)
        return;
    if (TCatalogFrame *frame = FrameOf(QLatin1String(def->Instance)))
        frame->RefreshData();
}

void TForm1::pgMainTabShow(const QString &page)
{
    // Hidden ahead of the early returns, so the panel and its splitter go away even with no data
    // module or connection.
    pnProfSys->hide();
    sp4->hide();
    if (!FDM)
        return;
    // No dataset is touched while disconnected; the user is told only when a connection was lost,
    // not when it is merely closed.
    if (!FDM->IB.isConnected()) {
        if (vh::db::Database::anyConnectionLost())
            FDM->TellConnectionLost();
        return;
    }
    TDM &dm = *FDM;
    if (page == QLatin1String("tbProf"))
        dm.RefreshSaleCoefficients();
    if (IsOneOf(page, {"TabSheet8", "TabSheet13", "TabSheet19"}))
        dm.ReopenStrikerLists();
    if (page == QLatin1String("TabSheet12")) {
        // Without right 1 the users panel is hidden and its frame is not refreshed either, so its
        // data is not requested by this handler.
        const bool allowed = HasRight(1);
        if (QWidget *frame = FindFrame(QStringLiteral("frUsers1")))
            if (QWidget *panel = frame->findChild<QWidget *>(QStringLiteral("pnUMain")))
                panel->setVisible(allowed);
        if (allowed)
            RefreshFrameAtStep(page, 4);
    }
    if (IsOneOf(page, {"TabSheet8", "TabSheet19"})) {
        // FurSys is opened only if closed, so an open one keeps its current record when the user
        // returns to the page; FurColors is reopened each time.
        if (!dm.FurSys.active())
            dm.FurSys.open();
        Reopen(dm.FurColors);
    }
    // The kit tree shows the current hardware system whenever its page comes forward.
    if (page == QLatin1String("TabSheet8"))
        dm.FillFurTree();
    if (page == QLatin1String("TabSheet7"))
        Reopen(dm.ShtapStyle);
    RefreshFrameAtStep(page, 7);
    if (IsOneOf(page, {"TabSheet4", "TabSheet9"})) {
        // All three are closed before the first is opened again, so none is reopened while another
        // still holds old rows.
        for (vh::db::DataSet *ds : std::initializer_list<vh::db::DataSet *>{&dm.GlassProv, &dm.GlassSz, &dm.GlassTypes})
            ds->close();
        for (vh::db::DataSet *ds : std::initializer_list<vh::db::DataSet *>{&dm.GlassProv, &dm.GlassSz, &dm.GlassTypes})
            ds->open();
        ComboBox2->clear();
        ComboBox1->clear();
        const int size = dm.GlassSz.fieldByName(QStringLiteral("SZ")).index();
        for (int row = 0; row < dm.GlassSz.recordCount(); ++row)
            ComboBox2->addItem(dm.GlassSz.valueAt(row, size).asString());
        // The two lists differ: ComboBox2 holds text alone, read by GlassSizeText, while ComboBox1
        // also carries the ID as item data, which GlassTypeId returns.
        const int descr = dm.GlassTypes.fieldByName(QStringLiteral("DESCR")).index();
        const int id = dm.GlassTypes.fieldByName(QStringLiteral("ID")).index();
        for (int row = 0; row < dm.GlassTypes.recordCount(); ++row)
            ComboBox1->addItem(dm.GlassTypes.valueAt(row, descr).asString(), dm.GlassTypes.valueAt(row, id).asInt());
    }
    if (page == QLatin1String("TabSheet5")) {
        // The opening order is the reverse of the closing order: Colors closes first and opens
        // last, after ColSimple and qrColSides.
        for (vh::db::DataSet *ds : std::initializer_list<vh::db::DataSet *>{&dm.Colors, &dm.ColSimple, &dm.qrColSides})
            ds->close();
        for (vh::db::DataSet *ds : std::initializer_list<vh::db::DataSet *>{&dm.qrColSides, &dm.ColSimple, &dm.Colors})
            ds->open();
    }
    if (page == QLatin1String("TabSheet9")) {
        // Right 6 decides whether the inner pages are visible at all; the datasets are reopened in
        // either case.
        PageControl2->setVisible(HasRight(6));
        Reopen(dm.GlassProv);
        Reopen(dm.CostGlass);
    }
    RefreshFrameAtStep(page, 11);
    if (page == QLatin1String("TabSheet15"))
        dm.KrasLamin.open();
    RefreshFrameAtStep(page, 13);
    if (page == QLatin1String("tbProf"))
        dm.ProfPurps.open();
    RefreshFrameAtStep(page, 15);
    if (page == QLatin1String("TabSheet18"))
        FillWoodCutterGrid();
    if (page == QLatin1String("TabSheet19"))
        Reopen(dm.FurGroups);
    RefreshFrameAtStep(page, 18);
    if (page == QLatin1String("tbCostHist")) {
        // Without right 55 the grid stays readable but no gesture starts an edit. The triggers are
        // set anew on each showing, before the refresh at step 19.
        if (QWidget *frame = FindFrame(QStringLiteral("frCostHist1")))
            if (auto *grid = frame->findChild<QAbstractItemView *>(QStringLiteral("tvCostHist")))
                grid->setEditTriggers(HasRight(55)
                                          ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                QAbstractItemView::AnyKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
        RefreshFrameAtStep(page, 19);
    }
    RefreshFrameAtStep(page, 20);
}
