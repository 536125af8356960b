/*
 * Keeps the state of a dimension line, draws it, opens its in-place editor on a click and writes
 * it to a picture. Init and SetCoords give the line its start, offset and flags; AddRefPoint then
 * collects the bar points and moves the far end to the latest one. Draw must run before HitEdit
 * can find anything, because it sets the hit rectangle and, while the editor is hidden, its text.
 * Reset empties a line for reuse, and it stays undrawn and unclickable until SetCoords makes it
 * active again.
 */
#include "designer/model/dimension/SizeLine.h"

#include "designer/core/PictureStream.h"
#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/DrawColors.h"
#include "designer/model/frame/MainFrame.h"
#include "platform/binary/BinaryIO.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SelectedObject.h"
#include "platform/text/Numbers.h"

#include <utility>

namespace {

constexpr int EditWidth = 100;
constexpr int EditFontHeight = 20;
const QString EditFontName = QStringLiteral("Times New Roman");

int truncated(double v) { return static_cast<int>(v); }

// One coordinate of a picture record: rounded to single precision first, as it is stored.
float pictureCoordinate(double value, Extended origin, double divisor)
{
    // Both operands are narrowed before the subtraction and the difference only at the end, so
    // changing the order can change the last digits written.
    Extended v = Extended(static_cast<float>(value)) - Extended(static_cast<float>(origin));
    // A zero divisor means the coordinate is written undivided. With value 150, origin 50 and
    // divisor 10 the result is 10.
    if (divisor != 0)
        v /= divisor;
    return static_cast<float>(v);
}

} // namespace

TSizeLine::TSizeLine(double x1, double offset, uint8_t flags, double scale, TMainFrame *frame, TDesignWindow *form)
    : Frame(frame)
{
    // The editor has to exist before Init, whose SetEditable call passes the enabled state and the
    // handlers on to it.
    SetForm(form);
    Init(x1, offset, flags, scale);
}

void TSizeLine::SetForm(TDesignWindow *form)
{
    Form = form;
    Edit.reset();
    if (!Form)
        return;
    Edit = Form->CreateSizeEdit(this);
    Edit->SetVisible(false);
    Edit->SetWidth(EditWidth);
    Edit->SetFont(EditFontName, EditFontHeight);
}

TSizeLine::~TSizeLine() = default;

void TSizeLine::Init(double x1, double offset, uint8_t flags, double scale)
{
    SetEditable(true);
    HasFixedRef = 0;
    SavedValue = NoSavedValue;
    ApplyOnExit = 1;
    Typed = 0;
    X1 = x1;
    Offset = offset;
    Scale = scale;
    // Bit 3 is kept apart so that Flags holds only direction and overall bits, which SameAs
    // compares exactly. Flags of 9 become StoredApart 1 and Flags 1.
    StoredApart = (flags & StoredApartBit) ? 1 : 0;
    Flags = flags & ~StoredApartBit;
    Active = 1;
    // This reads the direction from Flags, so it must follow their assignment. Without a frame
    // HasValue stays as it was.
    if (Frame)
        HasValue = IsHorizontal() ? Frame->HorzSizesKnown : Frame->VertSizesKnown;
}

void TSizeLine::SetCoords(double x1, double offset, uint8_t flags, double scale) { Init(x1, offset, flags, scale); }

void TSizeLine::SetEditable(bool editable)
{
    Editable = editable ? 1 : 0;
    if (Edit) {
        Edit->SetEnabled(editable);
        Edit->SetHandlersAttached(editable);
    }
}

// Value, HasValue and the editor itself survive a reset. With Flags at 0 the line belongs to
// neither row.
void TSizeLine::Reset()
{
    Refs.clear();
    Active = 0;
    Typed = 0;
    SavedValue = NoSavedValue;
    Flags = 0;
    StoredApart = 0;
    ApplyOnExit = 1;
    HasFixedRef = 0;
    if (!Editable)
        SetEditable(true);
}

void TSizeLine::AddRefPoint(const TSizeRef *ref, bool noCopy)
{
    if (!ref || !ref->Pnt)
        return;
    // With noCopy the reference is only tested for being fixed; the list and the line's end stay
    // untouched. Otherwise the pointer to the point is stored, so the point must outlive the
    // reference.
    if (!noCopy) {
        Refs.push_back(*ref);
        X2 = static_cast<double>(IsHorizontal() ? ref->Pnt->X : ref->Pnt->Y);
    }
    if (ref->FixesRow(IsHorizontal())) {
        HasFixedRef = 1;
        // An overall line records the fixed point but can still be typed into.
        if (!IsOverall())
            SetEditable(false);
    }
}

bool TSizeLine::AllRefsKind1() const
{
    // A line without references counts as not marked, although the loop alone would answer true.
    if (Refs.empty())
        return false;
    for (const TSizeRef &ref : Refs)
        if (ref.Kind != TSizeRef::Marked)
            return false;
    return true;
}

bool TSizeLine::SameAs(const TSizeLine &other) const
{
    return Refs.size() == other.Refs.size() && Flags == other.Flags && X1 == other.X1 && X2 == other.X2;
}

void TSizeLine::Draw(vh::gdi::DeviceContext *dc, const vh::gdi::Font &verticalFont,
                     const vh::gdi::Font &horizontalFont, bool shortTicks, const QString &format)
{
    if (!dc || !Active)
        return;
    const bool horizontal = IsHorizontal();
    if (!horizontal && !IsVertical())
        return;
    const double t = shortTicks ? 3 : 20;
    const vh::gdi::Font previous = dc->SelectFont(horizontal ? horizontalFont : verticalFont);
    dc->SetTextAlign(vh::gdi::TA_BOTTOM | vh::gdi::TA_CENTER);
    dc->SetBkMode(vh::gdi::BkMode::Transparent);
    if (horizontal) {
        // The ticks reach t units to one side and 3 to the other. At offset 100 with long ticks
        // they run from 80 to 103; a vertical line mirrors this, from 120 to 97.
        GeoMoveTo(*dc, X1, Offset - t);
        GeoLineTo(*dc, X1, Offset + 3);
        GeoMoveTo(*dc, X1, Offset);
        GeoLineTo(*dc, X2, Offset);
        GeoMoveTo(*dc, X2, Offset - t);
        GeoLineTo(*dc, X2, Offset + 3);
    } else {
        GeoMoveTo(*dc, Offset + t, X1);
        GeoLineTo(*dc, Offset - 3, X1);
        GeoMoveTo(*dc, Offset, X1);
        GeoLineTo(*dc, Offset, X2);
        GeoMoveTo(*dc, Offset + t, X2);
        GeoLineTo(*dc, Offset - 3, X2);
    }
    dc->SetTextColor(Frame && Frame->SizeEntryActive && Typed ? Red : Black);
    const QString text = HasValue ? vh::text::formatFloat(format, Value) : QStringLiteral("---");

    const int m = truncated((X2 + X1) * 0.5);
    const int across = truncated(Offset);
    const vh::gdi::TSize extent = dc->GetTextExtent(text);
    if (Edit) {
        // The width is set first because the placement below reads it back.
        Edit->SetWidth(extent.cx + 50);
        if (horizontal) {
            Edit->SetTop(across - Edit->Height());
            Edit->SetLeft(m - Edit->Width() / 2);
        } else {
            // Over its own value, left of the line: centred on the line it hid the value of the
            // next line to the right, drawn garbled beside it.
            Edit->SetTop(m - Edit->Height());
            Edit->SetLeft(across - Edit->Width());
        }
        // A visible editor keeps its text, so a repaint during typing does not overwrite the
        // entry.
        if (!Edit->IsVisible())
            Edit->SetText(text);
    }
    // The rectangle is twice as long as the centred text. With the middle at 175 and a text 30
    // wide it spans 145 to 205, while the text covers 160 to 190. For a vertical line the text's
    // width counts along y.
    if (horizontal)
        TextRect = {m - extent.cx, truncated(Offset - extent.cy), m + extent.cx, across};
    else
        TextRect = {truncated(Offset - extent.cy), m - extent.cx, across, m + extent.cx};

    if (Edit && Edit->IsVisible())
        dc->FillRect(TextRect, vh::gdi::Brush::solid(White));
    else if (horizontal)
        dc->TextOut(m, across, text);
    else
        dc->TextOut(across, m, text);
    dc->SelectFont(previous);
}

// Reads Frame unchecked, so the caller must have made sure there is one.
bool TSizeLine::OnlyPartialLineOfItsRow() const
{
    for (const TSizeLine *line : Frame->SizeLines)
        if (line != this && !line->IsOverall() && line->IsHorizontal() == IsHorizontal())
            return false;
    return true;
}

bool TSizeLine::HitEdit(int x, int y)
{
    if (!Active || !Editable || !vh::gdi::PtInRect(TextRect, {x, y}))
        return false;
    // From here on true means the click landed on the value, not that the editor opened.
    if (Frame && Frame->SizeEditLocked)
        return true;
    // An editor exists only together with a window, so this test also covers the uses of Form
    // below.
    if (!Edit)
        return false;
    if (HasValue)
        SavedValue = static_cast<int32_t>(vh::text::leadingInt(Edit->Text()));
    if (Frame && Frame->OwnerWindow && (IsOverall() || OnlyPartialLineOfItsRow()))
        return true;

    Form->SizeEntryPending = 1;
    Accepted = 0;
    // Clears the "---" that Draw put there for a line without a value.
    if (!HasValue)
        Edit->SetText(QString());
    Edit->SetVisible(true);
    if (IsOverall() && Frame)
        Frame->SizeEntryActive = 1;
    Form->SetActiveControl(Edit.get());
    Form->RedrawConstruction();
    return true;
}

void TSizeLine::EditKeyPress(QChar &key)
{
    if (!Active || !Editable)
        return;
    const char16_t c = key.unicode();
    // Digits, backspace (8) and Enter (13) pass; any other key is replaced by the null character.
    if ((c < u'0' || c > u'9') && c != 8 && c != 13)
        key = QChar(0);
}

void TSizeLine::MoveBy(Extended dx, Extended dy)
{
    if (IsHorizontal()) {
        X1 += dx;
        X2 += dx;
        Offset += dy;
    } else if (IsVertical()) {
        // X1 and X2 of a vertical line are y coordinates, so they take dy and the offset takes dx.
        X1 += dy;
        X2 += dy;
        Offset += dx;
    }
}

void ScalePntAbout(const TSizeLine &line, TGeoPoint &p, TGeoPoint origin, double newScale)
{
    // The distance from the origin shrinks as the scale grows, which keeps the millimetres: 300
    // units at scale 10 become 150 at scale 20, both 3000 mm.
    p.X = origin.X + (p.X - origin.X) * line.Scale / newScale;
    p.Y = origin.Y + (p.Y - origin.Y) * line.Scale / newScale;
}

void TSizeLine::Rescale(TGeoPoint origin, double newScale)
{
    if (IsHorizontal() || IsVertical()) {
        const bool horizontal = IsHorizontal();
        // The point of the line at that coordinate along it, mapped: (along, across).
        const auto map = [&](double along) {
            TGeoPoint p = horizontal ? TGeoPoint{along, Offset} : TGeoPoint{Offset, along};
            ScalePntAbout(*this, p, origin, newScale);
            return horizontal ? std::pair{double(p.X), double(p.Y)} : std::pair{double(p.Y), double(p.X)};
        };
        // Both ends are mapped before Offset is overwritten, since map reads it. Scale changes
        // last because ScalePntAbout needs the old one.
        const auto [x1, offset] = map(X1);
        X2 = map(X2).first;
        X1 = x1;
        Offset = offset;
    }
    Scale = newScale;
}

void TSizeLine::WritePicture(vh::bin::BinaryWriter &stream, const TPictureTransform &transform) const
{
    // The stored points lie one tick length off the line, two for an overall line, on the side of
    // the long ticks.
    const double d = IsOverall() ? 2.0 * transform.TickLength : transform.TickLength;
    TGeoPoint p1, p2;
    if (IsHorizontal()) {
        p1 = {X1, Offset - d};
        p2 = {X2, Offset - d};
    } else {
        p1 = {Offset + d, X1};
        p2 = {Offset + d, X2};
    }
    WritePicturePointsHead(stream, TPictureRecord::Dimension, 2);
    for (const TGeoPoint &p : {p1, p2})
        WritePicturePoint(stream, {pictureCoordinate(static_cast<double>(p.X), transform.Origin.X, transform.Divisor),
                                   pictureCoordinate(static_cast<double>(p.Y), transform.Origin.Y, transform.Divisor)});
    stream.f64(Value);
    // Puts bit 3 back where Init took it out: Flags 5 with StoredApart set is written as 13.
    stream.u8(StoredApart ? (Flags | StoredApartBit) : Flags);
}

void DrawExtSizeLine(vh::gdi::DeviceContext &dc, const TExtSizeLine &line, const vh::gdi::Font &font, unsigned align)
{
    GeoMoveTo(dc, line.A.X, line.A.Y);
    GeoLineTo(dc, line.B.X, line.B.Y);
    vh::gdi::SelectedFont selected(dc, font);
    // The opaque background blanks the line behind the number, so the line has to be drawn first.
    const vh::gdi::BkMode mode = dc.SetBkMode(vh::gdi::BkMode::Opaque);
    const unsigned previous = dc.SetTextAlign(align);
    const TGeoPoint mid = PntScale(PntAdd(line.A, line.B), 0.5L);
    dc.TextOut(static_cast<int>(mid.X), static_cast<int>(mid.Y),
               vh::text::formatFloat(QStringLiteral("####0"), line.Length));
    dc.SetTextAlign(previous);
    dc.SetBkMode(mode);
}
