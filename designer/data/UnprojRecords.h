#pragma once
#include "designer/core/CutRecord.h"
#include "designer/core/GlassDescr.h"
#include "designer/core/GlassUnitSave.h"
#include "designer/core/WoodColors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

class TPlane;

// Records of an unprojected position: a position described by its attached files, its glass
// units and its profile elements instead of a drawn construction. The reference data module
// reads them back for the design window, which owns them from then on.

// The position's common settings, as the attributes of the description's "WinValues".
struct TUnprojWinValues {
    int32_t IdProfSys = 0;
    int32_t IdFurSys = 0;
    int32_t PrmKras = 0;
    int32_t IdClr = 0;
    int32_t IdShtp = 0;
    int32_t IdShtpStyle = 0;
    int32_t IdShtpRes = 0;
    int32_t IdSubFur = 0;
    int32_t IdClr2 = 0;
    int32_t Sides = 0;
    int32_t IdClrDop = 0;
    int32_t Mat = 0; // 1 PVC, 2 wood, 3 wood-aluminium
    int32_t ColDopWOTL = 0;
    int32_t ColDopWOTLRal = 0;
    int32_t ColDopWOTLZagl = 0;
    int32_t ColDopUplt = 0;
    QString AllKras; // outside, inside and rebate colours joined by "@"
    QString WnkColor;
    QString DescrProfSys;
    QString DecsrClr;
    QString DescrShtpStyle;
    QString DescrFurSys;
};

// One glass unit of the position.
struct TUnprojGlassDescr {
    TUnprojFileItem Drawing; // its picture; no name and no bytes when it has none
    TGlassDescr Glass;
    int32_t Width = 0;  // mm
    int32_t Height = 0; // mm
    double Square = 0;  // m²
    int32_t Form = 0;   // 0 rectangular, 1 oblique, 2 arched, 3 triangular
};

// A glass unit as an entry of the design window's glass list.
struct TUnprojGlassItem {
    QList<TPlane *> *Openings = nullptr; // the design window's; none for an unprojected unit
    double Area = 0;                     // the design window's; 0 when read
    TUnprojGlassDescr Descr;
};

// One profile element of the position.
struct TUnprojImpostDescr {
    double L = 0;    // length, mm
    double R = 0;    // arc radius; 0 for a straight element
    double H = 0;    // arc height
    double Hord = 0; // arc chord
    double Ang1 = 0; // end angles, degrees
    double Ang2 = 0;
    uint8_t PosType = 0;  // 8 top, 4 bottom, 2 right, 1 left; 16 vertical, 32 horizontal impost
    uint8_t PType = 0;    // 3 frame, 1 sash, 0 impost
    int32_t ConstrTp = 0; // 1 window, 2 balcony door, 3 light door, 4 entrance door
    int32_t ProfId = 0;
    uint8_t IsArm = 0; // reinforced
    double Arm = 0;    // reinforcement length
    // Every milling of the element, in the order stored, so that writing it again keeps them all.
    QList<TMillingEntry> Millings;
    double W = 0;     // width of a wooden element
    double WFull = 0; // its width with the milling depths
    char Mat = 0;     // 'W' for wood, 'P' otherwise
    int32_t ArcZagCount = 0; // blanks of a wooden arch (the design window's)
    double ArcZagAngle = 0;
    double ArcZagLen = 0;
    int32_t ArcZagProf = 0;
    QString Kras;     // painting: outside, inside and rebate colours joined by "@"
    QString ProfText; // the profile's description
    // The saved user colours (WD_CL_USER) from which the wood module loads the element's colour
    // set: inside and outside.
    int32_t WdColorIn = 0;
    int32_t WdColorOut = 0;
    TWoodColors WoodColors; // the element's colour set; a copy owns its own cost entries

    // Every field zero, the colour set's own cost entries released.
    void Clear() { *this = TUnprojImpostDescr(); }
};
