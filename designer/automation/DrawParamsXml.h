#pragma once
// The parameter document of an automation drawing: the root "Varnholt.OVDesigner" with its child
// "COMDrawParams", whose attributes fill the drawing parameters and the call's own values.
#include "designer/model/DrawParams.h"

#include <QByteArray>
#include <cstdint>

// Result codes of a drawing call about its parameter document.
enum TDrawParamsError : int32_t {
    DrawParamsNotXml = 10,
    DrawParamsNoRoot = 11,
    DrawParamsWrongRoot = 12,
    DrawParamsNoElement = 13,
};

// The values of the call that the frame's drawing does not read.
struct TDrawCall {
    TDrawParams Params;
    int32_t X = 100;
    int32_t Y = 100;
    int32_t OrderID = 0;
    int32_t OrderPos = 0;
    int32_t OutMode = 0;
    int32_t ProfReplaceID = 0;
};

// Reads the document (8-bit text taken as it is; a zero byte ends it). 0, or one of the codes
// above with the call untouched. A missing or non-integer attribute keeps its default; a missing
// SizeWidth is the height of "189" in the bold dimension font.
int32_t ReadDrawParams(const QByteArray &inData, TDrawCall &call);

// The height of "189" in the parameters' dimension font, bold.
int32_t BoldTextHeight(const TDrawParams &params);
