// Whether an opening and its bead are excluded from work: the opening's own flags, and the owner
// frame's switched-off work elements of its glass.
#include "designer/model/tests/PlaneTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int32_t Bead = 302;

// A glazed rectangle with the frame's switched-off elements as the case gives them.
struct ExcludedOpening {
    ExcludedOpening()
    {
        TGlassDescr glass;
        glass.PckTp = 1;
        glass.IdShtp = Bead;
        Plane = Shapes::Rectangle(f);
        Plane->SetGlassDescr(glass);
    }
    // A stored override of the opening's glass; the frame field none for this frame.
    void Store(int32_t kind, int32_t elemId, uint8_t excluded, TMainFrame *frame = nullptr, const void *owner = nullptr)
    {
        f.Frame.Overrides.push_back({.Frame = frame ? frame : &f.Frame,
                                     .Owner = owner ? owner : Plane->GetGlassDescr(),
                                     .ElemId = elemId,
                                     .Kind = kind,
                                     .Excluded = excluded});
    }
    OpeningFixture f;
    TPlane *Plane = nullptr;
};

} // namespace

TEST(PlaneExclusion, OwnFlagsAndTheFramesSwitchedOffElements)
{
    TMainFrame otherFrame;
    TGlassDescr otherGlass;
    struct Case {
        const char *Name;
        uint8_t Excluded, BeadExcluded; // the opening's own flags
        std::function<void(ExcludedOpening &)> Records;
        bool Opening, BeadOut, Fully;
    };
    const Case cases[] = {
        {"nothing", 0, 0, [](ExcludedOpening &) {}, false, false, false},
        {"own flags only", 1, 1, [](ExcludedOpening &) {}, true, true, false},
        {"opening switched off", 0, 0, [](ExcludedOpening &o) { o.Store(9, 0, 1); }, true, false, false},
        {"opening stored but switched on", 0, 0, [](ExcludedOpening &o) { o.Store(9, 0, 0); }, false, false, false},
        {"bead switched off", 0, 0, [](ExcludedOpening &o) { o.Store(4, Bead, 1); }, false, true, false},
        {"bead of another profile", 0, 0, [](ExcludedOpening &o) { o.Store(4, Bead + 1, 1); }, false, false, false},
        {"both switched off", 0, 0, [](ExcludedOpening &o) { o.Store(9, 0, 1), o.Store(4, Bead, 1); }, true, true,
         true},
        {"both, with own flags", 1, 1, [](ExcludedOpening &o) { o.Store(9, 0, 1), o.Store(4, Bead, 1); }, true, true,
         true},
        {"own flags do not make it fully excluded", 1, 0, [](ExcludedOpening &o) { o.Store(4, Bead, 1); }, true, true,
         false},
        {"key of another frame", 0, 0, [&](ExcludedOpening &o) { o.Store(9, 0, 1, &otherFrame); }, false, false, false},
        {"key of another glass", 0, 0, [&](ExcludedOpening &o) { o.Store(4, Bead, 1, nullptr, &otherGlass); }, false,
         false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ExcludedOpening o;
        o.Plane->Excluded = c.Excluded;
        o.Plane->BeadExcluded = c.BeadExcluded;
        c.Records(o);
        EXPECT_EQ(o.Plane->IsExcluded(), c.Opening);
        EXPECT_EQ(o.Plane->IsBeadExcluded(), c.BeadOut);
        EXPECT_EQ(o.Plane->IsFullyExcluded(), c.Fully);
    }
}

// Without an owner, or without glass, only the stored flags answer; a detached copy keeps the
// bead excluded by the frame as its own flag.
TEST(PlaneExclusion, WithoutOwnerOrGlass)
{
    ExcludedOpening o;
    o.Store(9, 0, 1);
    o.Store(4, Bead, 1);
    // A stored key for no glass: kind 9 applies to an opening without glass, kind 4 cannot.
    o.f.Frame.Overrides.push_back({.Frame = &o.f.Frame, .Kind = 9, .Excluded = 1});
    o.f.Frame.Overrides.push_back({.Frame = &o.f.Frame, .Kind = 4, .Excluded = 1});

    const std::unique_ptr<TPlane> copy = TPlane::CreateCopy(*o.Plane);
    EXPECT_FALSE(copy->IsExcluded());
    EXPECT_TRUE(copy->IsBeadExcluded());
    EXPECT_FALSE(copy->IsFullyExcluded());
    copy->Excluded = 1;
    EXPECT_TRUE(copy->IsExcluded());

    TGeoPoint corners[] = {{3000, 0}, {3100, 0}, {3100, 100}};
    TPlane unglazed(&o.f.Frame, TProfileRecord{});
    for (TGeoPoint &c : corners)
        unglazed.AddVertex(&c, nullptr);
    ASSERT_EQ(unglazed.GetGlassDescr(), nullptr);
    EXPECT_TRUE(unglazed.IsExcluded());
    EXPECT_FALSE(unglazed.IsBeadExcluded());
    EXPECT_FALSE(unglazed.IsFullyExcluded());
}
