/*
 * Fixes the byte layout in which a glass is copied to the clipboard, and the conditions for
 * reading it back. The fixture tests run the window's copy command on a real opening, while the
 * block tests write and read the copy without a window. A block is a flag byte, 85 bytes of glass,
 * the contour, two 8-byte sizes, a 4-byte shape, a 29-byte summary of the glazing bars, the
 * junction ids and their count, which makes 139 bytes besides contour and ids. The length of the
 * contour is not stored, so it follows from the block size and the count at the very end.
 */
#include "designer/model/GlassCopy.h"
#include "designer/model/MainFrame.h"
#include "designer/model/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// IsSet 1, unit 501, panes of 4 and 4 mm, a 16 mm spacer, pack type 1, Trans 3.
const QByteArray GoldenDescriptor = QByteArray::fromHex(
    "01f50100000000000000000000000000000000000004000000040000000000000000000000000000001000000000000000010000000000"
    "000000000000000000000000000000000000000000000000000003000000");

// The same glass as the golden bytes above; the two have to be changed together.
TGlassDescr GoldenGlass()
{
    TGlassDescr glass;
    glass.IsSet = 1;
    glass.IdGlass = 501;
    glass.GlsSz[0] = glass.GlsSz[1] = 4;
    glass.FlrSz[0] = 16;
    glass.PckTp = 1;
    glass.Trans = 3;
    return glass;
}

QByteArray ClipboardBlock()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // With no data, or none of this type, the block is empty, which is how the tests see that
    // nothing was copied.
    return data ? data->data(QString::fromLatin1(GlassCopyMimeType)) : QByteArray();
}

int32_t Int32At(const QByteArray &block, qsizetype offset)
{
    // The numbers are read as little-endian whatever the machine's own order is.
    return qFromLittleEndian<int32_t>(block.constData() + offset);
}

double DoubleAt(const QByteArray &block, qsizetype offset)
{
    double v;
    // Copied byte by byte, because the offset depends on the contour length and need not be
    // aligned for a double.
    std::memcpy(&v, block.constData() + offset, 8);
    return v;
}

// A copy with glazing bars: four junctions, a contour of 10 bytes.
TGlassCopy WithMuntins()
{
    TGlassCopy copy;
    copy.HasMuntins = true;
    copy.Glass = GoldenGlass();
    copy.Contour = QByteArray("0123456789");
    // The sizes and the length have exact binary forms, so they can be compared for equality after
    // the round trip.
    copy.Width = 812.5;
    copy.Height = 604.25;
    copy.ShapeKind = 1;
    copy.Muntins = {.System = 41, .Profile = 420, .Chamber = 2, .Material = 'W', .Length = 1642.5,
                    .JunctionIds = {7, 0, 9, 11}};
    return copy;
}

// A PVC position window with one rectangular construction and its glass.
struct GlassCopyTest : testing::Test {
    GlassCopyTest()
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 0), &Dialogs);
        Window->BlockManager->AddFrame(
            TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, Window.get(), 1, 1, TGlassDescr{}, 1));
        // The block manager owns the construction; the frame and plane pointers only borrow from
        // it and end with the window.
        Frame = Window->BlockFrames().back();
        Plane = Frame->Planes[0];
        Plane->SetGlassDescr(GoldenGlass());
        // The clipboard is shared by the whole process, so a block left by an earlier test must
        // not be taken for a new one.
        QGuiApplication::clipboard()->clear();
    }
    ~GlassCopyTest() override
    {
        // The window is destroyed before the global pointers to the lookups are cleared.
        Window.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
    }

    DesignMainWindow Main;
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    TDesignDialogs Dialogs;
    std::unique_ptr<TForm2> Window;
    TMainFrame *Frame = nullptr;
    TPlane *Plane = nullptr;
};

} // namespace

TEST_F(GlassCopyTest, AnOpeningWithoutGlazingBarsGoesToTheClipboardFieldByField)
{
    Window->FPopupMenu1->Tag = Plane;
    Window->N63Click();

    const QByteArray block = ClipboardBlock();
    const QByteArray contour = Plane->WriteGlassContourPlain();
    ASSERT_FALSE(contour.isEmpty());
    const qsizetype L = contour.size();
    // 1 + 85 + 8 + 8 + 4 + 29 + 4 = 139, plus the contour.
    ASSERT_EQ(block.size(), 139 + L);
    EXPECT_EQ(block.at(0), 'N');
    EXPECT_EQ(block.mid(1, 85).toHex(), GoldenDescriptor.toHex());
    EXPECT_EQ(block.mid(86, L), contour);
    double width = 0, height = 0;
    ASSERT_TRUE(Plane->GlassSizeByDelta(width, height));
    // The offsets after the contour move with its length: the width starts at 86 + L and the
    // height 8 bytes later.
    EXPECT_EQ(DoubleAt(block, 86 + L), width);
    EXPECT_EQ(DoubleAt(block, 94 + L), height);
    EXPECT_EQ(Int32At(block, 102 + L), Plane->ShapeKind());
    EXPECT_EQ(block.mid(106 + L, 29), QByteArray(29, '\0')) << "no glazing-bar summary";
    EXPECT_EQ(Int32At(block, 135 + L), 0) << "no junction ids";

    const std::optional<TGlassCopy> read = TGlassCopy::Read(block);
    ASSERT_TRUE(read);
    // With no ids the reader is left with block size less 139 for the contour, and must find
    // exactly these bytes.
    EXPECT_EQ(read->Contour, contour);
}

TEST_F(GlassCopyTest, NothingIsCopiedWhileElementsAreSelectedOrWithoutAnOpening)
{
    // In the first case the menu has an opening too, so it is the selection that stops the copy.
    const struct {
        const char *name;
        bool selected;
        bool tagged;
    } cases[] = {{"selection", true, true}, {"no opening", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->clear();
        Window->Selection.clear();
        if (c.selected)
            Window->Selection.append(Plane);
        Window->FPopupMenu1->Tag = c.tagged ? TMenuTag(Plane) : TMenuTag();
        Window->N63Click();
        EXPECT_TRUE(ClipboardBlock().isEmpty());
    }
    Window->Selection.clear();
}

TEST(GlassCopyBlock, AUnitWithGlazingBarsReadsBackThroughTheClipboard)
{
    const TGlassCopy copy = WithMuntins();
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(GlassCopyMimeType), copy.Write());
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);

    const QByteArray block = ClipboardBlock();
    // 139 fixed bytes, 10 of contour and four ids of 4 bytes: 165 in all.
    ASSERT_EQ(block.size(), 139 + 10 + 4 * 4);
    // The summary starts at 106 + 10 = 116 and holds its own junction count 21 bytes in, which has
    // to agree with the count at the end.
    EXPECT_EQ(Int32At(block, 106 + 10 + 21), 4) << "junction count in the summary";
    EXPECT_EQ(Int32At(block, 106 + 10 + 25), 0) << "no reference into the process";
    EXPECT_EQ(Int32At(block, block.size() - 4), 4);

    const std::optional<TGlassCopy> read = TGlassCopy::Read(block);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->HasMuntins);
    EXPECT_TRUE(TGlassDescr::Equals(read->Glass, copy.Glass));
    EXPECT_EQ(read->Glass.IsSet, 1);
    EXPECT_EQ(read->Glass.IdGlass, 501);
    EXPECT_EQ(read->Glass.Trans, 3);
    EXPECT_EQ(read->Contour, copy.Contour);
    EXPECT_EQ(read->Width, 812.5);
    EXPECT_EQ(read->Height, 604.25);
    EXPECT_EQ(read->ShapeKind, 1);
    EXPECT_EQ(read->Muntins.System, 41);
    EXPECT_EQ(read->Muntins.Profile, 420);
    EXPECT_EQ(read->Muntins.Chamber, 2);
    EXPECT_EQ(read->Muntins.Material, 'W');
    EXPECT_EQ(read->Muntins.Length, 1642.5);
    EXPECT_EQ(read->Muntins.JunctionIds, (std::vector<int32_t>{7, 0, 9, 11}));
}

TEST(GlassCopyBlock, TruncatedOrInconsistentBlocksAreRefusedWhole)
{
    const QByteArray good = WithMuntins().Write();
    const qsizetype summary = 106 + 10;
    // A copy of the good block with one number overwritten; the good block stays as it was for the
    // next case.
    const auto withInt = [&](qsizetype offset, int32_t value) {
        QByteArray b = good;
        qToLittleEndian(value, b.data() + offset);
        return b;
    };
    // Each entry breaks one rule. The cut one loses the four bytes before the count, which still
    // claims four ids, and a count of 1000 would need 4000 bytes of ids in a block of 165.
    const struct {
        const char *name;
        QByteArray block;
    } cases[] = {
        {"empty", QByteArray()},
        {"shorter than the fixed part", good.left(138)},
        {"last id cut off", good.left(good.size() - 8) + good.right(4)},
        {"negative count", withInt(good.size() - 4, -1)},
        {"count beyond the block", withInt(good.size() - 4, 1000)},
        {"count against the summary", withInt(summary + 21, 3)},
        {"flag neither Y nor N", QByteArray("X") + good.mid(1)},
    };
    // The unaltered block must be readable, otherwise the refusals below would prove nothing.
    ASSERT_TRUE(TGlassCopy::Read(good));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(TGlassCopy::Read(c.block));
    }
}
