/*
 * Builds a glass unit's display text from its pack type, sizes and abbreviations.
 */
#include "designer/data/GlassFormula.h"

QString GlassFormula(const TGlassFormulaParts &parts)
{
    if (parts.PackType < -1)
        return QStringLiteral("-");
    if (parts.PackType == -1)
        return QStringLiteral("Сендвич-") + QString::number(parts.GlsSz[0]);
    QString text = QString::number(parts.GlsSz[0]) + QLatin1Char(' ') + parts.GlsAbr[0];
    // Each pass adds a spacer and the pane behind it; the cap of 2 keeps the indexes inside the
    // arrays.
    for (int i = 1; i <= 2 && i <= parts.PackType; ++i)
        text += QStringLiteral("- ") + QString::number(parts.FlrSz[i - 1]) + QLatin1Char(' ') + parts.FlrAbr[i - 1] +
                QStringLiteral("- ") + QString::number(parts.GlsSz[i]) + QLatin1Char(' ') + parts.GlsAbr[i];
    return text;
}
