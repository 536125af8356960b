/*
 * Picks a sandwich panel of a given thickness for a sash or frame colour and material.
 * SetUpSandwichDataSets ties the panel list qrSand to the size list qrSandSz, and SelectSandwich
 * steers both: moving to a size in the master refills the detail, and the row where the detail's
 * cursor ends up is the chosen panel. Materials 'W' and 'V' take another path, through
 * qrSelWoodSand, which goes by profile system and cost instead of colour.
 */
#include "designer/hardware/FurDM.h"

#include "designer/hardware/ColorFlags.h"

namespace {

// Compatibility kind of the sandwich panels.
constexpr int32_t SandwichSides = 17;

// A null UN_USE counts as 0, so such a panel is still offered.
const QString UsableSandwich = QStringLiteral("PROFILE.PURP = 'SAND' and coalesce(PROFILE.UN_USE,0) = 0");

// A code as a number; 0 when empty or not a number.
int32_t CodeNumber(const QString &code) { return code.trimmed().toInt(); }

} // namespace

const QString TFurDM::SandwichNote = QStringLiteral(
    "Совместимость не настроена для данного цветового решения.\nВыбран первый подходящий по размеру сэндвич.");

void TFurDM::SetUpSandwichDataSets()
{
    // The three statements cast GABAR to integer in the same way, so a fractional size falls under
    // the same whole number in the list and in both searches.
    qrSandSz.setSql(QStringLiteral("select distinct cast(PROFILE.GABAR as integer) GABAR from PROFILE\nwhere ") +
                    UsableSandwich + QStringLiteral("\norder by 1"));
    qrSand.setSql(
        QStringLiteral("select PROFILE.ID, cast(PROFILE.GABAR as integer) GABAR, PROFILE.ART, PROFILE.DESCR,\n"
                       "PROFILE.COLOR_ID, PROFILE.UNITS, PROFILE.PURP, COLORS.DESCR COLOR, COLORS.SIDES,\n"
                       "PROFILE.DESCR || ' (' || COLORS.DESCR || ')' NAME\n"
                       "from PROFILE join COLORS on COLORS.ID = PROFILE.COLOR_ID\n"
                       "where ") +
        UsableSandwich + QStringLiteral(" and cast(PROFILE.GABAR as integer) = :GABAR\norder by PROFILE.ID"));
    // Feeds :GABAR from the current row of the size list, which is why no code here sets that
    // parameter.
    qrSand.setMasterSource(&qrSandSz);
    qrSelWoodSand.setSql(QStringLiteral("select PROFILE.ID from PROFILE\nwhere ") + UsableSandwich +
                         QStringLiteral(" and cast(PROFILE.GABAR as integer) = :sz and PROFILE.SYS = :id_sys\n"
                                        "order by PROFILE.COST_PROD, PROFILE.ID"));
    for (vh::db::DbDataSet *ds : std::initializer_list<vh::db::DbDataSet *>{&qrSandSz, &qrSand, &qrSelWoodSand})
        FMainDataSets.push_back({ds, false});
}

bool TFurDM::SelectSandwich(int32_t profSys, int32_t colorId, QString &msg, int32_t &width, int32_t &innerCode,
                            int32_t &outerCode, int32_t &flags, int32_t &sandProfId, char material,
                            const TWoodColors &colors, int32_t panelWidth, const QString &colorText)
{
    msg.clear();
    if (!qrSandSz.active())
        qrSandSz.open();
    if (!qrSand.active())
        qrSand.open();
    // The size list does not join COLORS but qrSand does, so a size can be found and still have no
    // panel. On this exit msg is the only output changed.
    if (!qrSandSz.locate(QStringLiteral("GABAR"), panelWidth) || qrSand.isEmpty()) {
        msg = QStringLiteral("Нет сэндвичей размера ") + QString::number(panelWidth);
        return false;
    }
    qrSand.first();

    QString baseMsg, outMsg, inMsg;
    // The query sorts by COST_PROD and then ID, so its first row is the cheapest panel of the
    // system. If there is none, sandProfId keeps the caller's value, msg asks for a manual choice
    // and the result is still true. This branch does not touch the colour codes or flags.
    if (material == 'W' || material == 'V') {
        qrSelWoodSand.close();
        qrSelWoodSand.setParam(QStringLiteral("id_sys"), profSys);
        qrSelWoodSand.setParam(QStringLiteral("sz"), panelWidth);
        qrSelWoodSand.open();
        if (!qrSelWoodSand.isEmpty())
            sandProfId = qrSelWoodSand.fieldByName("ID").asInteger();
        else
            msg = QStringLiteral("Выберите сэндвич вручную!\nНе настроены сэндвичи для выбранного материала!");
        qrSelWoodSand.close();
    } else {
        const bool blank = IsBlankColorText(colorText);
        if (colorId != 0 || !blank) {
            QString code;
            int32_t woodColor = 0, baseColor = 0;
            MatchPaintColor(SandwichSides, colorId, baseMsg, code, woodColor, baseColor, material, QString(),
                            colors.Outside);
            const auto locate = [this](int32_t color) { return qrSand.locate(QStringLiteral("COLOR_ID"), color); };
            bool located = false;
            if (!blank) {
                TColorCodes codes = SplitColorText(colorText);
                int32_t outColor = 0, inColor = 0;
                if (!codes.Outside.isEmpty())
                    MatchPaintColor(SandwichSides, colorId, outMsg, codes.Outside, woodColor, outColor, material,
                                    QString(codes.Outside), colors.Outside);
                if (!codes.Inside.isEmpty())
                    MatchPaintColor(SandwichSides, colorId, inMsg, codes.Inside, woodColor, inColor, material,
                                    QString(codes.Inside), colors.Inside);
                outerCode = CodeNumber(codes.Outside);
                innerCode = CodeNumber(codes.Inside);
                // Codes 12 outside and 7 inside are parsed as "12@7@".
                flags = ParseColorFlags(codes.Outside + QLatin1Char('@') + codes.Inside + QLatin1Char('@'));
                // The order is the priority: outside colour, inside colour, base colour.
                // Evaluation stops at the first hit, which leaves the cursor on that panel.
                located = locate(outColor) || locate(inColor) || locate(baseColor);
            } else {
                located = locate(baseColor);
                outerCode = innerCode = flags = 0;
            }
            if (!located) {
                msg = SandwichNote;
                qrSand.first();
            }
        }
        // With colour 0 and a blank text no search ran, so this is still the first row, the panel
        // with the lowest ID.
        sandProfId = qrSand.fieldByName("ID").asInteger();
    }
    AddColorMsg(msg, baseMsg);
    AddColorMsg(msg, outMsg);
    AddColorMsg(msg, inMsg);
    width = panelWidth;
    return true;
}
