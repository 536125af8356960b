// Writes the drawings that ReadDxfSample.py reads. Given a folder: "sample.dxf", a 1000 x 500
// rectangle, a lower half arc of radius 100 about (500, 0) (drawing coordinates) with its radius
// dimension, an aligned dimension of the top side 40 above it, and a Cyrillic title and note;
// "plain.dxf", the rectangle alone without texts. Given a file name and "sketch": a sketch's
// segment, point, arc and circle.
#include "designer/sketch/Dxf.h"
#include "designer/sketch/tests/DxfSamples.h"

#include <QDir>
#include <QString>
#include <cstring>

namespace {

int WriteConstruction(const QString &name)
{
    const QDir folder(name);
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
    return dxf.WriteFile(folder.filePath(QStringLiteral("sample.dxf")), QStringLiteral("4М1-16-4М1"), QStringLiteral("Стекло закалённое")) ? 0 : 1;
}

// Sketch coordinates, y down.
int WriteSketch(const QString &name)
{
    TDXF dxf;
    dxf.FromDrawingXml("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<Varnholt.Drawing>\n  <Elements>\n"
                       "    <Segment tp=\"2\" bx=\"0\" by=\"0\" ex=\"100\" ey=\"-50\" />\n"
                       "    <Point tp=\"1\" x=\"5\" y=\"7\" />\n"
                       "    <Arc tp=\"4\" cx=\"0\" cy=\"0\" R=\"10\" bx=\"10\" by=\"0\" ex=\"0\" ey=\"-10\" "
                       "hx=\"7.07\" hy=\"-7.07\" />\n"
                       "    <Circle tp=\"3\" cx=\"20\" cy=\"30\" R=\"5\" />\n"
                       "  </Elements>\n</Varnholt.Drawing>\n");
    return dxf.WriteDxfFile(name) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3)
        return 2;
    const QString name = QString::fromLocal8Bit(argv[1]);
    return argc == 3 && std::strcmp(argv[2], "sketch") == 0 ? WriteSketch(name) : WriteConstruction(name);
}
