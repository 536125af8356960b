/*
 * Splits a colour text into its codes, derives the flag bits from them and joins message lines.
 * ParseColorFlags goes through SplitColorText, so a bare code and a full three-part text are read
 * the same way.
 */
#include "designer/hardware/ColorFlags.h"

#include "designer/util/DescrUtils.h"

TColorCodes SplitColorText(const QString &text)
{
    TColorCodes codes;
    // A bare "9016" is split as "9016@@", which leaves the inside and rebate codes empty.
    SplitDescr3(text.contains(u'@') ? text : text + QStringLiteral("@@"), codes.Outside, codes.Inside, codes.Rebate);
    return codes;
}

bool IsBlankColorText(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("@") || text == QLatin1String("@@");
}

uint8_t ParseColorFlags(const QString &text)
{
    const TColorCodes codes = SplitColorText(text);
    uint8_t flags = 0;
    // The bits add up side by side: "1234567@9016@9016" gives 0x04, then 0x02 and 0x20 for the
    // differing inside code, then 0x10 for the rebate, 0x36 in all.
    if (!codes.Outside.isEmpty())
        flags = IsRalCode(codes.Outside) ? ColorFlag::OutsidePainted : ColorFlag::OutsideLaminated;
    if (!codes.Inside.isEmpty()) {
        flags |= IsRalCode(codes.Inside) ? ColorFlag::InsidePainted : ColorFlag::InsideLaminated;
        if (!codes.Outside.isEmpty() && codes.Outside != codes.Inside)
            flags |= ColorFlag::TwoColours;
    }
    if (!codes.Rebate.isEmpty())
        flags |= ColorFlag::RebatePainted;
    return flags;
}

void AddColorMsg(QString &msg, const QString &part)
{
    if (part.isEmpty())
        return;
    if (!msg.isEmpty())
        msg += QLatin1Char('\n');
    msg += part;
}
