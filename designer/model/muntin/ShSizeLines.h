#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/OwnedList.h"

#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace vh::gdi {
class DeviceContext;
struct Font;
} // namespace vh::gdi

class TShpros;
class TShSizeLines;

// One dimension line of a muntin layout: model units, the value in millimetres.
class TShSizeLine {
public:
    // Values of Kind.
    enum : int32_t { PartialY = 0, PartialX = 1, OverallY = 16, OverallX = 17 };
    // Values of Position.
    enum : int32_t { Inner = 0, FirstY = 1, LastY = 2, FirstX = 3, LastX = 4 };

    TShSizeLine(TShSizeLines *owner, TGeoPoint p1, TGeoPoint p2, int32_t kind, int32_t position, int32_t index);
    // The ends, kind, place and index; the value from the ends and the layout's scale.
    void Set(TGeoPoint p1, TGeoPoint p2, int32_t kind, int32_t position, int32_t index);

    bool IsFirstVertical() const { return Position == FirstY; }
    bool IsLastVertical() const { return Position == LastY; }
    bool IsFirstHorizontal() const { return Position == FirstX; }
    bool IsLastHorizontal() const { return Position == LastX; }
    // Measures along x (drawn below the glass).
    bool AlongX() const { return Kind == PartialX || Kind == OverallX; }

    // A partial line is hit in the strip of 20 units left of it (along y) or above it (along x);
    // a hit selects it for editing and shows it in the properties form.
    bool HitTest(uint8_t button, Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    void ShowInEditor();
    void Draw(vh::gdi::DeviceContext &dc, const vh::gdi::Font &verticalFont, const vh::gdi::Font &horizontalFont) const;

    TShSizeLines *Owner = nullptr; // not owned
    int32_t Kind = PartialY;
    TGeoPoint P1, P2; // P1 has the smaller coordinate
    double Value = 0; // millimetres
    uint8_t Selected = 0;
    int32_t Index = 0;
    int32_t Position = Inner;
};

// The dimension lines of a muntin layout: the rows left of the glass (along y) and below it
// (along x), each ending with its overall line.
class TShSizeLines {
public:
    explicit TShSizeLines(TShpros *owner) : Owner(owner) {}
    ~TShSizeLines() { Clear(); }
    TShSizeLines(const TShSizeLines &) = delete;
    TShSizeLines &operator=(const TShSizeLines &) = delete;

    void Clear();
    // Lays the lines out again from the junctions and the glass box.
    void Rebuild();
    void Draw(vh::gdi::DeviceContext &dc, const vh::gdi::Font &verticalFont, const vh::gdi::Font &horizontalFont) const;
    void ClearSelection();
    // The first line hit, the rows along y first.
    bool HitTest(uint8_t button, Qt::KeyboardModifiers shift, int32_t x, int32_t y);

    TShpros *Owner = nullptr; // not owned
    TOwnedList<TShSizeLine> VertLines;
    TOwnedList<TShSizeLine> HorzLines;
    TShSizeLine *Current = nullptr; // the selected line, not owned
    int32_t Mode = 0; // 0 two rows; 1 running from the left and the top; 2 from the right and the bottom

private:
    void BuildRow(const std::vector<double> &values, TGeoPoint g0, TGeoPoint g1, bool alongX);
};

// Inserts the value into the ascending array unless one within 0.001 is there; the new count.
int32_t InsertSortedUnique(std::vector<double> &values, double value);
