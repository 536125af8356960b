// Reads a DXF file as the sketch editor opens one and prints what it read: "insunits N", then the
// sketch XML, or "none" without an ENTITIES section. ReadDxfSample.py feeds it ezdxf's files.
#include "designer/sketch/Dxf.h"

#include <QString>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    TDXF dxf;
    dxf.ReadFile(QString::fromLocal8Bit(argv[1]));
    std::printf("insunits %d\n", dxf.InsUnits());
    const std::optional<QByteArray> xml = dxf.ToDrawingXml();
    std::fwrite(xml ? xml->constData() : "none\n", 1, xml ? std::size_t(xml->size()) : 5, stdout);
    return 0;
}
