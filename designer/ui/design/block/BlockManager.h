#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/BlockConnector.h"
#include "designer/model/OwnedList.h"
#include "designer/ui/design/block/BlockSizeLine.h"

#include <QByteArray>

#include <QList>
#include <cstdint>
#include <memory>
#include <vector>

class TForm2;
class TImpost;
class TListItem;
class TMainFrame;
class TPlane;
class TDesignWindow;
class TSizeEdit;

// Where a construction's base point lies in its block, in drawing units of the block.
struct TBasePntDescr {
    TGeoPoint *BasePoint = nullptr; // the construction's own
    TGeoPoint Placement;
    TGeoPoint Offset;
    TMainFrame *Frame = nullptr; // not owned
};

// The constructions a design window shows. A position window's block manager owns them; a block
// window's only refers to the constructions of its component positions.
class TBlockManager {
public:
    explicit TBlockManager(TForm2 *owner);
    // Destroys the constructions it owns.
    ~TBlockManager();
    TBlockManager(const TBlockManager &) = delete;
    TBlockManager &operator=(const TBlockManager &) = delete;

    // The constructions in insertion order; entry 0 is the window's first.
    const QList<TMainFrame *> &Frames() const { return m_frames; }
    // Appends a construction of the window's own position.
    void AddFrame(std::unique_ptr<TMainFrame> frame);
    // Appends a construction of another position's window (a block window).
    void LinkFrame(TMainFrame *frame);
    // Forgets a construction that is being destroyed.
    void ForgetFrame(TMainFrame *frame);

    TForm2 *Owner;
    double Scale = 2.5;      // millimetres per drawing unit of the block
    int32_t ChangeFlags = 0; // what the position save must write: bit 1 the whole position

    // ---- Connectors, dimension lines, placements and the point index of the block.
    bool IsBlockWindow() const;
    TDesignWindow *Window() const;
    // A hidden in-place editor on the window; none without one.
    std::unique_ptr<TSizeEdit> CreateSizeEdit();
    // The construction that owns the element; without one, that of the window's first selected
    // element, else the first with a selected opening. None while no order is open.
    TMainFrame *FindFrameAt(const void *element) const;
    // 1 all windows, 2 a balcony door without doors, 3 doors without balcony doors, else 0;
    // 0 in a position window.
    uint8_t GetBlockKind() const;
    // The construction's placement record; none when it has none.
    const TBasePntDescr *GetPlacement(const TMainFrame *frame) const;
    void RemoveBlockPlace(TMainFrame *frame);
    void DetachFromConnectors(TMainFrame *frame);
    // Every placement takes its construction's base point.
    void SyncPlacements();
    // Every construction at the block scale with its base point on its placement; marks them
    // shown in the block window and the constructions drawn.
    void RestorePlacements();
    void ShowFrames() { ViewMode = 1; }
    // Rebuilds the point index and the points the dimension lines and connectors hold.
    void Arrange();
    // Constructions (last first) and connectors move; the dimension lines stay.
    void MoveBlock(double dx, double dy);
    // int32 count, double scale, then per line: flags byte, cross, value, start, end.
    QByteArray SaveSizeLines() const;
    // Replaces the lines and the scale by the stream's and puts the constructions on their
    // placements; a short or damaged stream throws vh::bin::FormatError and changes nothing.
    void LoadSizeLines(const QByteArray &stream);

    // ---- Queries over the constructions; none or nothing while no order is open.
    // At most that opening stays selected in the whole block (none: no opening).
    void SelectPlaneAll(const TPlane *plane);
    // The bar whose list entry is the item, the constructions asked in order; none.
    TImpost *FindBarByItem(const TListItem *item) const;
    // The construction whose tree holds the bar; none. Answers even without an order.
    TMainFrame *FindFrameOfImpost(const TImpost *bar) const;
    // The glass list loses its empty entries and every construction lists its glass units.
    void RefreshGlassList();

    TOwnedList<TBlockConnector> Connectors;
    TOwnedList<TBlockSizeLine> SizeLines;
    TOwnedList<TBasePntDescr> Placements;
    int32_t ViewMode = 0;         // bit 1: constructions drawn
    uint8_t HorzSizesSet = 0;     // new lines of that direction start with a value
    uint8_t VertSizesSet = 0;
    std::vector<TBlockPointEntry> XIndex; // sorted by x; rebuilt by Arrange
    std::vector<TBlockPointEntry> YIndex; // sorted by y

    // ---- An undo puts rebuilt constructions in the places of the old ones.
    bool OwnsFrame(const TMainFrame *frame) const { return m_owned.contains(frame); }
    // The construction takes the old one's index in the frame list and its placement record,
    // whose base point becomes the same point of the new construction; the block owns it from
    // now on. Answers what the caller holds afterwards: the old construction, or the new one
    // when the block does not own the old one (then nothing changed).
    std::unique_ptr<TMainFrame> ReplaceOwnedFrame(TMainFrame *old, std::unique_ptr<TMainFrame> frame);
    // The same for a construction the block only refers to; nothing when it does not hold it.
    void ReplaceLinkedFrame(TMainFrame *old, TMainFrame *frame);

private:
    // Every placement's construction at the block scale with its base point on the placement.
    void PlaceFrames();
    // The frame list and the placement record take the new construction for the old one.
    void TakePlaceOf(TMainFrame *old, TMainFrame *frame);
    QList<TMainFrame *> m_frames;
    TOwnedList<TMainFrame> m_owned;
};
