/*
 * Builds the texts of the geometry debug view from a frame, bar, plane or contour. The label
 * functions make one string for a node, and the InfoLines functions make the list of lines that
 * belongs to it. No function keeps state between calls, so the order in which they are called does
 * not matter here.
 */
#include "designer/ui/dialogs/DebugInfText.h"

#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/bar/SideSeg.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

namespace {

// Role codes of a bar (its ProfType) that the label names.
constexpr int32_t ThresholdRole = 2;
constexpr int32_t InnerRole = 4;

QString PointLine(const char *name, TGeoPoint p)
{
    // The casts give the variadic call the doubles that %f reads. With name "pnt_b" and the point
    // (10, 2.5) the line is "pnt_b.x=10.00", a tab, "pnt_b.y=2.50".
    return QString::asprintf("%s.x=%.2f\t%s.y=%.2f", name, double(p.X), name, double(p.Y));
}

// "b TNC_WELD" / "b TNC_ASSEM"; any other kind gives no line.
void AddJointLine(QStringList &lines, char end, TJointKind kind)
{
    if (kind == TJointKind::Welded)
        lines << QStringLiteral("%1 TNC_WELD").arg(QLatin1Char(end));
    else if (kind == TJointKind::Mechanical)
        lines << QStringLiteral("%1 TNC_ASSEM").arg(QLatin1Char(end));
}

} // namespace

QString FrameNodeLabel(const TMainFrame &frame)
{
    return frame.KindCode != TFrameKind::Outer ? QStringLiteral("Створка") : QStringLiteral("Рама");
}

QString BarNodeLabel(const TImpost &bar)
{
    QString label = QStringLiteral("Импост");
    if (bar.IsArc())
        label += QStringLiteral(" арка");
    // At most one role suffix is added, after the arc suffix: an arc bar of role 2 reads "Импост
    // арка порог".
    if (bar.ProfType == InnerRole)
        label += QStringLiteral(" внутр.");
    else if (bar.ProfType == ThresholdRole)
        label += QStringLiteral(" порог");
    return label;
}

QString PlaneNodeLabel(const TPlane &plane)
{
    // The plane is looked up by its address, not by its geometry. A plane without an owner counts
    // as not outer.
    const bool outer = plane.Owner && plane.Owner->OuterPlanes.indexOf(&plane) >= 0;
    return outer ? QStringLiteral("Plane внешний") : QStringLiteral("Plane");
}

QStringList BarInfoLines(TImpost &bar)
{
    QStringList lines{PointLine("pnt_b", bar.b),          PointLine("pnt_e", bar.e),
                      PointLine("pnt_bs", bar.OverlapB2), PointLine("pnt_es", bar.OverlapE1),
                      PointLine("pnt_b1", bar.b1),        PointLine("pnt_b2", bar.b2),
                      PointLine("pnt_e1", bar.e1),        PointLine("pnt_e2", bar.e2)};
    AddJointLine(lines, 'b', bar.Ends.JointKindB);
    AddJointLine(lines, 'e', bar.Ends.JointKindE);
    // The model keeps no main/secondary node marks, so the node lines name the ends only.
    lines << QStringLiteral("b") << QStringLiteral("e") << QStringLiteral("Отрезки");
    for (const TSideSeg &seg : bar.GetSideSegments()) {
        // The null tests come first because PntEqual is handed both pointers.
        if (!seg.PStart || !seg.PEnd || PntEqual(seg.PStart, seg.PEnd))
            continue;
        lines << QString::asprintf("v1-v2\tx%.2f,y%.2f-x%.2f,y%.2f", double(seg.PStart->X), double(seg.PStart->Y),
                                   double(seg.PEnd->X), double(seg.PEnd->Y));
    }
    return lines;
}

QStringList PlaneInfoLines(const TPlane &plane)
{
    QStringList lines;
    // A vertex without a corner is skipped, so there can be fewer lines than vertices.
    for (const TPlaneVertex &vertex : plane.Vertices)
        if (vertex.Corner)
            lines << QString::asprintf("x=%.2f\ty=%.2f", double(vertex.Corner->X), double(vertex.Corner->Y));
    return lines;
}

QStringList AxesInfoLines(const TContour &axes)
{
    // The list starts with one empty string, so a contour without segments still gives one line.
    QStringList lines{QString()};
    for (const TPrimInf &seg : axes.Segs)
        lines << QString::asprintf("bx=%.2f\tby=%.2f\tex=%.2f\tey=%.2f", double(seg.Start.X), double(seg.Start.Y),
                                   double(seg.End.X), double(seg.End.Y));
    return lines;
}
