#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "libs/designreader/DesignReader.h"
#include "platform/binary/BinaryIO.h"

#include <benchmark/benchmark.h>

// The designer's block of 100 reference constructions (one outer frame with four imposts and ten
// sashes each), read and released whole, in bytes of stream read per second.
static void BM_ReadBlockOfHundred(benchmark::State &state)
{
    vh::bin::BinaryWriter out;
    WriteSvFrameBlock(ReferenceSnapshots(100), out);
    const QByteArray bytes = out.take();
    for (auto _ : state) {
        TSvStream stream{bytes.constData(), static_cast<int32_t>(bytes.size()), 0};
        int32_t count = 0;
        benchmark::DoNotOptimize(StreamBlockToSvFrame(&stream, count));
        if (count != 100)
            state.SkipWithError("the block did not read back");
        svFrameDelete();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetLabel("target 100 MB/s");
}
BENCHMARK(BM_ReadBlockOfHundred);

BENCHMARK_MAIN();
