#pragma once
#include "designer/model/HardwareLookup.h"

#include <QString>
#include <cstdint>
#include <functional>

// Labour rates of one material, read from the system parameters. Rates are money per unit;
// thresholds are millimetres for widths and heights and square metres for glass.
struct TWorkCosts {
    double Cut = 0;       // per bar
    double Frame = 0;     // per frame, counted as frame bars x 0.25
    double Sash = 0;      // per sash, counted as sash bars x 0.25
    double Mullion = 0;   // per mullion or transom bar
    double Milling = 0;   // per milling operation
    double GlassUnit = 0; // per glass unit or filling
    double Arc = 0;       // per arched element, or once
    double Slope = 0;     // per slanted element, or once
    double Extra = 0;     // once per construction
    double AreaWindow = 0;
    double Coefficient = 0; // multiplies the whole sum
    double Decor = 0;       // per decor element, or once
    uint8_t PerPiece = 0;   // 1: arcs, slopes and decor are paid per element
    double AreaBalconyDoor = 0;
    double AreaLightDoor = 0;
    double AreaEntranceDoor = 0;
    double BigWidth = 0;
    double BigHeight = 0;
    double Big = 0;
    double FrenchSash = 0; // per French-sash mullion
    double SmallWidth = 0;
    double SmallHeight = 0;
    double Small = 0;
    double BigSashWidth = 0;
    double BigSashHeight = 0;
    double BigSash = 0;
    double SmallSashWidth = 0;
    double SmallSashHeight = 0;
    double SmallSash = 0;
    double SmallGlassArea = 0;
    double SmallGlass = 0;
};

// Reads the PVC rates and the wooden ones (the PVC record with the wooden parameters over it).
// readFloat gives a parameter as a number, readText as its text.
void ReadWorkCosts(const std::function<double(const QString &)> &readFloat,
                   const std::function<QString(const QString &)> &readText, TWorkCosts &pvc, TWorkCosts &wood);

// The labour sum of a construction before the coefficient and the price pairs. A size equal to
// a threshold adds nothing; a threshold of 0 (a missing parameter) switches its surcharge off.
double WorkCostSum(const TWorkCosts &rates, const TWorkInput &input);
