#pragma once
// The running designer with order 1001/1 ready to be opened, designed and saved.
#include "designer/app/tests/DemoOrderRows.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/data/OVBase.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QFileInfo>
#include <QSpinBox>
#include <initializer_list>
#include <string>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

constexpr int32_t SavedOrder = 81;

// The texts of the messages shown, joined by "|".
std::string messageTexts(const ScriptedUi &ui)
{
    QStringList list;
    for (const vh::ui::MessageRequest &m : ui.messages())
        list << m.text;
    return list.join(u'|').toStdString();
}

// Order 1001/1 of the demo dealer, MANAGER's, its stage planning 3 PVC windows, designed (550);
// MANAGER may save orders (the demo's right 9).
class OrderSaveRunTest : public RunningDesignerWithOrder {
protected:
    void prepareOrder() override { prepare(demoOrderRows()); }

    // What the start-up does for "b <id>": the order list on the order, then the opening. An order
    // without stored windows asks for its first one, which these tests design themselves.
    void open(TForm1 &form, ScriptedUi &ui, int32_t order = SavedOrder)
    {
        if (storedPositions(order).empty())
            ui.answerModal(vh::ui::mrCancel);
        vh::db::QueryDataSet &orders = OVBase->LocOrders;
        orders.close();
        orders.setParam(QStringLiteral("ORD_BY"), QStringLiteral("SINGLE"));
        orders.setParam(QStringLiteral("ARCH"), 1);
        orders.setParam(QStringLiteral("ORD_ID"), order);
        orders.open();
        OrderFromCommandLine = true;
        form.SetNoDocumentState(false);
        form.State.PositionToShow = 1;
        form.OpenOrder(nullptr);
        OrderFromCommandLine = false;
    }

    // A new position of the open order as the user designs it: one construction of the demo's
    // system 1, width x 1200, count items, its dimensions entered, modified and to be written.
    static TForm2 *design(TForm1 &form, int32_t pos, int32_t count = 1, double width = 1000, bool block = false)
    {
        TDesignParams params;
        params.Mat = 1;
        params.IdProfSys = 1;
        params.IdShtpStyle = 1;
        params.BlockPosition = block;
        params.OrderId = form.State.OrderId;
        auto *window = new TForm2(&form, params);
        window->hide();
        form.ListFrm->Add(window);
        window->PosNumber = pos;
        window->PositionButton.reset(new TSpeedPos(form.Panel1, 0, false, pos, count, form.State.OrderId, window));
        window->CSpinEdit1->setValue(count);
        TGlassDescr glass = demoPricedGlass();
        window->BlockManager->AddNewFrame(
            TMainFrame::CreateFromContour(width, 1200, 1, 0, 0, 1, window, 1, 1, glass, 1), false, 0);
        window->ArcToolsEnabled = true;
        window->Loading = 0;
        window->BlockManager->ChangeFlags = TBlockChange::Position;
        window->SetModified(true);
        return window;
    }

    // A position of several constructions of these widths, shown in block layout as the opening
    // shows such a position.
    static TForm2 *designSeveral(TForm1 &form, int32_t pos, std::initializer_list<double> widths)
    {
        TForm2 *window = design(form, pos, 1, *widths.begin());
        for (auto width = widths.begin() + 1; width != widths.end(); ++width)
            window->BlockManager->AddNewFrame(TMainFrame::CreateFromContour(*width, 1200, 1, 0, 0, 1, window, 1, 1,
                                                                            demoPricedGlass(), 1),
                                              false, 0);
        window->SetEditMode(TEditMode::BlockLayout);
        window->SetModified(true);
        return window;
    }

    // The widths of every position's constructions: "pos:w,w" in position order.
    static std::string constructionWidths(TForm1 &form)
    {
        QStringList positions;
        for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
            QStringList widths;
            for (const TMainFrame *frame : w->BlockManager->Frames())
                widths << QString::number(frame->GetOuterWidth());
            positions << QString::number(w->PosNumber) + u':' + widths.join(u',');
        }
        return positions.join(u' ').toStdString();
    }

    // A block window of the open order in block layout, unchanged, counting no items.
    static TForm2 *blockWindow(TForm1 &form)
    {
        TForm2 *block = design(form, 9, 0, 1000, true);
        block->PositionButton->SetItemCount(0);
        block->SetEditMode(TEditMode::BlockLayout);
        block->SetModified(false);
        return block;
    }

    // The stored windows of the order: "position:count" in position order.
    std::string storedPositions(int32_t order = SavedOrder)
    {
        return committed(QStringLiteral("select POS || ':' || count(*) from WINS where \"ORDER\" = %1 group by POS "
                                        "order by POS")
                             .arg(order))
            .join(u' ')
            .toStdString();
    }
};

// The same on the copy the test server serves, logged in with MANAGER's server password; skipped
// where no server runs.
class ServedOrderSaveRunTest : public OrderSaveRunTest {
protected:
    void SetUp() override
    {
        if (!serveThroughTestServer())
            GTEST_SKIP() << "no Firebird server: run scripts/test-firebird-server.sh";
        managerPassword = testServerPassword("MANAGER");
        OrderSaveRunTest::SetUp();
    }
};

} // namespace
