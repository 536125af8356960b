#pragma once
#include "designer/geometry/GeoTypes.h"

#include <QList>
#include <cstdint>

namespace vh::gdi {
class DeviceContext;
}

class TImpost;
class TMainFrame;
class TBlockConnector;

// An entry of a block's point index: a point of a bar (bars never move their points) or a
// connector's end, its owner and the kind code the frame gave it.
struct TBlockPointEntry {
    TGeoPoint *Pnt = nullptr;
    TImpost *Bar = nullptr;                 // the owner when a bar's
    TBlockConnector *Connector = nullptr;   // the owner when a connector's
    int32_t Kind = 0;
};

// What a block uses of a connector joining neighbouring constructions.
class TBlockConnector {
public:
    virtual ~TBlockConnector() = default;

    // The ends of its middle line and the four corners of its outline: side 1 runs from corner
    // 0 to corner 3, side 2 from corner 1 to corner 2.
    virtual TGeoPoint *StartPoint() = 0;
    virtual TGeoPoint *EndPoint() = 0;
    virtual TGeoPoint Corner(int i) const = 0;

    // The points of the block's index it holds; valid until the block links again.
    virtual void ClearLinks() = 0;
    virtual void LinkPoint(const TBlockPointEntry &entry) = 0;
    // Drops the linked points of bars of that construction.
    virtual void RemoveLinksTo(TMainFrame *frame) = 0;
    virtual void Move(TGeoPoint v) = 0;
    // The outline and the ends about the centre from the connector's scale to the new one.
    virtual void Rescale(TGeoPoint centre, double newScale) = 0;
    // Both ends mirrored about the axis (moving along direction), the outline rebuilt from them.
    virtual void Mirror(const TGeoLine &axis, TGeoPoint direction) = 0;
    // The block view draws it after the constructions and offers it each press first: true
    // when the point lies in its outline (a right press also opens its menu).
    virtual void Draw(vh::gdi::DeviceContext *dc) = 0;
    virtual bool HitTest(int x, int y, int button) = 0;

    // ---- Typed block sizes move its ends: where they were before is kept for its rebuild.
    // Bit 1: its axis lies at a fixed x (it matches lines along x); bit 2: at a fixed y.
    virtual uint8_t Orientation() const { return 0; }
    // Its outline from its moved ends.
    virtual void Rebuild() {}
    // Pulls its linked points onto its edges, each onto the edge on its bar's side of the axis as
    // it lies now; the constructions it moved join frames.
    virtual void AlignLinkedPoints(QList<TMainFrame *> & /*frames*/) {}
    // False when the user declines changing elements already in production.
    virtual bool ConfirmChange() { return true; }
    // Takes its items out of the position's additional items; with check, false and nothing
    // changed when the user declines changing elements in production.
    virtual bool UpdateAdditionalItems(bool /*check*/) { return true; }
    virtual void AddToAdditionalItems() {}
    TGeoPoint OldStart;
    TGeoPoint OldEnd;
    uint8_t StartMoved = 0;
    uint8_t EndMoved = 0;
};
