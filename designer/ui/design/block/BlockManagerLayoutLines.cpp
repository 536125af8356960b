// Layout lines: a column or row of the block split at the pointer. The lines keep the order the
// size entry walks them in: along x left to right, along y bottom to top, each overall line after
// the parts split from it.
#include "designer/ui/design/block/BlockManager.h"

#include "designer/model/DesignWindow.h"
#include "platform/text/Numbers.h"

#include <algorithm>

void TBlockManager::AddLayoutLine()
{
    const bool vertical = ViewMode & VertCentreLineTool;
    if (!vertical && !(ViewMode & HorCentreLineTool))
        return;
    const uint8_t along = vertical ? TBlockSizeLine::AlongX : TBlockSizeLine::AlongY;
    const std::vector<TBlockSizeLine *> lines = LinesAlong(SizeLines, along);
    const double at = vertical ? PointerX : PointerY;
    // A divided overall line is never split again: its parts are.
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const TBlockSizeLine *l) {
        return l->Start < at && at < l->End && (!(l->Flags & TBlockSizeLine::Overall) || lines.size() == 1);
    });
    if (found == lines.end())
        return;
    TBlockSizeLine *line = *found;
    const bool overall = line->Flags & TBlockSizeLine::Overall;
    // The boundary falls on a tenth of a millimetre.
    const double boundary = line->Start + double(vh::text::roundTo((at - line->Start) * Scale, -1)) / Scale;
    const auto part = [&](double start, double end, bool withValue) {
        auto made = std::make_unique<TBlockSizeLine>(start, line->Cross, along, Scale, this);
        made->End = end;
        if (withValue) {
            made->HasValue = 1;
            made->Value = (end - start) * Scale;
        }
        return made;
    };
    const qsizetype index = SizeLines.indexOf(line);
    if (overall) {
        const bool withValue = line->HasValue;
        if (vertical) {
            SizeLines.insert(index, part(line->Start, boundary, withValue));
            SizeLines.insert(index + 1, part(boundary, line->End, withValue));
            line->Cross += 40;
        } else {
            SizeLines.insert(index, part(boundary, line->End, withValue));
            SizeLines.insert(index + 1, part(line->Start, boundary, withValue));
            line->Cross -= 40;
        }
    } else if (vertical) {
        const double end = line->End;
        line->End = boundary;
        SizeLines.insert(index + 1, part(boundary, end, line->HasValue));
    } else {
        const double start = line->Start;
        line->Start = boundary;
        SizeLines.insert(index + 1, part(start, boundary, line->HasValue));
    }
    if (line->HasValue && !overall)
        line->Value = (line->End - line->Start) * Scale;
    BuildLayoutCells();
    Arrange();
    if (TDesignWindow *window = Window())
        window->RedrawConstruction();
}
