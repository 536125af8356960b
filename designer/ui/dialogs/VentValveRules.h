#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// The measures of the vent valve dialog, kept free of widgets.

// The clearance a valve leaves on its span, mm: the parameter's text as a number, 200 when it is
// empty or no number.
double VentValveDelta(const QString &paramText);

// The range of the centre's distance from an end of the span, mm, for a valve of zaglen mm.
struct TValveOffsetRange {
    int32_t Min = 0;
    int32_t Max = 0;
};
TValveOffsetRange ValveOffsetRange(int32_t zaglen, double delta, int32_t available);

// The refusal of a valve too long for the span less the clearance; none when it fits.
std::optional<QString> ValveLengthRefusal(int32_t available, double delta, double zaglen);

// The alignment choices of the dialog.
enum class TValveAlign : uint8_t { Centre = 0, FromStart = 1, FromEnd = 2 };

// Whole millimetres from the start of the span to the valve's start for a centre placed offset
// mm from the chosen end of a span of available mm: 0 for a centred valve, at least 1 otherwise
// (0 means centred).
int32_t ValveStartOffset(TValveAlign align, int32_t offset, double zaglen, int32_t available);
