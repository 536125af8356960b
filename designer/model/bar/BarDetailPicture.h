#pragma once
#include "designer/model/bar/ImpostDetail.h"
#include "platform/gdi/DrawingObjects.h"

#include <cstdint>

class TImpost;
class TDetailPoints;
struct TDrawParams;
namespace vh::gdi {
class DeviceContext;
}

// The detail picture of one bar: in a picture of mode 3 the bar is drawn turned so that its axis
// (an arc bar's chord) runs along +x, as a strip of the picture's ImpostWidth that keeps the
// slants of its end cuts, with its label, unusual cut angles, marks and the dimension chain of
// its points beneath. Every step lays out (Layout) and draws only while drawing; the layout is
// kept from the measuring to the drawing pass.
class TBarDetailPicture {
public:
    explicit TBarDetailPicture(TImpost &bar) : Bar(bar) {}
    TBarDetailPicture(const TBarDetailPicture &) = delete;
    TBarDetailPicture &operator=(const TBarDetailPicture &) = delete;

    // Draws (drawing 1) or only measures (0). out: the strip's width and height and the margins of
    // the whole detail beyond the strip at the top, bottom, left and right; all 0 while drawing and
    // when the root frame holds no picture parameters of mode 3. Measuring moves the bar's Mid to
    // the middle of the strip.
    void Draw(vh::gdi::DeviceContext *dc, uint8_t drawing, Extended (&out)[6]);
    // Draw measuring, without device context.
    void Measure(Extended &width, Extended &height, Extended &top, Extended &bottom, Extended &left, Extended &right);

    // The cumulative dimension chain of the detail points below the detail; the number of lines.
    int DrawDetailChain(vh::gdi::DeviceContext *dc, TDetailPoints &points, int step, const TDetailFonts &fonts);

    TDetailLayout Layout; // of the last picture

private:
    // The reference end from the owner frame and the other end, the ends of the bars abutting on
    // the bar, the handle point and, on a wooden bar, the end marks of hinged sash bars on it.
    void CollectDetailPoints(TDetailPoints &points);
    // Two points per hinged wooden sash bar resting on the bar: its ends a pivot allowance
    // (LN_PVT_DLT) inside its neighbours' millings, on the bar's axis.
    void CollectSashEndPoints(TDetailPoints &points);
    // The cut length in millimetres; a straight bar's end points move out by its end allowances.
    double DetailCutLength(TDetailPoints &points);
    // The strip of a straight bar from its turned points.
    void LayoutDetailStrip(const TDetailCopy &turned, int32_t impostWidth);
    // An arc bar is turned about the middle of its outline arcs' box, which becomes its strip box.
    void DetailArcExtents();
    // Where sashes rest (green) or not (blue) along the sides; with flag 0x100 as small marks.
    void DrawOpeningMarks(vh::gdi::DeviceContext *dc, int32_t flags, int half);
    void DrawDetailOutline(vh::gdi::DeviceContext *dc);
    // A wooden arc bar's glued blanks (its blank profile looked up when it has none), with their
    // end angle and sizes; the extent takes them in. Nothing when the blanks cannot be laid out.
    void DrawGluedBlanks(vh::gdi::DeviceContext *dc, const TDrawParams &params);
    void DrawPointMarks(vh::gdi::DeviceContext *dc, const TDetailPoints &points);
    void DrawEndAngles(vh::gdi::DeviceContext *dc, int32_t flags, int step, const vh::gdi::Font &font);
    void DrawLabel(vh::gdi::DeviceContext *dc, int32_t flags, int step, double cutLength, const vh::gdi::Font &font);
    void DrawDetailArrow(vh::gdi::DeviceContext *dc, int32_t flags, int step);
    static TDetailFonts MakeDetailFonts(const TDrawParams &params);

    TImpost &Bar;
};
