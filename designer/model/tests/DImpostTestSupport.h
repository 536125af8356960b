#pragma once
#include "designer/core/ColorLookup.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"

#include <map>
#include <stdexcept>
#include <utility>

// A compatibility list per profile type and colour.
class DecorLookup : public FakeProfileLookup {
public:
    std::map<std::pair<int32_t, int32_t>, std::vector<TProfileRecord>> Rows;
    bool GetCompatProfile(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                          int32_t colorId, int32_t winType) override
    {
        CompatRows = Rows[{profType, colorId}];
        return FakeProfileLookup::GetCompatProfile(profSys, profType, report, mainOnly, locateId, colorId, winType);
    }
};

// Every colour is inner part 1 and outer part 2; the colours by (sides, outer part) are listed.
class DecorColors : public TColorLookup {
public:
    std::map<std::pair<int32_t, int32_t>, int32_t> BySidesExtr{{{0, 2}, 20}, {{1, 1}, 11}};
    void GetColorParts(int32_t, int32_t &intr, int32_t &sides, int32_t &body, int32_t &extr) override
    {
        intr = 1;
        sides = 0;
        body = 0;
        extr = 2;
    }
    int32_t FindColorBySidesExtr(int32_t sides, int32_t extr) override
    {
        const auto found = BySidesExtr.find({sides, extr});
        return found == BySidesExtr.end() ? -1 : found->second;
    }
    int32_t FindColor(int32_t, int32_t, int32_t, int32_t) override { return -1; }
    int32_t GetSameSidesColor(int32_t) override { return 0; }
    int32_t GetWhiteColor() override { return -1; }
    vh::db::DbDataSet &Colors() override { throw std::logic_error("no colour lists in model tests"); }
    vh::db::DbDataSet &ColorInfo() override { throw std::logic_error("no colour lists in model tests"); }
};

// A frame of any wooden class (None for plastic) with a wood-aluminium overlay colour text.
class DecorFrame : public WoodenFrame {
public:
    DecorFrame() { Kind = TWoodKind::None; }
    QString OverlayColorText() const override { return Overlay; }
    char GetMaterialCode() const override { return Kind == TWoodKind::None ? 'P' : 'W'; }
    QString Overlay;
};

// Data modules and profiles of the decorative bar tests: outside overlay 301 (30 wide, W2 5,
// colour 20), inside overlay 302 (40 wide, W2 4, colour 11), wood-aluminium outside overlay 326
// (26 wide, W2 3).
struct DecorModules {
    DecorLookup Lookup;
    DecorColors Colors;
    FakeHardwareLookup Hardware;

    DecorModules()
    {
        const TProfileRecord out = Profile(301, 30, 5, 'T', 20);
        const TProfileRecord in = Profile(302, 40, 4, 'T', 11);
        const TProfileRecord alu = Profile(326, 26, 3, 'T', 20);
        Lookup.Rows[{19, 20}] = {out};
        Lookup.Rows[{19, 11}] = {in};
        Lookup.Rows[{26, 20}] = {alu};
        Lookup.Profiles = {{301, out}, {302, in}, {326, alu}};
    }
    // The frame's colour has the outside colour 20 and the inside colour 11 (colour order 1).
    void Bind(TMainFrame &frame)
    {
        frame.OVBase = &Lookup;
        frame.ColorDM = &Colors;
        frame.FurDM = &Hardware;
        frame.ProfSysId = 7;
        frame.FrameColorId = 50;
    }
};
