#include "designer/automation/DrawFrame.h"

#include "designer/automation/tests/StoredConstruction.h"
#include "designer/model/tests/wood/WoodFrameData.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WAFrame.h"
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

namespace {

// The streams of two stored 1000 x 600 windows with a sash, one wood-aluminium with overlays on
// every bar and one PVC, on fake wood data that stay the global modules while they live.
struct StoredSectionFrames {
    WoodData Data;
    FakeHardwareLookup Hardware;
    QByteArray WoodAlu, Pvc;

    StoredSectionFrames()
    {
        GlobalDataModules.FurDM = &Hardware;
        Data.Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        Data.Lookup.Profiles[101] = Profile(101, 80, 10, 'T', 1);
        // Every milling has open sides: every bar asks for an overlay of type 2.
        Data.Wood.Millings[0] = {.Id = 0, .Descr = {}, .WankSide = 8, .Drawing = {}};
        Data.Wood.Overlays[2] = {{.Id = 201, .Descr = {}, .Gabar = 40, .Depth = 30, .Angle = 0, .DefaultFor = {1, 2}}};
        TGlassDescr glass;
        glass.IsSet = 1;
        WoodAlu = Stored(TWAFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1));
        Pvc = Stored(TMainFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1));
    }
    ~StoredSectionFrames() { GlobalDataModules.FurDM = nullptr; }

    static QByteArray Stored(std::unique_ptr<TMainFrame> frame)
    {
        frame->Planes.first()->Selected = 1;
        frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0);
        const TSaveFrame saved = frame->SaveToSvFrame();
        QByteArray stream;
        vh::bin::BinaryWriter out(&stream);
        WriteSvFrameBlock(std::span(&saved, 1), out);
        return stream;
    }
};

QImage Picture(const Result &r) { return QImage::fromData(r.Picture, "BMP"); }

} // namespace

// Mode 5 of a wood-aluminium window draws its overlay section, of the whole window or of a sash,
// in place of the bars; other constructions draw in mode 5 as in mode 0, without dimension lines.
TEST(DrawFrame, ModeFiveDrawsTheOverlaySectionOfAWoodAluminiumWindow)
{
    const StoredSectionFrames stored;
    struct Case {
        const char *Name;
        const QByteArray *Frame;
        QByteArray Mode5, Mode0;
        int Code;
        bool SameAsMode0;
    } cases[] = {
        {"wood-aluminium", &stored.WoodAlu, "Mode=\"5\"", "Mode=\"0\"", 0, false},
        {"wood-aluminium without dimensions", &stored.WoodAlu, "Mode=\"5\" Flags=\"3655\"", "Flags=\"3655\"", 0, false},
        {"wood-aluminium sash", &stored.WoodAlu, "Mode=\"5\" Num=\"1\"", "Mode=\"1\" Num=\"1\"", 0, false},
        {"a sash past the sashes", &stored.WoodAlu, "Mode=\"5\" Num=\"2\"", "Mode=\"1\" Num=\"2\"", 3, true},
        {"PVC", &stored.Pvc, "Mode=\"5\" Flags=\"3655\"", "Flags=\"3655\"", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const Result section = Draw(Params(c.Mode5), *c.Frame);
        const Result whole = Draw(Params(c.Mode0), *c.Frame);
        EXPECT_EQ(section.Code, c.Code);
        EXPECT_EQ(whole.Code, c.Code);
        const QImage picture = Picture(section);
        ASSERT_EQ(picture.size(), QSize(100, 100));
        EXPECT_EQ(Inked(picture) > 0, c.Code == 0);
        EXPECT_EQ(picture == Picture(whole), c.SameAsMode0);
    }
    // The section is the overlays alone: it leaves more of the picture white than the bars do.
    const QImage section = Picture(Draw(Params("Mode=\"5\" Flags=\"3655\""), stored.WoodAlu));
    const QImage bars = Picture(Draw(Params("Flags=\"3655\""), stored.WoodAlu));
    EXPECT_LT(Inked(section), Inked(bars));
}

namespace {

// The stream of a stored wooden window arched over its sill, and the number of its arched bar.
struct StoredWoodenArch {
    static constexpr int32_t Blank120 = 220, Blank160 = 222;
    WoodData Data;
    FakeHardwareLookup Hardware;
    QByteArray Stream;
    int32_t ArchNumber = -1;

    StoredWoodenArch()
    {
        GlobalDataModules.FurDM = &Hardware;
        Data.Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        Data.Lookup.Profiles[101] = Profile(101, 80, 10, 'T', 1);
        Data.Lookup.Profiles[Blank120] = Profile(Blank120, 120, 0, 0);
        Data.Lookup.Profiles[Blank160] = Profile(Blank160, 160, 0, 0);
        std::unique_ptr<TWFrame> frame = TWFrame::CreateFromPoints(ArchOverSillContour(), 1, 0, nullptr, 1, 0);
        if (!frame)
            return;
        int32_t number = 0;
        for (const TImpost *bar : frame->Bars) {
            if (!TMainFrame::IsNumberedBar(*bar))
                continue;
            if (bar->IsArc())
                ArchNumber = number;
            ++number;
        }
        const TSaveFrame saved = frame->SaveToSvFrame();
        vh::bin::BinaryWriter out(&Stream);
        WriteSvFrameBlock(std::span(&saved, 1), out);
    }
    ~StoredWoodenArch() { GlobalDataModules.FurDM = nullptr; }
};

} // namespace

// The profile given by ProfReplaceID becomes the arch's blank profile: the arc document divides
// the arch into blanks of its width; without it the arch has no blank profile to divide into. The
// blanks' sizes stand round the arch, so the picture leaves them room.
TEST(DrawFrame, ReplacedBlankProfileDividesTheWoodenArch)
{
    const StoredWoodenArch stored;
    ASSERT_GE(stored.ArchNumber, 0);
    const QByteArray arch = "X=\"600\" Y=\"600\" Mode=\"3\" OutMode=\"3\" Num=\"" + QByteArray::number(stored.ArchNumber) + "\"";
    struct Case {
        int32_t Replace;
        const char *Width;
        bool Divided;
    } cases[] = {{0, "arcWidth=\"0\"", false},
                 {StoredWoodenArch::Blank120, "arcWidth=\"120\"", true},
                 {StoredWoodenArch::Blank160, "arcWidth=\"160\"", true}};
    int previousCount = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Replace);
        const Result r = Draw(Params(arch + " ProfReplaceID=\"" + QByteArray::number(c.Replace) + "\""), stored.Stream);
        ASSERT_EQ(r.Code, 0);
        EXPECT_GT(Inked(Picture(r)), 0);
        EXPECT_TRUE(r.Export.contains(c.Width)) << r.Export.toStdString();
        const qsizetype at = r.Export.indexOf("segCount=\"");
        EXPECT_EQ(at >= 0, c.Divided) << r.Export.toStdString();
        if (at >= 0) {
            const int count = r.Export.mid(at + 10).split('"').value(0).toInt();
            EXPECT_GT(count, 0);
            // A wider blank holds more of the curve: no more pieces than a narrower one.
            if (previousCount > 0) {
                EXPECT_LE(count, previousCount);
            }
            previousCount = count;
        }
    }
}
