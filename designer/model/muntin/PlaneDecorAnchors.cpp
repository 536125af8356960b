// The decor anchor state of an opening and its debug dump.
#include "designer/model/DebugLog.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/dimension/SizeLineDekor.h"

void TPlane::ResetDecorAnchors()
{
    if (DecorLines)
        for (TSizeLine *line : *DecorLines)
            line->Reset();
    DecorAnchors.reset();
    DecorAnchorsWork.reset();
}

TGeoPoint *TPlane::AddAnchorPoint(TGeoPoint p)
{
    if (!AnchorPoints)
        AnchorPoints.emplace();
    return AnchorPoints->emplace_back(std::make_unique<TGeoPoint>(p)).get();
}

void TPlane::ClearAnchorPoints()
{
    // The anchors may point at these points: none is left standing.
    AnchorPoints.reset();
    if (DecorAnchors)
        DecorAnchors->clear();
    if (DecorAnchorsWork)
        DecorAnchorsWork->clear();
}

void TPlane::DumpDebug() const
{
    WriteDebugLog(QStringLiteral("===========================Проем==========================\r"));
    for (qsizetype i = 0; i < Vertices.size(); ++i)
        DumpPoint(QString::number(i), CornerAt(i));
}
