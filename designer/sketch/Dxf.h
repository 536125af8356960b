#pragma once
#include "designer/geometry/Contours.h"
#include "designer/geometry/GeoTypes.h"
#include "designer/sketch/DxfEntities.h"
#include "platform/gdi/Types.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The DXF document: lines ending with CR LF, numbers as "%f", texts in Windows-1251. It writes an
// opening's contour segments (the BLOCKS section that draws their dimensions, none without them,
// then one ENTITIES section and the end marker; straight segments as LINEs, arcs as an ARC with a
// radius dimension, a record tagged 2 as an aligned dimension whose line runs from Start to End,
// measuring from SideStart to SideEnd) or the entities of a sketch, and reads the entities of a
// DXF text into a sketch.
class TDXF {
public:
    // Takes the segments in drawing coordinates (y down) and converts them: mirrored at their
    // lowest point t (y becomes t - y, t the largest y truncated), then scaled about the origin
    // with the radii. The title goes 100 above the drawing, the note 100 below it.
    void SetContours(std::vector<TPrimInf> records, double scale);
    // Writes the drawing with the title ("Формула: ") and the note ("Примечание: "), each left
    // out when empty. False, and no file left, without segments handed over or when the file
    // cannot be written.
    bool WriteFile(const QString &fileName, const QString &title, const QString &note);
    // The bytes WriteFile puts into the file.
    QByteArray WriteConstruction() const;

    const std::vector<TPrimInf> &Contours() const { return FContours; }
    TGeoPoint TitlePos() const { return FTitlePos; }
    TGeoPoint NotePos() const { return FNotePos; }

    // Reading: the HEADER's $INSUNITS (kept, never applied) and the LINE, POINT, ARC and CIRCLE
    // entities of the last ENTITIES section; everything else is passed over. Any text reads
    // without fault, to its end at most.
    void Parse(const QByteArray &Text);
    // The whole file; a file that cannot be read leaves the document as it is.
    void ReadFile(const QString &FileName);
    // The entities read as sketch XML (y negated): lines, points, arcs, circles, each kind in file
    // order; nothing without an ENTITIES section.
    std::optional<QByteArray> ToDrawingXml() const;
    // The ends of the text's LINE entities, begin then end of each, moved so that the smallest x
    // and y become 0 (bounds starting at 1,000,000 for x, 10,000,000 for y); false, Points
    // untouched, without an ENTITIES section.
    bool ParseContours(const QByteArray &Text, std::vector<TGeoPoint> &Points);

    // Writing a sketch: the entities of the sketch XML's points, segments, circles and arcs
    // (dimensions are not exported); a text that is no sketch gives an empty section.
    void FromDrawingXml(const QByteArray &Text);
    // One ENTITIES section (lines, points, arcs, circles, y negated) and the end marker; false,
    // and no file left, when it cannot be written.
    bool WriteDxfFile(const QString &FileName) const;
    QByteArray WriteDxf() const;

    int InsUnits() const { return FInsUnits; }
    const TDXFSectionEntities *Entities() const { return FEntities.get(); }

private:
    std::vector<TPrimInf> FContours;
    bool FHasContours = false;
    QString FTitle;
    QString FNote;
    TGeoPoint FTitlePos;
    TGeoPoint FNotePos;
    std::unique_ptr<TDXFSectionEntities> FEntities;
    int FInsUnits = 0;
};

// Widen the bounds, which start where the caller put them, by every point.
void BoundsOfPoints(std::span<const TGeoPoint> Points, float &MinX, float &MaxX, float &MinY, float &MaxY);
void BoundsOfPixels(std::span<const vh::gdi::TPoint> Points, float &MinX, float &MaxX, float &MinY, float &MaxY);

// P becomes Origin + (P - Origin) * Factor, by the unit vector from Origin towards P.
void ScaleAbout(TGeoPoint &P, TGeoPoint Origin, double Factor);
