/*
 * Exercises the ways a bar comes into being: from a profile in the reference data, from a saved
 * record with its extras, and as a copy of another bar. In each case the profile's millimetres are
 * reduced by the overlap and divided by the owner's scale, so the frame needs its OVBase and Scale
 * before the bar is made. The tests also follow what a bar does to its surroundings, such as its
 * entry in the design window's list and the grab mark on the root frame. Fake lookups and windows
 * record the calls. Where the global data module is used, it is set for the creating calls and
 * cleared right after.
 */
#include "designer/geometry/Arcs.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

using vh::bin::BinaryWriter;
using vh::bin::FormatError;

namespace {

// Compared whole with the message shown, so a change of wording in the model has to be made here
// as well.
const QString NoCompatList =
    QStringLiteral("Для выбранной системы профиля не заполнен список совместимости для импостов и перемычек!");

// A frame at 2 mm per drawing unit whose reference data offers the given profiles.
struct FrameWithProfiles {
    // Declared before Frame, so that it is destroyed after the frame that points to it.
    FakeProfileLookup Lookup;
    TMainFrame Frame;
    explicit FrameWithProfiles(std::vector<TProfileRecord> rows)
    {
        Lookup.CompatRows = std::move(rows);
        Frame.OVBase = &Lookup;
        Frame.Scale = 2;
        // Reaches the lookup as WinType 3 when a bar is created by profile.
        Frame.OpeningType = TOpeningType::LightDoor;
    }
};

// Packs operations as saved records of 4 + 8 + 11 = 23 bytes: side, position and a code of ten
// characters with room for the closing zero.
QByteArray ManualOpsBlob(std::initializer_list<std::tuple<int32_t, double, const char *>> ops)
{
    BinaryWriter out;
    for (const auto &[side, position, code] : ops) {
        out.i32(side);
        out.f64(position);
        out.fixedText(QString::fromLatin1(code), 11);
    }
    return out.take();
}

} // namespace

TEST(ImpostCreate, VisibleWidthLosesTheOverlapBySectionAndProfileType)
{
    // The overlap W2 comes off twice for T and Z, 80 - 2 * 10 = 60, once for L, 80 - 10 = 70, and
    // not at all for profile type 2.
    struct Case {
        char zt;
        int32_t profType;
        double gabar; // GABAR 80 less k times W2 10
    } cases[] = {
        {'T', 4, 60}, // both sides overlap
        {'Z', 3, 60},
        {'L', 4, 70}, // one side
        {'L', 2, 80}, // an additional profile keeps its full width, whatever its letter
        {'T', 2, 80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zt << " type " << c.profType);
        FrameWithProfiles f({Profile(7, 80, 10, c.zt, 33)});
        auto bar = TImpost::CreateByProfile(&f.Frame, static_cast<uint8_t>(c.profType), 5, 33);
        EXPECT_DOUBLE_EQ(bar->Prof.GABAR, c.gabar);
        // Prof stays in millimetres while the bar's own widths are in drawing units: at scale 2 a
        // GABAR of 60 is a Width of 30. W2 is scaled alone, 10 / 2 = 5, however often it came off
        // GABAR.
        EXPECT_DOUBLE_EQ(bar->Width, c.gabar / 2);
        EXPECT_DOUBLE_EQ(bar->W1, 10);
        EXPECT_DOUBLE_EQ(bar->W2, 5);
        EXPECT_DOUBLE_EQ(bar->W3, 15);
        EXPECT_EQ(bar->ZT, c.zt);
        EXPECT_EQ(bar->ProfId, 7);
        EXPECT_EQ(bar->ProfColor, 33);
        EXPECT_EQ(bar->ProfType, c.profType);
        EXPECT_EQ(bar->Scale, 2);
    }
}

TEST(ImpostCreate, ByProfileAsksForTheOwnersOpeningTypeAndStartsUnbound)
{
    FrameWithProfiles f({Profile(7, 80, 10, 'T')});
    f.Frame.PaintText = QStringLiteral("Белый@Дуб@");
    f.Frame.PaintParam = 3;
    auto bar = TImpost::CreateByProfile(&f.Frame, 4, 5, 33);

    ASSERT_EQ(f.Lookup.CompatCalls.size(), 1u);
    const auto &call = f.Lookup.CompatCalls[0];
    EXPECT_EQ(call.ProfSys, 5);
    EXPECT_EQ(call.ProfType, 4);
    EXPECT_TRUE(call.Report);
    EXPECT_EQ(call.ColorId, 33);
    EXPECT_EQ(call.WinType, 3);
    EXPECT_EQ(bar->ProfSys, 5);
    EXPECT_EQ(bar->Owner, &f.Frame);
    EXPECT_EQ(bar->OVBase, &f.Lookup);
    EXPECT_EQ(bar->ColorText, QStringLiteral("Белый@Дуб@"));
    EXPECT_EQ(bar->ColorMode, 3);
    // A bar made from a profile starts unbound, whereas restored and copied bars start with Bound
    // at 1.
    EXPECT_EQ(bar->Bound, 0);
    EXPECT_EQ(bar->Inserted, 1);
    EXPECT_EQ(bar->NotifyLen, 1);
    EXPECT_EQ(bar->Shape, TBarShape::Straight);
    EXPECT_EQ(bar->be, nullptr);
}

TEST(ImpostCreate, MissingCompatibilityListIsReportedAndTheBarStillMade)
{
    vh::ui::ScriptedUi ui;
    // Queued beforehand, because the message box opens inside the creating call.
    ui.answer(vh::ui::IdOk);
    FrameWithProfiles f({});
    auto bar = TImpost::CreateByProfile(&f.Frame, 4, 5, 0);

    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, NoCompatList);
    // The caller still gets a bar, but one with no profile and therefore no width.
    EXPECT_EQ(bar->ProfId, 0);
    EXPECT_EQ(bar->Prof.GABAR, 0);
    EXPECT_EQ(bar->Width, 0);
}

TEST(ImpostCreate, ByProfileExChecksOnTheGlobalModuleAndTakesTheFirstProfileOfTheLetter)
{
    FakeProfileLookup global;
    // Two L rows behind a T row tell the rules apart: with the letter, the first L is taken, id 2;
    // without it, the first row, id 1.
    global.CompatRows = {Profile(1, 80, 10, 'T'), Profile(2, 70, 10, 'L'), Profile(3, 90, 10, 'L')};
    GlobalDataModules.OVBase = &global;
    FrameWithProfiles f({Profile(9, 50, 5, 'L')});

    // The 2 is passed on as WinType, so the frame's own opening type plays no part here, unlike in
    // CreateByProfile.
    auto withLetter = TImpost::CreateByProfileEx(&f.Frame, 3, 2, 5, 33, QStringLiteral("L"));
    auto withoutLetter = TImpost::CreateByProfileEx(&f.Frame, 3, 2, 5, 33, QString());
    // Cleared ahead of the ASSERT below, which leaves the test when it fails and would let the
    // global pointer outlive the local lookup.
    GlobalDataModules.OVBase = nullptr;

    EXPECT_TRUE(f.Lookup.CompatCalls.empty());
    ASSERT_EQ(global.CompatCalls.size(), 2u);
    EXPECT_EQ(global.CompatCalls[0].WinType, 2);
    EXPECT_EQ(withLetter->ProfId, 2);
    EXPECT_DOUBLE_EQ(withLetter->Prof.GABAR, 60); // L: one W2 off
    EXPECT_EQ(withoutLetter->ProfId, 1);
    EXPECT_EQ(withLetter->OVBase, &f.Lookup); // bound to the owner afterwards
}

TEST(ImpostCreate, CaptionsFollowKindPositionAndShape)
{
    // Position flags combine: 0x0A is 0x02 and 0x08 together and gives two letters. Shape 1 adds
    // the closing А, and kind 4 has no caption, whatever its position and shape.
    struct Case {
        uint8_t kind, pos, shape;
        const char *caption;
    } cases[] = {
        {0, 0x10, 0, "Импост В"},
        {0, 0x20, 1, "Импост Г А"},
        {1, 0x01, 1, "Створка Л А"},
        {2, 0x04, 0, "Рама дв Н"},
        {3, 0x0A, 0, "Рама П В"},
        {4, 0x10, 1, ""},
    };
    RectangleFrame r;
    for (const Case &c : cases) {
        r.Mullion->Kind = static_cast<TBarKind>(c.kind);
        r.Mullion->PosFlags = c.pos;
        r.Mullion->Shape = static_cast<TBarShape>(c.shape);
        EXPECT_EQ(r.Mullion->GetCaption(), QString::fromUtf8(c.caption));
    }
}

TEST(ImpostCreate, ListEntryIsAddedWithCaptionAndDescriptionAndRemovedWithTheBar)
{
    // Declared before the frame, which points to it, so the window is still there when the frame
    // goes.
    FakeDesignWindow window;
    FrameWithProfiles f({Profile(7, 80, 10, 'T')});
    // The description is looked up by profile id, apart from the compatibility rows that chose the
    // profile.
    f.Lookup.Profiles[7] = Profile(7, 80, 10, 'T');
    f.Frame.OwnerForm = &window;

    auto bar = TImpost::CreateByProfile(&f.Frame, 4, 5, 0);
    const FakeDesignWindow::Item *item = window.ItemOf(bar.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(bar->ListItem, item);
    EXPECT_EQ(item->Caption, QStringLiteral("Импост"));
    EXPECT_EQ(item->Sub, QStringList{QStringLiteral("Профиль 7")});

    // Dropping the profile rewrites the existing entry in place; item still points to it.
    bar->SetLineOnly(true);
    EXPECT_EQ(item->Sub, QStringList{QStringLiteral("-")});
    EXPECT_EQ(bar->Prof.ID, -1);
    EXPECT_EQ(bar->ProfDrawId, -1);
    EXPECT_EQ(bar->ZT, 'L');

    bar.reset();
    EXPECT_TRUE(window.Items.empty());

    // While the main window shuts down the lists are left alone.
    auto other = TImpost::CreateByProfile(&f.Frame, 4, 5, 0);
    FakeMainWindow mainWindow;
    // The bar is never handed this window. Its destructor sees the closing state by itself and
    // leaves its entry behind, hence the one item below.
    mainWindow.IsClosing = true;
    other.reset();
    EXPECT_EQ(window.Items.size(), 1u);
}

TEST(ImpostCreate, GrabbingABarMarksTheRootFrame)
{
    FrameWithProfiles f({Profile(7, 80, 10, 'T')});
    TMainFrame *sash = new TMainFrame;
    // The grab mark climbs through ParentFrame to the outermost frame; the sash itself stays
    // unmarked.
    sash->ParentFrame = &f.Frame;
    sash->OVBase = &f.Lookup;
    f.Frame.Sashes.append(std::unique_ptr<TMainFrame>(sash));
    auto bar = TImpost::CreateByProfile(sash, 3, 5, 0);

    bar->Pointer.SetGrabbed(true);
    EXPECT_TRUE(bar->Pointer.IsGrabbed());
    EXPECT_EQ(f.Frame.Grabbed, 1);
    EXPECT_EQ(sash->Grabbed, 0);
    bar->Pointer.SetGrabbed(false);
    EXPECT_EQ(f.Frame.Grabbed, 0);
}

TEST(ImpostCreate, ManualOperationCodeKeepsTenCharacters)
{
    // Code holds ten characters and a closing zero, so the tail "_LONG" is cut off.
    const TImpostManualSettedOperation op(1, 250.5, QStringLiteral("OP_MN_DUB1_LONG"));
    EXPECT_EQ(op.CodeText(), QStringLiteral("OP_MN_DUB1"));
    EXPECT_EQ(op.Code[10], 0);
    const TImpostManualSettedOperation shortOp(0, 1, QStringLiteral("ДЮБ"));
    EXPECT_EQ(shortOp.CodeText(), QStringLiteral("ДЮБ"));
}

class ImpostFromSaved : public testing::Test {
protected:
    ImpostFromSaved()
    {
        // Restoring looks the profile up by its id; the compatibility rows stay empty in this
        // fixture.
        Lookup.Profiles[42] = Profile(42, 80, 10, 'T', 55);
        Frame.OVBase = &Lookup;
        Frame.Scale = 2;
        // Every coordinate differs, point i being (10i, 10i + 1), so swapped points or swapped X
        // and Y would show.
        for (int i = 0; i < 12; ++i)
            Saved.Points[i] = {Extended(10 * i), Extended(10 * i + 1)};
        Saved.Shape = 0;
        Saved.PosFlags = 0x10;
        Saved.Kind = 1;
        Saved.JointKindB = 1;
        Saved.JointB = {501, 4};
        Saved.ProfSys = 3;
        Saved.ProfId = 42;
        Saved.ColorId = 55;
        Saved.ProfType = 3;
        Saved.NbSideB = -1;
        Saved.NbSideE = 1;
        Saved.HandleH = 12.5;
    }

    FakeProfileLookup Lookup;
    TMainFrame Frame;
    TSaveImpost Saved;
};

TEST_F(ImpostFromSaved, RestoresPointsIdsAndReadsSystemThreeAsTwo)
{
    auto bar = TImpost::CreateFromSaved(&Frame, Saved);

    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(bar->PointByIndex(i)->X, Saved.Points[i].X) << i;
        EXPECT_EQ(bar->PointByIndex(i)->Y, Saved.Points[i].Y) << i;
    }
    EXPECT_EQ(bar->ProfSys, 2);
    // The saved record is changed too, not just the bar: a caller that keeps it afterwards sees
    // system 2.
    EXPECT_EQ(Saved.ProfSys, 2);
    EXPECT_EQ(bar->Kind, TBarKind::SashBar);
    EXPECT_EQ(bar->PosFlags, 0x10);
    EXPECT_EQ(bar->Ends.JointKindB, TJointKind::Mechanical);
    EXPECT_EQ(bar->Ends.JointB.ConnectorId, 501);
    EXPECT_EQ(bar->Ends.JointB.Flags, 4);
    EXPECT_EQ(bar->Links.NbSideB, -1);
    EXPECT_EQ(bar->HandleH, 12.5);
    EXPECT_EQ(bar->Prof.ID, 42);
    // T section: 80 - 2 * 10 = 60 millimetres, which at scale 2 is a width of 30.
    EXPECT_DOUBLE_EQ(bar->Prof.GABAR, 60);
    EXPECT_DOUBLE_EQ(bar->Width, 30);
    EXPECT_EQ(bar->Bound, 1);
    EXPECT_EQ(bar->Excluded, 0);
    EXPECT_TRUE(bar->ManualOps.empty());
    EXPECT_EQ(bar->Links.LinkB, nullptr);
}

TEST_F(ImpostFromSaved, ReadsFlagsAndExtras)
{
    // Extras are numbered: 14 is Excluded, 15 the manual operations, 17 to 19 the three arc
    // switches. 10 and 11 hold the bar and point of LinkB, 12 and 13 those of LinkE.
    TBufData extras;
    extras.SetByte(14, 1);
    extras.SetBlob(15, ManualOpsBlob({{0, 100.5, "OP_MN_DUB1"}, {1, 800, "SHT"}}));
    extras.SetByte(17, 1); // arc switches count only for arcs
    Saved.Extras = extras.Serialize();
    Saved.Flags = TSaveImpost::AddedFlag | TSaveImpost::AlignedFlag;

    auto bar = TImpost::CreateFromSaved(&Frame, Saved);

    EXPECT_EQ(bar->Excluded, 1);
    EXPECT_EQ(bar->Added, 1);
    EXPECT_EQ(bar->Aligned, 1);
    EXPECT_EQ(bar->LineOnly, 0);
    ASSERT_EQ(bar->ManualOps.size(), 2u);
    EXPECT_EQ(bar->ManualOps[0].Side, 0);
    EXPECT_EQ(bar->ManualOps[0].Position, 100.5);
    EXPECT_EQ(bar->ManualOps[0].CodeText(), QStringLiteral("OP_MN_DUB1"));
    EXPECT_EQ(bar->ManualOps[1].Side, 1);
    EXPECT_EQ(bar->ManualOps[1].CodeText(), QStringLiteral("SHT"));
    EXPECT_EQ(bar->ArcFlag1, 0);
}

TEST_F(ImpostFromSaved, ExcludedBarGetsNoListEntry)
{
    FakeDesignWindow window;
    // Set before the bars are made, since the list entry is added during creation.
    Frame.OwnerForm = &window;
    auto listed = TImpost::CreateFromSaved(&Frame, Saved);
    TBufData extras;
    extras.SetByte(14, 1);
    Saved.Extras = extras.Serialize();
    auto excluded = TImpost::CreateFromSaved(&Frame, Saved);

    EXPECT_NE(window.ItemOf(listed.get()), nullptr);
    EXPECT_EQ(window.ItemOf(excluded.get()), nullptr);
    EXPECT_EQ(excluded->ListItem, nullptr);
    Frame.OwnerForm = nullptr; // the window goes before the fixture's frame
}

TEST_F(ImpostFromSaved, ArcBarGetsItsAxisArcAndSwitches)
{
    TBufData extras;
    extras.SetByte(17, 1);
    extras.SetByte(18, 0);
    // A switch is stored as 0 or 1, so this 2 is read back as 1.
    extras.SetByte(19, 2);
    Saved.Extras = extras.Serialize();
    Saved.Shape = 1;
    // b, e and the arc's middle point lie on a circle about (100, 100) with radius 100, the values
    // checked below.
    Saved.Points[0] = {0, 100};
    Saved.Points[1] = {200, 100};
    Saved.ArcMid = {100, 0};

    auto bar = TImpost::CreateFromSaved(&Frame, Saved);

    EXPECT_EQ(bar->ArcFlag1, 1);
    EXPECT_EQ(bar->ArcFlag2, 0);
    EXPECT_EQ(bar->ArcFlag3, 1);
    EXPECT_EQ(bar->ArcMid.X, 100);
    ASSERT_NE(bar->be, nullptr);
    EXPECT_NEAR(static_cast<double>(bar->be->Radius), 100, 1e-9);
    EXPECT_NEAR(static_cast<double>(bar->be->Centre.Y), 100, 1e-9);
}

TEST_F(ImpostFromSaved, LineBarMeasuresItsWidthFromItsSides)
{
    Saved.Flags = TSaveImpost::LineOnlyFlag;
    Saved.Points[0] = {0, 0};     // b
    Saved.Points[1] = {100, 0};   // e
    Saved.Points[2] = {50, 0};    // Mid
    // The sides lie unevenly about the axis, 6 and -4, so the width of 10 has to be the distance
    // between them. GABAR is that width times the scale, 20. Profile 42 would have given 30 and
    // 60.
    Saved.Points[3] = {0, 6};     // b1
    Saved.Points[4] = {0, -4};    // b2
    Saved.Points[5] = {100, -4};  // e1
    Saved.Points[6] = {100, 6};   // e2

    auto bar = TImpost::CreateFromSaved(&Frame, Saved);

    EXPECT_EQ(bar->LineOnly, 1);
    EXPECT_NEAR(bar->Width, 10, 1e-12);
    EXPECT_NEAR(bar->Prof.GABAR, 20, 1e-12);
    EXPECT_EQ(bar->W1, 0);
    EXPECT_EQ(bar->W2, 0);
    EXPECT_EQ(bar->W3, 0);
}

TEST_F(ImpostFromSaved, SashBarRestoresItsLinksIntoTheParentFrame)
{
    RectangleFrame parent;
    // The fixture's frame plays the sash here, and the links point to bars of the frame around it.
    Frame.ParentFrame = &parent.Frame;
    TBufData extras;
    extras.SetInt(10, 2); // the right frame bar
    extras.SetInt(11, 7); // its OverlapB2
    // Bar indexes run from 0 to 4, so 5 is out of range and LinkE stays null without an error.
    extras.SetInt(12, 5); // beyond the parent's five bars
    extras.SetInt(13, 0);
    Saved.Extras = extras.Serialize();

    auto bar = TImpost::CreateFromSaved(&Frame, Saved);
    EXPECT_EQ(bar->Links.LinkB, &parent.Right->OverlapB2);
    EXPECT_EQ(bar->Links.LinkE, nullptr);

    // A negative bar, a negative point and point 12, one past the last index 11, each leave the
    // link unset.
    struct Case {
        int32_t bar, point;
    } unset[] = {{-1, 0}, {0, -1}, {0, 12}};
    for (const Case &c : unset) {
        TBufData links;
        links.SetInt(10, c.bar);
        links.SetInt(11, c.point);
        Saved.Extras = links.Serialize();
        EXPECT_EQ(TImpost::CreateFromSaved(&Frame, Saved)->Links.LinkB, nullptr) << c.bar << " " << c.point;
    }

    // An outer frame's bars have no links.
    Frame.ParentFrame = nullptr;
    // The extras that linked to OverlapB2 above are put back, as the loop replaced them. Now the
    // missing parent frame alone keeps the link null.
    Saved.Extras = extras.Serialize();
    EXPECT_EQ(TImpost::CreateFromSaved(&Frame, Saved)->Links.LinkB, nullptr);
}

TEST_F(ImpostFromSaved, DamagedExtrasAreRefused)
{
    TBufData extras;
    // One byte short of a full 23-byte record.
    extras.SetBlob(15, ManualOpsBlob({{0, 1, "A"}}).left(22));
    Saved.Extras = extras.Serialize();
    EXPECT_THROW(TImpost::CreateFromSaved(&Frame, Saved), FormatError);

    // The length is given because the literal holds zero bytes, and a bare C string would end at
    // the first of them.
    Saved.Extras = QByteArray("\x0e\x00\x00\x00\x03", 5);
    EXPECT_THROW(TImpost::CreateFromSaved(&Frame, Saved), FormatError);
}

TEST(ImpostCopy, CopiesGeometryProfileNeighboursAndArcs)
{
    RectangleFrame r;
    r.Lookup.Profiles[101] = Profile(101, 80, 10, 'T');
    TImpost &source = *r.Mullion;
    source.ProfId = 101;
    source.Ends.JointKindE = TJointKind::Mechanical;
    source.Ends.JointE = {77, 5};
    source.GlassB1.IsSet = 1;
    source.GlassB1.IdProv = 12;
    source.Excluded = 1;
    // Set to values other than a fresh bar's, to show that Bound and GrabPart start anew in the
    // copy while Excluded is carried over.
    source.Bound = 0;
    source.Pointer.GrabPart = 5;
    source.OverlapB1 = {1, 2};
    source.DimPntB = {9, 9};

    auto copy = TImpost::CreateCopy(source);

    EXPECT_EQ(copy->b.Y, source.b.Y);
    EXPECT_EQ(copy->e2.X, source.e2.X);
    EXPECT_EQ(copy->OverlapB1.Y, 2);
    EXPECT_EQ(copy->DimPntB.X, 0); // dimension points come from the dimension pass
    // The copy's links point to the same bars as the source's; the neighbours are not copied.
    EXPECT_EQ(copy->Links.NeighbourB, r.Top);
    EXPECT_EQ(copy->Links.NeighbourE, r.Bottom);
    EXPECT_EQ(copy->Links.Abutting, source.Links.Abutting);
    EXPECT_EQ(copy->Ends.JointE.ConnectorId, 77);
    EXPECT_EQ(copy->GlassB1.IdProv, 12);
    EXPECT_EQ(copy->Excluded, 1);
    EXPECT_EQ(copy->Owner, &r.Frame);
    EXPECT_DOUBLE_EQ(copy->Prof.GABAR, 60);
    EXPECT_DOUBLE_EQ(copy->Width, 60);
    EXPECT_EQ(copy->Bound, 1);
    EXPECT_EQ(copy->Pointer.GrabPart, 0);

    // An arc copy gets its own arcs through its own points.
    source.Shape = TBarShape::Arc;
    source.b = {0, 100};
    source.e = {200, 100};
    source.be = std::make_unique<TGeoArc>();
    // The source gets its axis arc only, which is why the copy's b1e2 is null at the end.
    ASSERT_TRUE(ArcBy3Points(&source.b, &source.e, {100, 0}, *source.be));
    auto arcCopy = TImpost::CreateCopy(source);
    ASSERT_NE(arcCopy->be, nullptr);
    EXPECT_NE(arcCopy->be.get(), source.be.get());
    // The middle of the copied arc passes through (100, 0), the third point given above.
    EXPECT_NEAR(static_cast<double>(arcCopy->be->Points[ArcPointCount / 2].Y), 0, 1e-9);
    EXPECT_EQ(arcCopy->be->Points[0].X, 0);
    EXPECT_EQ(arcCopy->b1e2, nullptr);
}

TEST(ImpostCopy, LineBarMeasuresItsWidth)
{
    RectangleFrame r;
    r.Frame.Scale = 3;
    TImpost &source = *r.Mullion;
    source.SetLineOnly(true);

    auto copy = TImpost::CreateCopy(source);

    EXPECT_EQ(copy->LineOnly, 1);
    // Measured between the bar's sides, 60 drawing units; GABAR is 60 * 3 = 180 at the frame's new
    // scale.
    EXPECT_NEAR(copy->Width, 60, 1e-12);
    EXPECT_NEAR(copy->Prof.GABAR, 180, 1e-12);
    EXPECT_EQ(copy->W2, 0);
}

TEST(ImpostCreate, WithoutOwnerTheCallersOpenListIsReadAndNothingIsScaled)
{
    FakeProfileLookup global;
    global.CompatRows = {Profile(5, 80, 10, 'T')};
    GlobalDataModules.OVBase = &global;
    auto bar = TImpost::CreateByProfile(nullptr, 4, 1, 0);
    GlobalDataModules.OVBase = nullptr;

    // Without an owner no compatibility query is made. The rows are read as they stand, and the
    // overlap still comes off: 80 - 2 * 10 = 60.
    EXPECT_TRUE(global.CompatCalls.empty());
    EXPECT_EQ(bar->ProfId, 5);
    EXPECT_DOUBLE_EQ(bar->Prof.GABAR, 60);
    EXPECT_EQ(bar->Scale, 0);
    EXPECT_EQ(bar->Width, 0); // no scale, no drawing widths
    EXPECT_EQ(bar->OVBase, &global);
    bar->Pointer.SetGrabbed(true); // no frame to mark
    EXPECT_TRUE(bar->Pointer.IsGrabbed());
}

TEST(ImpostCreate, RefreshWidthsFollowsTheOwnersScale)
{
    RectangleFrame r;
    TImpost &m = *r.Mullion;
    // A value other than zero, so that the 0 in PointsMm[9] shows the point was left out and not
    // merely empty.
    m.DimPntB = {1, 1};
    r.Frame.Scale = 4;
    // Changing the owner's scale does not touch the bar until this call. It then divides the
    // millimetre widths, 60 / 4 = 15 and 10 / 4 = 2.5, and multiplies the drawing points, 30 * 4 =
    // 120 and 470 * 4 = 1880.
    m.RefreshWidths();
    EXPECT_EQ(m.Scale, 4);
    EXPECT_DOUBLE_EQ(m.Width, 15);
    EXPECT_DOUBLE_EQ(m.W2, 2.5);
    EXPECT_EQ(m.PointsMm[0].Y, 120);     // b in millimetres
    EXPECT_EQ(m.PointsMm[6].X, 1880);    // e2
    EXPECT_EQ(m.PointsMm[9].X, 0);       // dimension points are not kept in millimetres

    // An arc bar keeps its millimetre points.
    m.Shape = TBarShape::Arc;
    r.Frame.Scale = 2;
    m.RefreshWidths();
    EXPECT_DOUBLE_EQ(m.Width, 30);
    // A straight bar would now have 30 * 2 = 60 here; the arc keeps the 120 from scale 4, although
    // its width does follow the new scale.
    EXPECT_EQ(m.PointsMm[0].Y, 120);
}
