// The demo database as a company starts from it: constructions designed on it in the running
// designer get real bars, hardware kits and prices, and every reference item a first order meets
// is there and priced.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/price/WorkLine.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

struct TDesigned {
    QList<double> BarWidths;   // the visible width of every bar of the frame and its sashes, mm
    QSet<int32_t> BarColors;   // the colours of their profiles
    QList<qsizetype> KitLines; // the hardware lines of each sash
    QStringList Unpriced;      // bill lines with a quantity and no sale price: purpose and element
    qsizetype Openings = 0;
    double Price = 0;
};

void collectUnpriced(const TMainFrame &frame, QStringList &out)
{
    const auto take = [&out](const std::vector<TWorkLine> &lines) {
        for (const TWorkLine &line : lines)
            if (line.Sale <= 0 && line.Quantity > 0)
                out << QStringLiteral("%1 %2 x %3").arg(line.Purpose).arg(line.ElemId).arg(line.Quantity);
    };
    for (const std::vector<TWorkLine> &slot : frame.Materials)
        take(slot);
    take(frame.FurLines);
    for (const TMainFrame *sash : frame.Sashes)
        collectUnpriced(*sash, out);
}

class DemoDataRunTest : public RunningDesigner {
protected:
    // A PVC construction of the demo's system 1 in `color` with the 4-16-4 unit, shown in a
    // design window of the main window: split by the impost tool into `mullions` + 1 openings,
    // each given a tilt-turn sash of `opening` type in the demo's hardware system 1, then priced.
    static TDesigned design(TForm1 &form, double width, double height, uint8_t windowType, TOpeningType opening,
                            int mullions, int32_t color)
    {
        TDesignParams params;
        params.Mat = 1;
        params.IdProfSys = 1;
        params.IdShtpStyle = 1;
        params.IdFurSys = 1;
        params.IdClr = color;
        params.OrderId = form.State.OrderId;
        auto *window = new TForm2(&form, params);
        window->hide();
        form.ListFrm->Add(window);
        TGlassDescr glass = demoPricedGlass();
        std::unique_ptr<TMainFrame> made =
            TMainFrame::CreateFromContour(width, height, 1, 0, 0, windowType, window, 1, color, glass, 1);
        TDesigned out;
        if (!made)
            return out;
        TMainFrame *frame = made.get();
        window->BlockManager->AddNewFrame(std::move(made), false, 0);
        window->Loading = 0;
        for (int i = 0; i < mullions; ++i) {
            frame->DeselectPlanesExcept(nullptr);
            frame->Planes.last()->Selected = 1;
            if (frame->StartVertImpost())
                frame->FinishImpostInsert();
        }
        out.Openings = frame->Planes.size();
        // The demo's tilt-turn hardware system, as the new-window dialog hands it on; each sash
        // takes it over.
        frame->FurSysId = 1;
        const QList<TPlane *> openings(frame->Planes.begin(), frame->Planes.end());
        for (qsizetype i = 0; i < openings.size(); ++i) {
            frame->DeselectPlanesExcept(nullptr);
            openings[i]->Selected = 1;
            frame->AddSash(i == 0 ? TFrameKind::TiltTurnL : TFrameKind::TiltTurnR, opening, QString(), 0);
        }
        frame->DeselectPlanesExcept(nullptr);
        out.Price = frame->CalculateAllPrice(false);
        collectUnpriced(*frame, out.Unpriced);
        const auto take = [&out](const TImpost *bar) {
            out.BarWidths << bar->Prof.GABAR;
            out.BarColors << bar->ProfColor;
        };
        for (const TImpost *bar : frame->Bars)
            take(bar);
        for (const TMainFrame *sash : frame->Sashes) {
            for (const TImpost *bar : sash->Bars)
                take(bar);
            out.KitLines << qsizetype(sash->FurLines.size());
        }
        return out;
    }
};

} // namespace

// A two-sash window with a mullion and a balcony door of the demo's PVC system, in white and in
// both laminations: every bar keeps a visible width and the chosen colour, the impost tool splits
// the window, each sash finds its tilt-turn kit and the construction has a price.
TEST_F(DemoDataRunTest, APvcWindowAndABalconyDoorGetBarsKitsAndAPrice)
{
    const struct {
        const char *name;
        double width, height;
        uint8_t windowType;
        TOpeningType opening;
        int mullions;
        int32_t color;
    } cases[] = {
        {"two-sash window 1300 x 1400", 1300, 1400, 1, TOpeningType::WindowSash, 1, 1},
        {"one-sash window 700 x 1400", 700, 1400, 1, TOpeningType::WindowSash, 0, 1},
        {"balcony door 800 x 2100", 800, 2100, 2, TOpeningType::BalconyDoor, 0, 1},
        {"two-sash window 1300 x 1400 in golden oak", 1300, 1400, 1, TOpeningType::WindowSash, 1, 2},
        {"two-sash window 1300 x 1400 in mahogany", 1300, 1400, 1, TOpeningType::WindowSash, 1, 81},
        {"balcony door 800 x 2100 in mahogany", 800, 2100, 2, TOpeningType::BalconyDoor, 0, 81},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        TDesigned d;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          d = design(form, c.width, c.height, c.windowType, c.opening, c.mullions, c.color);
                      }),
                  0);
        EXPECT_EQ(d.Openings, c.mullions + 1);
        ASSERT_FALSE(d.BarWidths.isEmpty());
        for (const double w : d.BarWidths)
            EXPECT_GT(w, 0);
        EXPECT_EQ(d.BarColors, QSet<int32_t>{c.color});
        ASSERT_EQ(d.KitLines.size(), c.mullions + 1);
        for (qsizetype i = 0; i < d.KitLines.size(); ++i)
            EXPECT_GT(d.KitLines[i], 0) << "sash " << i;
        EXPECT_GT(d.Price, 0);
        EXPECT_TRUE(d.Unpriced.isEmpty()) << d.Unpriced.join(QStringLiteral("; ")).toStdString();
        // The kits offer hinge covers in the profile's colour: a new sash asks nothing.
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
    }
}
