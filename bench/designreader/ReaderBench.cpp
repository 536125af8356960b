#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "libs/designreader/DesignReader.h"
#include "platform/binary/BinaryIO.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// The designer's block of `count` reference constructions (one outer frame with four imposts and
// ten sashes each).
QByteArray ReferenceBlock(int count)
{
    vh::bin::BinaryWriter out;
    WriteSvFrameBlock(ReferenceSnapshots(count), out);
    return out.take();
}

// Reads the block whole; false when it did not read back.
bool ReadBlock(const QByteArray &bytes, int32_t expected)
{
    TSvStream stream{bytes.constData(), static_cast<int32_t>(bytes.size()), 0};
    int32_t count = 0;
    benchmark::DoNotOptimize(StreamBlockToSvFrame(&stream, count));
    return count == expected;
}

} // namespace

// The block of 100 read and released whole, again and again: the heap keeps the memory of the
// reads before. In bytes of stream read per second.
static void BM_ReadBlockOfHundred(benchmark::State &state)
{
    const QByteArray bytes = ReferenceBlock(100);
    for (auto _ : state) {
        if (!ReadBlock(bytes, 100))
            state.SkipWithError("the block did not read back");
        svFrameDelete();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetLabel("target 500 MB/s");
}
BENCHMARK(BM_ReadBlockOfHundred);

// The block of 1,000 (32 MB) read once as a program that has just started reads it: before each
// read the memory of the one before goes back to the system, so every page the read fills is
// new to the process.
static void BM_ReadBlockOfThousandInAFreshHeap(benchmark::State &state)
{
    const QByteArray bytes = ReferenceBlock(1000);
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        if (!ReadBlock(bytes, 1000))
            state.SkipWithError("the block did not read back");
        state.PauseTiming();
        svFrameDelete();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetLabel("target 500 MB/s");
}
BENCHMARK(BM_ReadBlockOfThousandInAFreshHeap)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
