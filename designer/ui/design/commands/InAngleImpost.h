#pragma once
#include "designer/geometry/GeoTypes.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

class TDirectDraw;
class TForm2;
class TImpost;
class TMainFrame;
class TInAngleImpost;
class TPlane;

// A handle of a point on the canvas: a 6 x 6 pixel square at (x - 3, y - 3) of the point it
// marks. Handles are no widgets: their tool paints them into its picture and hit-tests them when
// the canvas hands it the pointer. The connector tool's handles build on it too.
class TIAPnt {
public:
    static constexpr int Size = 6;

    // point: owned by a bar or an opening; owner: none when the handle belongs to another tool.
    TIAPnt(TGeoPoint *point, TInAngleImpost *owner) : Point(point), Owner(owner) {}
    virtual ~TIAPnt() = default;
    TIAPnt(const TIAPnt &) = delete;
    TIAPnt &operator=(const TIAPnt &) = delete;

    // In slot order. Paint fills the square on the surface: red when selected, else black for
    // the pivot, yellow when hovered, blue otherwise.
    virtual void Paint(QImage &surface);
    virtual void MouseDown() {}
    virtual void MouseMove() {}

    // The square in canvas coordinates; empty without a point.
    QRect Rect() const;
    bool Contains(int x, int y) const { return Visible && Rect().contains(x, y); }

    TGeoPoint *Point;
    uint8_t Selected = 0;
    uint8_t Pivot = 0;
    uint8_t Hovered = 0;
    bool Visible = false;
    TInAngleImpost *Owner;
    int Side = Size; // the square's side in pixels
};

// A handle on one of the bar's points: an outline corner or an axis end.
class TIAImpPnt final : public TIAPnt {
public:
    using TIAPnt::TIAPnt;
    void MouseDown() override;
};

// A handle on a corner of one of the openings beside the bar.
class TIAPlnPnt final : public TIAPnt {
public:
    using TIAPnt::TIAPnt;
    // Not painted while an impost handle marks the same point.
    void Paint(QImage &surface) override;
    void MouseDown() override;
    void MouseMove() override;
};

// The close button on the bar's midpoint: a blue check mark applies the choice, a red cross
// ends the tool.
class TIAClose final : public TIAPnt {
public:
    explicit TIAClose(TInAngleImpost *owner) : TIAPnt(nullptr, owner) { Side = 12; }
    void Paint(QImage &surface) override;
    void MouseDown() override;
    void ShowCheck(bool check)
    {
        Check = check ? 1 : 0;
        Cross = check ? 0 : 1;
    }
    uint8_t Check = 0;
    uint8_t Cross = 1;
};

// The inner-angle impost tool of a design window: puts a mullion or transom with one of its
// points onto a corner of an opening beside it. The handles mark the bar's outline corners and
// axis ends, the corners of the two openings it separates and its midpoint (the close button);
// the user picks a point of the bar and a corner, and the check mark applies the pick.
class TInAngleImpost {
public:
    explicit TInAngleImpost(TForm2 *window);
    ~TInAngleImpost();
    TInAngleImpost(const TInAngleImpost &) = delete;
    TInAngleImpost &operator=(const TInAngleImpost &) = delete;

    // (Re)starts the tool on the bar: handles on its points and on the corners of the openings
    // on both sides of it (none when an opening is missing on a side), the cross on the button.
    void Start(TImpost *bar);
    // The canvas's picture, the handles and the line from the chosen corner to the fixed point,
    // shown without rendering the constructions again. Only while active.
    void Redraw();
    // The pointer over the canvas in the edit modes 0 and 1 while the tool is active: every plane
    // handle under it is hovered, the others not.
    void CanvasMouseMove(int x, int y);
    // A press on the canvas: the handle under it takes it (the close button first, then the
    // impost handles, then the plane handles). Whether a handle took it.
    bool CanvasMouseDown(int x, int y);
    // The handle the point lies on; none.
    TIAPnt *HandleAt(int x, int y) const;
    void SelectImpostPoint(TIAImpPnt *handle);
    void SelectPlanePoint(TIAPlnPnt *handle);
    // Hides and deselects, in the opening, the corner next to the fixed corner on the side away
    // from the moving corner.
    void HideFixedNeighbour(TPlane *plane, const TGeoPoint *fixedCorner, const TGeoPoint *movingCorner);
    // With the check mark: applies the pick (refused, the picks kept, when the bar admits no such
    // place); then shows the cross. With the cross: ends the tool.
    void CloseClick();
    // The canvas of the window that shows the bar's construction.
    TDirectDraw *GetCanvas() const;
    bool IsImpostPoint(const TGeoPoint *point) const;
    // Ends the tool when its bar belongs to the construction tree of the frame.
    void ForgetFrame(const TMainFrame *frame);

    uint8_t Active = 0;
    TForm2 *Window;
    std::vector<std::unique_ptr<TIAImpPnt>> ImpostPoints; // b1, b2, e1, e2, b, e
    TImpost *Bar = nullptr;
    std::vector<std::unique_ptr<TIAPlnPnt>> PlanePoints;
    std::unique_ptr<TIAClose> CloseButton;
    TIAImpPnt *CurrentImpost = nullptr;
    TGeoPoint *FixedPoint = nullptr;
    TGeoPoint *PivotPoint = nullptr;
    TIAPlnPnt *CurrentPlane = nullptr;
    TPlane *Plane1 = nullptr; // the opening on the b1-e2 side
    TPlane *Plane2 = nullptr; // the opening on the b2-e1 side
    QImage Picture;           // the canvas's picture with the tool drawn over it

private:
    // Places the bar by the pick; false, nothing changed, when it admits no such place.
    bool Apply();
    // The bar's end at p moved onto the corner v and set between the two bars that meet there,
    // the other end onto the bars at that end where the new axis crosses them.
    void MoveEndToCorner(TGeoPoint *end, TGeoPoint *v);
    void ShowCheckState();
    // Ends the tool: no handles, no picture.
    void Cancel(bool redraw);
    void ClearHandles();
    TMainFrame *m_frame = nullptr; // the bar's construction when the tool started
};
