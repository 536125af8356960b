#include "libs/designreader/DesignReader.h"
#include "libs/designreader/tests/StreamBuilder.h"

#include <benchmark/benchmark.h>

// A block of 100 constructions, each a frame with five bars, two glazed openings, a muntin
// layout and a sash, read and released whole.
static void BM_ReadBlockOfHundred(benchmark::State &state)
{
    std::vector<TSaveFrame> frames;
    for (int i = 0; i < 100; ++i)
        frames.push_back(svtest::sampleFrame(i));
    const QByteArray bytes = svtest::block(9, frames);
    for (auto _ : state) {
        TSvStream stream{bytes.constData(), static_cast<int32_t>(bytes.size()), 0};
        int32_t count = 0;
        benchmark::DoNotOptimize(StreamBlockToSvFrame(&stream, count));
        svFrameDelete();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetLabel("target 100 MB/s");
}
BENCHMARK(BM_ReadBlockOfHundred);

BENCHMARK_MAIN();
