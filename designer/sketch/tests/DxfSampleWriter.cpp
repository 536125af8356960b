// Writes a sample drawing that ReadDxfSample.py reads. Without a second argument: a 1000 x 500
// rectangle, a lower half arc of radius 100 about (500, 0) (drawing coordinates), and a Cyrillic
// title and note. With "sketch": a sketch's segment, point, arc and circle.
#include "designer/sketch/Dxf.h"
#include "designer/sketch/tests/DxfSamples.h"

#include <QString>
#include <cstring>

namespace {

int WriteConstruction(const QString &name)
{
    std::vector<TPrimInf> segs = DxfRectangle(1000, 500);
    TPrimInf arc;
    arc.Kind = 1;
    arc.Radius = 100;
    arc.Centre = {500, 0};
    arc.Start = {400, 0};
    arc.End = {600, 0};
    arc.Middle = {500, 100};
    segs.push_back(arc);
    TDXF dxf;
    dxf.SetContours(segs, 1);
    return dxf.WriteFile(name, QStringLiteral("4М1-16-4М1"), QStringLiteral("Стекло закалённое")) ? 0 : 1;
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
