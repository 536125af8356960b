#pragma once
#include <QString>
#include <cstdint>

// A material number's letter: 1 PVC 'P', 2 wood 'W', 3 wood-aluminium 'V'; 0 for another number.
inline char MaterialLetterCode(int32_t material)
{
    switch (material) {
    case 1:
        return 'P';
    case 2:
        return 'W';
    case 3:
        return 'V';
    default:
        return 0;
    }
}

// The same as a text; empty for another number.
inline QString MaterialLetterText(int32_t material)
{
    const char letter = MaterialLetterCode(material);
    return letter ? QString(QLatin1Char(letter)) : QString();
}
