#pragma once
#include "designer/model/frame/MainFrame.h"
#include "libs/designreader/SvFrame.h"

#include <benchmark/benchmark.h>
#include <memory>

// Times rebuilding a construction from its snapshot, as opening a position does; the last rebuilt
// frame comes back for the caller's checks.
inline std::unique_ptr<TMainFrame> RebuildEachIteration(benchmark::State &state, const TSaveFrame &snapshot)
{
    std::unique_ptr<TMainFrame> frame;
    for (auto _ : state) {
        TSaveFrame saved = snapshot;
        frame.reset();
        frame = TMainFrame::CreateFromSvFrame(saved, nullptr, nullptr, 1, {}, nullptr);
        benchmark::DoNotOptimize(frame.get());
    }
    return frame;
}
