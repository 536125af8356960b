// Turning glass units and sandwich fillings over: which ones change, and how.
#include "designer/core/GlassDescr.h"

#include <gtest/gtest.h>

namespace {

// Cases below fill this by position: pack type, pane codes, pane sizes, spacer types, spacer
// widths. Reordering the members would shift the numbers of the cases without a compile error.
struct Layers {
    int32_t PckTp;
    int32_t GlsTp[3];
    int32_t GlsSz[3];
    int32_t FlrTp[2];
    int32_t FlrSz[2];
};

// IdShtp and Comment get the same value whatever the layers are. Equals compares both, so a Flip
// that touched the bead or the comment would fail against the expected unit.
TGlassDescr Unit(const Layers &l)
{
    TGlassDescr d;
    d.PckTp = l.PckTp;
    std::copy(std::begin(l.GlsTp), std::end(l.GlsTp), d.GlsTp);
    std::copy(std::begin(l.GlsSz), std::end(l.GlsSz), d.GlsSz);
    std::copy(std::begin(l.FlrTp), std::end(l.FlrTp), d.FlrTp);
    std::copy(std::begin(l.FlrSz), std::end(l.FlrSz), d.FlrSz);
    d.IdShtp = 302;
    d.Comment = QStringLiteral("Триплекс");
    return d;
}

} // namespace

TEST(GlassDescrFlip, AsymmetricUnitsTurnOverSymmetricOnesStay)
{
    struct Case {
        const char *Name;
        Layers Before;
        bool Asymmetric;
        Layers After; // equal to Before when nothing changes
    };
    // Entries outside the pack type hold values of their own, such as pane code 9 in a one-chamber
    // unit, so a swap that reaches too far shows. With two chambers the outer panes and both
    // spacers trade places: sizes 4, 5, 6 become 6, 5, 4 and widths 16, 12 become 12, 16. A
    // sandwich swaps GlsTp[1] and GlsTp[2] and leaves GlsTp[0] and the sizes alone. In its
    // FlrTp[0], 0x1 turns into 0x2 and 0x8 into 0x4. It takes part when FlrTp[1] is -1.
    const Case cases[] = {
        {"one chamber, equal panes",
         {1, {3, 3, 9}, {4, 4, 8}, {1, 2}, {16, 12}},
         false,
         {1, {3, 3, 9}, {4, 4, 8}, {1, 2}, {16, 12}}},
        {"one chamber, other pane code",
         {1, {3, 5, 9}, {4, 4, 8}, {1, 2}, {16, 12}},
         true,
         {1, {5, 3, 9}, {4, 4, 8}, {1, 2}, {16, 12}}},
        {"one chamber, other thickness",
         {1, {3, 3, 9}, {4, 6, 8}, {1, 2}, {16, 12}},
         true,
         {1, {3, 3, 9}, {6, 4, 8}, {1, 2}, {16, 12}}},
        {"two chambers, symmetric",
         {2, {3, 7, 3}, {4, 5, 4}, {1, 1}, {16, 16}},
         false,
         {2, {3, 7, 3}, {4, 5, 4}, {1, 1}, {16, 16}}},
        {"two chambers, other outer pane",
         {2, {8, 7, 3}, {4, 5, 4}, {1, 1}, {16, 16}},
         true,
         {2, {3, 7, 8}, {4, 5, 4}, {1, 1}, {16, 16}}},
        {"two chambers, other spacer kind",
         {2, {3, 7, 3}, {4, 5, 6}, {1, 2}, {16, 12}},
         true,
         {2, {3, 7, 3}, {6, 5, 4}, {2, 1}, {12, 16}}},
        {"two chambers, other spacer width",
         {2, {3, 7, 3}, {4, 5, 4}, {1, 1}, {16, 12}},
         true,
         {2, {3, 7, 3}, {4, 5, 4}, {1, 1}, {12, 16}}},
        {"sandwich, other facings",
         {-1, {40, 5, 6}, {24, 1, 2}, {0x1 | 0x8 | 0x30, -1}, {0, 0}},
         true,
         {-1, {40, 6, 5}, {24, 1, 2}, {0x2 | 0x4, -1}, {0, 0}}},
        {"sandwich, both pairs set",
         {-1, {40, 5, 6}, {24, 1, 2}, {0xF, -1}, {0, 0}},
         true,
         {-1, {40, 6, 5}, {24, 1, 2}, {0xF, -1}, {0, 0}}},
        {"sandwich, equal facings",
         {-1, {40, 5, 5}, {24, 1, 2}, {0x1, -1}, {0, 0}},
         false,
         {-1, {40, 5, 5}, {24, 1, 2}, {0x1, -1}, {0, 0}}},
        {"sandwich without the marked second spacer",
         {-1, {40, 5, 6}, {24, 1, 2}, {0x1, 0}, {0, 0}},
         false,
         {-1, {40, 5, 6}, {24, 1, 2}, {0x1, 0}, {0, 0}}},
        {"single glass",
         {0, {3, 5, 6}, {4, 6, 8}, {1, 2}, {16, 12}},
         false,
         {0, {3, 5, 6}, {4, 6, 8}, {1, 2}, {16, 12}}},
        {"thickness only",
         {-2, {3, 5, 6}, {4, 6, 8}, {1, 2}, {16, 12}},
         false,
         {-2, {3, 5, 6}, {4, 6, 8}, {1, 2}, {16, 12}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TGlassDescr d = Unit(c.Before);
        // Asked before the turn, because Flip changes d in place.
        EXPECT_EQ(TGlassDescr::IsAsymmetric(&d), c.Asymmetric);
        TGlassDescr::Flip(d);
        const TGlassDescr expected = Unit(c.After);
        EXPECT_TRUE(TGlassDescr::Equals(d, expected));
        // The pack type is compared apart from Equals, so a change of it shows even if Equals does
        // not look at it.
        EXPECT_EQ(d.PckTp, expected.PckTp);
        // Turning twice gives the unit back, except for the sandwich bits it drops.
        TGlassDescr::Flip(d);
        // The first sandwich starts as 0x39 and turns into 0x6. Its 0x30 is gone by then, so a
        // second turn has nothing to restore it from.
        if (c.Before.PckTp != -1) {
            EXPECT_TRUE(TGlassDescr::Equals(d, Unit(c.Before)));
        }
    }
    // A null pointer counts as a unit with nothing to turn over.
    EXPECT_FALSE(TGlassDescr::IsAsymmetric(nullptr));
}
