#pragma once
#include <QString>
#include <cstdint>

// The outside and inside finishes the colour dialog holds: each side's code with its painting
// (RAL) and lamination (REN) boxes. A side counts only while one of its boxes is ticked.
struct TColorChoice {
    QString OutColor;
    QString InColor;
    bool OutKras = false;
    bool OutLamin = false;
    bool InKras = false;
    bool InLamin = false;

    // The choice a colour text stands for: its outside and inside codes, each ticked painting when
    // it has exactly 4 characters and lamination when it has more (shorter codes tick nothing). A
    // text without '@' is the outside code alone; an empty text chooses nothing.
    static TColorChoice FromText(const QString &text);

    bool HasOut() const { return OutKras || OutLamin; }
    bool HasIn() const { return InKras || InLamin; }
    // Outside, "@", inside, "@": the sides without a finish give empty parts.
    QString ColorString() const;
    // The colour flags of the chosen finishes (painting 1/2, lamination 4/8, 0x20 two colours).
    int32_t Flags() const;
    // "Наружный - RAL9016", then after a line break "Внутренний  - REN1234567"; a side without a
    // finish or without a code is left out.
    QString Caption() const;
};
