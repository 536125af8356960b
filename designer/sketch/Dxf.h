#pragma once
#include "designer/geometry/Contours.h"
#include "designer/geometry/GeoTypes.h"

#include <QByteArray>
#include <QString>
#include <vector>

// A DXF drawing of contour segments: the BLOCKS section that draws its dimensions (none without
// them), one ENTITIES section and the end marker, lines ending with CR LF, numbers as "%f", texts
// in Windows-1251. Straight segments become LINEs, arcs an ARC with a radius dimension; a record
// tagged 2 is an aligned dimension whose line runs from Start to End, measuring from SideStart
// to SideEnd.
class TDXF {
public:
    // Takes the segments in drawing coordinates (y down) and converts them: mirrored at their
    // lowest point t (y becomes t - y, t the largest y truncated), then scaled about the origin
    // with the radii. The title goes 100 above the drawing, the note 100 below it.
    void SetContours(std::vector<TPrimInf> records, double scale);
    // Writes the drawing with the title ("Формула: ") and the note ("Примечание: "), each left
    // out when empty. False, and nothing written, without segments handed over or when the file
    // cannot be created.
    bool WriteFile(const QString &fileName, const QString &title, const QString &note);
    // The bytes WriteFile puts into the file.
    QByteArray WriteConstruction() const;

    const std::vector<TPrimInf> &Contours() const { return FContours; }
    TGeoPoint TitlePos() const { return FTitlePos; }
    TGeoPoint NotePos() const { return FNotePos; }

private:
    std::vector<TPrimInf> FContours;
    bool FHasContours = false;
    QString FTitle;
    QString FNote;
    TGeoPoint FTitlePos;
    TGeoPoint FNotePos;
};

// P becomes Origin + (P - Origin) * Factor, by the unit vector from Origin towards P.
void ScaleAbout(TGeoPoint &P, TGeoPoint Origin, double Factor);
