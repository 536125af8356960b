/*
 * Turns a colour text into the dialog's finishes, and the finishes back into a text, a set of
 * flags or a caption. FromText ticks the boxes by code length; the other conversions take a code
 * only through HasOut or HasIn, so a code left on a side without a ticked box has no effect.
 */
#include "designer/hardware/ColorChoice.h"

#include "designer/hardware/ColorFlags.h"

namespace {

constexpr qsizetype RalCodeLength = 4;

// Callers pass the painting box, so a side with both boxes ticked is captioned RAL.
QString SystemOf(bool painted) { return painted ? QStringLiteral("RAL") : QStringLiteral("REN"); }

} // namespace

TColorChoice TColorChoice::FromText(const QString &text)
{
    TColorChoice choice;
    if (text.isEmpty())
        return choice;
    // The rebate code is split off too but not kept. For example, "9016@1234567@" ticks OutKras (4
    // characters) and InLamin (7 characters).
    const TColorCodes codes = SplitColorText(text);
    choice.OutColor = codes.Outside;
    choice.InColor = codes.Inside;
    choice.OutKras = codes.Outside.size() == RalCodeLength;
    choice.OutLamin = codes.Outside.size() > RalCodeLength;
    choice.InKras = codes.Inside.size() == RalCodeLength;
    choice.InLamin = codes.Inside.size() > RalCodeLength;
    return choice;
}

QString TColorChoice::ColorString() const
{
    return (HasOut() ? OutColor : QString()) + QLatin1Char('@') + (HasIn() ? InColor : QString()) + QLatin1Char('@');
}

int32_t TColorChoice::Flags() const
{
    int32_t flags = 0;
    if (OutLamin)
        flags |= ColorFlag::OutsideLaminated;
    if (InLamin)
        flags |= ColorFlag::InsideLaminated;
    if (OutKras)
        flags |= ColorFlag::OutsidePainted;
    if (InKras)
        flags |= ColorFlag::InsidePainted;
    const QString out = HasOut() ? OutColor : QString();
    const QString in = HasIn() ? InColor : QString();
    // Codes are compared only when both sides have one. Painted 9016 outside and laminated 1234567
    // inside give 0x01 | 0x08 | 0x20 = 0x29.
    if (!out.isEmpty() && !in.isEmpty() && out != in)
        flags |= ColorFlag::TwoColours;
    return flags;
}

QString TColorChoice::Caption() const
{
    QString caption;
    if (HasOut() && !OutColor.isEmpty())
        caption = QStringLiteral("Наружный - ") + SystemOf(OutKras) + OutColor;
    if (HasIn() && !InColor.isEmpty()) {
        if (!caption.isEmpty())
            caption += QStringLiteral("\r\n");
        caption += QStringLiteral("Внутренний  - ") + SystemOf(InKras) + InColor;
    }
    return caption;
}
