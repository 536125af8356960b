// What the construction model reads of a position's saved nets, as values.
#include "designer/hardware/FurDM.h"

std::vector<TSavedNet> TFurDM::SavedNets(int32_t orderId, int32_t pos)
{
    LoadNets(orderId, pos);
    std::vector<TSavedNet> nets;
    for (LoadMos.first(); !LoadMos.eof(); LoadMos.next())
        nets.push_back({LoadMos.fieldByName(QStringLiteral("TRANSOM")).asInteger(),
                        LoadMos.fieldByName(QStringLiteral("MOS_TP")).asInteger()});
    LoadMos.close();
    return nets;
}
