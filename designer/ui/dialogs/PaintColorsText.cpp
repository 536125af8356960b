/*
 * Edits and describes the outer@inner@rebate colour text, keeping no state between calls. A text
 * is split into TColorCodes, changed there and joined again, so each result carries both
 * separators. Separately, the check boxes become ColorFlag bits, and such bits in turn choose the
 * bracketed words behind a colour name.
 */
#include "designer/ui/dialogs/PaintColorsText.h"

namespace {

QString JoinCodes(const TColorCodes &codes)
{
    return codes.Outside + QLatin1Char('@') + codes.Inside + QLatin1Char('@') + codes.Rebate;
}

} // namespace

QString NormalizePaintColors(const QString &text) { return JoinCodes(SplitColorText(text)); }

QString ReplacePaintColor(const QString &text, TPaintSide side, const QString &code, int32_t sidesMode)
{
    TColorCodes codes = SplitColorText(text);
    switch (side) {
    case TPaintSide::Outer:
        codes.Outside = code;
        // With "1@2@3" and the outer code 7, two-sided mode gives "7@7@3" and the other modes give
        // "7@2@3".
        if (sidesMode == ColorSides::Two)
            codes.Inside = code;
        break;
    case TPaintSide::Inner:
        codes.Inside = code;
        break;
    case TPaintSide::Rebate:
        codes.Rebate = code;
        break;
    }
    return JoinCodes(codes);
}

int32_t GetPaintFlags(const TPaintBoxes &boxes, int32_t sidesMode, const TColorCodes &codes)
{
    int32_t flags = 0;
    if (boxes.OutLamin)
        flags |= ColorFlag::OutsideLaminated;
    if (boxes.OutKras)
        flags |= ColorFlag::OutsidePainted;
    if (sidesMode == ColorSides::Two) {
        if (boxes.OutLamin)
            flags |= ColorFlag::InsideLaminated;
        if (boxes.OutKras)
            flags |= ColorFlag::InsidePainted;
        return flags;
    }
    if (boxes.InLamin)
        flags |= ColorFlag::InsideLaminated;
    if (boxes.InKras)
        flags |= ColorFlag::InsidePainted;
    if (boxes.Falc)
        flags |= ColorFlag::RebatePainted;
    // An empty code is no difference: 9016, 8017 and empty set TwoColours through the first pair,
    // while 9016, empty and 9016 do not.
    auto differ = [](const QString &a, const QString &b) { return !a.isEmpty() && !b.isEmpty() && a != b; };
    if (differ(codes.Outside, codes.Inside) || differ(codes.Outside, codes.Rebate) ||
        differ(codes.Inside, codes.Rebate))
        flags |= ColorFlag::TwoColours;
    return flags;
}

QString GetPaintDescr(const QString &colorName, int32_t flags)
{
    QString descr = colorName + QLatin1Char(' ');
    if (flags == 0)
        return descr;
    const bool painted = flags & (ColorFlag::OutsidePainted | ColorFlag::InsidePainted | ColorFlag::RebatePainted);
    const bool laminated = flags & (ColorFlag::OutsideLaminated | ColorFlag::InsideLaminated);
    descr += QLatin1Char('(');
    if (painted)
        descr += QStringLiteral("покраска");
    // The kinds may come from different sides: outside painted with inside laminated gives both
    // words and the plus.
    if (painted && laminated)
        descr += QLatin1Char('+');
    if (laminated)
        descr += QStringLiteral("ламинация");
    return descr + QLatin1Char(')');
}
