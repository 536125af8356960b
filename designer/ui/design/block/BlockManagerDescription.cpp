// The short description of a position for the order's lists: its first construction, or a
// balcony block as a whole with the block's overall sizes.
#include "designer/model/frame/FrameMeasures.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/text/Numbers.h"

#include <algorithm>

namespace {

constexpr int32_t BalconyBlockKind = 5;
constexpr uint8_t BalconyBlock = 2; // the block kind of a balcony door with windows
constexpr uint8_t OverallWidthLine = 5;
constexpr uint8_t OverallHeightLine = 6;
constexpr int32_t DescribedMark = 2;
// Positions of a balcony block's components are looked for below this distance from its own.
constexpr int32_t ComponentPositionRange = 1000;

QString OpeningKindText(int32_t kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("Оконный блок");
    case 2:
        return QStringLiteral("Балконная дверь");
    case 3:
        return QStringLiteral("Легкая дверь");
    case 4:
        return QStringLiteral("Входная дверь");
    default:
        return {};
    }
}

// The text brings its own leading space, so an unknown shape leaves no gap in the description.
QString ShapeText(int32_t shape)
{
    switch (shape) {
    case 1:
        return QStringLiteral(" Прямоугольник");
    case 2:
        return QStringLiteral(" Арка");
    case 3:
        return QStringLiteral(" Трапеция");
    default:
        return {};
    }
}

// The value of the block's first dimension line with those flags, metres; 0 without one.
double LineMetres(const TOwnedList<TBlockSizeLine> &lines, uint8_t flags)
{
    // The flags are compared as a whole: a line with one more bit set is not a match.
    for (const TBlockSizeLine *line : lines)
        if (line->Flags == flags)
            return line->Value / 1000;
    return 0;
}

QString SizeText(int32_t width, int32_t height)
{
    return QStringLiteral(" ") + QString::number(width) + QStringLiteral("x") + QString::number(height);
}

} // namespace

// Fills the record in one of two ways: a balcony block is summed over all its frames, anything
// else is described by its first frame alone. A false result does not mean an untouched record,
// since Last is already reset once the first check has passed.
bool TBlockManager::DescribePosition(TPositionDescr *record) const
{
    if ((MainWindow && MainWindow->DrawingSuppressed()) || !record || !Owner)
        return false;
    record->Last = 0;

    // A block outside the main edit mode is handled as a balcony. In the main mode a component is
    // too, if its block's window is absent, has no manager or is of the balcony kind.
    bool balcony = Owner->EditMode != TEditMode::Main;
    if (!balcony && Owner->IsBlockComponent()) {
        const auto *blockWindow = dynamic_cast<const TForm2 *>(m_frames.first()->OwnerWindow);
        balcony = !blockWindow || !blockWindow->BlockManager || blockWindow->BlockManager->GetBlockKind() == BalconyBlock;
    }
    if (balcony) {
        // Being handled as a balcony is not enough: this manager's own block must be of that kind
        // and belong to a product window, otherwise there is no description.
        if (!Owner->ProductWindow || GetBlockKind() != BalconyBlock)
            return false;
        record->Kind = BalconyBlockKind;
        record->Value1 = LineMetres(SizeLines, OverallWidthLine);
        // The height goes only into the text; the record itself keeps just the width, in metres.
        const double height = LineMetres(SizeLines, OverallHeightLine);
        // These fields accumulate over the frames below, so they must start from zero in a reused
        // record.
        record->Value2 = record->Value3 = record->Price = 0;
        record->Shape = 0;
        // Ends up as the lowest position among the component windows. For a block at position 3
        // the search starts at 1003, and windows at 7 and 5 give 5. If no window qualifies, 1003
        // stays.
        int32_t position = Owner->GetPositionNumber() + ComponentPositionRange;
        for (const TMainFrame *frame : m_frames) {
            TShapeInfo info;
            frame->FillShapeInfo(info);
            record->Value2 += info.OtherLength;
            record->Value3 += info.BoxArea;
            record->Price += info.Price;
            // The highest shape number wins: a rectangle (1) beside a trapezium (3) makes the
            // whole block a trapezium.
            record->Shape = std::max(record->Shape, info.ShapeKind);
            const auto *window = dynamic_cast<const TForm2 *>(frame->OwnerForm);
            if (window && !window->ProductWindow)
                position = std::min(position, window->GetPositionNumber());
        }
        record->Factor = 1.0;
        record->Count = Owner->GetCopyCount();
        record->Position = position;
        record->Mark = DescribedMark;
        // Sizes return to whole millimetres by dropping the fraction: a width line of 2100.7 is
        // stored as 2.1007 and shown as 2100.
        record->Text = QStringLiteral("БП.") + QString::number(Owner->GetPositionNumber()) + QStringLiteral(" ") +
                       QStringLiteral("Балконный блок") + ShapeText(record->Shape) +
                       SizeText(int32_t(vh::text::trunc(record->Value1 * 1000)), int32_t(vh::text::trunc(height * 1000)));
        return true;
    }

    if (m_frames.isEmpty())
        return false;
    const TMainFrame *frame = m_frames.first();
    TShapeInfo info;
    frame->FillShapeInfo(info);
    record->Kind = info.OpeningType;
    record->Shape = info.ShapeKind;
    record->Value1 = info.BottomLength;
    record->Value2 = info.OtherLength;
    record->Value3 = info.BoxArea;
    // The factor comes from the frame's shape data here, whereas a balcony block has a fixed 1.0.
    record->Factor = info.One;
    record->Price = info.Price;
    record->Count = Owner->GetCopyCount();
    record->Position = Owner->GetPositionNumber();
    record->Mark = DescribedMark;
    // The sizes are the frame's outer width and height, not the lengths stored in the values
    // above. A rectangular window at position 4 reads "П.4 Оконный блок Прямоугольник 1200x1400".
    record->Text = QStringLiteral("П.") + QString::number(record->Position) + QStringLiteral(" ") +
                   OpeningKindText(record->Kind) + ShapeText(record->Shape) +
                   SizeText(frame->GetOuterWidth(), frame->GetOuterHeight());
    return true;
}
