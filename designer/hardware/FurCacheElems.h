#pragma once
#include "designer/model/HardwareLookup.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The elements of the hardware module's lookup caches. Each is made zero-filled with the key of a
// lookup, found or filled from the database and then kept until the caches are cleared; an
// element is also kept when the lookup found nothing.

// Cost record of one profile.
struct TPCElem {
    int32_t ProfId = 0;
    double Norm = 0;   // waste allowance in percent
    int32_t Units = 0; // what the price refers to; 0 not set
    double K = 0;
    double B = 0;
    double CostZkup = 0;
    double CostProd = 0;
    double P = 0, W = 0, A = 0; // material factors
    double KrasNorm = 0;
    double LaminNorm = 0;
    double CostProdDop = 0;
    uint8_t FixedPrice = 0;
};

// The handle height of a group list of a hardware system and a sash height. The key holds the
// record's values, not its address: a freed record's address may come back for another sash.
struct THHeightElem {
    QString Groups;
    int32_t FurSystem = 0;
    int32_t Height = 0;
    double Result = 0;
};

// Glazing bead of a glass size, style, colour (0 without colour) and profile system; the saved
// content of the bead table, empty when no bead fits.
struct TShtapHE {
    int32_t Sz = 0;
    int32_t Style = 0;
    int32_t Color = 0;
    int32_t ProfSys = 0;
    QByteArray Stream;
};

// The same among the beads compatible with a window type and profile type.
struct TShtapByCompatHE : TShtapHE {
    int32_t WinTp = 0;
    int32_t ProfTp = 0;
};

// Net supplier of a net type.
struct TMosProvHE {
    int32_t MosTp = 0;
    int32_t Prov = 0;
};

// Net allowances of a net type, supplier and profile system.
struct TMosDeltaHE {
    int32_t MosTp = 0;
    int32_t Prov = 0;
    int32_t ProfSys = 0;
    double Delta = 0;
    double DeltaH = 0;
};

// Handle type of a handle.
struct THndlTpHE {
    int32_t HandleId = 0;
    QString Typ; // trimmed, 8 characters at most
    int32_t DblSide = 0;
};

// Material factors of a component for a material letter.
struct TMatKHE {
    int32_t ComponId = 0;
    char Material = 0;
    double P = 0, W = 0, A = 0;
};

// Purpose code of a component.
struct TFurPurpHE {
    int32_t ComponId = 0;
    QString Purp; // 4 characters at most
};

// Description and article of a component.
struct TFurDescrHE {
    int32_t ComponId = 0;
    QString Descr;
    QString Art;
};
