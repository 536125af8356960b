#pragma once
#include "designer/model/tests/ModelTestSupport.h"
#include "libs/designreader/SvFrame.h"

#include <memory>
#include <vector>

// The reference construction of the recalculation benchmark and its tests: an outer frame of
// 3000 x 2000 mm drawn at 1 mm per unit, four vertical imposts at 600, 1200, 1800 and 2400 mm, a
// turn sash in each of the five openings and a tilt-turn sash inside each of those. Built with
// fake reference and hardware data, which the global modules point at while it lives.
struct ReferenceConstruction {
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    std::unique_ptr<TMainFrame> Frame;

    ReferenceConstruction();
    // The same kind of construction of another size: an outer frame of width x height mm, a
    // vertical impost at each x, a turn sash in each opening and, with innerSashes, a tilt-turn
    // sash inside each of those.
    ReferenceConstruction(Extended width, Extended height, std::initializer_list<Extended> mullions, bool innerSashes);
    ~ReferenceConstruction();
    ReferenceConstruction(const ReferenceConstruction &) = delete;
    ReferenceConstruction &operator=(const ReferenceConstruction &) = delete;
};

// A placed impost of the frame from b on the bar `from` to e on the bar `to`, abutting on both.
TImpost *AddImpostBetween(TMainFrame &frame, TImpost *from, TImpost *to, TGeoPoint b, TGeoPoint e);

// A mullion at 750 mm through a 1500 mm wide frame and a sash in each opening (turn left,
// tilt-turn right): the two-sash window of the wooden benchmarks. False unless both sashes went in.
bool AddTwoSashesAroundMullion(TMainFrame &frame);

// The snapshot of the reference construction, `count` times: the block of the design stream
// benchmarks.
std::vector<TSaveFrame> ReferenceSnapshots(int count);
