#pragma once
#include <QImage>
#include <QString>
#include <QVector>

// Junction geometries of glazing bars (SH_TYPES): a ray count and the clockwise angles from each
// ray to the next, ray 0 pointing up, the last closing back to ray 0. No widgets.

// At most this many rays are read, kept and drawn.
inline constexpr int MaxJunctionRays = 20;

// The angles of an ANGLES text: the pieces between "," read from their leading digits (0 without
// any), at most count and at most MaxJunctionRays of them; missing ones are 0.
QVector<int> ReadJunctionAngles(const QString &angles, int count);
// The ANGLES text of angles, each rounded to whole degrees.
QString JunctionAnglesText(const QVector<double> &angles);
// The caption of a geometry in the glazing-bar panel's list: "Крест (4 луча)", "Край (1 луч, граничный)".
QString JunctionCaption(const QString &descr, int count, bool border);
// The picture of a junction in a box of width by height: white, and with rays a circle round the
// centre, the rays and their numbers in the middle of the sectors that follow them.
QImage JunctionPicture(int width, int height, const QVector<double> &angles);

// The geometry editor's rays and angles.
class TJunctionAngles {
public:
    TJunctionAngles() { SetCount(2); }
    // A count set by the user: above 4 it becomes 4; the first count - 1 angles become 90 and the
    // last closes the sum to 360. Returns the count kept.
    int SetCount(int count);
    // A stored geometry: its count (up to MaxJunctionRays) and angles as they are.
    void Load(int count, const QString &angles);
    // The angle of a line other than the last, the last closing the sum to 360; false (nothing
    // changed) for the last line, a line out of range or a value that leaves the last below 0.
    bool SetAngle(int index, double value);

    int Count() const { return FAngles.size(); }
    const QVector<double> &Angles() const { return FAngles; }
    // The list's lines: "1 - 90".
    QStringList Lines() const;
    QString Text() const { return JunctionAnglesText(FAngles); }

private:
    QVector<double> FAngles;
};
