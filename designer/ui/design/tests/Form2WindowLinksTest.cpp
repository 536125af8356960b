// What the design window gives its constructions and takes from them: extra colours, paint, extra
// price, the gasket colour, the hover hint and the properties panel's place.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/util/MoneyText.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct WindowLinksTest : testing::Test {
    // A PVC window with a 1000 x 800 rectangle, or empty.
    std::unique_ptr<TForm2> MakeWindow(bool withFrame = true)
    {
        TDesignParams params;
        params.Mat = 1;
        auto window = std::make_unique<TForm2>(nullptr, params);
        if (withFrame)
            window->BlockManager->AddFrame(
                TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, window.get(), 1, 1, TGlassDescr{}, 1));
        window->Loading = 0;
        window->Modified = 0;
        return window;
    }
    static std::array<int32_t, 4> WindowIds(const TForm2 &window)
    {
        return {window.ColDopWOTL, window.ColDopWOTLRal, window.ColDopWOTLZagl, window.ColDopUplt};
    }

    DesignMainWindow Main;
    const bool NoFirstFrame = Main.NoFirst = true; // the test adds the constructions
    GlobalProfiles Profiles;
    vh::ui::ScriptedUi Ui;
};

} // namespace

// The extra colours chosen in the window reach the construction's price pass and so its stored
// snapshot; a window rebuilt from that snapshot gets them back with the paint and the extra price.
TEST_F(WindowLinksTest, TheExtraColoursPaintAndExtraPriceGoThroughTheSnapshotAndBack)
{
    auto source = MakeWindow();
    TMainFrame *frame = source->BlockFrames().first();
    source->ColDopWOTL = 11;
    source->ColDopWOTLRal = 12;
    source->ColDopWOTLZagl = 13;
    source->ColDopUplt = 14;
    frame->PaintText = QStringLiteral("9016@9016@");
    frame->PaintParam = 3;
    frame->ExtraPrice = 250.5;
    double purchase = 0, sale = 0, weight = 0;
    int32_t glazed = 0;
    frame->CalcMaterials(purchase, sale, false, 0, 0, weight, glazed, false);
    TSaveFrame snapshot = frame->SaveToSvFrame();
    EXPECT_EQ((std::array<int32_t, 4>{snapshot.PaintId1, snapshot.PaintId2, snapshot.PaintId3, snapshot.PaintId4}),
              (std::array<int32_t, 4>{11, 12, 13, 14}));

    auto rebuilt = MakeWindow(false);
    std::unique_ptr<TMainFrame> made =
        TMainFrame::CreateFromSvFrame(snapshot, rebuilt.get(), nullptr, 1, TGlassDescr{}, nullptr);
    ASSERT_TRUE(made);
    EXPECT_EQ(WindowIds(*rebuilt), (std::array<int32_t, 4>{11, 12, 13, 14}));
    EXPECT_EQ(rebuilt->AllKras, QStringLiteral("9016@9016@"));
    EXPECT_EQ(rebuilt->PrmKras, 3);
    EXPECT_EQ(rebuilt->edAddPrice->text(), FormatMoney(250.5));
}

// The gasket colour the bill chose stays with the window, and an extra price shown from a stored
// construction is not taken for the user's edit.
TEST_F(WindowLinksTest, TheBillsGasketColourStaysAndAShownExtraPriceIsNoEdit)
{
    auto window = MakeWindow();
    window->SetGasketColor(5, QStringLiteral("Серый"));
    EXPECT_EQ(window->ColDopUplt, 5);
    EXPECT_EQ(window->lbClUplt->text(), QStringLiteral("Серый"));
    EXPECT_EQ(window->PaintColorIds()[3], 5);
    window->ShowExtraPrice(99.9);
    EXPECT_EQ(window->edAddPrice->text(), FormatMoney(99.9));
    EXPECT_FALSE(window->Modified);
    window->edAddPrice->setText(QStringLiteral("100"));
    EXPECT_TRUE(window->Modified) << "the user's own edit still counts";
}

// The false-bar dialog docks at the properties panel's lower left corner on the screen, and the
// hovered element's hint shows on the canvas.
TEST_F(WindowLinksTest, ThePropertiesPanelsScreenPlaceAndTheHoverHint)
{
    auto window = MakeWindow();
    window->resize(900, 700);
    window->move(40, 30);
    window->show();
    const QRect panel(window->pnProps->mapToGlobal(QPoint(0, 0)), window->pnProps->size());
    ASSERT_FALSE(panel.isEmpty());
    const vh::gdi::TRect rect = window->PropsPanelScreenRect();
    EXPECT_EQ(rect.Left, panel.left());
    EXPECT_EQ(rect.Top, panel.top());
    EXPECT_EQ(rect.Right - rect.Left, panel.width());
    EXPECT_EQ(rect.Bottom - rect.Top, panel.height());
    window->SetHint(QStringLiteral("Белый"));
    EXPECT_EQ(window->Canvas->toolTip(), QStringLiteral("Белый"));
    window->SetHint(QString());
    EXPECT_TRUE(window->Canvas->toolTip().isEmpty());
}

// The glass reminder of an opening is offered only while no position window of the order holds
// unsaved changes, this one or another.
TEST_F(WindowLinksTest, AnyModifiedPositionWindowCounts)
{
    auto first = MakeWindow();
    auto second = MakeWindow();
    Main.ByNumber = {first.get(), second.get()};
    const struct {
        const char *name;
        uint8_t first, second;
        bool any;
    } cases[] = {{"none", 0, 0, false}, {"this one", 1, 0, true}, {"another", 0, 1, true}};
    for (const auto &c : cases) {
        first->Modified = c.first;
        second->Modified = c.second;
        EXPECT_EQ(first->AnyWindowModified(), c.any) << c.name;
    }
    Main.ByNumber.clear();
}
