#pragma once
#include "designer/sketch/DrawingItem.h"

#include <cstdint>

// The distance between two snap points: linear (horizontal or vertical, by where the dimension
// line is placed) or parallel (along the line through the points). Two extension lines and the
// dimension line, the value written in its middle.
class TDrwSizeLine : public TDrwSize {
public:
    static constexpr std::uint8_t Linear = 0;
    static constexpr std::uint8_t Parallel = 1;
    // A kind the sketch file names neither "LINE" nor "PARAL"; drawn as a linear one.
    static constexpr std::uint8_t NoKind = 2;

    // The dimension tool.
    TDrwSizeLine(TVHDrawing *Drawing, std::uint8_t Type);
    // A complete dimension from its stored values.
    TDrwSizeLine(TVHDrawing *Drawing, std::uint8_t Type, TGeoPoint P1, TGeoPoint P2, TGeoPoint Norm, int DirNorm,
                 double Offset);

    bool Draw(vh::gdi::DeviceContext &DC) override;
    bool DrawBuilding(vh::gdi::DeviceContext &DC) override;
    bool DrawHot(vh::gdi::DeviceContext &DC) override;
    bool DrawSelected(vh::gdi::DeviceContext &DC) override;
    bool MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    // Within a pixel of an extension line or the dimension line.
    bool HitTest(int X, int Y) override;
    vh::gdi::TRect GetBounds() override;
    std::unique_ptr<TiXmlElement> ToXml() override;

    // Normal and offset of the dimension line through the cursor; kept while the cursor is where
    // a linear dimension finds no base line.
    void PlaceDimLine();
    // The pixel ends of the dimension line (D1 at the first point) and the value text.
    void DimLineEnds(vh::gdi::TPoint &D1, vh::gdi::TPoint &D2, QString &Text);
    void DrawDimension(vh::gdi::DeviceContext &DC);

    std::uint8_t Type() const { return FType; }
    TGeoPoint Point1() const { return FPoint1; }
    TGeoPoint Point2() const { return FPoint2; }
    TGeoPoint Norm() const { return FNorm; }
    double Offset() const { return FOffset; }
    int DirNorm() const { return FDirNorm; }
    // The text's angle in tenths of a degree.
    int Escapement() const;

private:
    std::uint8_t FType;
    vh::gdi::TPoint FCursor;
    TGeoPoint FPoint1;
    TGeoPoint FPoint2;
    int FDirNorm = 0;
    TGeoPoint FNorm;
    double FOffset = 0;
};
