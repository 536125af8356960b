#pragma once
// The running designer with order 1001/1 ready to be opened, designed and saved.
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
// MANAGER may save orders (right 9).
class OrderSaveRunTest : public RunningDesigner {
protected:
    void SetUp() override
    {
        RunningDesigner::SetUp();
        prepareOrder();
    }

    void freshOrder()
    {
        startAgain();
        writeSettledSettings();
        prepareOrder();
    }

    void prepareOrder()
    {
        prepare(
            {"insert into WINORDER (ID, NUMBER) values (61, '1001')",
             "insert into STAGE (ID, ORDERID, CUSER_MAN) values (71, 61, 'MANAGER')",
             "insert into ORDERS (ID, DEALER, NUMBER, MAN_ID, WIN_NUM, SKID, NACEN, CUSER, STATE) "
             "values (81, 1, '1001/1', 71, 3, 0, 0, 'MANAGER', 550)",
             "insert into STAGE_WINNUM (ID, STAGE_ID, MATERIAL, WINNUM) values (1, 71, 'P', 3)",
             "insert into RIGHTS_FOR_USR (USR, RGHT) values (1, 9)",
             // The stage's planned production figures, entered and above what any case designs.
             "insert into STAGE_DAY_PARAMS (ID, STAGE_ID, PAR_NAME, MATERIAL, FUNC, VAL) "
             "select gen_id(GEN_STAGE_DAY_PARAMS_ID, 1), 71, P.PAR_NAME, nullif(S.MATERIAL, ' '), 3, 100 from DAY_CLOSE_PARAMS_SETTING S "
             "join DAY_CLOSE_PARAMS P on P.ID = S.PAR_ID where S.INSERT_PARAM = 1",
             // The demo's price base is the database itself, under the copy's own name.
             QStringLiteral("update S_COST_HYST set DBNAME = '%1' where ID = 1").arg(QFileInfo(database).fileName())});
    }

    // What the start-up does for "b <id>": the order list on the order, then the opening. An order
    // without stored windows asks for its first one, which these tests design themselves.
    void open(TForm1 &form, ScriptedUi &ui)
    {
        if (storedPositions().empty())
            ui.answerModal(vh::ui::mrCancel);
        vh::db::QueryDataSet &orders = OVBase->LocOrders;
        orders.close();
        orders.setParam(QStringLiteral("ORD_BY"), QStringLiteral("SINGLE"));
        orders.setParam(QStringLiteral("ARCH"), 1);
        orders.setParam(QStringLiteral("ORD_ID"), SavedOrder);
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
    std::string storedPositions()
    {
        return committed(QStringLiteral("select POS || ':' || count(*) from WINS where \"ORDER\" = %1 group by POS "
                                        "order by POS")
                             .arg(SavedOrder))
            .join(u' ')
            .toStdString();
    }
};

} // namespace
