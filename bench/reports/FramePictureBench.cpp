#include "designer/model/bar/PictureTransform.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/reports/picture/FramePicture.h"
#include "platform/binary/BinaryIO.h"

#include <benchmark/benchmark.h>

namespace {

// The reference construction (five turn sashes, a tilt-turn sash in each) painted into 600 x 600
// as the documents paint positions.
void PaintTenSashes(benchmark::State &state)
{
    const ReferenceConstruction reference;
    QByteArray stream;
    vh::bin::BinaryWriter out(&stream);
    TPictureTransform transform;
    int32_t counter = 0;
    reference.Frame->WritePlaneContours(out, transform, counter);
    QImage bitmap(600, 600, QImage::Format_RGB32);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawFramePicture(stream, -1, false, true, &bitmap, 3, nullptr, false, true));
    state.SetLabel("target 5 ms");
}
BENCHMARK(PaintTenSashes)->Unit(benchmark::kMillisecond);

} // namespace
