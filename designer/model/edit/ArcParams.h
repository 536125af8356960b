#pragma once
// What the arc dialog ("Установка параметров арки") works out, without its widgets: the height or
// radius it shows for a bar, the echo between its two edits, and on OK the arc's middle point with
// the bar's ends and its neighbours moved onto the new arc.
#include "designer/geometry/GeoTypes.h"

#include <QString>
#include <optional>

class TImpost;

class TArcParams {
public:
    // Which edit Prepare wrote; writing it runs that edit's change handler like typing does.
    enum class TEdit { Height, Radius };
    struct TShown {
        TEdit Edit = TEdit::Height;
        QString Text;
    };

    // Reads the bar: the choices ByHeight, ByRadius and KeepSize and the value to show. A bar
    // arched by more than a half circle opens by height; an arc without stored choices gets the
    // by-height flag of the bar set. Both echo flags end cleared (the caller writes the edit first).
    TShown Prepare(TImpost &bar);
    void ClearEchoes() { RadiusEcho = HeightEcho = false; }

    // The height edit's text changed (Edit1Change): the radius edit's new text ("" empties it), or
    // none when nothing is to be written (an empty text, or this change was the radius edit's echo).
    std::optional<QString> HeightChanged(const QString &text);
    // The radius edit's text changed (Edit2Change): the height edit's new text likewise.
    std::optional<QString> RadiusChanged(const QString &text);

    // OK: false, and the bar and its neighbours untouched, for a zero or non-numeric height or
    // radius or an arc that no circle fits. Otherwise the bar's ends and (for a frame or sash bar)
    // its neighbours' ends lie on the new axis arc, and Middle is its middle point.
    bool Apply(const QString &heightText, const QString &radiusText, bool keepSize);

    TImpost *Bar = nullptr; // not owned
    double Scale = 0;       // millimetres per drawing unit
    bool Oblique = false;   // the axis runs along neither coordinate
    bool ByHeight = true;
    bool ByRadius = false;
    bool KeepSize = true;
    TGeoPoint Middle;
    bool RadiusEcho = false; // the radius edit's next change is the height edit's echo
    bool HeightEcho = false;

private:
    // The chord ends with "Сохранить габариты": b2 and e1, or for an axis-parallel arc bent
    // outwards the crossings of the lowered chord line with the neighbours' outer edges.
    void KeepSizeChord(TGeoPoint shift, TGeoPoint &a, TGeoPoint &b) const;
};

// A value shown in the dialog: rounded half to even to 0.1 mm, in the general form.
QString ArcMmText(long double mm);
