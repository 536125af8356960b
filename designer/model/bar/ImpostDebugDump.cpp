// A bar's lines in the debug log: its axis ends and corners, and an arc bar's radii.
#include "designer/model/DebugLog.h"
#include "designer/model/bar/Impost.h"

void TImpost::DumpDebug() const
{
    WriteDebugLog(QStringLiteral("===========================Импост==========================\r"));
    const std::pair<const char *, const TGeoPoint *> points[] = {{"b", &b},   {"e", &e},   {"b1", &b1},
                                                                 {"b2", &b2}, {"e1", &e1}, {"e2", &e2}};
    for (const auto &[name, p] : points)
        DumpPoint(QString::fromLatin1(name), *p);
    if (!IsArc())
        return;
    const std::pair<const char *, const TGeoArc *> arcs[] = {
        {"be", be.get()}, {"b1e2", b1e2.get()}, {"e1b2", e1b2.get()}};
    for (const auto &[name, arc] : arcs)
        if (arc)
            DumpValue(QString::fromLatin1(name), static_cast<double>(arc->Radius));
}
