#pragma once
#include <QString>

class TFurDM;
class TLocalSettings;

// The descriptions of the user's default net, drip cap and sill, "DESCR(COLOR)", or
// "не определено" when the stored article is missing or no longer listed.
struct TAccessoryLabels {
    QString Net;
    QString Drip;
    QString Sill;
};

// Puts the hardware module's net types, drip caps and sills (with their colour lists) on the
// user's default articles, so the additional-items pages open on them; a default that is
// missing or not listed leaves its list on the first row.
TAccessoryLabels SelectAccessoryDefaults(const TLocalSettings &settings, TFurDM &fur);

// Stores the current net colour ("mnets" and "defs" "mnet_id"), drip cap and sill with their
// colours as the user's defaults; an empty list stores id 0 and an empty description.
TAccessoryLabels StoreAccessoryDefaults(TLocalSettings &settings, TFurDM &fur);
