// Writing the design stream of a block of 100 reference constructions (one outer frame with four
// imposts and ten sashes each), in bytes written per second.
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "platform/binary/BinaryIO.h"

#include <benchmark/benchmark.h>

namespace {

void WriteBlockOfHundred(benchmark::State &state)
{
    const std::vector<TSaveFrame> frames = ReferenceSnapshots(100);
    int64_t written = 0;
    for (auto _ : state) {
        vh::bin::BinaryWriter out;
        WriteSvFrameBlock(frames, out);
        written += out.size();
        benchmark::DoNotOptimize(out.buffer().constData());
    }
    state.SetBytesProcessed(written);
    state.SetLabel("target 100 MB/s");
}
BENCHMARK(WriteBlockOfHundred);

} // namespace
