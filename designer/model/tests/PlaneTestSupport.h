#pragma once
#include "designer/geometry/tests/GeoTestSupport.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <QMap>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// A bar of a hand-built opening: its geometry is set by the fixture, its profile is never
// looked up. A wooden bar answers the milling depths it is given.
class OpeningBar : public TImpost {
public:
    explicit OpeningBar(TMainFrame *owner) { BindOwner(owner); }
    std::optional<double> MillingDepth(bool b1Side) const override { return Milling[b1Side ? 0 : 1]; }
    double GlassMillingDepth(bool b1Side) const override { return GlassMilling[b1Side ? 0 : 1]; }
    std::optional<double> Milling[2]; // b1 side, other side
    double GlassMilling[2] = {};
};

// A wooden frame as far as the openings ask: its class, the separated imposts of a bar, the line
// of a separated horizontal impost through two points and the wooden module's extension bars.
class WoodenFrame : public TMainFrame {
public:
    TWoodKind WoodKind() const override { return Kind; }
    TExtensionBarSource *ExtensionBars() const override { return Source; }
    TWoodKind Kind = TWoodKind::Wood;
    TExtensionBarSource *Source = nullptr;
    QList<TImpost *> SeparatedImpostsOf(TImpost *bar) const override { return Separated.value(bar); }
    std::optional<TGeoLine> SeparatedSideLine(TGeoPoint left, TGeoPoint right) const override
    {
        SideLineAsked.push_back({left, right});
        return SideLine;
    }
    QMap<TImpost *, QList<TImpost *>> Separated;
    std::optional<TGeoLine> SideLine;
    mutable std::vector<std::pair<TGeoPoint, TGeoPoint>> SideLineAsked;
};

// One side of a hand-built opening: from its corner to the next side's corner, straight or
// an arc through Middle.
struct OpeningSide {
    TGeoPoint Corner;
    std::optional<TGeoPoint> Middle{};
};

// Openings built by hand at scale 1, each side on a bar of its own: a straight side on the
// bar's b2-e1 edge (its b1-e2 edge 60 further out, the axis between, b1 against the quarter turn of b→e as on
// frame bars), an arc side on the bar's b1-e2 arc from b1 (the e1-b2 arc 60 further out). The
// frame owns bars and openings.
struct OpeningFixture {
    explicit OpeningFixture(std::unique_ptr<TMainFrame> frame = std::make_unique<TMainFrame>());

    // Bars with this W2 (drawing units) and width 60; the opening is appended to the frame.
    TPlane *Open(const std::vector<OpeningSide> &sides, double w2 = 42);
    TPlane *Rectangle(TGeoPoint topLeft, TGeoPoint bottomRight, double w2 = 42);

    std::unique_ptr<TMainFrame> Owner;
    TMainFrame &Frame;
    std::vector<OpeningBar *> Bars; // of the last opening, in side order
};

// The corners of a square turned about its centre.
std::vector<TGeoPoint> TurnedSquare(TGeoPoint centre, double side, double degrees);

// The test shapes, in drawing units with y downward, W2 42.
namespace Shapes {
TPlane *Rectangle(OpeningFixture &f);        // (0, 0) to (1000, 500)
TPlane *RectangleHalfOff(OpeningFixture &f); // its third corner 0.5 to the right
TPlane *ArchedTop(OpeningFixture &f);        // an arc from (0, 200) over (500, 0) to (1000, 200)
TPlane *Triangle(OpeningFixture &f);
TPlane *TurnedBy30(OpeningFixture &f);   // a square of 400 about (500, 500)
TPlane *ArcWithChord(OpeningFixture &f); // a half circle over (0, 500) to (1000, 500)
TPlane *Negative(OpeningFixture &f);     // (-300, -200) to (-100, -50)
TPlane *Pentagon(OpeningFixture &f);
} // namespace Shapes
