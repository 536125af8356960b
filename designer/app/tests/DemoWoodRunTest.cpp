// Wooden and wood-aluminium windows of the demo database priced in the running designer: every
// line of their bills of materials has a price, no profile is missing, and the price is those
// lines with the order's markup and discount.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/model/DataModules.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/price/WorkLine.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WAImpost.h"
#include "designer/model/wood/WFrame.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vh::ui::ScriptedUi;

constexpr int32_t WoodSystem = 2, WoodAluSystem = 12, Pine = 95;
constexpr int32_t Teak = 760;                        // a lacquer of the demo, by its colour profile
constexpr int32_t WoodBead = 790, WoodAluBead = 792; // the systems' pine beads for 24 mm glass
constexpr int32_t WoodBeadStyle = 21, WoodAluBeadStyle = 22; // each system's own bead style
constexpr int32_t WoodHardware = 40;                         // the tilt-turn system for timber

struct TPriced {
    QStringList Unpriced;  // lines without a sale price: purpose and element
    QStringList NoOverlay; // wood-aluminium bars without an overlay
    qsizetype Lines = 0;
    qsizetype Openings = 0;
    qsizetype Sashes = 0;
    QList<qsizetype> KitLines; // the hardware lines of each sash
    QStringList KitParts;      // the hardware parts of the sashes
    double LinesSale = 0;      // the sale prices of all lines of the tree
    double Plain = 0;          // the price without markup and discount
    double WithMarkup = 0;     // with the order's markup and discount
    double MarkupPercent = 0, DiscountPercent = 0;
};

void CollectLines(const TMainFrame &frame, TPriced &out)
{
    const auto take = [&out](const std::vector<TWorkLine> &lines) {
        for (const TWorkLine &line : lines) {
            ++out.Lines;
            out.LinesSale += line.Sale;
            // A line of nothing (a wood-aluminium sash's bead gasket) costs nothing; painting
            // lines carry their totals without a quantity.
            if (line.Sale <= 0 && (line.Quantity > 0 || line.Purpose == QLatin1String("KRAS")))
                out.Unpriced << QStringLiteral("%1 %2 x %3").arg(line.Purpose).arg(line.ElemId).arg(line.Quantity);
        }
    };
    for (const std::vector<TWorkLine> &slot : frame.Materials)
        take(slot);
    take(frame.FurLines);
    for (const TImpost *bar : frame.Bars)
        if (const TWAImpost *wa = AsWoodAlu(bar); wa && wa->OverlayId == 0)
            out.NoOverlay << bar->GetCaption();
    for (const TMainFrame *sash : frame.Sashes)
        CollectLines(*sash, out);
}

// Teak inside and out, as the new-window dialog's colour picker hands it on.
TWoodColors Lacquered(bool woodAlu)
{
    TWoodColors colors;
    colors.Mode = 1;
    TColorDef teak;
    teak.ColorId = Teak;
    QString name;
    if (TWoodLookup *wood = GlobalDataModules.WoodDM) {
        wood->GetColorCostParams(Teak, &teak, woodAlu ? 'V' : 'W', name);
        wood->LoadColorCosts(teak);
    }
    colors.Inside = teak;
    colors.Outside = teak;
    colors.Description = name + u'@' + name + u'@';
    return colors;
}

class DemoWoodRunTest : public RunningDesigner {
protected:
    // A 1300 x 1400 window of the system, split by a mullion, a turn sash in each opening, shown
    // in a design window of the main window and priced twice: plain, then with the markup and
    // discount of the order.
    static TPriced design(TForm1 &form, bool woodAlu)
    {
        const int32_t system = woodAlu ? WoodAluSystem : WoodSystem;
        TDesignParams params;
        params.Mat = woodAlu ? 3 : 2;
        params.IdProfSys = system;
        params.IdShtpStyle = woodAlu ? WoodAluBeadStyle : WoodBeadStyle;
        params.IdFurSys = WoodHardware;
        params.IdClr = Pine;
        params.OrderId = form.State.OrderId;
        auto *window = new TForm2(&form, params);
        window->hide();
        form.ListFrm->Add(window);
        TGlassDescr glass = demoPricedGlass();
        glass.IdShtp = woodAlu ? WoodAluBead : WoodBead;
        glass.IdShtpClr = Pine;
        std::unique_ptr<TWFrame> made =
            woodAlu ? std::unique_ptr<TWFrame>(
                          TWAFrame::CreateFromContour(1300, 1400, 1, 0, 0, 1, window, system, Pine, glass, 1))
                    : TWFrame::CreateFromContour(1300, 1400, 1, 0, 0, 1, window, system, Pine, glass, 1);
        TPriced out;
        if (!made)
            return out;
        TWFrame *frame = made.get();
        frame->SetWoodColors(Lacquered(woodAlu));
        window->BlockManager->AddNewFrame(std::move(made), false, 0);
        window->Loading = 0;
        frame->DeselectPlanesExcept(nullptr);
        frame->Planes.last()->Selected = 1;
        if (frame->StartVertImpost())
            frame->FinishImpostInsert();
        out.Openings = frame->Planes.size();
        frame->FurSysId = WoodHardware;
        // A wooden sash makes the openings again: each is found anew by its side of the mullion.
        for (const bool left : {true, false}) {
            frame->DeselectPlanesExcept(nullptr);
            for (TPlane *plane : frame->Planes)
                if ((plane->GetBoxCentre().X < 650) == left)
                    plane->Selected = 1;
            frame->AddSash(left ? TFrameKind::TiltTurnL : TFrameKind::TiltTurnR, TOpeningType::WindowSash, QString(),
                           0);
        }
        frame->DeselectPlanesExcept(nullptr);
        frame->RunOwnRecalcHandler();
        out.Sashes = frame->Sashes.size();
        form.State.Markup = 0;
        form.State.Discount = 0;
        out.Plain = frame->CalculateAllPrice(false);
        CollectLines(*frame, out);
        for (const TMainFrame *sash : frame->Sashes) {
            out.KitLines << qsizetype(sash->FurLines.size());
            for (const TWorkLine &line : sash->FurLines)
                out.KitParts << QString::number(line.ElemId);
        }
        out.MarkupPercent = form.State.Markup = 12;
        out.DiscountPercent = form.State.Discount = 5;
        out.WithMarkup = frame->CalculateAllPrice(false);
        form.State.Markup = form.State.Discount = 0;
        return out;
    }
};

} // namespace

TEST_F(DemoWoodRunTest, WoodenAndWoodAluminiumWindowsPriceEveryLine)
{
    for (const bool woodAlu : {false, true}) {
        SCOPED_TRACE(woodAlu ? "wood-aluminium" : "wooden");
        ScriptedUi ui;
        TPriced p;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          ui.answer(vh::ui::IdOk);
                          ui.answer(vh::ui::IdOk);
                          p = design(form, woodAlu);
                      }),
                  0);
        EXPECT_EQ(p.Openings, 2);
        EXPECT_EQ(p.Sashes, 2);
        ASSERT_EQ(p.KitLines.size(), 2);
        for (qsizetype i = 0; i < p.KitLines.size(); ++i)
            EXPECT_GT(p.KitLines[i], 0) << "sash " << i;
        // Wooden sashes take the hardware made for timber, not the PVC kit.
        ASSERT_FALSE(p.KitParts.isEmpty());
        EXPECT_EQ(committed("select distinct SYST_ID from FUR_COMPONENTS where ID in (" + p.KitParts.join(',') + ")"),
                  QStringList{QString::number(WoodHardware)});
        EXPECT_GT(p.Lines, 0);
        EXPECT_TRUE(p.Unpriced.isEmpty()) << p.Unpriced.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(p.NoOverlay.isEmpty()) << p.NoOverlay.join(QStringLiteral("; ")).toStdString();
        // The demo's ordinary kits offer no hinge covers: each new sash says so once.
        for (const vh::ui::MessageRequest &m : ui.messages())
            EXPECT_TRUE(m.text.startsWith(QStringLiteral("Не указано умолчание цвета накладок")))
                << m.text.toStdString();
        EXPECT_GT(p.Plain, p.LinesSale);
        EXPECT_NEAR(p.WithMarkup,
                    std::round(p.Plain * (1 + p.MarkupPercent / 100) * (1 - p.DiscountPercent / 100) * 100) / 100,
                    0.011);
    }
}
