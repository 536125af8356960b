/*
 * Keeps one size line of a block: its two ends along the measured direction, its place across it,
 * its value and the text editor for typing a new one. Draw paints the line and at the same time
 * places the editor and computes the text rectangle, which HitTest then uses to open the editor,
 * so a line has to be drawn before it can be pressed. Coordinates are in drawing units, and length
 * times Scale gives the value. The geometry methods change the coordinates and never the value.
 */
#include "designer/ui/design/block/BlockSizeLine.h"

#include "designer/geometry/Transforms.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/dimension/SizeEdit.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/Numbers.h"

// End is not a parameter and has to be set by the creator. A line made after its direction was
// laid out by DistributeSizes starts as sized; before that it starts without a value.
TBlockSizeLine::TBlockSizeLine(double start, double cross, uint8_t flags, double scale, TBlockManager *manager)
    : Flags(flags), Start(start), Scale(scale), Cross(cross), Manager(manager)
{
    if (Manager) {
        Editor = Manager->CreateSizeEdit(this);
        HasValue = (flags & AlongX) ? Manager->HorzSizesSet : (flags & AlongY) ? Manager->VertSizesSet : 0;
    }
    if (Editor) {
        Editor->SetVisible(false);
        Editor->SetWidth(100);
        Editor->SetFont(QStringLiteral("Times New Roman"), 20);
        Editor->SetHandlersAttached(true);
    }
}

TBlockSizeLine::~TBlockSizeLine() = default;

QString TBlockSizeLine::Text() const
{
    return HasValue ? vh::text::formatFloat(QStringLiteral("#"), Value) : QStringLiteral("---");
}

void TBlockSizeLine::Draw(vh::gdi::DeviceContext *dc, const vh::gdi::Font &verticalFont, const vh::gdi::Font &horizontalFont)
{
    if (!dc || !Active)
        return;
    const bool horizontal = IsHorizontal();
    const vh::gdi::Font previous = dc->SelectFont(horizontal ? horizontalFont : verticalFont);
    int x, y;
    if (horizontal) {
        const int s = int(Start), e = int(End), c = int(Cross);
        dc->MoveTo(s, c - 20);
        dc->LineTo(s, c + 3);
        dc->MoveTo(s, c);
        dc->LineTo(e, c);
        dc->MoveTo(e, c - 20);
        dc->LineTo(e, c + 3);
        x = int((Start + End) / 2);
        y = int(Cross);
    } else {
        const int s = int(Start), e = int(End), c = int(Cross);
        dc->MoveTo(c + 20, s);
        dc->LineTo(c - 3, s);
        dc->MoveTo(c, s);
        dc->LineTo(c, e);
        dc->MoveTo(c + 20, e);
        dc->LineTo(c - 3, e);
        x = int(Cross);
        y = int((Start + End) / 2);
    }
    const QString text = Text();
    const vh::gdi::TSize extent = dc->GetTextExtent(text);
    // While the user is typing, the editor keeps following the line, but its text must not be
    // replaced, or each repaint would discard the input.
    const bool editing = Editor && Editor->IsVisible();
    if (Editor) {
        Editor->SetWidth(extent.cx + 50);
        Editor->SetTop(y - Editor->Height());
        Editor->SetLeft(x - Editor->Width() / 2);
        if (!editing)
            Editor->SetText(text);
    }
    // Twice as wide as the text, to make it easier to hit. At x 300, y 550 with a text of 40 x 20
    // it is 260 to 340 by 530 to 550; for a vertical line the two extents swap.
    TextRect = horizontal ? vh::gdi::TRect{x - extent.cx, y - extent.cy, x + extent.cx, y}
                          : vh::gdi::TRect{x - extent.cy, y - extent.cx, x, y + extent.cx};
    if (editing) {
        dc->FillRect(TextRect, vh::gdi::Brush::solid(vh::gdi::RGB(255, 255, 255)));
    } else {
        // Mode, alignment and font are put back afterwards, because the next lines draw on the
        // same context.
        const vh::gdi::BkMode mode = dc->SetBkMode(vh::gdi::BkMode::Transparent);
        const unsigned align = dc->SetTextAlign(vh::gdi::TA_BOTTOM | vh::gdi::TA_CENTER);
        dc->TextOut(x, y, text);
        dc->SetTextAlign(align);
        dc->SetBkMode(mode);
    }
    dc->SelectFont(previous);
}

bool TBlockSizeLine::HitTest(int x, int y)
{
    // Recorded before the position is tested, so it happens on presses elsewhere too. Escape later
    // restores this number; text that isn't a whole number counts as 0.
    if (HasValue && Editor) {
        bool ok = false;
        const int typed = Editor->Text().toInt(&ok);
        TypedValue = ok ? typed : 0;
    }
    if (!Active)
        return false;
    if (x < TextRect.Left || x >= TextRect.Right || y < TextRect.Top || y >= TextRect.Bottom)
        return false;
    if (!Editor)
        return false;
    Editor->SetVisible(true);
    // An unsized line shows dashes, which must not end up in the editor as input.
    if (!HasValue)
        Editor->SetText(QString());
    if (TDesignWindow *window = Manager ? Manager->Window() : nullptr) {
        window->SetActiveControl(Editor.get());
        window->SizeEntryPending = 1;
    }
    return true;
}

// Lets through digits, Backspace (8) and Enter (13). Setting the key to 0 drops anything else,
// signs and decimal separators included.
void TBlockSizeLine::EditKeyPress(char16_t &key) const
{
    if (!Active)
        return;
    if ((key >= u'0' && key <= u'9') || key == 8 || key == 13)
        return;
    key = 0;
}

void TBlockSizeLine::Move(double dx, double dy)
{
    if (IsHorizontal()) {
        Start += dx;
        End += dx;
        Cross += dy;
    } else {
        Start += dy;
        End += dy;
        Cross += dx;
    }
}

// A larger scale means a smaller picture: going from 2 to 4 halves the distances from the centre.
// A length of 200 at scale 2 becomes 100 at scale 4, both worth 400, so Value needs no change.
void TBlockSizeLine::Rescale(TGeoPoint centre, double newScale)
{
    const Extended k = Scale / Extended(newScale);
    const Extended along = IsHorizontal() ? centre.X : centre.Y;
    const Extended across = IsHorizontal() ? centre.Y : centre.X;
    Start = double(along + (Start - along) * k);
    End = double(along + (End - along) * k);
    Cross = double(across + (Cross - across) * k);
    Scale = newScale;
}

// The ends are mirrored as points at the height of Cross, and only their X is taken back. Lines
// that aren't horizontal stay as they are.
void TBlockSizeLine::Mirror(const TGeoLine &axis)
{
    if (!IsHorizontal())
        return;
    TGeoPoint s{Start, Cross}, e{End, Cross};
    const TGeoPoint direction{axis.A, axis.B};
    MirrorPoint(s, direction, axis);
    MirrorPoint(e, direction, axis);
    Start = double(s.X);
    End = double(e.X);
}
