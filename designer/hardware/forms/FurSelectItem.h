#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "designer/model/price/WorkLine.h"

class THardwareLookup;
class TMainFrame;

// The hardware of one sash as the manual hardware choice edits it: a line text, a component, a
// record and a zone per line.
struct TFurSelectItem {
    TMainFrame *Sash = nullptr; // not owned
    int32_t Manual = 0;         // 1 changed by hand, 0 from the automatic calculation
    // Shown in the sash's entry: its bottom length and its shorter vertical side, millimetres.
    double Display[2] = {};
    int32_t PartnerLink = 0; // the stulp gearbox the sash's cover strip keeps for its other leaf
    QStringList Lines;       // DESCR " - " ART
    QList<int32_t> LineComponents;
    std::vector<TWorkLine> Records;
    std::vector<int32_t> Zones; // 0 for a line added by hand

    int32_t Count() const { return static_cast<int32_t>(Lines.size()); }
    bool operator==(const TFurSelectItem &other) const;
};

// A component of the full list as ">" adds it. CostGroup holds K and B of its cost group when the
// group was found.
struct TFurComponentPick {
    int32_t Id = 0;
    QString Descr;
    QString Art;
    QString Purp;
    double CostZkup = 0;
    double CostProd = 0;
    std::optional<std::pair<double, double>> CostGroup;
};

// The entry of a sash as the design window hands it to the dialog, and its copy back on OK.
TFurSelectItem FurSelectItemOf(TMainFrame &sash);
void StoreFurSelectItem(const TFurSelectItem &item);

// "Элемент 1 (880,00,480,00)": the entry's number from 1 and its two display values, with the
// process decimal separator.
QString FurSelectItemText(int index, const TFurSelectItem &item);

// Adds count pieces of the component as one hand-made line; the entry becomes manual.
void AddFurSelectLine(TFurSelectItem &item, const TFurComponentPick &component, int32_t count);
// Removes one line with its record and zone; the entry becomes manual. False for no such line.
bool DeleteFurSelectLine(TFurSelectItem &item, int line);
// Empties the entry, its display values and partner link too; the entry becomes manual.
void ClearFurSelectItem(TFurSelectItem &item);
// Fills the entry from the automatic calculation of its sash (not manual then). On a refusal
// the entry is left as it was and message says why.
bool RecalcFurSelectItem(TFurSelectItem &item, THardwareLookup &hardware, QString &message);
