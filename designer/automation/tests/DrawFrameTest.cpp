#include "designer/automation/DrawFrame.h"

#include "designer/automation/tests/StoredConstruction.h"
#include "designer/model/tests/wood/WoodFrameData.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WSepImpost.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

QByteArray Params(const QByteArray &attributes)
{
    return "<Varnholt.OVDesigner><COMDrawParams " + attributes + "/></Varnholt.OVDesigner>";
}

struct Result {
    int32_t Code = -1;
    QByteArray Picture = "untouched picture";
    QByteArray Export = "untouched export";
};

Result Draw(const QByteArray &params, const QByteArray &frame)
{
    Result r;
    r.Code = DrawFrame(frame, r.Picture, params, r.Export);
    return r;
}

// Pixels that are not white.
int Inked(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return count;
}

} // namespace

TEST(DrawFrame, DefaultParametersDrawTheConstructionWithDimensionLines)
{
    const StoredConstruction stored;
    const Result drawn = Draw(Params(""), stored.Stream);
    ASSERT_EQ(drawn.Code, 0);
    EXPECT_EQ(drawn.Export, "untouched export");
    ASSERT_GE(drawn.Picture.size(), 54);
    EXPECT_EQ(drawn.Picture.at(28), 24) << "24 bits per pixel";
    const QImage image = QImage::fromData(drawn.Picture, "BMP");
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_GT(Inked(image), 200);

    // Without the dimension-line bit the construction takes more of the picture and differs.
    const QImage plain = QImage::fromData(Draw(Params("Flags=\"3655\""), stored.Stream).Picture, "BMP");
    EXPECT_NE(image, plain);
}

TEST(DrawFrame, ResultsOfTheParts)
{
    const StoredConstruction stored;
    const QByteArray sashId = QByteArray::number(stored.Reference.Frame->Sashes.value(0)->SashNumber);
    struct Case {
        const char *Name;
        QByteArray Params;
        int32_t Code;
        bool Picture; // a picture is returned
        bool Drawn;   // something is drawn on it
        bool Export;  // the export document replaces OutData
    } cases[] = {
        {"whole construction in mode 1", Params("Mode=\"1\""), 0, true, true, false},
        {"the sash", Params("Mode=\"1\" Num=\"1\""), 0, true, true, false},
        {"a sash past the sashes", Params("Mode=\"1\" Num=\"3\""), 3, true, false, false},
        {"mode 8 draws nothing", Params("Mode=\"8\""), 0, true, false, false},
        {"openings and sashes", Params("OutMode=\"2\""), 0, true, true, true},
        {"no export for mode 8", Params("Mode=\"8\" OutMode=\"2\""), 0, true, false, false},
        {"no glazing bars in mode 0", Params("OutMode=\"1\""), 0, true, true, false},
        {"an opening past the openings", Params("Mode=\"4\" Num=\"9\""), 3, true, false, false},
        {"glazing-bar sizes past the openings", Params("Mode=\"6\" Num=\"9\""), 3, true, false, false},
        {"a bar past the bars", Params("Mode=\"3\" Num=\"99\""), 3, true, false, false},
        {"a bar", Params("Mode=\"3\" Num=\"1\""), 0, true, true, false},
        {"no arc blanks of a plain bar", Params("Mode=\"3\" Num=\"1\" OutMode=\"3\""), 0, true, true, false},
        {"an opening", Params("Mode=\"4\" Num=\"1\""), 0, true, true, false},
        {"no glazing-bar export without glazing bars", Params("Mode=\"4\" Num=\"2\" OutMode=\"1\""), 0, true, true,
         false},
        {"an opening without glazing bars has no sizes", Params("Mode=\"6\" Num=\"1\""), 0, true, false, false},
        {"a sash's opening", Params("Mode=\"7\" Num=\"" + sashId + "\""), 0, true, true, false},
        {"a sash's opening with its sizes", Params("Mode=\"7\" Flags=\"65537\" Num=\"" + sashId + "\""), 0, true,
         true, false},
        {"an opening with no room left", Params("Mode=\"4\" Num=\"1\" X=\"15\""), 1, true, false, false},
        {"a sash opening without a sash id", Params("Mode=\"7\""), 3, true, false, false},
        {"a sash id that does not exist", Params("Mode=\"7\" Num=\"987654\""), 3, true, false, false},
        {"not xml", "<Varnholt.OVDesigner>", 10, false, false, false},
        {"no root", "<?xml version=\"1.0\"?>", 11, false, false, false},
        {"wrong root", "<Designer><COMDrawParams/></Designer>", 12, false, false, false},
        {"no parameters", "<Varnholt.OVDesigner/>", 13, false, false, false},
        {"picture too large", Params("X=\"100000\""), 1, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const Result r = Draw(c.Params, stored.Stream);
        EXPECT_EQ(r.Code, c.Code);
        if (!c.Picture) {
            EXPECT_EQ(r.Picture, "untouched picture");
        } else {
            const QImage image = QImage::fromData(r.Picture, "BMP");
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(Inked(image) > 0, c.Drawn);
        }
        EXPECT_EQ(r.Export != "untouched export", c.Export);
        if (c.Export) {
            EXPECT_TRUE(r.Export.contains("<Transom Number=\"1\"")) << r.Export.toStdString();
        }
    }
}

TEST(DrawFrame, RefusedDesignStreamIsAnErrorNotAnEmptyPicture)
{
    const StoredConstruction stored;
    for (const QByteArray &frame : {QByteArray(), QByteArray("\x01\x02\x03", 3), stored.Stream.left(200)}) {
        const Result r = Draw(Params(""), frame);
        EXPECT_EQ(r.Code, 2);
        EXPECT_EQ(r.Picture, "untouched picture");
    }
}

namespace {

// The stream of a stored 1000 x 600 wooden frame with a mullion, split or not, on fake wood data
// that stay the global modules while it lives.
struct StoredWoodenFrame {
    WoodData Data;
    FakeHardwareLookup Hardware;
    QByteArray Stream;
    int32_t OwnBars = 0; // the numbered bars of the frame itself

    explicit StoredWoodenFrame(bool split)
    {
        GlobalDataModules.FurDM = &Hardware;
        Data.Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        Data.Lookup.Profiles[101] = Profile(101, 80, 10, 'T', 1);
        TGlassDescr glass;
        glass.IsSet = 1;
        std::unique_ptr<TWFrame> frame = TWFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1);
        TImpost *top = nullptr, *bottom = nullptr;
        for (TImpost *bar : frame->Bars) {
            if (bar->PosFlags & PosFlag::Top)
                top = bar;
            if (bar->PosFlags & PosFlag::Bottom)
                bottom = bar;
        }
        TImpost *mullion = AddImpostBetween(*frame, top, bottom, {500, top->b.Y}, {500, bottom->b.Y});
        if (split) {
            TWSepImpost *parts = frame->SplitImpost(mullion);
            parts->Part1Width = 60;
            parts->Part2Width = 50;
        }
        for (const TImpost *bar : frame->Bars)
            OwnBars += TMainFrame::IsNumberedBar(*bar);
        const TSaveFrame saved = frame->SaveToSvFrame();
        vh::bin::BinaryWriter out(&Stream);
        WriteSvFrameBlock(std::span(&saved, 1), out);
    }
    ~StoredWoodenFrame() { GlobalDataModules.FurDM = nullptr; }
};

} // namespace

// A stored wooden frame with a split impost numbers its bars over its cut copies: the numbers past
// its own bars find the parts and the halves of the bars the split impost ends on.
TEST(DrawFrame, BarNumbersOfAWoodenFrameRunOverItsCutCopies)
{
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        const StoredWoodenFrame stored(split);
        const QByteArray beyondOwnBars = QByteArray::number(stored.OwnBars + 2);
        const Result r = Draw(Params("Mode=\"3\" Num=\"" + beyondOwnBars + "\""), stored.Stream);
        EXPECT_EQ(r.Code == 3, !split) << r.Code;
    }
}
