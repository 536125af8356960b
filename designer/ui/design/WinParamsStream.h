#pragma once
#include "designer/core/GlassDescr.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// The window parameters a design window stores in the extras of its outer frames (key 3): ten
// int32 ids, the material less one as a byte, the four extra colour ids, four captions as an
// int32 length and Windows-1251 bytes without terminator, and the leading 65 bytes of the glass
// description's stream form (IsSet to IdShtpClr). Little-endian.
struct TWinParams {
    int32_t IdProfSys = 0;
    int32_t IdClr = 0;
    int32_t IdShtpStyle = 0;
    int32_t IdFurSys = 0;
    int32_t IdClrDop = 0;
    int32_t IdShtp = 0;
    int32_t IdShtpRes = 0;
    int32_t IdSubFur = 0;
    int32_t IdClr2 = 0;
    int32_t Sides = 0;
    int32_t Mat = 1; // 1 PVC, 2 wood, 3 wood-aluminium
    int32_t ColDopWOTL = 0;
    int32_t ColDopWOTLRal = 0;
    int32_t ColDopWOTLZagl = 0;
    int32_t ColDopUplt = 0;
    QString DescrProfSys;
    QString DecsrClr;
    QString DescrShtpStyle;
    QString DescrFurSys;
    // Read back, the fields after IdShtpClr are 0.
    TGlassDescr GlassDescr;
};

// The glass description's bytes the stream keeps.
inline constexpr int WinParamsGlassBytes = 65;

QByteArray WriteWinParams(const TWinParams &params);
// None for a stream that is short, longer than its fields, has a text length that is negative or
// reaches into the glass bytes, or a material byte other than 0, 1 or 2.
std::optional<TWinParams> ReadWinParams(const QByteArray &bytes);
