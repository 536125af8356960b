// Writes the sample drawing that ReadDxfSample.py reads: a 1000 x 500 rectangle, a lower half
// arc of radius 100 about (500, 0) (drawing coordinates), and a Cyrillic title and note.
#include "designer/sketch/Dxf.h"
#include "designer/sketch/tests/DxfSamples.h"

#include <QString>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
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
    return dxf.WriteFile(QString::fromLocal8Bit(argv[1]), QStringLiteral("4М1-16-4М1"),
                         QStringLiteral("Стекло закалённое"))
               ? 0
               : 1;
}
