// Writes the drawings that ReadDxfSample.py reads into the folder given: "sample.dxf", a
// 1000 x 500 rectangle, a lower half arc of radius 100 about (500, 0) (drawing coordinates) with
// its radius dimension, an aligned dimension of the top side 40 above it, and a Cyrillic title
// and note; "plain.dxf", the rectangle alone without texts.
#include "designer/sketch/Dxf.h"
#include "designer/sketch/tests/DxfSamples.h"

#include <QDir>
#include <QString>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    std::vector<TPrimInf> segs = DxfRectangle(1000, 500);
    TDXF plain;
    plain.SetContours(segs, 1);
    if (!plain.WriteFile(folder.filePath(QStringLiteral("plain.dxf")), QString(), QString()))
        return 1;

    TPrimInf arc;
    arc.Kind = 1;
    arc.Radius = 100;
    arc.Centre = {500, 0};
    arc.Start = {400, 0};
    arc.End = {600, 0};
    arc.Middle = {500, 100};
    segs.push_back(arc);
    TPrimInf dim;
    dim.Tag = 2;
    dim.Start = {0, -40};
    dim.End = {1000, -40};
    dim.SideStart = {0, -20};
    dim.SideEnd = {1000, -20};
    segs.push_back(dim);
    TDXF dxf;
    dxf.SetContours(segs, 1);
    return dxf.WriteFile(folder.filePath(QStringLiteral("sample.dxf")), QStringLiteral("4М1-16-4М1"),
                         QStringLiteral("Стекло закалённое"))
               ? 0
               : 1;
}
