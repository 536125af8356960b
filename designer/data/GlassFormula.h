#pragma once
#include <QString>
#include <cstdint>

// What the formula of a stored glass unit is made of: the GLASSES row's pack type and sizes
// and the abbreviations of its pane types (GTYPE1..3) and spacer types (FTYPE1, FTYPE2).
struct TGlassFormulaParts {
    int32_t PackType = 0;
    int32_t GlsSz[3] = {};
    int32_t FlrSz[2] = {};
    QString GlsAbr[3];
    QString FlrAbr[2];
};

// The text a stored glass unit shows in the order report and in the list of ordered units,
// such as "4 М1- 16 А- 4 И"; "-" for no unit.
QString GlassFormula(const TGlassFormulaParts &parts);
