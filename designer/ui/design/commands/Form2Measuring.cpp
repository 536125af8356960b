// The two measuring modes of the design window: entered from the main mode with their tool made
// for the block's first construction, left with the tool destroyed.
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/commands/MeasureLenght.h"
#include "designer/ui/design/commands/ScaleLenght.h"

#include <QAction>
#include <QLabel>

namespace {

// Enters the mode with the tool from the main mode, or leaves it again; nothing in another mode.
void SwitchMeasuring(TForm2 &window, TEditMode mode, std::unique_ptr<TWindowTool> &slot,
                     const std::function<std::unique_ptr<TWindowTool>(TMainFrame *)> &make)
{
    if (window.EditMode == TEditMode::Main) {
        const QList<TMainFrame *> frames = window.BlockFrames();
        slot = make(frames.isEmpty() ? nullptr : frames.first());
        window.SetEditMode(mode);
        window.SetEditEnabled(false);
    } else if (window.EditMode == mode) {
        window.SetEditMode(TEditMode::Main);
        slot.reset();
        window.SetEditEnabled(window.Label7->isHidden());
        window.RedrawConstruction();
    }
}

} // namespace

void TForm2::ToolButton1Click()
{
    SwitchMeasuring(*this, TEditMode::Measuring, MeasuringTool,
                    [](TMainFrame *frame) { return std::make_unique<TMeasureLenght>(frame); });
}

void TForm2::ToolButton3Click()
{
    SwitchMeasuring(*this, TEditMode::DistanceMeasuring, DistanceTool,
                    [](TMainFrame *frame) { return std::make_unique<TScaleLenght>(frame); });
}

TWindowTool *TForm2::MeasuringToolOf(TCanvasTool tool) const
{
    if (tool == TCanvasTool::Measuring && EditMode == TEditMode::Measuring)
        return MeasuringTool.get();
    if (tool == TCanvasTool::Distance && EditMode == TEditMode::DistanceMeasuring)
        return DistanceTool.get();
    return nullptr;
}

bool TForm2::ShowAnglesDown() const { return btShowAngles->isChecked(); }

bool TForm2::SizeOutAxesDown() const { return tbSizeOutAxes->isChecked(); }
