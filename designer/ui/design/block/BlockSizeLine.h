#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/BlockConnector.h"
#include "platform/gdi/Types.h"

#include <QList>
#include <cstdint>
#include <memory>

class TBlockManager;
class TSizeEdit;
namespace vh::gdi {
class DeviceContext;
struct Font;
}

// A dimension line of a block: a column width (along x) or a row height (along y), or the
// overall one of its direction, with its value in millimetres and an in-place editor.
class TBlockSizeLine {
public:
    enum : uint8_t { AlongX = 1, AlongY = 2, Overall = 4 };
    inline static constexpr int32_t NoTypedValue = -1000000;

    // The end is left for the caller; the line has a value when the block's sizes of its
    // direction were distributed.
    TBlockSizeLine(double start, double cross, uint8_t flags, double scale, TBlockManager *manager);
    ~TBlockSizeLine();
    TBlockSizeLine(const TBlockSizeLine &) = delete;
    TBlockSizeLine &operator=(const TBlockSizeLine &) = delete;

    bool IsHorizontal() const { return Flags & AlongX; }
    // Ticks, the line and its value ("#", or "---" without one) bottom-centred on it; a white
    // box instead of the text while the editor is shown.
    void Draw(vh::gdi::DeviceContext *dc, const vh::gdi::Font &verticalFont, const vh::gdi::Font &horizontalFont);
    // Opens the editor when the point is on the value text; sizes are being typed then.
    bool HitTest(int x, int y);
    // The editor's events. Key press lets digits, backspace and Enter through and makes any other
    // key 0. An inactive line does nothing.
    void EditKeyPress(char16_t &key) const;
    void Move(double dx, double dy);
    // The ends about the centre from the line's scale to the new one; the value stays.
    void Rescale(TGeoPoint centre, double newScale);
    // A horizontal line's ends mirrored in the axis; a vertical line stays.
    void Mirror(const TGeoLine &axis);

    uint8_t Flags;
    std::unique_ptr<TSizeEdit> Editor; // none without a window
    double Start;
    double End = 0;
    uint8_t HasValue = 0;
    double Value = 0;
    Extended Scale;
    QList<TBlockPointEntry> LinkedPoints; // entries of the block's point index
    double Cross;
    vh::gdi::TRect TextRect{};
    TBlockManager *Manager;
    int32_t TypedValue = NoTypedValue;
    uint8_t Active = 1;

    // ---- Typing block sizes. Enter takes a value when it is a number that leaves more than
    // 250 mm for the part it sizes (and at least 100 mm); Escape puts back the value the editor
    // opened with. Leaving the editor applies the value by the window's size entry mode.
    void EditKeyDown(uint16_t key);
    void EditExit();
    // Mode 1: the boundary moves at once, and the bars, connectors and constructions on it.
    void ApplyValue();
    // Mode 2: on to the next line of the kind, then the overall line, then distribution.
    void NextSequential();
    // Mode 3: every row, the overall height, every column, the overall width.
    void NextNewSize();
    // False when a cross connector on the boundary is in production and the user declines;
    // changing is the line whose connectors change (none without such a line).
    bool ConfirmConnectorChange(TBlockSizeLine *&changing);
    // The cross connectors linked to the line go into the position's additional items.
    void AddConnectorItems();

private:
    QString Text() const;
};
