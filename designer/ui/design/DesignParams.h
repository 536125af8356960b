#pragma once
#include "designer/core/GlassDescr.h"

#include <QString>
#include <cstdint>

// The design parameters a design window is made with, by value, in the order the main window
// fills them.
struct TDesignParams {
    uint8_t BlockPosition = 0; // the window lays out a block of several constructions
    int32_t BlockNumber = 0;   // 0 for none
    uint8_t Unprojected = 0;   // the position is described, not drawn
    int32_t Mat = 1;           // 1 PVC, 2 wood, 3 wood-aluminium
    uint8_t ParamsFlag = 0;    // the frames' settings-applied flag, handed on
    int32_t Sides = 0;
    int32_t IdClrDop = 0;
    int32_t IdClr2 = 0;
    QString DescrFurSys;
    QString DescrShtpStyle;
    QString DecsrClr;
    QString DescrProfSys;
    TGlassDescr GlassDescr;
    QString TemplateFile; // a shape plug-in or a template design file; empty for a rectangle
    int32_t IdSubFur = 0;
    int32_t IdFurSys = 0;
    int32_t IdShtpRes = 0;
    int32_t IdShtpStyle = 0;
    int32_t IdShtp = 0;
    int32_t OrderId = -1;
    int32_t IdClr = 0;
    int32_t IdProfSys = 0;
    // The window is filled hidden and may never be shown: its deferred panels wait for its first show.
    uint8_t FilledHidden = 0;
};

// What the new-window dialog and its profile page chose, as a window takes it over
// (TForm2::TakeParamsFromDialog).
struct TNewWindowChoice {
    QString AllKras;  // painting colours joined by "@"
    int32_t PrmKras = 0;
    QString WnkColor; // overlay colour caption
    int32_t IdProfSys = 0;
    int32_t IdClr = 0;
    int32_t IdShtpStyle = 0;
    int32_t IdFurSys = 0;
    QString DescrProfSys;
    QString DecsrClr;
    QString DescrShtpStyle;
    QString DescrFurSys;
    int32_t IdClr2 = 0;
    int32_t Sides = 0;
    int32_t IdClrDop = 0;
    int32_t Mat = 1;
    TGlassDescr GlassDescr;
};
