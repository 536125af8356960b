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
    ~ReferenceConstruction();
    ReferenceConstruction(const ReferenceConstruction &) = delete;
    ReferenceConstruction &operator=(const ReferenceConstruction &) = delete;
};

// The snapshot of the reference construction, `count` times: the block of the design stream
// benchmarks.
std::vector<TSaveFrame> ReferenceSnapshots(int count);
