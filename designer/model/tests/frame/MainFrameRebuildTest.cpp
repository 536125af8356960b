/*
 * Checks that a frame tree survives being turned into stored records and back. The fixture takes
 * records from a reference construction, a test alters them, and TMainFrame::CreateFromSvFrame
 * builds a new tree whose bars, openings, glass, handles and messages are compared with
 * expectations. Later groups add the byte stream between snapshot and rebuild, templates read by
 * CreateRect, the picture drawn from a stored stream, and the template files written by
 * SaveFrameTemplate. Messages go to a scripted UI, so an expected message needs its answer queued
 * before the call that raises it.
 */
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/frame/FrameTemplateWriter.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/stream/SnapshotIntegrity.h"
#include "designer/model/stream/StoredDesignPicture.h"
#include "designer/model/stream/SvFrameGeometry.h"
#include "designer/model/stream/SvFrameOps.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/model/tests/SnapshotRecords.h"
#include "designer/util/BufData.h"
#include "libs/designreader/tests/StreamBuilder.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Expected when the stored bytes cannot be read: bad extras in a rebuild, a cut template file, or
// a cut stream given to the picture.
const QString DamagedText =
    QStringLiteral("Нарушение целостности конструкции.\nСохранённые данные конструкции повреждены.");
// Expected when a sash record names an opening the parent does not have, whether or not the build
// can go on with another one.
const QString NoParentPlaneText =
    QStringLiteral("Нарушение целостности конструкции.\nОтсутствует родительская поверхность для створки.");

// The reference construction, its records and a main window; the profile of every bar known by id.
struct Rebuild : testing::Test {
    // Owns the original tree and the lookup tables that the rebuild reads, so tests change Lookup
    // and Hardware here before they build.
    ReferenceConstruction Reference;
    FakeMainWindow Main;
    // Collects messages for tests that build once. Tests that loop over cases make a local one in
    // each pass, so their message counts start at zero.
    vh::ui::ScriptedUi Ui;
    // The records Build() reads. Tests edit them in place, and a build may write to them too, so a
    // loop that needs untouched records takes RecordsOf again.
    TSaveFrame Saved;

    Rebuild()
    {
        // The two sizes come back as literals in the expectations: 80 in the scale of a fitted
        // template, 10 in the height of a free handle.
        Reference.Lookup.Profiles[101] = Profile(101, 80, 10, 'L');
        Saved = RecordsOf(*Reference.Frame);
    }

    // Builds an outer frame with neither window nor parent. Because Saved itself is passed, values
    // the rebuild normalises are changed in the fixture's copy as well.
    std::unique_ptr<TMainFrame> Build(uint8_t keepGlass = 1, const TGlassDescr &glass = {},
                                      const TDataModuleSet *modules = nullptr)
    {
        return TMainFrame::CreateFromSvFrame(Saved, nullptr, nullptr, keepGlass, glass, modules);
    }
    // Reads the fixture's own Ui, so it does not show what a test's local ScriptedUi has
    // collected.
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto &m : Ui.messages())
            texts.append(m.text);
        return texts;
    }
};

// Bars, axes, openings and sashes of two trees are alike, all the way down.
void ExpectSameTree(const TMainFrame &a, const TMainFrame &b)
{
    // The equal counts make the indexing below valid. A fatal assertion leaves just this call, so
    // the caller still goes on with its own checks after a mismatch.
    ASSERT_EQ(a.Bars.size(), b.Bars.size());
    for (qsizetype i = 0; i < a.Bars.size(); ++i) {
        // Points are compared with PntNear rather than bit by bit. The exact comparison is left to
        // ExpectRoundTrip, which compares streams.
        EXPECT_TRUE(PntNear(&a.Bars[i]->b, &b.Bars[i]->b)) << i;
        EXPECT_TRUE(PntNear(&a.Bars[i]->e, &b.Bars[i]->e)) << i;
        EXPECT_TRUE(PntNear(&a.Bars[i]->b1, &b.Bars[i]->b1)) << i;
        EXPECT_EQ(a.Bars[i]->Kind, b.Bars[i]->Kind);
        EXPECT_EQ(a.Bars[i]->Fittings.size(), b.Bars[i]->Fittings.size()) << i;
        // Just the number of parent bars is compared, since the pointers of two trees differ by
        // nature. A link to the wrong bar would pass here.
        EXPECT_EQ(a.Bars[i]->ParentBars.size(), b.Bars[i]->ParentBars.size()) << i;
    }
    EXPECT_EQ(a.Planes.size(), b.Planes.size());
    EXPECT_EQ(a.KindCode, b.KindCode);
    // Compares whether both frames have an own plane, not its shape: an outer frame has none and a
    // sash has one.
    EXPECT_EQ(a.OwnPlane == nullptr, b.OwnPlane == nullptr);
    ASSERT_EQ(a.Sashes.size(), b.Sashes.size());
    for (qsizetype i = 0; i < a.Sashes.size(); ++i)
        ExpectSameTree(*a.Sashes[i], *b.Sashes[i]);
}

TEST_F(Rebuild, ReferenceConstructionComesBackWithItsSashesInTheirOpenings)
{
    const auto frame = Build();
    ASSERT_NE(frame, nullptr);
    ExpectSameTree(*Reference.Frame, *frame);
    // Building is back at 0, so the rebuild leaves the frame in its normal state and not in the
    // middle of construction.
    EXPECT_EQ(frame->Building, 0);
    for (const TMainFrame *sash : frame->Sashes) {
        EXPECT_EQ(sash->ParentFrame, frame.get());
        ASSERT_NE(sash->OwnPlane, nullptr);
        // The own plane's vertices start at the side on the first bar's parent bar.
        ASSERT_FALSE(sash->OwnPlaneVertices.isEmpty());
        // value(0) gives null for an empty list where indexing would be invalid, so a lost parent
        // link ends in the assertion below and not in a crash.
        TImpost *parentBar = sash->Bars[0]->ParentBars.value(0);
        ASSERT_NE(parentBar, nullptr);
        EXPECT_TRUE(
            parentBar->TouchesBar(*sash->OwnPlaneVertices[0].Corner, *sash->OwnPlaneVertices[1].Corner, parentBar));
    }
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(Rebuild, HeaderValuesAsStored)
{
    // System 3 is read as 2 in the header and in the bar records; a side flag of -1 as 1; bit 3
    // of the flags says whether the own-net bit is stored at all.
    struct Case {
        int32_t ProfSys, SideFlag, Flags;
        int32_t WantSys;
        uint8_t WantSide, WantOwnNet;
    };
    // The value a new frame starts with. It is what must remain when the record does not store the
    // bit, so the cases do not depend on which default the constructor picks.
    const uint8_t initNet = TMainFrame().OwnNet;
    // Flags 8 has bit 3 set and bit 4 clear, so the own-net value is stored as 0; 8 | 16 stores 1;
    // 16 alone has bit 4 without bit 3 and leaves the default. A side flag of 257 keeps its low
    // byte, 257 - 256 = 1, whereas -1 becomes 1 and not 255.
    const Case cases[] = {
        {3, -1, 0, 2, 1, initNet},
        {1, 0, 8, 1, 0, 0},
        {2, 2, 8 | 16, 2, 2, 1},
        {3, 257, 16, 2, 1, initNet},
    };
    for (const Case &c : cases) {
        TSaveFrame saved = RecordsOf(*Reference.Frame);
        saved.ProfSys = c.ProfSys;
        saved.Imposts[0].ProfSys = c.ProfSys;
        saved.SideFlag = c.SideFlag;
        saved.Flags = c.Flags;
        saved.Sashes.clear();
        const auto frame = TMainFrame::CreateFromSvFrame(saved, nullptr, nullptr, 1, {}, nullptr);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->ProfSysId, c.WantSys) << c.ProfSys;
        // The record is corrected in place, not just the frame built from it, so code that reads
        // the record after the rebuild sees system 2 as well.
        EXPECT_EQ(saved.ProfSys, c.WantSys);
        EXPECT_EQ(saved.Imposts[0].ProfSys, c.WantSys);
        EXPECT_EQ(frame->Bars[0]->ProfSys, c.WantSys);
        EXPECT_EQ(frame->SideFlag, c.WantSide) << c.SideFlag;
        EXPECT_EQ(frame->OwnNet, c.WantOwnNet) << c.Flags;
    }
}

TEST_F(Rebuild, FrameFlagsGiveKitDrainageAndReverseHandle)
{
    struct Case {
        int32_t Flags;
        int32_t Manual, Drainage, Reverse;
    };
    // Bit 2 gives FrameFlags 1. Bits 5 and 6 behave as a two-bit number, 32 >> 5 = 1 and 64 >> 5 =
    // 2, and so do bits 7 and 8: (128 | 256) >> 7 = 3.
    const Case cases[] = {{0, 0, 0, 0}, {4, 1, 0, 0}, {32, 0, 1, 0}, {64, 0, 2, 0}, {128 | 256, 0, 0, 3}};
    for (const Case &c : cases) {
        Saved.Flags = c.Flags;
        const auto frame = Build();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->FrameFlags, c.Manual) << c.Flags;
        EXPECT_EQ(frame->DrainageMode, c.Drainage) << c.Flags;
        EXPECT_EQ(frame->ReverseHandle, c.Reverse) << c.Flags;
    }
}

// The first handle marker record of the tree, and the sash record that holds it.
TSaveConnection *FirstHandle(TSaveFrame &frame, TSaveFrame *&owner, size_t &barIndex)
{
    // Bars of this frame are searched before its sashes, and the sashes depth first in their
    // stored order.
    for (size_t i = 0; i < frame.Imposts.size(); ++i)
        for (TSaveConnection &c : frame.Imposts[i].Connections)
            if (c.MarkerKind == TFittings::Handle) {
                // The outputs are written only on a find. The returned pointer and owner point
                // into the record's vectors, so assigning Saved again makes them invalid.
                owner = &frame;
                barIndex = i;
                return &c;
            }
    for (TSaveFrame &sash : frame.Sashes)
        if (TSaveConnection *c = FirstHandle(sash, owner, barIndex))
            return c;
    // Null means no handle in this branch; owner and barIndex then keep whatever the caller put
    // there.
    return nullptr;
}

TEST_F(Rebuild, HandleModeFromTheFlagBitsWhichAreCleared)
{
    struct Case {
        uint8_t Bits;
        uint8_t Mode;
    };
    // The mode is the top two bits of the byte: 0x40 >> 6 = 1, 0x80 >> 6 = 2, 0xC0 >> 6 = 3.
    const Case cases[] = {{0x00, 0}, {0x40, 1}, {0x80, 2}, {0xC0, 3}};
    for (const Case &c : cases) {
        // Taken afresh in each pass because the handle's flags are overwritten below. The handle
        // must be looked up after this line, as the assignment replaces the vectors it lives in.
        Saved = RecordsOf(*Reference.Frame);
        TSaveFrame *sashRecord = nullptr;
        size_t barIndex = 0;
        TSaveConnection *handle = FirstHandle(Saved, sashRecord, barIndex);
        ASSERT_NE(handle, nullptr);
        // Replaces the whole byte: the anchor in the low bits and the mode in the top two. After
        // the rebuild AnchorCode must be AtCentre alone, with the mode bits moved to PosMode.
        handle->Flags = uint8_t(TFittings::AtCentre | c.Bits);
        const auto frame = Build();
        ASSERT_NE(frame, nullptr);
        // Relies on the first handle of the reference lying on a bar of sash 0 itself. barIndex
        // counts stored bars, and it fits the rebuilt list because the rebuild keeps their order.
        const TMainFrame *sash = frame->Sashes[0];
        const TImpost *bar = sash->Bars[qsizetype(barIndex)];
        ASSERT_FALSE(bar->Fittings.isEmpty());
        EXPECT_EQ(bar->Fittings[0]->PosMode, c.Mode) << int(c.Bits);
        EXPECT_EQ(bar->Fittings[0]->AnchorCode, TFittings::AtCentre) << int(c.Bits);
        // The one stored mode reaches three places: the marker, its bar and the sash. Code that
        // changes the mode has to keep them equal, as the round trip test below does.
        EXPECT_EQ(bar->HandleMode, c.Mode);
        EXPECT_EQ(sash->HandleMode, c.Mode);
    }
}

TEST_F(Rebuild, HandleHeightOfFixedAndFreeHandlesInDrawingUnits)
{
    // At 2 mm per unit every term of the height is in drawing units, the frame profile's W2 too.
    Reference.Hardware.Height = 400;
    // 0x00 is mode 0, where the height comes from the hardware's 400, and 0x40 is mode 1, where it
    // is measured from the handle's stored position.
    for (const uint8_t bits : {uint8_t(0x00), uint8_t(0x40)}) {
        Saved = RecordsOf(*Reference.Frame);
        TSaveFrame *sashRecord = nullptr;
        size_t barIndex = 0;
        TSaveConnection *handle = FirstHandle(Saved, sashRecord, barIndex);
        ASSERT_NE(handle, nullptr);
        handle->Flags = uint8_t(TFittings::AtCentre | bits);
        const auto frame = Build();
        ASSERT_NE(frame, nullptr);
        TMainFrame *sash = frame->Sashes[0];
        sash->Scale = 2;
        // Rebuild the sash alone at the new scale in the rebuilt parent.
        sashRecord->Scale = 2;
        vh::ui::ScriptedUi ui;
        // The parent was built at the old scale and stays so; only the sash record carries scale
        // 2. The parent must outlive the rebuilt sash, which refers to it.
        const auto rebuilt = TMainFrame::CreateFromSvFrame(*sashRecord, nullptr, frame.get(), 1, {}, nullptr);
        ASSERT_NE(rebuilt, nullptr);
        const TImpost *bar = rebuilt->Bars[qsizetype(barIndex)];
        ASSERT_EQ(bar->Scale, 2);
        const TSaveImpost &record = sashRecord->Imposts[barIndex];
        double want = 0;
        if (bits == 0x40) {
            const TGeoPoint b = record.Points[0], e = record.Points[1];
            // The bar's main direction decides which coordinate picks its far end: the end with
            // the greater Y on a mostly vertical bar, with the greater X otherwise.
            const bool vertical = std::fabs(double(e.Y - b.Y)) > std::fabs(double(e.X - b.X));
            const TGeoPoint end = (vertical ? e.Y > b.Y : e.X > b.X) ? e : b;
            // Distance from the handle's point to the far end, plus half the bar's width, plus the
            // 10 mm of the frame profile, which at 2 mm per unit is 5 units. The first two terms
            // are in units already and must not be divided again.
            want = double(PntDistance(record.Points[11], end)) + bar->Width * 0.5 + 10.0 / 2;
        } else {
            // Both terms are in millimetres, so the sum is divided by the scale: the 400 alone
            // gives 200 units.
            want = (400 + bar->Prof.W2) / 2;
        }
        EXPECT_NEAR(bar->HandleH, want, 1e-9) << int(bits);
    }
}

TEST_F(Rebuild, StoredParentPlaneIndexOutsideTheListTakesTheLastPlane)
{
    const auto parent = Build();
    ASSERT_NE(parent, nullptr);
    TSaveFrame sash = Saved.Sashes[0];
    struct Case {
        int32_t Index;
        bool Message;
    };
    const int32_t count = static_cast<int32_t>(parent->Planes.size());
    // Valid indexes run from 0 to count - 1. Below -1 or from count upwards the last plane is
    // taken with a message; count - 1 reaches the same plane without one.
    const Case cases[] = {{-2, true}, {-100, true}, {count, true}, {count + 7, true}, {count - 1, false}};
    for (const Case &c : cases) {
        vh::ui::ScriptedUi ui;
        if (c.Message)
            ui.answer(vh::ui::IdOk);
        sash.ParentPlane = c.Index;
        const auto built = TMainFrame::CreateFromSvFrame(sash, nullptr, parent.get(), 1, {}, nullptr);
        ASSERT_NE(built, nullptr) << c.Index;
        ASSERT_NE(built->OwnPlane, nullptr);
        // Sharing vertices, not merely having equal coordinates, ties the sash to the parent's
        // opening.
        EXPECT_TRUE(built->OwnPlane->SharesVertices(parent->Planes.last())) << c.Index;
        ASSERT_EQ(ui.messages().size(), c.Message ? 1 : 0) << c.Index;
        if (c.Message) {
            EXPECT_EQ(ui.messages()[0].text, NoParentPlaneText);
        }
    }
    // -1: no own plane and no message.
    vh::ui::ScriptedUi ui;
    // -1 is a legal stored value meaning no opening, which is why the out-of-range cases above
    // begin at -2.
    sash.ParentPlane = -1;
    const auto free = TMainFrame::CreateFromSvFrame(sash, nullptr, parent.get(), 1, {}, nullptr);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->OwnPlane, nullptr);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(Rebuild, SashOfAParentWithoutPlanesIsNotBuilt)
{
    // A frame with no planes has no last plane to fall back on. Even index 0 is then out of range,
    // and the result is null after the one message.
    TMainFrame empty;
    TSaveFrame sash = Saved.Sashes[0];
    for (const int32_t index : {0, 5, -2}) {
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        sash.ParentPlane = index;
        EXPECT_EQ(TMainFrame::CreateFromSvFrame(sash, nullptr, &empty, 1, {}, nullptr), nullptr);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, NoParentPlaneText);
    }
}

// A glass of one pane. The pane size serves as a tag that tells the expected descriptors apart,
// and id is the glass number.
TGlassDescr Glass(int32_t pane, int32_t id)
{
    TGlassDescr g;
    g.IsSet = 1;
    g.IdGlass = id;
    g.PckTp = 0;
    g.GlsSz[0] = pane;
    g.GlsTp[0] = 1;
    // A provider that is already set. The tests give the lookup a different one, 9, so a needless
    // lookup would show.
    g.IdProv = 3;
    return g;
}

TEST_F(Rebuild, GlassOfStoredPlanesWithExclusionsAndClaims)
{
    Saved.Sashes.clear();
    // The cases below address planes 0 to 4 by number, with plane 4 moved out of reach, so the
    // reference must have exactly five.
    ASSERT_EQ(Saved.Planes.size(), 5u);
    for (size_t p = 0; p < Saved.Planes.size(); ++p)
        Saved.Planes[p].Vertices[0].Glass = Glass(4 + int32_t(p), 70 + int32_t(p));
    for (size_t p = 0; p < Saved.Planes.size(); ++p)
        Saved.Planes[p].Vertices[0].IdGlass = 70 + int32_t(p);
    // Plane 4 matches no rebuilt plane: that one keeps the glass the plane rebuild gave it.
    Saved.Planes[4].Vertices[0].Point = {-5000, -5000};
    TBufData extras;
    // Entry 11 lists the planes with excluded beads, 1 and 3, one byte each. Entry 12 holds their
    // glasses in the same order, so the pane of 24 belongs to plane 1 and that of 32 to plane 3.
    // Entry 26 lists the planes excluded from work, here 2.
    extras.SetBlob(11, QByteArray("\x01\x03", 2));
    vh::bin::BinaryWriter compact;
    Glass(24, 0).WriteCompact(compact);
    Glass(32, 0).WriteCompact(compact);
    extras.SetBlob(12, compact.take());
    extras.SetBlob(26, QByteArray("\x02", 1));
    Saved.Extras = extras.Serialize();
    // Must not appear in the result: the stored glasses carry provider 3, and a set provider is
    // kept.
    Reference.Lookup.Provider = 9;

    const TGlassDescr given = Glass(4, 70);
    const auto frame = Build(1, given);
    ASSERT_NE(frame, nullptr);
    struct Want {
        int32_t Pane;
        uint8_t BeadExcluded, Excluded;
    };
    // Planes 0 and 2 keep their vertex glass, 4 + 0 = 4 and 4 + 2 = 6. Planes 1 and 3 take the
    // panes from entry 12 in place of their own 5 and 7.
    const Want wants[] = {{4, 0, 0}, {24, 1, 0}, {6, 0, 1}, {32, 1, 0}};
    for (size_t p = 0; p < 4; ++p) {
        TPlane *plane = nullptr;
        // The rebuilt opening is found by a stored corner and not by index, so the order in which
        // openings are rebuilt does not matter.
        for (TPlane *candidate : frame->Planes)
            if (candidate->HasVertexAt(Saved.Planes[p].Vertices[0].Point))
                plane = candidate;
        ASSERT_NE(plane, nullptr) << p;
        const TGlassDescr *glass = plane->GetGlassDescr();
        ASSERT_NE(glass, nullptr);
        EXPECT_EQ(glass->GlsSz[0], wants[p].Pane) << p;
        // The id comes from the plane's record even for planes 1 and 3, whose replacement glasses
        // were written with id 0.
        EXPECT_EQ(glass->IdGlass, 70 + int32_t(p));
        EXPECT_EQ(glass->IdProv, 3);
        EXPECT_EQ(glass->ProvSet, 1);
        EXPECT_EQ(plane->BeadExcluded, wants[p].BeadExcluded) << p;
        EXPECT_EQ(plane->Excluded, wants[p].Excluded) << p;
    }
    // Id 74 is absent because its plane record matched no rebuilt opening: an id is claimed only
    // when its glass finds a place.
    EXPECT_EQ(Main.RemovedGlassIds, (std::vector<int32_t>{70, 71, 72, 73}));
    // The stored glass equal to the given one became the common glass.
    EXPECT_EQ(frame->CommonGlass.GlsSz[0], 4);
    EXPECT_EQ(frame->CommonGlass.IsSet, 1);

    // With a list in the module set the ids go there, the order's list is left alone.
    Main.RemovedGlassIds.clear();
    std::vector<int32_t> claimed;
    TDataModuleSet modules;
    modules.ClaimedGlassIds = &claimed;
    ASSERT_NE(Build(1, given, &modules), nullptr);
    EXPECT_EQ(claimed, (std::vector<int32_t>{70, 71, 72, 73}));
    EXPECT_TRUE(Main.RemovedGlassIds.empty());
}

TEST_F(Rebuild, WithoutTheKeepFlagGlassIsLoadedAndTheProviderFound)
{
    Saved.Sashes.clear();
    // The other openings get no stored glass, so the single lookup can be followed by itself.
    Saved.Planes.resize(1);
    Saved.Planes[0].Vertices[0].IdGlass = 12;
    TGlassDescr stored = Glass(8, 0);
    // Zero stands for no provider, which makes the rebuild ask the lookup and take its 9.
    stored.IdProv = 0;
    Reference.Lookup.StoredGlass[12] = stored;
    Reference.Lookup.Provider = 9;
    // With the keep flag 0 the glass is loaded by id 12 from the lookup, although the plane record
    // has no descriptor of its own.
    const auto frame = Build(0);
    ASSERT_NE(frame, nullptr);
    const TGlassDescr *glass = frame->FindPlaneAtPoint(Saved.Planes[0].Vertices[0].Point)->GetGlassDescr();
    EXPECT_EQ(glass->GlsSz[0], 8);
    EXPECT_EQ(glass->IdGlass, 12);
    EXPECT_EQ(glass->IdProv, 9);
    // ProvSet stays 0 for a loaded glass, while the test above expects 1 for a glass kept from the
    // record.
    EXPECT_EQ(glass->ProvSet, 0);
}

TEST_F(Rebuild, OverridesTakeTheirBarOrGlassOwner)
{
    Saved.Sashes.clear();
    TBufData extras;
    vh::bin::BinaryWriter out;
    // Each row is six 32-bit numbers: kind, element id, extra, excluded, bar number and glass
    // plane number. The last two count from 1, with 0 for none, so bar 2 is Bars[1] and plane 1 is
    // the first stored plane.
    const int32_t rows[][6] = {
        {1, 5, 0, 1, 2, 0},  // bar 2, excluded
        {4, 6, 1, 0, 0, 1},  // glass of plane 1
        {9, 7, 0, 1, 3, 1},  // the bar wins
        {8, 8, 0, 1, 99, 0}, // no such bar
    };
    for (const auto &row : rows)
        for (const int32_t v : row)
            out.i32(v);
    extras.SetBlob(30, out.take());
    Saved.Extras = extras.Serialize();
    const auto frame = Build();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Overrides.size(), 4u);
    // The owner of a glass row is the opening's glass descriptor, not the opening. Replacing that
    // object would leave the override pointing at nothing.
    const TGlassDescr *glass1 = frame->FindPlaneAtPoint(Saved.Planes[0].Vertices[0].Point)->GetGlassDescr();
    // Row 3 names both bar 3 and plane 1 and gets the bar. Row 4 names bar 99: the row is kept,
    // but its owner is null, so readers of Overrides must allow for that.
    const void *owners[] = {frame->Bars[1], glass1, frame->Bars[2], nullptr};
    for (size_t i = 0; i < 4; ++i) {
        const TWorkElem &w = frame->Overrides[i];
        EXPECT_EQ(w.Frame, frame.get());
        EXPECT_EQ(w.Kind, rows[i][0]);
        EXPECT_EQ(w.ElemId, rows[i][1]);
        EXPECT_EQ(w.Extra, rows[i][2]);
        EXPECT_EQ(w.Excluded, rows[i][3]);
        EXPECT_EQ(w.Owner, owners[i]) << i;
    }
}

TEST_F(Rebuild, OuterFrameExtrasAndLabelFonts)
{
    Saved.Sashes.clear();
    TBufData extras;
    extras.SetDouble(1, 125.5);
    extras.SetByte(2, 3);
    Saved.Extras = extras.Serialize();
    struct Case {
        bool Large;
        int Height;
    };
    // These heights are for a frame without an owning window; with one, the label font is 20
    // whatever Large says.
    for (const Case &c : {Case{false, 15}, Case{true, 35}}) {
        Main.Large = c.Large;
        const auto frame = Build();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->LabelFont.height, c.Height);
        EXPECT_EQ(frame->VertLabelFont.height, c.Height);
        EXPECT_EQ(frame->ExtraPrice, 125.5);
        EXPECT_EQ(frame->ExtraPriceFlag, 0);
    }
}

TEST_F(Rebuild, DamagedExtrasBuildNothingAndTouchNothing)
{
    TBufData good;
    good.SetByte(14, 0);
    // Seven bytes end inside the single entry, so its value is missing.
    const QByteArray cut = good.Serialize().left(7);
    TBufData shortGlass;
    // One plane is listed, but its glass is a byte short of the 62 used in the next case.
    shortGlass.SetBlob(11, QByteArray("\x00", 1));
    shortGlass.SetBlob(12, QByteArray(61, '\0'));
    TBufData noPlanes;
    // The reverse fault: a glass of full length with no list in entry 11 to say which plane it
    // belongs to.
    noPlanes.SetBlob(12, QByteArray(62, '\0'));
    TBufData shortOverrides;
    // An override row takes 6 x 4 = 24 bytes, so 25 leave one byte over, and a length that is not
    // a whole number of rows is refused.
    shortOverrides.SetBlob(30, QByteArray(25, '\0'));
    TBufData badSubPositions;
    // A block starts with two 32-bit numbers, 9 and the count of records. Here the count breaks
    // off after its first byte.
    badSubPositions.SetBlob(31, QByteArray("\x09\x00\x00\x00\xff", 5));
    TBufData badOps;
    badOps.SetBlob(15, QByteArray(22, '\0'));
    struct Case {
        const char *Name;
        std::function<void(TSaveFrame &)> Damage;
    };
    // The damage sits at different depths, down to a bar of a sash within a sash, because one bad
    // entry anywhere must stop the whole build.
    const Case cases[] = {
        {"frame extras cut", [&](TSaveFrame &s) { s.Extras = cut; }},
        {"bar extras cut", [&](TSaveFrame &s) { s.Imposts[2].Extras = cut; }},
        {"sash bar extras cut", [&](TSaveFrame &s) { s.Sashes[1].Sashes[0].Imposts[0].Extras = cut; }},
        {"short bead glass", [&](TSaveFrame &s) { s.Extras = shortGlass.Serialize(); }},
        {"bead glass without planes", [&](TSaveFrame &s) { s.Extras = noPlanes.Serialize(); }},
        {"short overrides", [&](TSaveFrame &s) { s.Sashes[0].Extras = shortOverrides.Serialize(); }},
        {"sub-positions", [&](TSaveFrame &s) { s.Extras = badSubPositions.Serialize(); }},
        {"manual operations", [&](TSaveFrame &s) { s.Imposts[0].Extras = badOps.Serialize(); }},
    };
    for (const Case &c : cases) {
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        // Each case damages its own copy, so faults do not add up from one case to the next.
        TSaveFrame saved = Saved;
        c.Damage(saved);
        EXPECT_EQ(TMainFrame::CreateFromSvFrame(saved, nullptr, nullptr, 1, {}, nullptr), nullptr) << c.Name;
        ASSERT_EQ(ui.messages().size(), 1) << c.Name;
        EXPECT_EQ(ui.messages()[0].text, DamagedText);
        EXPECT_EQ(ui.messages()[0].flags & 0xF0, 0x10); // stop icon
        EXPECT_TRUE(Main.RemovedGlassIds.empty()) << c.Name;
        // Neither glass ids nor progress have moved, even with the fault two sashes deep. The
        // integrity check therefore has to cover the entire tree before the first step of
        // building.
        EXPECT_EQ(Main.ProgressSteps, 0);
    }
}

} // namespace

namespace {

// A design window that keeps what a rebuilt frame hands it, with a block manager when given a
// scale.
class RebuildWindow final : public FakeDesignWindow {
public:
    // Empty means there is no block manager, and CreateRect then works out the scale itself; a
    // value is the scale to draw at.
    std::optional<double> Block;
    int32_t Drainage = 0;
    QString Paint;
    std::vector<int32_t> PaintIdList;
    std::optional<double> ExtraPrice;
    std::optional<int32_t> BlockValue;
    std::vector<std::pair<int32_t, double>> SubPositions; // number, the record's scale
    bool SubProfile = false;
    TGlassDescr Glass;

    void SetDrainageChecks(int32_t mode) override { Drainage = mode; }
    void TakeFramePaint(const QString &text, int32_t) override { Paint = text; }
    // The parameter is a reference to an array of exactly four, so ids + 4 is its end.
    void TakePaintIds(const int32_t (&ids)[4]) override { PaintIdList.assign(ids, ids + 4); }
    void ShowExtraPrice(double price) override { ExtraPrice = price; }
    void SetBlockValue(int32_t value) override { BlockValue = value; }
    void CheckSubProfile() override { SubProfile = true; }
    void AddSubPosition(int32_t number, const TSaveFrame &record) override
    {
        // Keeps just the scale of the record, which is enough to tell the two sub-positions of the
        // test apart.
        SubPositions.emplace_back(number, record.Scale);
    }
    std::optional<double> BlockScale() const override { return Block; }
    TGlassDescr GlassDescription() const override { return Glass; }
};

TEST_F(Rebuild, OwningWindowTakesWhatTheFrameKeepsForIt)
{
    Saved.Sashes.clear();
    // Bit 6 alone, which reaches the window as drainage mode 2.
    Saved.Flags = 64;
    Saved.PaintText = QStringLiteral("белый@белый@");
    Saved.PaintId1 = 5;
    // A negative paint id is handed over as 0, as the second value of the expected list shows; the
    // others pass unchanged.
    Saved.PaintId2 = -1;
    Saved.PaintId3 = 7;
    Saved.PaintId4 = 8;
    // The two records differ in scale alone, 1 and 3. The expected list thus proves both their
    // order and that numbering starts at 1.
    TSaveFrame sub1 = RecordsOf(*Reference.Frame), sub2 = sub1;
    sub1.Sashes.clear();
    sub2.Sashes.clear();
    sub2.Scale = 3;
    TBufData extras;
    extras.SetDouble(1, 99);
    extras.SetInt(7, 42);
    // The entry holds a complete block with its own header, in the same format as a design stream.
    extras.SetBlob(31, svtest::block(9, {sub1, sub2}));
    Saved.Extras = extras.Serialize();
    // Declared before the frame so that it is destroyed after it, since the frame keeps a pointer
    // to it in OwnerForm.
    RebuildWindow window;
    const auto frame = TMainFrame::CreateFromSvFrame(Saved, &window, nullptr, 1, {}, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(window.Drainage, 2);
    EXPECT_EQ(window.Paint, Saved.PaintText);
    EXPECT_EQ(window.PaintIdList, (std::vector<int32_t>{5, 0, 7, 8}));
    EXPECT_EQ(window.ExtraPrice, 99);
    EXPECT_EQ(window.BlockValue, 42);
    EXPECT_EQ(window.SubPositions, (std::vector<std::pair<int32_t, double>>{{1, 1}, {2, 3}}));
    EXPECT_EQ(frame->LabelFont.height, 20);
    EXPECT_EQ(frame->OwnerForm, &window);
}

// The reference construction without sashes as a template: its bar points moved to the origin
// and divided by the outline's width and height.
TSaveFrame TemplateOf(const TMainFrame &frame)
{
    TSaveFrame t = RecordsOf(frame);
    t.Sashes.clear();
    Extended w = 0, h = 0;
    // Returns the lowest corner and fills the width and height. It has to run before the points
    // are moved, as the shift and both divisors come from this one measurement.
    const TGeoPoint min = GetFrameBounds(t, w, h, 11);
    for (TSaveImpost &bar : t.Imposts)
        for (TGeoPoint &p : bar.Points)
            p = PntSub(p, min);
    // ScaleSvFrameX divides by its argument, so after the shift to the origin the outline is 1
    // wide. Scaling before the shift would leave min in the wrong units.
    ScaleSvFrameX(t, w);
    ScaleSvFrameY(t, h);
    return t;
}

// Where each mullion stands across the frame's outline, as a part of its width.
std::vector<double> MullionRatios(const TMainFrame &frame)
{
    TSaveFrame records = RecordsOf(frame);
    Extended w = 0, h = 0;
    const TGeoPoint min = GetFrameBounds(records, w, h, 11);
    std::vector<double> ratios;
    for (const TImpost *bar : frame.Bars)
        if (bar->Kind == TBarKind::Impost)
            ratios.push_back(double((bar->b.X - min.X) / w));
    // A ratio does not depend on size or scale, so trees of different sizes can be compared. The
    // values follow the order of Bars, and the caller pairs them by index.
    return ratios;
}

TEST_F(Rebuild, TemplateFittedToTheSizeKeepsItsMullionRatios)
{
    const std::vector<double> want = MullionRatios(*Reference.Frame);
    // Guards against an empty comparison: with no mullions the loop over the ratios would pass
    // without testing anything.
    ASSERT_EQ(want.size(), 4u);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("butt_dat1.dat"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svtest::block(9, {TemplateOf(*Reference.Frame)}));
    file.close();

    for (const std::optional<double> blockScale : {std::optional<double>(), std::optional<double>(1.0)}) {
        RebuildWindow window;
        window.Block = blockScale;
        window.Glass = Glass(4, 0);
        // Set so that the check below can show it being cleared: the window's glass becomes the
        // common glass, but with CostProd 0.
        window.Glass.CostProd = 15;
        const auto frame = TMainFrame::CreateRect(1500, 1400, path, nullptr, &window, nullptr, QStringLiteral("M"), 0);
        ASSERT_NE(frame, nullptr);
        const std::vector<double> got = MullionRatios(*frame);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 0.01) << i << " " << blockScale.has_value();
        EXPECT_EQ(frame->Planes.size(), 5);
        EXPECT_EQ(frame->Marking, QStringLiteral("M"));
        EXPECT_EQ(frame->Building, 0);
        EXPECT_EQ(frame->CommonGlass.GlsSz[0], 4);
        EXPECT_EQ(frame->CommonGlass.CostProd, 0);
        // Without a block manager the template is stretched to 1500 units across and drawn at the
        // scale that leaves the frame profile's width inside its measured outline.
        TSaveFrame stretched = TemplateOf(*Reference.Frame);
        // Dividing by 1/1500 multiplies by 1500, which repeats the stretch made by CreateRect.
        ScaleSvFrameX(stretched, 1.0L / 1500);
        Extended w = 0, h = 0;
        GetFrameBounds(stretched, w, h, 11);
        // The outline is measured again and not taken as 1500, because by default GetFrameBounds
        // skips zero coordinates and a template at the origin has them. With a block manager its
        // scale of 1 is used as it is.
        EXPECT_DOUBLE_EQ(frame->Scale, blockScale ? 1.0 : (1500.0 - 80) / double(w));
    }
}

TEST_F(Rebuild, TemplateMissingOrDamagedGivesNoFrame)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("butt_dat7.dat"));
    const QString empty = dir.filePath(QStringLiteral("empty.dat"));
    // Well formed, but its only record is an empty frame. This counts as a template not found, not
    // as damaged data.
    const QString noFrame = dir.filePath(QStringLiteral("noframe.dat"));
    const QString damaged = dir.filePath(QStringLiteral("damaged.dat"));
    const QString badExtras = dir.filePath(QStringLiteral("extras.dat"));
    TSaveFrame bad = TemplateOf(*Reference.Frame);
    // Five bytes are too few for an entry, so the file reads correctly as a block and fails only
    // when the bar's extras are checked.
    bad.Imposts[1].Extras = QByteArray("\x0e\x00\x00\x00\x03", 5);
    const std::pair<QString, QByteArray> files[] = {
        {empty, QByteArray()},
        {noFrame, svtest::block(9, {svtest::emptyFrame()})},
        {damaged, svtest::block(9, {TemplateOf(*Reference.Frame)}).left(300)},
        {badExtras, svtest::block(9, {bad})},
    };
    for (const auto &[path, bytes] : files) {
        // The file is closed, and so flushed, at the end of each pass, before CreateRect opens it
        // in the next loop.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The message with the path covers a file that is absent, empty or without a frame. Content
    // that is there but unreadable gives the general text on damage.
    const std::pair<QString, QString> cases[] = {
        {missing, QStringLiteral("Шаблон конструкции не найден или повреждён:\n") + missing},
        {empty, QStringLiteral("Шаблон конструкции не найден или повреждён:\n") + empty},
        {noFrame, QStringLiteral("Шаблон конструкции не найден или повреждён:\n") + noFrame},
        {damaged, DamagedText},
        {badExtras, DamagedText},
    };
    for (const auto &[path, message] : cases) {
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        EXPECT_EQ(TMainFrame::CreateRect(1500, 1400, path, nullptr, nullptr, nullptr, {}, 0), nullptr)
            << path.toStdString();
        ASSERT_EQ(ui.messages().size(), 1) << path.toStdString();
        EXPECT_EQ(ui.messages()[0].text, message);
    }
}

} // namespace

namespace {

// The design stream of the frame's snapshot, as a block of one record.
QByteArray StreamOf(const TMainFrame &frame)
{
    const TSaveFrame saved = frame.SaveToSvFrame();
    vh::bin::BinaryWriter out;
    WriteSvFrameBlock(std::span<const TSaveFrame>(&saved, 1), out);
    return out.take();
}

// Snapshot, stream, reader and rebuild: the rebuilt frame's snapshot writes the same bytes.
void ExpectRoundTrip(const TMainFrame &frame, const char *name)
{
    // Taken before the rebuild, which may change the records it reads.
    const QByteArray bytes = StreamOf(frame);
    std::optional<std::vector<TSaveFrame>> read = ReadSvFrameBlock(bytes);
    ASSERT_TRUE(read && read->size() == 1) << name;
    const auto rebuilt = TMainFrame::CreateFromSvFrame(read->front(), nullptr, nullptr, 1, {}, nullptr);
    ASSERT_NE(rebuilt, nullptr) << name;
    ExpectSameTree(frame, *rebuilt);
    // The bytes cover stored fields that ExpectSameTree does not look at. Hex makes a failed
    // comparison readable.
    EXPECT_EQ(StreamOf(*rebuilt).toHex(), bytes.toHex()) << name;
}

// Every opening of the tree holds one glass at all its corners, as the designer leaves them.
void Glaze(TMainFrame &frame, const TGlassDescr &glass)
{
    // SetGlassDescr is applied to the openings of this frame, then the call repeats for each sash,
    // so nested sashes are glazed too.
    for (TPlane *plane : frame.Planes)
        plane->SetGlassDescr(glass);
    for (TMainFrame *sash : frame.Sashes)
        Glaze(*sash, glass);
}

TEST_F(Rebuild, ConstructionsRoundTripThroughTheStream)
{
    TMainFrame &f = *Reference.Frame;
    // Comes before the first snapshot and before the overrides, one of which takes the address of
    // an opening's glass as its owner.
    Glaze(f, f.CommonGlass);
    ExpectRoundTrip(f, "reference");

    // Openings excluded from work and from beads, switched-off work elements of bars and glass,
    // and a kit put together by hand.
    f.Sashes[0]->Sashes[0]->Planes[0]->Excluded = 1;
    f.Sashes[1]->Sashes[0]->Planes[0]->BeadExcluded = 1;
    // Together with the two overrides below this covers the three owners a stored row can express:
    // a bar, a glass, and none.
    f.Overrides.push_back({&f, f.Bars[5], 7, WorkElemKind::OtherElement, 0, 1});
    TMainFrame *sash = f.Sashes[2];
    sash->Overrides.push_back({sash, sash->Planes[0]->GetGlassDescr(), 3, WorkElemKind::Opening, 0, 1});
    sash->Overrides.push_back({sash, nullptr, 0, WorkElemKind::Frame, 0, 1});
    f.Sashes[3]->FrameFlags = 1;
    ExpectRoundTrip(f, "exclusions, overrides and a manual kit");

    // The handle of each of four sashes in another position mode.
    for (int mode = 0; mode < 4; ++mode)
        for (TImpost *bar : f.Sashes[mode]->Bars)
            for (TFittings *marker : bar->Fittings)
                if (marker->MarkerKind == TFittings::Handle)
                    marker->PosMode = bar->HandleMode = f.Sashes[mode]->HandleMode = uint8_t(mode);
    // Runs once the marker, bar and sash agree on the mode, so the furniture is built for the new
    // mode before the snapshot is taken.
    for (int mode = 0; mode < 4; ++mode)
        f.Sashes[mode]->BuildFurniture(true);
    ExpectRoundTrip(f, "handle modes");

    // An arched frame.
    const auto arch = TMainFrame::CreateFromPoints(ArchOverSillContour(), 1, 0, nullptr, 1, 0);
    ASSERT_NE(arch, nullptr);
    // Without this check the test would still pass if the contour produced straight bars only.
    ASSERT_TRUE(std::any_of(arch->Bars.begin(), arch->Bars.end(), [](const TImpost *b) { return b->IsArc(); }));
    Glaze(*arch, arch->CommonGlass);
    // The arch comes back alike; its outline corners may differ in the last bits, so its bytes
    // are not compared.
    std::optional<std::vector<TSaveFrame>> read = ReadSvFrameBlock(StreamOf(*arch));
    ASSERT_TRUE(read && read->size() == 1);
    const auto rebuilt = TMainFrame::CreateFromSvFrame(read->front(), nullptr, nullptr, 1, {}, nullptr);
    ASSERT_NE(rebuilt, nullptr);
    ExpectSameTree(*arch, *rebuilt);
    for (qsizetype i = 0; i < arch->Bars.size(); ++i)
        EXPECT_EQ(arch->Bars[i]->IsArc(), rebuilt->Bars[i]->IsArc());
}

} // namespace

namespace {

// The box of the pixels that are not white; empty for a blank picture.
QRect DrawnBox(const QImage &image)
{
    // Starts as a null rectangle; uniting a null rectangle with a pixel gives just that pixel.
    // Edges are inclusive, so right() is the last drawn column.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(Rebuild, StoredDesignPictureFitsTheConstructionIntoTheMargins)
{
    Glaze(*Reference.Frame, Reference.Frame->CommonGlass);
    const QByteArray bytes = StreamOf(*Reference.Frame);
    int32_t sashes = 0;
    // Adds to the variable it is given, so that has to start at 0.
    Reference.Frame->CountAllSashes(sashes);
    ASSERT_GT(sashes, 0);

    struct Case {
        int32_t width, height;
        int margin; // one level of dimension lines
    };
    // 300 lies between the two sizes the documents use and still gets a margin.
    for (const Case &c : {Case{200, 150, 20}, Case{600, 450, 40}, Case{300, 225, 20}}) {
        SCOPED_TRACE(c.width);
        // Set for the first size and cleared for the other two, so the later check that it is true
        // shows that drawing itself raises it.
        Main.Large = c.width == 200;
        // Without a result object no dimension lines are drawn, so the box below measures the
        // construction alone.
        const QImage plain = DrawStoredDesign(bytes, c.width, c.height, 1, nullptr);
        ASSERT_EQ(plain.size(), QSize(c.width, c.height));
        const QRect box = DrawnBox(plain);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_GE(box.left(), c.margin) << "room for the vertical dimension lines";
        EXPECT_LE(box.right(), c.width - 10 + 1);
        // At 200 x 150 with a margin of 20 the lowest drawn row may be 150 - 20 - 5 + 1 = 126. The
        // last 1 allows for rounding to whole pixels.
        EXPECT_LE(box.bottom(), c.height - c.margin - 5 + 1);
        EXPECT_TRUE(Main.Large) << "left set for the next picture";

        TStoredDesignPicture result;
        const QImage withLines = DrawStoredDesign(bytes, c.width, c.height, 1, &result);
        EXPECT_EQ(result.Bitmap, withLines);
        EXPECT_NE(withLines, plain) << "the dimension lines are drawn when a result is asked for";
        // One size per sash at any depth, matching the recursive count above.
        EXPECT_EQ(result.SashSizes.size(), size_t(sashes));
        EXPECT_LT(result.OverallWidthEnds[0], result.OverallWidthEnds[1]);
    }
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(Rebuild, StoredDesignPictureOfADamagedStreamIsNull)
{
    Ui.answer(vh::ui::IdOk);
    TStoredDesignPicture result;
    // Filled beforehand to show that a failed drawing empties the result and does not leave sizes
    // from an earlier picture.
    result.SashSizes.resize(3);
    // Three bytes are not even enough for the first 32-bit number of the block header.
    EXPECT_TRUE(DrawStoredDesign(QByteArray("\x01\x00\x00", 3), 200, 150, 1, &result).isNull());
    EXPECT_TRUE(result.SashSizes.empty());
    EXPECT_TRUE(result.Bitmap.isNull());
    EXPECT_EQ(Messages(), QStringList{DamagedText});
}

} // namespace

// A template button's files: the frame record without sashes in the unit square after the
// block header, and the 300 x 75 picture; read back by the template reader at another size.
TEST(FrameTemplate, WrittenFromAConstructionOpensAtAnySize)
{
    ReferenceConstruction source(2000, 1500, {800}, false);
    source.Lookup.Profiles[101] = Profile(101, 80, 10, 'L');
    vh::ui::ScriptedUi Ui;
    // The contour is moved to touch both axes, where a measure that skips zero coordinates
    // would start its box further in.
    Extended sourceWidth = 0, sourceHeight = 0;
    // The final false makes the measurement include zero coordinates, which the default leaves
    // out.
    const TGeoPoint origin = GetFrameBounds(RecordsOf(*source.Frame), sourceWidth, sourceHeight, 11, false);
    source.Frame->Move({-origin.X, -origin.Y});
    // Measured again after the move. These widths and heights are the ones the last two checks
    // compare with.
    const TGeoPoint touching = GetFrameBounds(RecordsOf(*source.Frame), sourceWidth, sourceHeight, 11, false);
    ASSERT_NEAR(double(touching.X), 0, 1e-9);
    ASSERT_NEAR(double(touching.Y), 0, 1e-9);
    Extended skippingWidth = 0, skippingHeight = 0;
    // Confirms that the default measurement really starts further in here, so a writer that used
    // it would fail the unit square checks below.
    ASSERT_GT(double(GetFrameBounds(RecordsOf(*source.Frame), skippingWidth, skippingHeight, 11).X), 0);

    QTemporaryDir dir;
    Ui.answer(vh::ui::IdOk);
    ASSERT_TRUE(SaveFrameTemplate(*source.Frame, dir.path(), 4));
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text, "Шаблон не должен содержать створок.\nСтворки будут удалены из шаблона.");
    EXPECT_EQ(Ui.messages()[0].icon(), vh::ui::Icon::Warning);

    const TTemplateFiles files = TemplateFilesOf(dir.path(), 4);
    EXPECT_EQ(files.Data, dir.path() + QStringLiteral("/Buttons/butt_dat4.dat"));
    QFile data(files.Data);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray bytes = data.readAll();
    // Little-endian 9 and then a record count of 1, the same header that the block helper writes.
    EXPECT_EQ(bytes.left(8), QByteArray("\x09\x00\x00\x00\x01\x00\x00\x00", 8));
    const std::optional<std::vector<TSaveFrame>> read = ReadSvFrameBlock(bytes);
    ASSERT_TRUE(read && read->size() == 1);
    EXPECT_TRUE(read->front().Sashes.empty());
    Extended w = 0, h = 0;
    const TGeoPoint min = GetFrameBounds(read->front(), w, h, 11, false);
    EXPECT_NEAR(double(min.X), 0, 1e-9);
    EXPECT_NEAR(double(min.Y), 0, 1e-9);
    EXPECT_NEAR(double(w), 1, 1e-9);
    EXPECT_NEAR(double(h), 1, 1e-9);

    // The picture is a 24-bit 300 x 75 bitmap, drawn in its first cell.
    QFile picture(files.Picture);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray bmp = picture.readAll();
    // The last header field read below lies at offset 28 and is two bytes long, hence at least 30
    // bytes.
    ASSERT_GE(bmp.size(), 30);
    EXPECT_EQ(bmp.left(2), "BM");
    // Reads a little-endian number from its highest byte down. The cast to uint8_t keeps bytes
    // above 127 from counting as negative.
    const auto le = [&bmp](int at, int size) {
        qint64 v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = v * 256 + uint8_t(bmp[at + i]);
        return v;
    };
    // In a BMP header the width is at offset 18, the height at 22 and the bits per pixel at 28.
    EXPECT_EQ(le(18, 4), 300);
    EXPECT_EQ(le(22, 4), 75);
    EXPECT_EQ(le(28, 2), 24);
    const QImage image = QImage::fromData(bmp, "BMP");
    bool drawn = false;
    // The picture is 300 wide and 75 high, so it has four square cells; just the leftmost is
    // searched, and the search ends at the first pixel that is not white.
    for (int y = 0; y < 75 && !drawn; ++y)
        for (int x = 0; x < 75 && !drawn; ++x)
            drawn = image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(drawn);

    // Opened at 1000 x 1000 in a block drawn at 1 mm per unit, the construction is 1000 x 1000:
    // its outline exceeds that by the frame profile's margin, as the source's exceeded 2000 x 1500.
    RebuildWindow window;
    window.Block = 1.0;
    const auto opened = TMainFrame::CreateRect(1000, 1000, files.Data, nullptr, &window, nullptr, {}, 0);
    ASSERT_NE(opened, nullptr);
    GetFrameBounds(RecordsOf(*opened), w, h, 11, false);
    // The excess over the nominal size must not scale with the construction: if the source
    // measured 2060 for 2000, the opened frame must measure 1060 for 1000.
    EXPECT_NEAR(double(w), 1000 + double(sourceWidth) - 2000, 1e-6);
    EXPECT_NEAR(double(h), 1000 + double(sourceHeight) - 1500, 1e-6);
}

TEST(FrameTemplate, SlotIsReplacedWholeOrLeftAsItWas)
{
    ReferenceConstruction source(2000, 1500, {}, false);
    vh::ui::ScriptedUi Ui;
    QTemporaryDir dir;
    const TTemplateFiles files = TemplateFilesOf(dir.path(), 9);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Buttons"))));
    // True only if the whole content was written. The file closes when the lambda returns, so the
    // next step sees it complete.
    const auto put = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(put(files.Picture, "old picture") && put(files.Data, "old data"));

    // Writing over a slot replaces both files without asking (only the sash warning comes).
    Ui.answer(vh::ui::IdOk);
    ASSERT_TRUE(SaveFrameTemplate(*source.Frame, dir.path(), 9));
    // Makes the same template in memory to give the expected bytes. It raises no message of its
    // own: the later count of three is one from the first save and two from the second.
    const std::optional<TFrameTemplate> made = MakeFrameTemplate(*source.Frame);
    ASSERT_TRUE(made);
    QFile data(files.Data);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.readAll(), made->Data);
    data.close();
    QFile picture(files.Picture);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_TRUE(picture.readAll().startsWith("BM"));
    // Closed here because the same object is opened again below, and opening a QFile that is
    // already open fails.
    picture.close();

    // A data file that cannot be written: the message names it and neither file changes.
    ASSERT_TRUE(put(files.Picture, "old picture") && QFile::remove(files.Data) && QDir().mkpath(files.Data));
    // The data path is now a directory, so it cannot be written as a file. One answer is for the
    // sash warning, the other for the error.
    Ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    EXPECT_FALSE(SaveFrameTemplate(*source.Frame, dir.path(), 9));
    ASSERT_EQ(Ui.messages().size(), 3);
    EXPECT_EQ(Ui.messages()[2].text, QStringLiteral("Не удалось сохранить шаблон в файл %1").arg(files.Data));
    EXPECT_EQ(Ui.messages()[2].icon(), vh::ui::Icon::Error);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    // The picture could have been written, yet it still has its old content: a slot must not end
    // up with a new picture beside missing or old data.
    EXPECT_EQ(picture.readAll(), "old picture");

    // A construction without an outline is refused with the sizes message and writes nothing.
    TMainFrame empty;
    Ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(SaveFrameTemplate(empty, dir.path(), 10));
    EXPECT_EQ(
        Ui.messages().back().text,
        QStringLiteral("Размеры окна не установлены.\nПеред закрытием или сохранением окна установите его размеры."));
    // Slot 10 was not used before, so the absence of both files shows that the refusal comes ahead
    // of any writing.
    EXPECT_FALSE(QFile::exists(TemplateFilesOf(dir.path(), 10).Data));
    EXPECT_FALSE(QFile::exists(TemplateFilesOf(dir.path(), 10).Picture));
}
