#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/BlockConnector.h"
#include "designer/model/DescrSoedBlock.h"
#include "designer/ui/design/block/SoedBlockRecord.h"
#include "platform/gdi/Region.h"

#include <QList>
#include <cstdint>
#include <vector>

class TBlockManager;

// A joint block between two constructions of a block: a straight strip of connecting or
// extension profiles (its pieces) laid side by side along its axis. Its outline lies half its
// total width on each side of the axis, shifted by its offset and trimmed where it starts or ends
// on a neighbouring joint block. It keeps the bar points of the joined constructions on its
// sides, lists itself in the design window's connector list, and keeps its pieces in the
// position's additional items for its length. Units: points in drawing units of the block, Scale
// millimetres per drawing unit, widths, offsets and lengths in millimetres.
class TSoedBlock final : public TBlockConnector {
public:
    // From parts: a new block, whose items are still to be written.
    TSoedBlock(const std::vector<TDescrSoedBlock> &pieces, TBlockManager *owner, TGeoPoint start, TGeoPoint end,
               TGeoPoint offsetDir, double offsetDist, double scale);
    // From a stored record: its items are already in the position.
    TSoedBlock(const TSoedBlockRecord &record, TBlockManager *owner, double scale);
    // Leaves the connector list.
    ~TSoedBlock() override;
    TSoedBlock(const TSoedBlock &) = delete;
    TSoedBlock &operator=(const TSoedBlock &) = delete;

    // ---- Storage.
    TSoedBlockRecord Record() const;
    void SaveToStream(vh::bin::BinaryWriter &w) const { WriteSoedBlockRecord(w, Record()); }

    // ---- Pieces.
    // New pieces (copies), axis, offset and scale; rebuilt, and listed again.
    void Assign(const std::vector<TDescrSoedBlock> &pieces, TGeoPoint start, TGeoPoint end, TGeoPoint offsetDir,
                double offsetDist, double scale);
    void AddPiece(const TDescrSoedBlock &piece);
    void ClearPieces();
    // Copies of the pieces.
    std::vector<TDescrSoedBlock> GetDescrArray() const { return Pieces; }
    // The pieces merged by profile, in order of first appearance, each count times the position's
    // number of items; the first piece of a profile keeps its name, width and flag.
    std::vector<TDescrSoedBlock> MergedPieces() const;

    // ---- Geometry (no widgets).
    // The outline, the orientation data and the length flags from the axis and the neighbours.
    void Rebuild() override;
    // The axis between the outline's trimmed ends, millimetres: rounded to one decimal (half to
    // even), then cut to whole millimetres.
    int32_t CalcLength() const;
    void Rescale(TGeoPoint centre, double newScale) override;
    // A point other than the centre moves to centre + (point - centre) × Scale / newScale.
    void ScaleEndPoint(TGeoPoint &point, TGeoPoint centre, double newScale) const;
    void Move(TGeoPoint v) override;
    // Both ends mirrored about the axis line; the offset direction stays.
    void Mirror(const TGeoLine &axis, TGeoPoint direction) override;
    // The two corners of side A (else side B) when both lie on the line; false, nothing written,
    // when neither side does.
    bool SideOnLine(const TGeoLine &line, TGeoPoint &first, TGeoPoint &second) const;

    // ---- TBlockConnector.
    TGeoPoint *StartPoint() override { return &FStartPoint; }
    TGeoPoint *EndPoint() override { return &FEndPoint; }
    // A1, B1, B2, A2: side A runs from corner 0 to 3, side B from 1 to 2.
    TGeoPoint Corner(int i) const override;
    uint8_t Orientation() const override { return FOrientation; }
    void ClearLinks() override { LinkedPoints.clear(); }
    void LinkPoint(const TBlockPointEntry &entry) override { LinkedPoints.push_back(entry); }
    void RemoveLinksTo(TMainFrame *frame) override;
    void AlignLinkedPoints(QList<TMainFrame *> &frames) override;
    bool ConfirmChange() override { return CanChangeItems(); }
    bool UpdateAdditionalItems(bool check) override;
    void AddToAdditionalItems() override;
    void Draw(vh::gdi::DeviceContext *dc) override;
    // A press inside the outline; a right one (button 1) opens the element menu with "Свойства"
    // and "Удалить" for the block.
    bool HitTest(int x, int y, int button) override;

    // ---- Additional items.
    // The production check: true when the pieces can be given up for the current length or the
    // user confirms the change and passes right 57.
    bool CanChangeItems();

    // ---- Display.
    vh::gdi::Region OutlineRegion() const;
    // The outline with its long sides 3 drawing units further out.
    vh::gdi::Region SelectionRegion() const;
    void AddListItem();
    void RemoveListItem();

    double TotalWidth = 0; // Count × Width over the pieces
    double Scale = 1;
    TGeoPoint OffsetDir; // (1, 0) for a vertical axis, (0, 1) for a horizontal one, (0, 0) none
    double OffsetDist = 0;
    TGeoPoint CornerA1, CornerB1, CornerB2, CornerA2;
    TSoedBlock *StartBlock = nullptr; // the blocks this one's ends lie on; set by the block
    TSoedBlock *EndBlock = nullptr;
    std::vector<TBlockPointEntry> LinkedPoints; // handed over by the block; not owned
    double AxisCoord = 0;
    double SideMax = 0; // the larger and the smaller coordinate across the axis of the A1 and B1 corners
    double SideMin = 0;
    int32_t StoredLength = 0;  // the length the items were last written for
    uint8_t LengthChanged = 0; // the items must be written again
    uint8_t Selected = 0;      // highlighted by the design window
    std::vector<TDescrSoedBlock> Pieces;
    TBlockManager *Owner;
    uint8_t ItemsPending = 0; // made from parts and its items not yet written

private:
    TGeoPoint FStartPoint;
    TGeoPoint FEndPoint;
    uint8_t FOrientation = 0; // 1 vertical axis (equal x), 2 otherwise
};
