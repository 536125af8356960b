#include "designer/core/SystemParams.h"
#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"
#include "designer/model/tests/ParamScope.h"
#include "designer/model/tests/ReferenceConstruction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// A detached opening of the given corners, kept by the caller's point store.
std::unique_ptr<TPlane> PlaneOf(std::vector<std::unique_ptr<TGeoPoint>> &store,
                                std::initializer_list<TGeoPoint> corners)
{
    auto plane = std::make_unique<TPlane>(nullptr, TProfileRecord{});
    for (const TGeoPoint p : corners) {
        store.push_back(std::make_unique<TGeoPoint>(p));
        plane->AddVertex(store.back().get(), nullptr);
    }
    return plane;
}

// A bar whose profile change only takes the new profile type, as the profile lookup would leave it.
class RoleBar : public TImpost {
public:
    RoleBar(TMainFrame *owner, uint8_t profType) : TImpost(owner, profType, 1, 0) {}
    bool ReplaceProfile(int32_t, int32_t, int32_t profType, bool) override
    {
        ProfType = profType;
        return true;
    }
};

// The rectangle with its two openings, the mullion vertical, and sashes put in by hand: their own
// plane, a bar lying on a bar of the frame and, for a turn sash, a handle marker on that bar.
struct SashesInRectangle {
    GlobalProfiles Profiles;
    RectangleFrame R{[](TMainFrame *owner, uint8_t profType) { return std::make_unique<RoleBar>(owner, profType); }};
    std::vector<std::unique_ptr<TGeoPoint>> Points;

    SashesInRectangle()
    {
        R.Mullion->PosFlags = PosFlag::Vertical;
        R.Left->PosFlags = PosFlag::Vertical | PosFlag::Left;
        R.Right->PosFlags = PosFlag::Vertical | PosFlag::Right;
        R.Frame.RebuildPlanes();
    }
    TPlane *Opening(bool left) const
    {
        for (TPlane *plane : R.Frame.Planes)
            if ((plane->CornerAt(0).X < 500) == left)
                return plane;
        return nullptr;
    }
    // A sash of the kind whose bar lies on the given frame bar; a handle on it for a turn sash.
    TMainFrame *AddSash(TFrameKind kind, std::unique_ptr<TPlane> own, TImpost *on,
                        TOpeningType type = TOpeningType::WindowSash)
    {
        TMainFrame *sash = R.Frame.Sashes.append(TMainFrame::CreateEmpty());
        sash->ParentFrame = &R.Frame;
        sash->KindCode = kind;
        sash->OpeningType = type;
        sash->Scale = 1;
        sash->OwnPlane = std::move(own);
        TImpost *bar = sash->Bars.append(std::make_unique<RoleBar>(sash, 3));
        bar->Kind = TBarKind::SashBar;
        bar->ParentBars.append(on);
        on->SashBars.append(bar);
        const auto code = static_cast<int>(kind);
        if (code >= 1 && code <= 4) {
            bar->Fittings.append(std::make_unique<TFittings>(bar))->MarkerKind = TFittings::Handle;
        }
        return sash;
    }
    // The full left opening, or its upper half.
    std::unique_ptr<TPlane> LeftOwn(bool full = true)
    {
        const Extended bottom = full ? 540 : 300;
        return PlaneOf(Points, {{60, 60}, {470, 60}, {470, bottom}, {60, bottom}});
    }
};

} // namespace

// Every kind code's group, hinge-side letter and name: none for the outer frame, kind 8 and codes
// past 11; the top-hung kind has a name and a group but no letter.
TEST(MainFrameSashKinds, KindTable)
{
    struct Row {
        int Code;
        int32_t Group;
        const char *Sides;
        const char *Name;
    } rows[] = {
        {0, 0, "", ""},
        {1, 1, "L", "Поворотная"},
        {2, 1, "R", "Поворотная"},
        {3, 3, "L", "Поворотно-откидная"},
        {4, 3, "R", "Поворотно-откидная"},
        {5, 4, "R", "Штульп"},
        {6, 4, "L", "Штульп"},
        {7, 2, "", "Фрамуга"},
        {8, 0, "", ""},
        {9, 5, "", "Верхне-подвесная"},
        {10, 6, "", "Сдвижная"},
        {11, 6, "", "Сдвижная"},
        {12, 0, "", ""},
        {255, 0, "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Code);
        const auto kind = static_cast<TFrameKind>(row.Code);
        TMainFrame frame;
        frame.KindCode = kind;
        EXPECT_EQ(GetFrameKindGroup(kind), row.Group);
        EXPECT_EQ(GetFrameKindSides(kind), QString::fromLatin1(row.Sides));
        EXPECT_EQ(frame.GetOpeningTypeName(), QString::fromUtf8(row.Name));
    }
}

// A stulp leaf for the right opening finds the turn sash whose handle bar lies on the mullion, on
// the opening's left side. It finds none on the right side, none for a handle on another bar, a
// sash of another kind, or two candidate sashes. A window sash that does not span the opening's
// height is no partner, unless SHT_KOS_EN is "1" or it is a door.
TEST(MainFrameSashStulp, FindNeighbourSash)
{
    enum Setup { Turn, HandleOnLeftBar, Transom, TwoSashes, ShortWindow, ShortDoor };
    struct Row {
        const char *Name;
        Setup Kind;
        bool Left;
        uint8_t ShtKosEn;
        bool Found;
    } rows[] = {
        {"turn sash on the left", Turn, true, 0, true},
        {"right side", Turn, false, 0, false},
        {"handle on another bar", HandleOnLeftBar, true, 0, false},
        {"no turn sash", Transom, true, 0, false},
        {"two candidates", TwoSashes, true, 0, false},
        {"short window", ShortWindow, true, 0, false},
        {"short window, height test off", ShortWindow, true, 1, true},
        {"short door", ShortDoor, true, 0, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        ParamScope<uint8_t> param(SHT_KOS_EN, row.ShtKosEn);
        SashesInRectangle s;
        TMainFrame *expected = nullptr;
        switch (row.Kind) {
        case Turn:
            expected = s.AddSash(TFrameKind::TurnL, s.LeftOwn(), s.R.Mullion);
            break;
        case HandleOnLeftBar:
            s.AddSash(TFrameKind::TurnL, s.LeftOwn(), s.R.Left);
            break;
        case Transom:
            s.AddSash(TFrameKind::Transom, s.LeftOwn(), s.R.Mullion);
            break;
        case TwoSashes:
            s.AddSash(TFrameKind::TurnL, s.LeftOwn(), s.R.Mullion);
            s.AddSash(TFrameKind::TiltTurnR, s.LeftOwn(), s.R.Mullion);
            break;
        case ShortWindow:
            expected = s.AddSash(TFrameKind::TurnL, s.LeftOwn(false), s.R.Mullion);
            break;
        case ShortDoor:
            expected = s.AddSash(TFrameKind::TurnL, s.LeftOwn(false), s.R.Mullion, TOpeningType::BalconyDoor);
            break;
        }
        TMainFrame *sash = &s.R.Frame;
        TImpost *bar = s.R.Frame.FindNeighbourSash(nullptr, s.Opening(false), row.Left, sash);
        EXPECT_EQ(bar, row.Found ? s.R.Mullion : nullptr);
        EXPECT_EQ(sash, row.Found ? expected : nullptr);
    }
}

// The excepted sash is no candidate, and a bar abutting on the shared bar that is neither laid
// alongside nor of profile type 1 or 2 refuses the pairing.
TEST(MainFrameSashStulp, FindNeighbourSashRefusals)
{
    SashesInRectangle s;
    TMainFrame *turn = s.AddSash(TFrameKind::TurnL, s.LeftOwn(), s.R.Mullion);
    TMainFrame *found = nullptr;
    EXPECT_EQ(s.R.Frame.FindNeighbourSash(turn, s.Opening(false), true, found), nullptr);
    EXPECT_EQ(found, nullptr);

    TImpost *transom = s.R.AddTransom(300, false);
    transom->ProfType = 4;
    s.R.Mullion->Ends.JointB.Flags = s.R.Mullion->Ends.JointE.Flags = 1; // the mullion runs through
    EXPECT_EQ(s.R.Frame.FindNeighbourSash(nullptr, s.Opening(false), true, found), nullptr);
    transom->Added = 1;
    EXPECT_EQ(s.R.Frame.FindNeighbourSash(nullptr, s.Opening(false), true, found), s.R.Mullion);
    EXPECT_EQ(found, turn);
}

// A stulp pair put in and taken apart: the leaf pairs with the turn sash whose handle lies on the
// mullion, which becomes a cover strip. Removing the active leaf makes the strip an impost again
// and turns the passive leaf into a turn sash of its side letter (5 to 2, 6 to 1) with the removed
// sash's handle and a handle marker on its former stulp bar, in the hardware system's default
// mode. Removing a sash that is not the frame's changes nothing.
TEST(MainFrameSashStulp, RemovingALeafTurnsItsPartner)
{
    struct Row {
        TFrameKind Leaf;
        TFrameKind Becomes;
        int32_t DefaultHandle;
        uint8_t Mode;
    } rows[] = {
        {TFrameKind::StulpR, TFrameKind::TurnR, -1, 0},
        {TFrameKind::StulpL, TFrameKind::TurnL, 2, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(static_cast<int>(row.Leaf));
        SashesInRectangle s;
        FakeHardwareLookup hardware;
        hardware.DefaultHandle = row.DefaultHandle;
        ParamScope<THardwareLookup *> modules(GlobalDataModules.FurDM, &hardware);
        const bool leafRight = row.Leaf == TFrameKind::StulpR;
        const auto select = [&](bool left) {
            s.R.Frame.DeselectPlanesExcept(nullptr);
            s.Opening(left)->Selected = 1;
        };
        const auto barOnMullion = [&](const TMainFrame *sash) -> TImpost * {
            for (TImpost *bar : sash->Bars)
                if (bar->ParentBars.contains(s.R.Mullion))
                    return bar;
            return nullptr;
        };
        select(leafRight);
        TMainFrame *active = s.R.Frame.AddSash(leafRight ? TFrameKind::TurnL : TFrameKind::TurnR,
                                               TOpeningType::WindowSash, QString(), 0);
        ASSERT_TRUE(active);
        ASSERT_EQ(active->Bars.size(), 4);
        TImpost *handleBar = barOnMullion(active);
        ASSERT_TRUE(handleBar);
        for (TImpost *bar : active->Bars) // the handle goes on the mullion bar alone
            bar->Fittings.clear();
        active->PlaceHandleMarker(handleBar, 0, std::nullopt, false, 0);
        active->HandleId = 55;
        select(!leafRight);
        TMainFrame *leaf = s.R.Frame.AddSash(row.Leaf, TOpeningType::WindowSash, QString(), 0);
        ASSERT_TRUE(leaf);
        EXPECT_TRUE(s.R.Mullion->IsCoverStrip());
        EXPECT_EQ(leaf->FindStulpPartner(), active);

        TMainFrame stranger;
        EXPECT_FALSE(s.R.Frame.RemoveSash(&stranger, true, true, true, 1));
        EXPECT_EQ(s.R.Frame.Sashes.size(), 2);

        ASSERT_TRUE(s.R.Frame.RemoveSash(active, true, true, true, 1));
        ASSERT_EQ(s.R.Frame.Sashes.size(), 1);
        EXPECT_EQ(s.R.Frame.Sashes[0], leaf);
        EXPECT_EQ(s.R.Mullion->ProfType, 4);
        EXPECT_EQ(leaf->KindCode, row.Becomes);
        EXPECT_EQ(leaf->HandleId, 55);
        EXPECT_EQ(leaf->HandleMode, row.Mode);
        TImpost *stulpBar = barOnMullion(leaf);
        ASSERT_TRUE(stulpBar);
        // Besides the leaf's own markers of its kit layout, one handle.
        std::vector<const TFittings *> handles;
        for (const TFittings *m : stulpBar->Fittings)
            if (m->MarkerKind == TFittings::Handle)
                handles.push_back(m);
        ASSERT_EQ(handles.size(), 1u);
        const TFittings *marker = handles[0];
        EXPECT_EQ(marker->PosMode, row.Mode);
        EXPECT_EQ(marker->Anchor, &stulpBar->HandlePnt);
        for (const TImpost *bar : s.R.Mullion->SashBars)
            EXPECT_EQ(bar->Owner, leaf);
    }
}

// A sash whose net item the window may not delete stays.
TEST(MainFrameSashStulp, RemovalRefusedByTheWindow)
{
    struct RefusingWindow : FakeDesignWindow {
        std::vector<std::pair<int32_t, int32_t>> Deletes;
        bool DeleteDopItem(int32_t itemId, int32_t itemFlag) override
        {
            Deletes.emplace_back(itemId, itemFlag);
            return false;
        }
    } window;
    SashesInRectangle s;
    s.R.Frame.OwnerForm = &window;
    TMainFrame *sash = s.AddSash(TFrameKind::TurnL, s.LeftOwn(), s.R.Mullion);
    sash->MosNetItemId = 17;
    EXPECT_FALSE(s.R.Frame.RemoveSash(sash, true, true, true, 1));
    EXPECT_EQ(s.R.Frame.Sashes.size(), 1);
    EXPECT_EQ(window.Deletes, (std::vector<std::pair<int32_t, int32_t>>{{17, 1}}));
    s.R.Frame.OwnerForm = nullptr;
}

// The stulp measure: from the cover strip's nearer crossing with the bar it ends on to that side's
// left corner, in millimetres; the bar at the strip's lower end is taken whichever way it runs.
// None without a strip or a crossing.
TEST(MainFrameSashStulp, MeasureSashBar)
{
    struct Row {
        const char *Name;
        bool Strip;
        bool Reversed;
        Extended BarX; // where the bar under the strip starts
        long double Expected;
    } rows[] = {
        {"down", true, false, 400, 200},
        {"up", true, true, 400, 200},
        {"no crossing", true, false, 600, 0},
        {"no strip", false, false, 400, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        GlobalProfiles profiles;
        TMainFrame sash;
        sash.Scale = 2;
        TImpost *strip = sash.Bars.append(TImpost::CreateByProfile(&sash, row.Strip ? 6 : 4, 1, 0));
        TImpost *sill = sash.Bars.append(TImpost::CreateByProfile(&sash, 3, 1, 0));
        strip->ProfType = row.Strip ? 6 : 4;
        const Extended x = row.BarX;
        SetStraight(*sill, {x, 500}, {x + 200, 500}, {x, 520}, {x, 480}, {x + 200, 480}, {x + 200, 520});
        if (row.Reversed) {
            SetStraight(*strip, {500, 500}, {500, 100}, {490, 500}, {510, 500}, {510, 100}, {490, 100});
            strip->Links.NeighbourB = sill;
        } else {
            SetStraight(*strip, {500, 100}, {500, 500}, {510, 100}, {490, 100}, {490, 500}, {510, 500});
            strip->Links.NeighbourE = sill;
        }
        EXPECT_NEAR(static_cast<double>(sash.MeasureSashBar()), static_cast<double>(row.Expected), 1e-9);
    }
}

// The angles at both ends of the hinge bar against UG_OPN_TRN: a right angle passes 60, 45
// degrees fails; no hinge bar or a missing neighbour fails.
TEST(MainFrameSashStulp, CheckMinSashAngles)
{
    ParamScope<int32_t> param(UG_OPN_TRN, 60);
    struct Row {
        const char *Name;
        bool Hinge;
        bool Neighbours;
        TGeoPoint NeighbourStart;
        bool Passes;
    } rows[] = {
        {"right angles", true, true, {100, 0}, true},
        {"45 degrees at the begin", true, true, {100, 100}, false},
        {"no hinge", false, true, {100, 0}, false},
        {"no neighbours", true, false, {100, 0}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        GlobalProfiles profiles;
        TMainFrame sash;
        TImpost *hinge = sash.Bars.append(TImpost::CreateByProfile(&sash, 3, 1, 0));
        TImpost *top = sash.Bars.append(TImpost::CreateByProfile(&sash, 3, 1, 0));
        TImpost *bottom = sash.Bars.append(TImpost::CreateByProfile(&sash, 3, 1, 0));
        SetStraight(*hinge, {0, 0}, {0, 100}, {}, {}, {}, {});
        SetStraight(*top, row.NeighbourStart, {0, 0}, {}, {}, {}, {});
        SetStraight(*bottom, {0, 100}, {100, 100}, {}, {}, {}, {});
        if (row.Neighbours) {
            hinge->Links.NeighbourB = top;
            hinge->Links.NeighbourE = bottom;
        }
        if (row.Hinge)
            hinge->Fittings.append(std::make_unique<TFittings>(hinge))->MarkerKind = TFittings::Hinge2;
        EXPECT_EQ(sash.CheckMinSashAngles(), row.Passes);
        EXPECT_EQ(sash.FindHingeBar(), row.Hinge ? hinge : nullptr);
        hinge->Fittings.clear();
    }
}

// The net of one leaf truncates its scaled width and height before taking 2 W2 off and adding the
// allowances; the net of a stulp pair spans both leaves and rounds only at the end. Halves go to
// even. A sash with its own net, or whose partner is no stulp leaf, keeps to itself.
TEST(MainFrameSashNets, NetSize)
{
    struct Row {
        const char *Name;
        bool Partner;
        TFrameKind PartnerKind;
        uint8_t OwnNet;
        int32_t Width, Height;
    } rows[] = {
        {"single leaf", false, TFrameKind::StulpR, 0, 482, 780},
        {"pair from the partner's left", true, TFrameKind::StulpR, 0, 983, 781},
        {"pair to the partner's right", true, TFrameKind::StulpL, 0, 983, 781},
        {"own net", true, TFrameKind::StulpR, 1, 482, 780},
        {"partner of another kind", true, TFrameKind::TurnL, 0, -1, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        FakeHardwareLookup hardware;
        hardware.NetDeltas[7] = {2.5, 0.5};
        SashesInRectangle s;
        s.R.Mullion->ProfType = 6;
        const bool right = row.PartnerKind == TFrameKind::StulpR;
        const Extended x0 = right ? 1000 : 749.7L, x1 = right ? 1250.3L : 1000;
        TMainFrame *sash = s.AddSash(
            TFrameKind::TurnL, PlaneOf(s.Points, {{x0, 100}, {x1, 100}, {x1, 500.25L}, {x0, 500.25L}}), s.R.Mullion);
        sash->Scale = 2;
        sash->FrameProf.W2 = 10;
        sash->FurDM = &hardware;
        sash->OwnNet = row.OwnNet;
        if (row.Partner) {
            const Extended p0 = right ? 750 : 1000, p1 = right ? 1000 : 1250;
            s.AddSash(row.PartnerKind, PlaneOf(s.Points, {{p0, 100}, {p1, 100}, {p1, 500}, {p0, 500}}), s.R.Mullion);
        }
        int32_t width = -1, height = -1;
        sash->GetNetSize(7, width, height);
        EXPECT_EQ(width, row.Width);
        EXPECT_EQ(height, row.Height);
    }
}

// The saved nets reach the sashes of their numbers anywhere in the tree, with item id 0; rows of
// sash number 0 and of numbers no sash has are passed over.
TEST(MainFrameSashNets, LoadNets)
{
    FakeHardwareLookup hardware;
    hardware.Nets = {{0, 5}, {2, 7}, {9, 4}};
    TMainFrame root;
    root.FurDM = &hardware;
    TMainFrame *first = root.Sashes.append(TMainFrame::CreateEmpty());
    first->ParentFrame = &root;
    first->SashNumber = 1;
    TMainFrame *inner = first->Sashes.append(TMainFrame::CreateEmpty());
    inner->ParentFrame = first;
    inner->SashNumber = 2;
    root.LoadNets(100, 3);
    EXPECT_EQ(inner->MosNetType, 7);
    EXPECT_EQ(inner->MosNetItemId, 0);
    EXPECT_EQ(first->MosNetType, -1);
    EXPECT_EQ(first->MosNetItemId, -1);
    EXPECT_EQ(inner->FindSashById(1), first);
    EXPECT_EQ(root.FindSashById(9), nullptr);
}

// The bead of a glass: in the frame colour, or the glass's bead colour when asked; the choice is
// written into the glass. A glass no bead fits stays as it was.
TEST(MainFrameSashBead, SelectBeadForGlass)
{
    struct Row {
        const char *Name;
        bool UseBeadColor;
        int32_t Thickness;
        bool Found;
        int32_t Color;
    } rows[] = {
        {"frame colour", false, 4, true, 31},
        {"bead colour", true, 4, true, 44},
        {"no bead fits", false, 7, false, 31},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        FakeHardwareLookup hardware;
        hardware.NoBeadThickness = 7;
        TMainFrame frame;
        frame.FurDM = &hardware;
        frame.FrameColorId = 31;
        frame.BeadStyleId = 6;
        frame.ProfSysId = 2;
        TGlassDescr glass;
        glass.PckTp = 0;
        glass.GlsSz[0] = row.Thickness;
        glass.IdShtpClr = 44;
        EXPECT_EQ(frame.SelectBeadForGlass(glass, row.UseBeadColor), row.Found);
        ASSERT_EQ(hardware.BeadCalls.size(), 1u);
        EXPECT_EQ(hardware.BeadCalls[0].Thickness, row.Thickness);
        EXPECT_EQ(hardware.BeadCalls[0].Style, 6);
        EXPECT_TRUE(hardware.BeadCalls[0].NotWooden);
        EXPECT_EQ(hardware.BeadCalls[0].ProfSys, 2);
        EXPECT_EQ(hardware.BeadCalls[0].ColorId, row.Color);
        EXPECT_EQ(glass.IdShtp, row.Found ? 1004 : 0);
        EXPECT_EQ(glass.IdShtpRes, row.Found ? 2004 : 0);
        EXPECT_EQ(glass.IdShtpClr, row.Found ? row.Color : 44);
    }
}

// Selecting with clear-others clears every other opening of the construction, the sashes' too;
// without it the opening is marked. GetSelectedPlaneSides names the bars along the first selected
// opening: up and down the vertical ones by direction, left the horizontal one running left.
TEST(MainFrameSashSelection, SelectPlanes)
{
    SashesInRectangle s;
    TMainFrame *sash = s.AddSash(TFrameKind::TurnL, s.LeftOwn(), s.R.Mullion);
    TPlane *inner = sash->Planes.append(std::make_unique<TPlane>(sash, TProfileRecord{}));
    TPlane *left = s.Opening(true);
    TPlane *right = s.Opening(false);
    sash->SelectPlane(inner, false);
    s.R.Frame.SelectPlane(left, false);
    EXPECT_TRUE(inner->Selected && left->Selected);
    sash->SelectPlane(right, true);
    EXPECT_FALSE(inner->Selected || left->Selected);
    EXPECT_FALSE(right->Selected);
    right->Selected = 1;
    inner->Selected = 1;
    s.R.Frame.DeselectPlanesExcept(inner);
    EXPECT_TRUE(inner->Selected);
    EXPECT_FALSE(right->Selected);

    TPlane *clockwise = s.R.Frame.Planes.append(PlaneOf(s.Points, {{60, 60}, {470, 60}, {470, 540}, {60, 540}}));
    s.R.Frame.DeselectPlanesExcept(nullptr);
    clockwise->Selected = 1;
    TImpost *up = nullptr, *down = nullptr, *leftBar = nullptr;
    s.R.Frame.GetSelectedPlaneSides(up, down, leftBar);
    EXPECT_EQ(up, s.R.Left);
    EXPECT_EQ(down, s.R.Mullion);
    EXPECT_EQ(leftBar, s.R.Bottom);
    clockwise->Selected = 0;
    s.R.Frame.GetSelectedPlaneSides(up, down, leftBar);
    EXPECT_EQ(up, nullptr);
}

// A tool for the tree: the move tools mark redraw and tool-active on every frame; any tool but
// insertion clears the first selected opening of each frame and resets the sash buttons; no tool
// on the root releases the transform buttons.
TEST(MainFrameSashSelection, SetEditMode)
{
    struct ToolWindow : FakeDesignWindow {
        int Releases = 0;
        int SashButtonResets = 0;
        void ReleaseTransformButtons() override { ++Releases; }
        void UpdateSashButtons(TMainFrame *sash) override { SashButtonResets += sash ? 0 : 1; }
    };
    struct Row {
        TToolMode Mode;
        uint8_t Active;
        bool Cleared;
        int Releases;
    } rows[] = {
        {TToolMode::Move, 1, true, 0},
        {TToolMode::RotateByAngle, 1, true, 0},
        {TToolMode::Insert, 0, false, 0},
        {TToolMode::None, 0, true, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(static_cast<int>(row.Mode));
        ToolWindow window;
        SashesInRectangle s;
        s.R.Frame.OwnerForm = &window;
        TMainFrame *sash = s.AddSash(TFrameKind::TurnL, s.LeftOwn(), s.R.Mullion);
        s.Opening(true)->Selected = s.Opening(false)->Selected = 1;
        s.R.Frame.DisplayFlags = 0;
        s.R.Frame.SetEditMode(row.Mode);
        for (const TMainFrame *f :
             {static_cast<const TMainFrame *>(&s.R.Frame), static_cast<const TMainFrame *>(sash)}) {
            EXPECT_EQ(f->EditMode, row.Mode);
            EXPECT_EQ(f->PrevEditMode, row.Mode);
            EXPECT_EQ(f->ToolActive, row.Active);
        }
        EXPECT_EQ(s.R.Frame.DisplayFlags & 1, row.Active);
        const int selected = s.Opening(true)->Selected + s.Opening(false)->Selected;
        EXPECT_EQ(selected, row.Cleared ? 1 : 2);
        EXPECT_EQ(window.SashButtonResets, row.Cleared ? 1 : 0);
        EXPECT_EQ(window.Releases, row.Releases);
        s.R.Frame.OwnerForm = nullptr;
    }
}

// The frame bars and the threshold bars of the tree lose their chosen connectors; other imposts
// keep theirs.
TEST(MainFrameSashSelection, ResetFrameJoints)
{
    SashesInRectangle s;
    TMainFrame *sash = s.AddSash(TFrameKind::TurnL, s.LeftOwn(), s.R.Mullion);
    TImpost *sill = s.R.AddTransom(300, true);
    sill->ProfType = 2;
    for (TMainFrame *f : {&s.R.Frame, sash})
        for (TImpost *bar : f->Bars)
            for (TEndJoint *joint : {&bar->Ends.JointB, &bar->Ends.JointE}) {
                joint->Flags = 6;
                joint->ConnectorId = 12;
            }
    s.R.Frame.ResetFrameJoints();
    for (const TImpost *bar : {s.R.Left, s.R.Top, sill, sash->Bars[0]}) {
        EXPECT_EQ(bar->Ends.JointB.Flags, 2);
        EXPECT_EQ(bar->Ends.JointE.ConnectorId, 0);
    }
    EXPECT_EQ(s.R.Mullion->Ends.JointB.Flags, 6);
    EXPECT_EQ(s.R.Mullion->Ends.JointE.ConnectorId, 12);
}

// A straight bar holds no arc records once its axis is set, whatever it was before; an arc keeps
// its own.
TEST(MainFrameSashArcs, StraightBarDropsItsArcRecords)
{
    ArchFrame f;
    f.JoinAll();
    f.BuildArchOutline();
    ASSERT_TRUE(f.Arch->be && f.Arch->b1e2 && f.Arch->e1b2);
    f.Arch->SetAxis(f.Arch->b, f.Arch->e);
    EXPECT_TRUE(f.Arch->be && f.Arch->b1e2 && f.Arch->e1b2);
    f.Arch->Shape = TBarShape::Straight;
    f.Arch->SetAxis(f.Arch->b, f.Arch->e);
    EXPECT_FALSE(f.Arch->be);
    EXPECT_FALSE(f.Arch->b1e2);
    EXPECT_FALSE(f.Arch->e1b2);
}

// A stulp leaf put into the selected right opening pairs with the turn sash on the left: it takes
// the partner's opening type and kit name, the mullion becomes a cover strip and the construction
// takes the largest opening type. Without a partner the leaf keeps its type and the mullion stays.
// No selected opening, or a refused profile check, adds nothing.
TEST(MainFrameSashAdd, StulpLeafTakesItsPartner)
{
    struct Row {
        const char *Name;
        bool Partner;
        bool Selected;
        bool Refused;
    } rows[] = {
        {"partner", true, true, false},
        {"no partner", false, true, false},
        {"nothing selected", true, false, false},
        {"refused", true, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        FakeDesignWindow window;
        SashesInRectangle s;
        s.R.Frame.OwnerForm = &window;
        TMainFrame *partner = nullptr;
        if (row.Partner) {
            partner = s.AddSash(TFrameKind::TurnL, s.LeftOwn(), s.R.Mullion, TOpeningType::EntranceDoor);
            partner->KitName = QStringLiteral("K7");
        }
        s.Opening(false)->Selected = row.Selected;
        if (row.Refused)
            s.R.Lookup.CompatRows.clear();
        TMainFrame *leaf = s.R.Frame.AddSash(TFrameKind::StulpR, TOpeningType::WindowSash, QString(), 1);
        if (!row.Selected || row.Refused) {
            EXPECT_EQ(leaf, nullptr);
            EXPECT_EQ(s.R.Frame.Sashes.size(), 1);
            EXPECT_EQ(s.R.Mullion->ProfType, 4);
            s.R.Frame.OwnerForm = nullptr;
            continue;
        }
        ASSERT_TRUE(leaf);
        EXPECT_EQ(s.R.Frame.Sashes.last(), leaf);
        EXPECT_EQ(leaf->ParentFrame, &s.R.Frame);
        EXPECT_EQ(leaf->KindCode, TFrameKind::StulpR);
        EXPECT_EQ(leaf->OpeningShape, s.Opening(false)->ShapeKind());
        EXPECT_EQ(leaf->OpeningType, row.Partner ? TOpeningType::EntranceDoor : TOpeningType::WindowSash);
        EXPECT_EQ(leaf->KitName, row.Partner ? QStringLiteral("K7") : QStringLiteral("Общий комплект"));
        EXPECT_EQ(s.R.Mullion->ProfType, row.Partner ? 6 : 4);
        EXPECT_EQ(s.R.Frame.OpeningType, row.Partner ? TOpeningType::EntranceDoor : TOpeningType::WindowSash);
        EXPECT_EQ(window.CurrentFrame, &s.R.Frame);
        s.R.Frame.OwnerForm = nullptr;
    }
}

// An entrance door removed from a one-piece door frame with the threshold flag: a bar closes the
// freed opening along its bottom when the bottom's piece runs exactly between the opening's two
// side bars, and not when the opening's sides are bars the piece does not reach.
TEST(MainFrameSashRemove, ThresholdBarClosesADoorOpening)
{
    for (const bool betweenSides : {true, false}) {
        SCOPED_TRACE(betweenSides);
        SashesInRectangle s;
        s.R.Lookup.SysConstruct[0] = 1;
        // The bottom's b1-e2 side is its inner one.
        SetStraight(*s.R.Bottom, {30, 570}, {970, 570}, {60, 540}, {0, 600}, {1000, 600}, {940, 540});
        const Extended right = betweenSides ? 470 : 940;
        std::unique_ptr<TPlane> own = PlaneOf(s.Points, {{60, 60}, {right, 60}, {right, 540}, {60, 540}});
        s.R.Frame.Planes.clear();
        s.R.Frame.Planes.append(TPlane::CreateCopy(*own));
        TMainFrame *door = s.AddSash(TFrameKind::TurnL, std::move(own), s.R.Left, TOpeningType::EntranceDoor);
        const qsizetype bars = s.R.Frame.Bars.size();
        ASSERT_TRUE(s.R.Frame.RemoveSash(door, false, true, true, 0));
        EXPECT_TRUE(s.R.Frame.Sashes.isEmpty());
        if (!betweenSides) {
            EXPECT_EQ(s.R.Frame.Bars.size(), bars);
            continue;
        }
        ASSERT_EQ(s.R.Frame.Bars.size(), bars + 1);
        const TImpost *sill = s.R.Frame.Bars.last();
        EXPECT_EQ(sill->Kind, TBarKind::Impost);
        EXPECT_EQ(sill->Added, 1);
        EXPECT_EQ(sill->Ends.JointKindB, TJointKind::Mechanical);
        EXPECT_EQ(sill->Ends.JointE.Flags, 3);
    }
}

namespace {

// A sash in the left opening of the rectangle whose offset contour is its opening's corners moved
// 20 inward, given from the vertex the test names on; its top side an arc when asked.
struct FittingSash : TMainFrame {
    int Rotation = 0;
    bool ArcTop = false;
    std::vector<TOffsetSide> BuildOffsetContour(TPlane *plane, int32_t &orientation) override
    {
        static const TGeoPoint inset[4] = {{20, 20}, {-20, 20}, {-20, -20}, {20, -20}};
        orientation = 0;
        std::vector<TOffsetSide> sides;
        for (int k = 0; k < 4; ++k) {
            const int i = (k + Rotation) % 4, j = (i + 1) % 4;
            TOffsetSide side;
            side.SourceStart = plane->CornerAt(i);
            side.SourceEnd = plane->CornerAt(j);
            side.Start = PntAdd(side.SourceStart, inset[i]);
            side.End = PntAdd(side.SourceEnd, inset[j]);
            if (ArcTop && i == 0) {
                side.Arc = 1;
                side.Middle = PntAdd(PntMidpoint(side.Start, side.End), TGeoPoint{0, -15});
            }
            sides.push_back(side);
        }
        return sides;
    }
};

} // namespace

// After the parent's mullion moved, every sash bar takes the side that runs between its own
// source vertices again, even when the contour comes from another vertex on, the arc side too;
// a side that became straight leaves its bar without arc records.
TEST(MainFrameSashFit, BarsKeepTheirSidesAfterTheMullionMoved)
{
    GlobalProfiles profiles;
    RectangleFrame r;
    TPlane opening(&r.Frame, TProfileRecord{});
    TGeoPoint *corners[4] = {&r.Left->b2, &r.Mullion->b1, &r.Mullion->e2, &r.Left->e1};
    TImpost *sideBars[4] = {r.Left, r.Top, r.Mullion, r.Bottom};
    for (int i = 0; i < 4; ++i)
        opening.AddVertex(corners[i], sideBars[i]);
    FittingSash sash;
    sash.ArcTop = true;
    sash.InitSash(TFrameKind::TurnL, &opening, nullptr, &r.Frame, 1, 1, 0, TOpeningType::WindowSash, QString());
    ASSERT_EQ(sash.Bars.size(), 4);

    SetStraight(*r.Mullion, {400, 30}, {400, 570}, {370, 60}, {430, 60}, {430, 540}, {370, 540});
    const TGeoPoint inset[4] = {{80, 80}, {350, 80}, {350, 520}, {80, 520}};
    for (const bool arc : {true, false}) {
        SCOPED_TRACE(arc);
        sash.Rotation = arc ? 1 : 3;
        sash.ArcTop = arc;
        sash.FitSashToPlane();
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const TImpost *bar = sash.Bars[k];
            EXPECT_POINT(bar->b, inset[k]);
            EXPECT_POINT(bar->e, inset[(k + 1) % 4]);
            EXPECT_EQ(bar->Links.LinkB, corners[k]);
            EXPECT_EQ(bar->Links.LinkE, corners[(k + 1) % 4]);
            const bool arced = arc && k == 0;
            EXPECT_EQ(bar->IsArc(), arced);
            EXPECT_EQ(bool(bar->be), arced);
            EXPECT_EQ(bool(bar->b1e2), arced);
        }
    }
}

namespace {

// A sash of four bars 40 wide in the rectangle's left opening, its bars in the order top, right,
// bottom, left and their b1-e2 sides inside; its bottom bar lies on the frame's bottom bar.
struct DoorLeaf : SashesInRectangle {
    TMainFrame *Leaf = nullptr;
    DoorLeaf()
    {
        Leaf = AddSash(TFrameKind::TurnL, LeftOwn(), R.Top, TOpeningType::BalconyDoor);
        TImpost *top = Leaf->Bars[0];
        TImpost *right = Leaf->Bars.append(std::make_unique<RoleBar>(Leaf, 3));
        TImpost *bottom = Leaf->Bars.append(std::make_unique<RoleBar>(Leaf, 3));
        TImpost *left = Leaf->Bars.append(std::make_unique<RoleBar>(Leaf, 3));
        for (TImpost *bar : {right, bottom, left})
            bar->Kind = TBarKind::SashBar;
        bottom->ParentBars.append(R.Bottom);
        R.Bottom->SashBars.append(bottom);
        SetStraight(*top, {90, 90}, {440, 90}, {110, 110}, {70, 70}, {460, 70}, {420, 110});
        SetStraight(*right, {440, 90}, {440, 510}, {420, 110}, {460, 70}, {460, 530}, {420, 490});
        SetStraight(*bottom, {440, 510}, {90, 510}, {420, 490}, {460, 530}, {70, 530}, {110, 490});
        SetStraight(*left, {90, 510}, {90, 90}, {110, 490}, {70, 530}, {70, 70}, {110, 110});
        TImpost *ring[] = {top, right, bottom, left};
        LinkRing(ring);
    }
};

} // namespace

// The impost of a door leaf: horizontal at the height above the outer side of the parent bar
// under the leaf's bottom bar, from the right bar to the left one, butt-joined; the filling goes
// to the opening below it. A second call moves the same impost. A sash without a third bar, or
// the outer frame, gets none.
TEST(MainFrameSashAdd, DoorLeafImpost)
{
    DoorLeaf s;
    TGlassDescr filling;
    filling.Comment = QStringLiteral("panel");
    s.Leaf->AddSashImpost(nullptr, 200, filling);
    ASSERT_EQ(s.Leaf->Bars.size(), 5);
    TImpost *impost = nullptr;
    for (TImpost *bar : s.Leaf->Bars)
        if (bar->Kind == TBarKind::Impost)
            impost = bar;
    ASSERT_TRUE(impost);
    EXPECT_POINT(impost->b, (TGeoPoint{420, 400}));
    EXPECT_POINT(impost->e, (TGeoPoint{110, 400}));
    TImpost *right = s.Leaf->Bars[1], *left = s.Leaf->Bars[3];
    EXPECT_EQ(impost->Links.NeighbourB, right);
    EXPECT_EQ(impost->Links.NeighbourE, left);
    EXPECT_EQ(right->Links.Abutting.count(impost), 1);
    EXPECT_EQ(left->Links.Abutting.count(impost), 1);
    EXPECT_EQ(impost->Ends.JointKindB, TJointKind::Mechanical);
    EXPECT_EQ(impost->Ends.JointB.Flags & 3, 3);
    ASSERT_EQ(s.Leaf->Planes.size(), 2);
    for (const TPlane *plane : s.Leaf->Planes) {
        const bool below = plane->CornerAt(0).Y > 400;
        EXPECT_EQ(plane->GetGlassDescr()->Comment, below ? QStringLiteral("panel") : QString());
    }

    s.Leaf->AddSashImpost(s.R.Bottom, 150, filling);
    EXPECT_EQ(s.Leaf->Bars.size(), 5);
    EXPECT_POINT(impost->b, (TGeoPoint{420, 450}));
    EXPECT_EQ(right->Links.Abutting.count(impost), 1);
    EXPECT_EQ(left->Links.Abutting.count(impost), 1);

    TMainFrame *arch = s.AddSash(TFrameKind::TurnL, s.LeftOwn(), s.R.Top);
    arch->Bars.append(std::make_unique<RoleBar>(arch, 3));
    arch->AddSashImpost(s.R.Top, 100, filling);
    EXPECT_EQ(arch->Bars.size(), 2);
    const qsizetype frameBars = s.R.Frame.Bars.size();
    s.R.Frame.AddSashImpost(s.R.Bottom, 100, filling);
    EXPECT_EQ(s.R.Frame.Bars.size(), frameBars);
}

// The reference construction of the recalculation benchmark: five openings side by side between
// the four imposts, a sash of four bars in each and one more in each of those.
TEST(MainFrameSashReference, FiveOpenings)
{
    ReferenceConstruction reference;
    const TMainFrame &frame = *reference.Frame;
    EXPECT_EQ(frame.Bars.size(), 8);
    ASSERT_EQ(frame.Planes.size(), 5);
    std::vector<Extended> lefts;
    for (const TPlane *plane : frame.Planes) {
        TGeoPoint minX{1e8L, 1e8L}, maxX, minY{1e8L, 1e8L}, maxY;
        plane->GetBoundsEx(minX, maxX, minY, maxY);
        lefts.push_back(minX.X);
        EXPECT_NEAR(double(minY.Y), 70, 1e-6);
        EXPECT_NEAR(double(maxY.Y), 1930, 1e-6);
    }
    std::sort(lefts.begin(), lefts.end());
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(double(lefts[size_t(i)]), i == 0 ? 70 : 600.0 * i + 35, 1e-6);
    int32_t sashes = 0;
    frame.CountAllSashes(sashes);
    EXPECT_EQ(sashes, 10);
    for (const TMainFrame *sash : frame.Sashes) {
        EXPECT_EQ(sash->Bars.size(), 4);
        ASSERT_EQ(sash->Sashes.size(), 1);
        EXPECT_EQ(sash->Sashes[0]->Bars.size(), 4);
        EXPECT_EQ(sash->Sashes[0]->KindCode, TFrameKind::TiltTurnR);
    }
}

namespace {

// A frame with two sashes, the first holding one of its own: A (window, 'L'), its A1 (entrance
// door) and B (balcony door, 'T'); each with one sash bar, A1's lying on A's, A's on the frame's
// cover strip X. A's hardware has a handle and a gearbox line.
struct SashTree {
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;
    TMainFrame Root;
    TImpost *X = nullptr;
    TMainFrame *A = nullptr, *A1 = nullptr, *B = nullptr;

    TMainFrame *Add(TMainFrame &parent, int32_t number, TOpeningType type, char zt, TImpost *on)
    {
        TMainFrame *sash = parent.Sashes.append(TMainFrame::CreateEmpty());
        sash->ParentFrame = &parent;
        sash->KindCode = TFrameKind::TurnL;
        sash->SashNumber = number;
        sash->OpeningType = type;
        sash->FrameProf.ZT = zt;
        sash->FurDM = &Hardware;
        TImpost *bar = sash->Bars.append(TImpost::CreateByProfile(sash, 3, 1, 0));
        bar->Kind = TBarKind::SashBar;
        bar->ParentBars.append(on);
        sash->Planes.append(std::make_unique<TPlane>(sash, TProfileRecord{}));
        return sash;
    }
    SashTree()
    {
        X = Root.Bars.append(TImpost::CreateByProfile(&Root, 6, 1, 0));
        X->ProfType = 6;
        TImpost *other = Root.Bars.append(TImpost::CreateByProfile(&Root, 1, 1, 0));
        A = Add(Root, 5, TOpeningType::WindowSash, 'L', X);
        A1 = Add(*A, 7, TOpeningType::EntranceDoor, 'L', A->Bars[0]);
        B = Add(Root, 6, TOpeningType::BalconyDoor, 'T', other);
        Hardware.Purposes = {{10, QStringLiteral("HAND")}, {11, QStringLiteral("GETR")}, {12, QStringLiteral("LOCK")}};
        A->FurLines = {TWorkLine{.ElemId = 10}, TWorkLine{.ElemId = 11}, TWorkLine{.ElemId = 12}};
    }
};

} // namespace

// Running numbers, counts and the sash-level lookups of a tree walked depth first.
TEST(MainFrameSashLookups, WalkOfTheTree)
{
    SashTree t;
    QList<int32_t> numbers;
    t.Root.CollectSashNumbers(numbers);
    EXPECT_EQ(numbers, (QList<int32_t>{1, 2, 3}));
    numbers.clear();
    t.A->CollectSashNumbers(numbers);
    EXPECT_EQ(numbers, QList<int32_t>{2});
    int32_t ordinal = 0;
    EXPECT_TRUE(FindSashOrdinal(&t.Root, t.B, ordinal));
    EXPECT_EQ(ordinal, 3);
    TMainFrame stranger;
    ordinal = 0;
    EXPECT_FALSE(FindSashOrdinal(&t.Root, &stranger, ordinal));

    int32_t count = 0;
    t.Root.CountAllSashes(count);
    EXPECT_EQ(count, 3);
    count = 0;
    t.Root.CountSashesOfType(count, TOpeningType::EntranceDoor);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(t.Root.HasTSash());
    EXPECT_FALSE(t.A->HasTSash());
    EXPECT_FALSE(t.Root.HasKind4Sash()); // the door is no direct sash
    EXPECT_TRUE(t.A->HasKind4Sash());
    EXPECT_EQ(t.Root.GetMaxOpeningType(), TOpeningType::BalconyDoor);
    EXPECT_EQ(t.B->GetMaxOpeningType(), TOpeningType::WindowSash);

    EXPECT_EQ(t.A->FindLockElement(), 11);
    EXPECT_EQ(t.B->FindLockElement(), -1);
    EXPECT_EQ(t.Root.FindLockElement(), -1);
    EXPECT_TRUE(t.A->HasCoverStripSashBar());
    EXPECT_FALSE(t.B->HasCoverStripSashBar());
    EXPECT_EQ(t.Root.FindCoverStripLockElement(t.X), 11);
    EXPECT_EQ(t.Root.FindCoverStripLockElement(t.B->Bars[0]), -1);

    // A1's bar ends its chain at X through A's bar, which it replaces.
    QList<TImpost *> sides{t.A->Bars[0]};
    t.Root.CollectSashSideBars(t.X, sides);
    EXPECT_EQ(sides, QList<TImpost *>{t.A1->Bars[0]});
}

// The selected sash is the innermost sash whose tree holds the selected opening.
TEST(MainFrameSashLookups, SelectedSash)
{
    SashTree t;
    EXPECT_EQ(t.Root.GetSelectedSash(), nullptr);
    t.A1->Planes[0]->Selected = 1;
    EXPECT_EQ(t.Root.GetSelectedSash(), t.A1);
    t.A1->Planes[0]->Selected = 0;
    t.A->Planes[0]->Selected = 1;
    EXPECT_EQ(t.Root.GetSelectedSash(), t.A);
    t.A->Planes[0]->Selected = 0;
    t.B->Planes[0]->Selected = 1;
    EXPECT_EQ(t.Root.GetSelectedSash(), t.B);
}

// The kit keys and switched-off work elements of a tree; paint classes by the paint bits.
TEST(MainFrameSashLookups, KitKeysOverridesAndPaint)
{
    SashTree t;
    t.A1->KitKey.HandleId = 7;
    t.A1->KitKey.Extents.Top = 7;
    t.Root.ClearSashOptionBlock();
    EXPECT_TRUE(TMainFrame::KitKeyEquals(t.A1->KitKey, TKitKey{}));
    EXPECT_FALSE(t.Root.HasWorkElemOverrides());
    t.A1->Overrides.push_back(TWorkElem{});
    t.Root.Overrides.push_back(TWorkElem{});
    EXPECT_TRUE(t.A->HasWorkElemOverrides());
    t.Root.ClearWorkElemOverrides(true);
    EXPECT_TRUE(t.Root.HasWorkElemOverrides());
    t.Root.ClearWorkElemOverrides(false);
    EXPECT_FALSE(t.Root.HasWorkElemOverrides());

    const struct {
        int32_t Param;
        bool All, Part;
    } rows[] = {{0, false, false}, {1, true, false}, {2, true, false},
                {4, false, true},  {8, false, true}, {5, true, true}};
    for (const auto &row : rows) {
        t.Root.PaintParam = row.Param;
        EXPECT_EQ(t.Root.IsFramePaintAll(), row.All) << row.Param;
        EXPECT_EQ(t.Root.IsFramePaintPart(), row.Part) << row.Param;
    }
}

// The opening and hinge sides of a sash two levels down, from the root's hinge sign and side
// flag: a 'T' frame with a parent mirrors what is under it, two of them cancel, the root's 'T'
// never counts; a wooden root turns the hinge side.
TEST(MainFrameSashKinds, HingeAndOpeningSides)
{
    struct WoodenFrame : TMainFrame {
        TWoodKind WoodKind() const override { return TWoodKind::Wood; }
    };
    struct Row {
        int32_t HingeSign;
        uint8_t SideFlag;
        bool OuterT, InnerT, Wooden;
        uint8_t Opening, Hinge;
    } rows[] = {
        {-1, 1, false, false, false, 1, 0}, {-1, 1, true, false, false, 0, 1}, {-1, 1, false, true, false, 0, 1},
        {-1, 1, true, true, false, 1, 0},   {1, 1, true, false, false, 1, 0},  {1, 0, false, false, false, 1, 0},
        {-1, 1, false, false, true, 1, 1},  {1, 0, true, true, true, 1, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(&row - rows);
        std::unique_ptr<TMainFrame> root =
            row.Wooden ? std::make_unique<WoodenFrame>() : std::make_unique<TMainFrame>();
        root->FrameProf.ZT = 'T';
        root->HingeSign = row.HingeSign;
        root->SideFlag = row.SideFlag;
        TMainFrame *outer = root->Sashes.append(TMainFrame::CreateEmpty());
        outer->ParentFrame = root.get();
        outer->FrameProf.ZT = row.OuterT ? 'T' : 'L';
        TMainFrame *inner = outer->Sashes.append(TMainFrame::CreateEmpty());
        inner->ParentFrame = outer;
        inner->FrameProf.ZT = row.InnerT ? 'T' : 'L';
        EXPECT_EQ(inner->GetOpeningSideFlag(), row.Opening);
        EXPECT_EQ(inner->GetHingeSideFlag(), row.Hinge);
    }
}

// The rebate lengths of a turn sash: its width from the bottom, its height the shorter of the
// handle and hinge sides; a sash without a handle side takes the hinge side, not 0.
TEST(MainFrameSashRebate, HandleSideMissingTakesTheHingeSide)
{
    SashesInRectangle s;
    s.Opening(true)->Selected = 1;
    TMainFrame *sash = s.R.Frame.AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0);
    ASSERT_TRUE(sash);
    // The sides by where the bars lie.
    for (TImpost *bar : sash->Bars) {
        const bool vertical = GeoAbs(bar->b.X - bar->e.X) < 1;
        const Extended at = vertical ? bar->Mid.X : bar->Mid.Y;
        bar->PosFlags = vertical ? (at < 265 ? PosFlag::Left : PosFlag::Right) | PosFlag::Vertical
                                 : (at > 300 ? PosFlag::Bottom : PosFlag::Top) | PosFlag::Horizontal;
    }
    TSashExtents extents;
    sash->GetExtents(extents, 2);
    ASSERT_GT(extents.HingeSide, 0);
    ASSERT_GT(extents.HandleSide, 0);
    EXPECT_EQ(sash->GetRebateLength(), static_cast<int32_t>(std::nearbyint(extents.Bottom)));
    EXPECT_EQ(sash->GetMinRebateLength(),
              static_cast<int32_t>(std::nearbyint(std::min(extents.HandleSide, extents.HingeSide))));
    for (TImpost *bar : sash->Bars)
        bar->PosFlags &= uint8_t(~PosFlag::Right);
    sash->GetExtents(extents, 2);
    ASSERT_EQ(extents.HandleSide, 0);
    EXPECT_EQ(sash->GetMinRebateLength(), static_cast<int32_t>(std::nearbyint(extents.HingeSide)));
}
