#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/WoodColors.h"

#include <QString>
#include <cstdint>

// What every new position starts from: the parameters last confirmed in the new-window dialog or
// taken from a window, with the shape the dialog chose.
struct TWindowDefaults {
    // The size of a new construction, millimetres.
    int32_t Width = 2500;
    int32_t Height = 2500;
    int32_t IdProfSys = 0;
    int32_t IdClr = 0;
    int32_t IdShtp = 0;
    int32_t IdShtpStyle = 0;
    int32_t IdShtpRes = 0;
    int32_t IdFurSys = 0;
    int32_t IdSubFur = 0;
    int32_t IdClrDop = 0;
    int32_t Sides = 0;
    int32_t PrmKras = 0;
    QString AllKras;  // painting colours joined by "@"
    QString WnkColor; // overlay colours; "@@" for PVC
    int32_t SealColor = 0;
    uint8_t DefaultSeal = 0;
    TWoodColors WoodColors;
    char Letter = 0; // 'P', 'W', 'V'; 0 none
    TGlassDescr Glass;
    int32_t Material = 0; // the material the defaults were set for
    bool Unprojected = false;
    QString TemplateFile; // a template design file or a shape plug-in's name; empty for a rectangle
    bool PlugInTemplate = false;
    QString PlugInShape;
    bool FreshOrder = true; // no dialog confirmed since the order opened
};

// A snapshot of the defaults, put back when a new-window dialog for an existing window is left.
using TOldWinsParams = TWindowDefaults;
