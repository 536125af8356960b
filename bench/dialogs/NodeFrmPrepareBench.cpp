// The joint dialog prepared at a click of the joint tool on a construction with ten sashes: the
// snapshot, the working copy, its move and rescale, and one paint of the panel.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/ui/dialogs/NodeFrm.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void BM_NodeFrmPrepare(benchmark::State &state)
{
    ReferenceConstruction reference;
    reference.Lookup.Profiles[101] = Profile(101, 80, 10, 'L');
    TMainFrame &frame = *reference.Frame;
    frame.HighlightedJoint = &frame.Bars.first()->b;
    QImage picture(209, 209, QImage::Format_RGB32);
    for (auto _ : state) {
        TNodeFrm form(nullptr, nullptr);
        form.Prepare(frame);
        form.Panel->render(&picture);
        benchmark::DoNotOptimize(picture.bits());
    }
}
BENCHMARK(BM_NodeFrmPrepare)->Unit(benchmark::kMillisecond);

} // namespace
