#pragma once
#include "designer/core/GlassDescr.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// The glass-table row that the frame model hands to the reference data module to write, and the
// attached file an unprojected position's unit may carry.

// One attached file: a drawing, a picture or any other document.
struct TUnprojFileItem {
    uint8_t IsBase = 0;       // 1 for the base drawing of the position
    QString FileName;         // also its entry name in the position's archive
    QByteArray Data;          // the file's bytes; their count is the file's size
    uint8_t DesignedPart = 0; // the design window's entry for the drawn part; never stored
};

// One glass unit of a position as GLASSES_IU writes it.
struct TGlassUnitSave {
    int32_t Id = 0; // 0 for a new row
    int32_t OrderId = 0;
    int32_t Pos = 0;
    TGlassDescr Glass; // supplier, pack type, layers, costs, comment and TRANS
    double Width = 0;  // mm
    double Height = 0;
    int32_t Count = 0;
    int32_t N = 0;
    QString Decor; // decor letter
    int32_t WShop = 0;
    int32_t Geo = 0;
    int32_t Side = 0;
    int32_t ShCam = 0; // muntins: chamber, system, profile
    int32_t ShSys = 0;
    int32_t ShProf = 0;
    double Square = 0; // m²
    bool Defective = false;
    // Archive entries, each stored only when not empty; a muntin stream also sets SHPROS "Y".
    QByteArray Picture;
    QByteArray Shpros;
    QByteArray DecorStream;
    // The attached file of a unit of an unprojected item; its presence makes UNPROJ 1.
    std::optional<TUnprojFileItem> Unproj;
};
