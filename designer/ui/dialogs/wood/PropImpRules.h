#pragma once
#include "designer/core/IdTextList.h"

#include <QString>
#include <cstdint>

class TWImpost;

// The rows of a wooden bar's "Свойства": each side's operation and its milling among those the
// operation offers, and the outer and inner width. A choice is written into the bar at once and
// the construction recalculated; a choice the recalculation does not keep is refused and the
// previous one put back.
class TPropImpRules {
public:
    struct TSide {
        int32_t Oper = 0;      // the operation set the side's milling serves
        QString Description;   // of the operation
        TIdTextList Items;     // its millings, the default first
        bool Choice = false;   // more than one milling to choose from
        QString Milling;       // the row's text
    };

    explicit TPropImpRules(TWImpost &bar);
    // The operations, their millings and descriptions, the sizes.
    void Load();
    // A side's milling chosen by its text: false refuses it, the row keeping its previous text.
    bool ChooseMilling(bool side1, const QString &text);

    TSide Side1, Side2;
    QString Outer, Inner;
    TWImpost &Bar;

private:
    void LoadSide(TSide &side, bool side1);
    // Writes the rows' millings into the bar (Kept unless the default) and recalculates.
    void Apply();
};
