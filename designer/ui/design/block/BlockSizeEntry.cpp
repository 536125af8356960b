// Typed block sizes: the line editors' Enter, Escape and exit, the three ways a value is applied
// and the distribution of the sizes of one direction.
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <functional>

namespace {

constexpr uint8_t Directions = TBlockSizeLine::AlongX | TBlockSizeLine::AlongY;
constexpr double MinPart = 250; // a part, or what an overall value leaves for the last one, exceeds it
constexpr double MinOverall = 100;
constexpr int EditorInset = 2;

// The line of that kind after (step 1) or before (step -1) the line in list order; none.
TBlockSizeLine *NeighbourOfKind(const TBlockSizeLine &line, int step)
{
    // Flags must match exactly, so a part steps over overall lines and lines of the other
    // direction. The order in SizeLines is therefore the order in which parts adjoin and in which
    // their editors open.
    const auto &lines = line.Manager->SizeLines;
    qsizetype i = lines.indexOf(&line);
    for (i += step; i >= 0 && i < lines.size(); i += step)
        if (lines[i]->Flags == line.Flags)
            return lines[i];
    return nullptr;
}

// An exact match, not a mask test: asking for a bare direction finds a part, while the overall
// line needs direction | Overall.
TBlockSizeLine *FirstWithFlags(const TBlockManager &block, uint8_t flags)
{
    for (TBlockSizeLine *line : block.SizeLines)
        if (line->Flags == flags)
            return line;
    return nullptr;
}

// What the parts of an overall line's direction hold: the sum of the values, the last value
// and the count of parts without one; all 0 for a part.
struct TPartValues {
    double Sum = 0, Last = 0;
    int Missing = 0;
};

TPartValues PartValues(const TBlockSizeLine &line)
{
    // Parts of 600 and 400 and a third without a value give Sum 1000, Last 400, Missing 1. The
    // overall line itself never counts, since its flags differ from the bare direction.
    TPartValues parts;
    if (!(line.Flags & TBlockSizeLine::Overall))
        return parts;
    for (const TBlockSizeLine *part : line.Manager->SizeLines) {
        if (part->Flags != (line.Flags & Directions))
            continue;
        if (part->HasValue) {
            parts.Sum += part->Value;
            parts.Last = part->Value;
        } else {
            ++parts.Missing;
        }
    }
    return parts;
}

// On text that isn't a number the value stays untouched, so a caller can put its default there
// first, as ApplyValue does.
bool ReadNumber(const TSizeEdit &editor, double &value)
{
    long double typed = 0;
    if (!vh::text::tryStrToFloat(editor.Text(), typed))
        return false;
    value = double(typed);
    return true;
}

void SetAlong(TGeoPoint &p, uint8_t direction, double coordinate)
{
    (direction & TBlockSizeLine::AlongX ? p.X : p.Y) = coordinate;
}

QList<TBlockConnector *> LinkedConnectors(const TBlockSizeLine &line)
{
    QList<TBlockConnector *> connectors;
    for (const TBlockPointEntry &entry : line.LinkedPoints)
        if (entry.Connector && !connectors.contains(entry.Connector))
            connectors.append(entry.Connector);
    return connectors;
}

// The bars of the entries (each once) shift their point to the coordinate, then set their axes.
void ShiftBars(const QList<TBlockPointEntry> &entries, uint8_t direction, double coordinate,
               const std::function<bool(const TBlockPointEntry &)> &which)
{
    // The axes are set only after all points have been shifted: a bar with both ends on the line
    // is shifted twice but gets its axis once, from its final ends. The filter is called only for
    // entries with a bar, so it may use the bar unchecked.
    QList<TImpost *> shifted;
    for (const TBlockPointEntry &entry : entries) {
        if (!entry.Bar || !which(entry))
            continue;
        entry.Bar->ShiftCoordinate(direction, entry.Pnt, coordinate);
        if (!shifted.contains(entry.Bar))
            shifted.append(entry.Bar);
    }
    for (TImpost *bar : shifted)
        bar->SetAxis(bar->b, bar->e);
}

// The connector ends linked to the line go to the coordinate, their old places kept; each such
// connector is rebuilt and pulls its points, the constructions it moved joining frames.
void MoveConnectorEnds(const TBlockSizeLine &line, double coordinate, QList<TMainFrame *> &frames)
{
    // The moved flags are cleared first because they tell, below, whether the other end's old
    // place has already been saved.
    const QList<TBlockConnector *> connectors = LinkedConnectors(line);
    for (TBlockConnector *connector : connectors)
        connector->StartMoved = connector->EndMoved = 0;
    QList<TBlockConnector *> moved;
    for (const TBlockPointEntry &entry : line.LinkedPoints) {
        TBlockConnector *c = entry.Connector;
        if (!c)
            continue;
        if (entry.Pnt == c->StartPoint()) {
            c->OldStart = *entry.Pnt;
            // Both ends may lie on the same line. Moving them from 500 to 520, the start's entry
            // saves 500 for both; when the end's entry comes, the start already stands at 520 and
            // must not be saved again.
            if (!c->EndMoved)
                c->OldEnd = *c->EndPoint();
            c->StartMoved = 1;
        } else {
            if (!c->StartMoved)
                c->OldStart = *c->StartPoint();
            c->OldEnd = *entry.Pnt;
            c->EndMoved = 1;
        }
        SetAlong(*entry.Pnt, line.Flags & Directions, coordinate);
        if (!moved.contains(c))
            moved.append(c);
    }
    // Rebuilding waits until all linked ends have moved, so a connector with two ends on the line
    // is not rebuilt half moved.
    for (TBlockConnector *connector : moved) {
        connector->Rebuild();
        connector->AlignLinkedPoints(frames);
    }
}

// The order matters: planes first if asked for, then the bars, then the constructions' own size
// lines. DistributeSizes leaves the planes out; single size changes include them.
void RebuildFrames(const TBlockManager &block, bool withPlanes)
{
    for (TMainFrame *frame : block.Frames()) {
        if (withPlanes)
            frame->RebuildPlanes();
        frame->RecalcBars();
        frame->BuildSizeLines(0);
    }
}

// The bars on a boundary move: outer-frame bar points are set directly, then imposts and arc
// bars shift, each stage followed by the frame-bar joints it disturbed.
void MoveBarPoints(const TBlockSizeLine &line, double coordinate)
{
    const uint8_t direction = line.Flags & Directions;
    QList<TMainFrame *> roots;
    for (const TBlockPointEntry &entry : line.LinkedPoints) {
        if (!entry.Bar || entry.Bar->Kind != TBarKind::FrameBar)
            continue;
        SetAlong(*entry.Pnt, direction, coordinate);
        // A bar without an owner still moves but adds no construction. Each root is kept once, and
        // the same list serves both joint updates below.
        if (TMainFrame *root = entry.Bar->Owner ? GetRootFrame(entry.Bar->Owner) : nullptr; root && !roots.contains(root))
            roots.append(root);
    }
    for (TMainFrame *root : roots)
        root->UpdateFrameBarJoints(1);
    ShiftBars(line.LinkedPoints, direction, coordinate, [](const TBlockPointEntry &e) {
        return e.Bar->Kind == TBarKind::Impost || e.Bar->IsArc();
    });
    for (TMainFrame *root : roots)
        root->UpdateFrameBarJoints(2);
}

// A partial boundary moves with its bars and the connector ends on it.
void MoveBoundary(TBlockManager &block, const TBlockSizeLine &line, double coordinate)
{
    // The bars move before the connectors, and the constructions that the connectors carried along
    // get their joints updated before the planes are rebuilt from them.
    MoveBarPoints(line, coordinate);
    QList<TMainFrame *> moved;
    MoveConnectorEnds(line, coordinate, moved);
    for (TMainFrame *frame : moved)
        frame->UpdateFrameBarJoints(0);
    RebuildFrames(block, true);
    block.SyncPlacements();
    if (TDesignWindow *window = block.Window())
        window->SizeEntryPending = 0;
}

// Returns the window to mode 1, single size entry, and enables the tools again. The size mode
// button stays disabled for a block window or a block component.
void EndWalk(TBlockManager &block, TDesignWindow *window)
{
    if (!window)
        return;
    window->SizeEntryMode = 1;
    window->SetArcToolsEnabled(true);
    window->SetSizeModeButtonEnabled(!block.IsBlockWindow() && !window->IsBlockComponent());
    window->SetSizeMenuItemsEnabled(true);
}

// Opens the editor as a press just inside the text would. It depends on the TextRect that the last
// Draw computed, and nothing opens while the line is inactive.
void OpenEditor(TBlockSizeLine &line)
{
    line.HitTest(line.TextRect.Left + EditorInset, line.TextRect.Top + EditorInset);
}

bool HasUnsizedParts(const TBlockManager &block, uint8_t direction)
{
    return std::any_of(block.SizeLines.begin(), block.SizeLines.end(),
                       [&](const TBlockSizeLine *l) { return l->Flags == direction && !l->HasValue; });
}

} // namespace

// Handles Enter (13) and Escape (27). HasValue has to be settled before the editor is hidden,
// since EditExit uses it to decide whether the text must be a number. Without a window the line
// behaves as in mode 1.
void TBlockSizeLine::EditKeyDown(uint16_t key)
{
    if (!Active || (key != 13 && key != 27) || !Editor || !Manager)
        return;
    TDesignWindow *window = Manager->Window();
    const uint8_t mode = window ? window->SizeEntryMode : 1;
    double typed = 0;
    const bool isNumber = ReadNumber(*Editor, typed);
    if (key == 13) {
        if (mode == 1 && !isNumber) {
            HasValue = 0;
            Editor->SetText(QString());
            Editor->SetVisible(true);
            return;
        }
        HasValue = 1;
        const TPartValues parts = PartValues(*this);
        if (!isNumber) {
            // An empty overall size is accepted only when all parts have values, because it can
            // then be computed from their sum. For a part Missing is 0, so it may be left open.
            if (parts.Missing == 0) {
                HasValue = 0;
                Editor->SetVisible(false);
            }
            return;
        }
        // An overall change is absorbed by the last part, so all parts but the last plus 250 must
        // be exceeded. With parts of 600 and 400 the bound is 850: 850 is refused, 851 accepted.
        // For a part the sums are 0, so it must exceed 250. A refused number leaves the editor
        // open.
        if (typed <= parts.Sum - parts.Last + MinPart || typed < MinOverall) {
            HasValue = 0;
            return;
        }
        Editor->SetVisible(false); // ends the editing
        return;
    }
    if (mode == 1) {
        // Escape brings back the number that HitTest recorded when the line was pressed. Without
        // one, text that isn't a number keeps the editor open and empty.
        if (TypedValue != NoTypedValue) {
            HasValue = 1;
            Editor->SetText(QString::number(TypedValue));
            if (window)
                window->SizeEntryPending = 0;
            Editor->SetVisible(false);
            return;
        }
        if (!isNumber) {
            HasValue = 0;
            Editor->SetText(QString());
            Editor->SetVisible(true);
            return;
        }
    }
    // Escape leaves the size unset. An overall line can't be skipped while parts are missing,
    // since DistributeSizes derives either the overall size or the missing parts, not both.
    if (PartValues(*this).Missing == 0) {
        HasValue = 0;
        Editor->SetVisible(false);
    }
}

void TBlockSizeLine::EditExit()
{
    if (!Active || !Editor || !Manager)
        return;
    // Reads the number straight into Value, but only for a line marked as sized. If that fails,
    // the editor is shown again and neither the value nor the next line is processed.
    if (HasValue && !ReadNumber(*Editor, Value)) {
        Editor->SetVisible(true);
        HasValue = 0;
        return;
    }
    Editor->SetVisible(false);
    const TDesignWindow *window = Manager->Window();
    switch (window ? window->SizeEntryMode : 1) {
    case 2: NextSequential(); break;
    case 3: NextNewSize(); break;
    default: ApplyValue(); break;
    }
    if ((Flags & Overall) && Manager->Owner)
        Manager->Owner->NormSizeTBClick();
}

// Picks the line whose linked points will move: this one if a part follows, otherwise the previous
// part. With no neighbour, changing stays null and the change is allowed.
bool TBlockSizeLine::ConfirmConnectorChange(TBlockSizeLine *&changing)
{
    TBlockSizeLine *line = NeighbourOfKind(*this, 1) ? this : NeighbourOfKind(*this, -1);
    changing = nullptr;
    if (!line)
        return true;
    QList<TBlockConnector *> across;
    for (TBlockConnector *connector : LinkedConnectors(*line))
        if (!(connector->Orientation() & line->Flags & Directions))
            across.append(connector);
    // Two passes, so that one refusal leaves all connectors as they were: everyone is asked before
    // the first one is updated.
    for (TBlockConnector *connector : across)
        if (!connector->ConfirmChange())
            return false;
    for (TBlockConnector *connector : across)
        connector->UpdateAdditionalItems(false);
    changing = line;
    return true;
}

// Uses the same choice of connectors as ConfirmConnectorChange, those not oriented along the line.
// ApplyValue calls it last, when the connectors have their new geometry.
void TBlockSizeLine::AddConnectorItems()
{
    for (TBlockConnector *connector : LinkedConnectors(*this))
        if (!(connector->Orientation() & Flags & Directions))
            connector->AddToAdditionalItems();
}

// A new size moves one boundary and the neighbouring part absorbs the difference, so the
// direction's total stays; only an overall line, or a part that stands alone, changes the total. A
// refused connector change ends it before any line is touched.
void TBlockSizeLine::ApplyValue()
{
    if (!Manager || !Editor)
        return;
    TBlockSizeLine *changing = nullptr;
    if (!ConfirmConnectorChange(changing))
        return;
    TBlockManager &block = *Manager;
    const uint8_t direction = Flags & Directions;
    const bool alongX = direction & AlongX;
    double t = Value;
    ReadNumber(*Editor, t);
    const double s = double(Scale);
    if (Flags & Overall) {
        // Along X the Start is fixed and the line grows right; along Y the End is fixed and it
        // grows upwards. With End 500, value 1200 and scale 4, Start becomes 200.
        if (alongX)
            End = Start + Value / s;
        else
            Start = End - Value / s;
        TBlockSizeLine *last = nullptr;
        for (TBlockSizeLine *line : block.SizeLines)
            if (line->Flags == direction)
                last = line;
        // The last part takes up the whole change. If the overall line now ends at 400 and the
        // last part starts at 250, at scale 4 its value becomes 600.
        if (last) {
            (alongX ? last->End : last->Start) = alongX ? End : Start;
            last->Value = (last->End - last->Start) * double(last->Scale);
        }
        const double boundary = alongX ? End : Start;
        ShiftBars(LinkedPoints, direction, boundary, [](const TBlockPointEntry &) { return true; });
        QList<TMainFrame *> moved;
        MoveConnectorEnds(*this, boundary, moved);
        RebuildFrames(block, true);
        block.SyncPlacements();
        block.BuildLayoutCells();
        if (TDesignWindow *window = block.Window())
            window->SizeEntryPending = 0;
    } else if (TBlockSizeLine *next = NeighbourOfKind(*this, 1)) {
        // Parts of 600 and 400 at scale 2 lie at 100 to 400 and 400 to 600. Typing 700 for the
        // first moves the boundary to 450 and leaves 300 for the second. Along Y the next part
        // lies above, so Start and End swap roles.
        if (alongX) {
            End = Start + t / s;
            next->Start = End;
        } else {
            Start = End - t / s;
            next->End = Start;
        }
        next->Value = (next->End - next->Start) * double(next->Scale);
        MoveBoundary(block, *this, alongX ? End : Start);
    } else if (TBlockSizeLine *previous = NeighbourOfKind(*this, -1)) {
        // The last part keeps its far end; the boundary on its near side moves.
        if (alongX) {
            Start = End - t / s;
            previous->End = Start;
        } else {
            End = Start + t / s;
            previous->Start = End;
        }
        previous->Value = (previous->End - previous->Start) * double(previous->Scale);
        // The previous line is passed because the points on this boundary are linked to it: a
        // part's LinkedPoints go with its End along X and its Start along Y.
        MoveBoundary(block, *previous, alongX ? Start : End);
    } else {
        // A lone part decides the total. Dropping the overall value makes DistributeSizes take the
        // sum of the parts instead.
        if (TBlockSizeLine *overall = FirstWithFlags(block, direction | Overall))
            overall->HasValue = 0;
        block.DistributeSizes(direction);
    }
    if (changing)
        changing->AddConnectorItems();
}

// Goes through the parts in list order, then to the overall line if some part is still unsized.
// Otherwise the sizes are laid out and the entry returns to mode 1.
void TBlockSizeLine::NextSequential()
{
    if (!Manager)
        return;
    if (TBlockSizeLine *next = NeighbourOfKind(*this, 1)) {
        OpenEditor(*next);
        return;
    }
    const uint8_t direction = Flags & Directions;
    if (!(Flags & Overall) && HasUnsizedParts(*Manager, direction)) {
        if (TBlockSizeLine *overall = FirstWithFlags(*Manager, direction | Overall))
            OpenEditor(*overall);
        return;
    }
    Manager->DistributeSizes(direction);
    if (TDesignWindow *window = Manager->Window())
        window->SizeEntryMode = 1;
}

void TBlockSizeLine::NextNewSize()
{
    if (!Manager)
        return;
    TBlockManager &block = *Manager;
    if (TBlockSizeLine *next = NeighbourOfKind(*this, 1)) {
        OpenEditor(*next);
        return;
    }
    TDesignWindow *window = block.Window();
    // The overall height ends the rows: they are laid out before the first column opens. The
    // overall width ends the whole walk.
    if (Flags == (Overall | AlongY)) {
        block.DistributeSizes(AlongY);
        if (TBlockSizeLine *first = FirstWithFlags(block, AlongX)) {
            OpenEditor(*first);
            return;
        }
    } else if (Flags == (Overall | AlongX)) {
        EndWalk(block, window);
        block.DistributeSizes(AlongX);
        if (window)
            window->SizeEntryPending = 0;
        block.BuildLayoutCells();
        return;
    }
    // A part that was the last of its kind: on to its direction's overall line. The columns end
    // the walk; the rows go on to the first column.
    const uint8_t direction = (Flags & AlongX) ? AlongX : AlongY;
    TBlockSizeLine *overall = FirstWithFlags(block, Overall | direction);
    if (!overall)
        return;
    if (HasUnsizedParts(block, direction)) {
        OpenEditor(*overall);
        return;
    }
    if (direction == AlongX) {
        EndWalk(block, window);
        block.DistributeSizes(AlongX);
    } else {
        block.DistributeSizes(AlongY);
        if (TBlockSizeLine *first = FirstWithFlags(block, AlongX))
            OpenEditor(*first);
    }
}

// Three passes: collect the values, fill in what is missing, then give each line of the direction
// its coordinates and move what is linked to it. It does nothing without an open order.
void TBlockManager::DistributeSizes(uint8_t direction)
{
    if (!OrderOpen())
        return;
    TBlockSizeLine *overall = nullptr;
    double sum = 0;
    int missing = 0;
    for (TBlockSizeLine *line : SizeLines) {
        if (line->Flags == (direction | TBlockSizeLine::Overall)) {
            overall = line;
        } else if (line->Flags == direction) {
            if (line->HasValue)
                sum += line->Value;
            else
                ++missing;
        }
    }
    // Without an overall line there is no fixed end to lay the parts out from.
    if (!overall)
        return;
    const double a = overall->HasValue ? overall->Value : 0;
    // An overall line that is unsized or zero takes the sum of the parts.
    if (a == 0) {
        overall->Value = sum;
        overall->HasValue = 1;
    } else if (missing > 0) {
        for (TBlockSizeLine *line : SizeLines)
            if (line->Flags == direction && !line->HasValue) {
                // The parts without a value share the remainder equally: an overall 2000 with
                // sized parts of 600 and 500 and two missing gives 450 to each.
                line->Value = (a - sum) / missing;
                line->HasValue = 1;
            }
    }
    const bool alongX = direction & TBlockSizeLine::AlongX;
    // Read before the loop, from the end that the loop never moves, so the overall line's place in
    // the list doesn't matter. Along X with Start 150, scale 2 and parts of 600 and 400, the parts
    // get 150 to 450 and 450 to 650; along Y they stack upwards from End.
    double c = alongX ? overall->Start : overall->End;
    for (TBlockSizeLine *line : SizeLines) {
        if (line == overall) {
            if (alongX)
                line->End = line->Start + line->Value / Scale;
            else
                line->Start = line->End - line->Value / Scale;
        } else if (line->Flags == direction) {
            if (alongX) {
                line->Start = c;
                c += line->Value / double(line->Scale);
                line->End = c;
            } else {
                line->End = c;
                c -= line->Value / double(line->Scale);
                line->Start = c;
            }
        } else {
            continue;
        }
        // Along X a line's points follow its End, along Y its Start, the same side that ApplyValue
        // moves.
        ShiftBars(line->LinkedPoints, direction, alongX ? line->End : line->Start,
                  [](const TBlockPointEntry &) { return true; });
        RebuildFrames(*this, false);

        SyncPlacements();
    }
    (alongX ? HorzSizesSet : VertSizesSet) = 1;
    BuildLayoutCells();
    if (TDesignWindow *window = Window())
        window->RedrawConstruction();
}
