// What the construction model reads of a position's nets and of the bead choice, as values.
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

std::optional<TBeadChoice> TFurDM::SelectBead(int32_t thickness, int32_t style, bool wooden, int32_t profSys,
                                              int32_t colorId)
{
    if (!SelectShtapik(thickness, style, colorId, profSys, !wooden))
        return std::nullopt;
    return TBeadChoice{Shtapik.fieldByName(QStringLiteral("SHTAP_ID")).asInteger(),
                       Shtapik.fieldByName(QStringLiteral("REZ_ID")).asInteger()};
}
