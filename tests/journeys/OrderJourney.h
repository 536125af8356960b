#pragma once
// The manager's order on a fresh demo copy in the running designer: the order made through the
// order form, positions drawn in their design windows, the order chosen again in the order choice.
#include "designer/app/tests/NewOrderAnswers.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WFrame.h"
#include "designer/orders/forms/OpenWinDlg.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"

#include <QSpinBox>
#include <gtest/gtest.h>

// One construction as the manager draws it: material (1 PVC, 2 wood, 3 wood-aluminium), profile
// system, outer size, window or balcony door, how many mullions split it and whether each opening
// gets a tilt-turn sash.
struct JourneyConstruction {
    const char *Name;
    int32_t Mat;
    int32_t ProfSys;
    double Width, Height;
    uint8_t WindowType; // 1 window, 2 balcony door
    int Mullions;
    bool Sashes;
};

// What a position is, compared after the order was stored and opened again: the outline of every
// bar (frame and sashes), the sash count and the price to the kopeck.
struct PositionPrint {
    int32_t Pos = 0;
    QStringList Bars;
    qsizetype Sashes = 0;
    qint64 Kopecks = 0;
    bool operator==(const PositionPrint &) const = default;
};

inline void PrintTo(const PositionPrint &p, std::ostream *os)
{
    *os << "pos " << p.Pos << ", " << p.Sashes << " sashes, " << p.Kopecks << " kopecks, bars "
        << p.Bars.join(u' ').toStdString();
}

class OrderJourney : public RunningDesigner {
protected:
    void SetUp() override
    {
        // On the test server MANAGER is its account, holding the role DESIGNER in the copy.
        if (serveThroughTestServer())
            managerPassword = testServerPassword("MANAGER");
        RunningDesigner::SetUp();
        QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + "/capacitygate.so", installFolder + "/capacitygate.so");
    }

    bool onServer() const { return !server.isEmpty(); }

    // "Создание заказа": the order form filled and confirmed, its first position declined (the
    // manager draws each position below).
    static void createOrder(TForm1 &form, vh::ui::ScriptedUi &ui, const NewOrderEntry &entry)
    {
        answerNewOrderForm(ui, entry);
        ui.answerModal(vh::ui::mrCancel);
        form.Action(QStringLiteral("ToolButton17"))->trigger();
    }

    // A position drawn in its own design window as the tools draw it: the frame, the impost tool
    // once per mullion, a tilt-turn sash into every opening, the demo's 4-16-4 unit. (The demo's
    // kits have no hinge covers: the first sash of an opened order says so, once.)
    static TForm2 *draw(TForm1 &form, int32_t pos, const JourneyConstruction &c)
    {
        TDesignParams params;
        params.Mat = c.Mat;
        params.IdProfSys = c.ProfSys;
        // The system's first bead style, as the new-window dialog offers it.
        const std::vector<int32_t> beadStyles = FurDM->GetShtapStyles(c.ProfSys);
        params.IdShtpStyle = beadStyles.empty() ? 0 : beadStyles.front();
        // The demo's tilt-turn hardware of its material.
        const int32_t furSys = c.Mat == 1 ? 1 : 40;
        params.IdFurSys = furSys;
        params.OrderId = form.State.OrderId;
        auto *window = new TForm2(&form, params);
        window->hide();
        form.ListFrm->Add(window);
        window->PosNumber = pos;
        window->PositionButton.reset(new TSpeedPos(form.Panel1, 0, false, pos, 1, form.State.OrderId, window));
        window->CSpinEdit1->setValue(1);
        TGlassDescr glass = demoPricedGlass();
        // The wooden profiles have no colour of their own: the compatibility list is asked for any.
        const int32_t color = c.Mat == 1 ? 1 : 0;
        std::unique_ptr<TMainFrame> made =
            c.Mat == 2 ? TWFrame::CreateFromContour(c.Width, c.Height, 1, 0, 0, c.WindowType, window, c.ProfSys, color,
                                                    glass, 1)
            : c.Mat == 3 ? TWAFrame::CreateFromContour(c.Width, c.Height, 1, 0, 0, c.WindowType, window, c.ProfSys,
                                                       color, glass, 1)
                         : TMainFrame::CreateFromContour(c.Width, c.Height, 1, 0, 0, c.WindowType, window, c.ProfSys, 1,
                                                         glass, 1);
        EXPECT_TRUE(made) << c.Name;
        if (!made)
            return window;
        TMainFrame *frame = made.get();
        window->BlockManager->AddNewFrame(std::move(made), false, 0);
        window->Loading = 0;
        for (int i = 0; i < c.Mullions; ++i) {
            frame->DeselectPlanesExcept(nullptr);
            frame->Planes.last()->Selected = 1;
            if (frame->StartVertImpost())
                frame->FinishImpostInsert();
        }
        if (c.Sashes) {
            frame->FurSysId = furSys;
            const QList<TPlane *> openings(frame->Planes.begin(), frame->Planes.end());
            for (qsizetype i = 0; i < openings.size(); ++i) {
                frame->DeselectPlanesExcept(nullptr);
                openings[i]->Selected = 1;
                frame->AddSash(i == 0 ? TFrameKind::TiltTurnL : TFrameKind::TiltTurnR,
                               c.WindowType == 2 ? TOpeningType::BalconyDoor : TOpeningType::WindowSash, QString(), 0);
            }
            frame->DeselectPlanesExcept(nullptr);
        }
        // The outer size was typed in: the dimensions are set.
        window->SetArcToolsEnabled(true);
        window->BlockManager->ChangeFlags = TBlockChange::Position;
        window->SetModified(true);
        return window;
    }

    // Every position of the open order, in position order.
    static QList<PositionPrint> prints(TForm1 &form)
    {
        QList<PositionPrint> out;
        for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
            PositionPrint p;
            p.Pos = w->PosNumber;
            p.Kopecks = qRound64(w->BlockManager->SaleTotal * 100);
            for (TMainFrame *frame : w->BlockManager->Frames()) {
                const auto outline = [&p](const TMainFrame &f) {
                    for (const TImpost *bar : f.Bars)
                        p.Bars << QStringLiteral("%1:%2").arg(bar->Prof.ID).arg(qRound(bar->InnerLength()));
                };
                outline(*frame);
                for (const TMainFrame *sash : frame->Sashes)
                    outline(*sash);
                p.Sashes += frame->Sashes.size();
            }
            out << p;
        }
        return out;
    }

    // "Заказ" > "Открыть": the order of that stage chosen in the order choice; `messages` messages
    // shown while it opens are acknowledged.
    static void reopen(TForm1 &form, vh::ui::ScriptedUi &ui, int32_t stageId, int messages = 0)
    {
        ui.answerModal(vh::ui::mrOk, [stageId](QObject *object) {
            auto *dialog = qobject_cast<TOpenWinDlg *>(object);
            ASSERT_TRUE(dialog);
            ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("MAN_ID"), vh::db::Value(stageId)));
            dialog->cxButton1->click();
        });
        for (int i = 0; i < messages; ++i)
            ui.answer(vh::ui::IdOk);
        form.Action(QStringLiteral("N10"))->trigger();
    }

    static std::string shown(const vh::ui::ScriptedUi &ui)
    {
        QStringList list;
        for (const vh::ui::MessageRequest &m : ui.messages())
            list << m.text;
        return list.join(u'|').toStdString();
    }
};
