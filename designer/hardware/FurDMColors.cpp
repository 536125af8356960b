/*
 * Translates profile colours and paint codes into the colours of other parts by means of the
 * compatibility table qrColComp. MatchPaintColor does the search: it places the cursor on a row
 * and reads the matching colour and code from it. GetOverlayColor builds on it with a chain of
 * fallbacks: the typed code, the profile colour, the default colour of the profile's side, and
 * finally the first colour in the overlay list. The reference tables are opened at first use and
 * stay open, and each search moves their shared cursors. The last two methods serve the list of
 * standard colours.
 */
#include "designer/hardware/FurDM.h"

#include "designer/data/DataModuleLinks.h"
#include "designer/data/DataSetSetup.h"
#include "designer/hardware/ColorFlags.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

#include <QDebug>

namespace {

// Compatibility kind of the hardware overlays.
constexpr int32_t OverlaySides = 19;

} // namespace

void TFurDM::SetUpPaintDataSets()
{
    Ral_Ren_Color.setSql(QStringLiteral("select id, descr from standart_colors where syst=:col_syst order by descr"));
    // Holds the colours of all systems at once for GetColorSystem, while Ral_Ren_Color shows one
    // system at a time.
    qrAllRalRen.setSql(QStringLiteral("select id, descr, syst from standart_colors order by descr"));
    qrColComp.setSql(QStringLiteral("select sides, color, wd_color, kras, c_color, c_wd_color, c_kras\n"
                                    "from colors_compat order by id"));
    qrColSides.setSql(QStringLiteral("select id, descr, ral, ren from color_sides order by id"));
    // A simple colour without a default overlay colour has none to give.
    DefDopColor.setSql(QStringLiteral("select DEF_DOP_COLOR from COL_SIMPLE\n"
                                      "where ID = :PROF_COLOR and DEF_DOP_COLOR is not null"));
    for (vh::db::DbDataSet *ds : std::initializer_list<vh::db::DbDataSet *>{&Ral_Ren_Color, &qrAllRalRen, &qrColComp,
                                                                            &qrColSides, &DefDopColor})
        FMainDataSets.push_back({ds, false});
    SetUpSandwichDataSets();
    UseTransaction(KrasCost, OldCostTr);
}

// Searches by the pair of sides type and column value, and leaves the cursor on the row that
// MatchPaintColor reads next.
bool TFurDM::LocateColorCompat(const QString &column, int32_t sidesType, const vh::db::Value &key)
{
    return qrColComp.locate(QStringLiteral("SIDES;") + column, {vh::db::Value(sidesType), key});
}

// Returns an empty text when the code is allowed and also when the sides type is unknown.
// Otherwise the text is the message for the user. The form of the code decides whether the RAL or
// the REN flag counts, and a flag of 0 forbids it.
QString TFurDM::ForbiddenCodeText(int32_t sidesType, const QString &code)
{
    if (!qrColSides.active())
        qrColSides.open();
    if (!qrColSides.locate(QStringLiteral("ID"), sidesType))
        return QString();
    const bool ral = IsRalCode(code);
    if (qrColSides.fieldByName(ral ? "RAL" : "REN").asInteger() != 0)
        return QString();
    return QStringLiteral("Тип материалов \"") + qrColSides.fieldByName("DESCR").asString().trimmed() +
           (ral ? QStringLiteral("\" не поддерживает покраску по RAL.")
                : QStringLiteral("\" не поддерживает ламинацию."));
}

// Returns whether a compatibility row was found. Without one, partColorId and woodColorId keep the
// caller's values. For material 'W' the search uses def and ignores colorId and codeText; for
// others it is the reverse. A forbidden code is emptied and explained in msg, but the result can
// still be true because the colour itself matched.
bool TFurDM::MatchPaintColor(int32_t sidesType, int32_t colorId, QString &msg, QString &code, int32_t &woodColorId,
                             int32_t &partColorId, char material, const QString &codeText, const TColorDef &def)
{
    msg.clear();
    try {
        if (!qrColComp.active())
            qrColComp.open();
        const bool wood = material == 'W';
        QString given = wood ? QString() : codeText;
        bool byCode = false;
        if (wood) {
            if (def.Manual != 0) {
                code.clear();
                msg = QStringLiteral("Невозможно найти соответствие для вручную введенной покраски.");
                return false;
            }
            if (def.RAL != 0) {
                // The paint code as a number: anything else reads 0.
                const int32_t paint = def.Description.text().trimmed().toInt();
                // Passing through a number normalises the text: " 07016" becomes "7016".
                given = QString::number(paint);
                if (paint != 0)
                    byCode = LocateColorCompat(QStringLiteral("KRAS"), sidesType, given);
            }
        } else if (!given.isEmpty())
            byCode = LocateColorCompat(QStringLiteral("KRAS"), sidesType, given);

        bool found = byCode;
        const int32_t key = wood ? def.ColorId : colorId;
        // A colour key other than 0 outranks the code: this search replaces both the result and
        // the row found by code. With key 0 the row found by code stands; if there was none, the
        // table is searched for key 0.
        if (key != 0 || !byCode)
            found = LocateColorCompat(wood ? QStringLiteral("WD_COLOR") : QStringLiteral("COLOR"), sidesType, key);
        code = given;
        if (found) {
            partColorId = qrColComp.fieldByName("C_COLOR").asInteger();
            if (wood)
                woodColorId = qrColComp.fieldByName("C_WD_COLOR").asInteger();
            // The code from the row is taken if none was given or the given one is in the table. A
            // given code the table does not know is passed on as it is, even when the colour
            // matched.
            if (given.isEmpty() || byCode)
                code = qrColComp.fieldByName("C_KRAS").asString().trimmed();
        }
        if (!code.isEmpty()) {
            const QString forbidden = ForbiddenCodeText(sidesType, code);
            if (!forbidden.isEmpty()) {
                code.clear();
                msg = forbidden;
            }
        }
        return found;
    } catch (const vh::db::DbError &e) {
        // A database error is logged and counts as no match, so GetOverlayColor simply goes on to
        // its next fallback.
        qWarning().noquote() << "Подбор цвета не удался:" << e.message();
        return false;
    }
}

// Asks for the code alone, with no colour; the message and the colours found are dropped. For
// materials other than 'W', a code without a match comes back unchanged unless its sides type
// forbids it.
QString TFurDM::MatchPaintCode(int32_t sidesType, const QString &code, char material)
{
    QString msg, result;
    int32_t woodColor = 0, partColor = 0;
    MatchPaintColor(sidesType, 0, msg, result, woodColor, partColor, material, code, TColorDef{});
    return result;
}

// Returns a COLOR_ID that is present in NaklColors, or 0 if that list is empty. Side 'T' selects
// the outer colour, any other value the inner one.
int32_t TFurDM::GetOverlayColor(const TFurGrpHE *group, int32_t profColorId, char material, const TWoodColors &colors,
                                char side, const QString &colorText)
{
    const bool wood = material == 'W';
    const bool outer = side == 'T';
    TColorDef def;
    if (wood)
        def = outer ? colors.Outside : colors.Inside;
    int32_t result = 0;
    QString msg, matchMsg, code;
    int32_t woodColor = 0;
    if (!wood && !IsBlankColorText(colorText)) {
        const TColorCodes codes = SplitColorText(colorText);
        const QString &sideCode = outer ? codes.Outside : codes.Inside;
        // Kept apart from result, so that only a successful match counts. A match whose C_COLOR is
        // 0 leaves result at 0 as well and leads to the search by profile colour.
        int32_t matched = 0;
        if (!sideCode.isEmpty() &&
            MatchPaintColor(OverlaySides, 0, matchMsg, code, woodColor, matched, material, sideCode, def))
            result = matched;
    }
    if (result == 0) {
        int32_t matched = 0;
        if (MatchPaintColor(OverlaySides, profColorId, matchMsg, code, woodColor, matched, material, QString(), def))
            result = matched;
        else {
            int32_t intr = 0, sides = 0, body = 0, extr = 0;
            // Without ColorRef the parts stay 0, and the default is looked up for colour 0.
            if (ColorRef)
                ColorRef->GetColorParts(profColorId, intr, sides, body, extr);
            DefDopColor.close();
            DefDopColor.setParam(QStringLiteral("PROF_COLOR"), outer ? extr : intr);
            DefDopColor.open();
            if (DefDopColor.isEmpty())
                AddColorMsg(msg, QStringLiteral("Не указано умолчание цвета накладок."));
            else
                result = DefDopColor.fieldByName("DEF_DOP_COLOR").asInteger();
            DefDopColor.close();
        }
    }
    OpenOverlayColors(group);
    // A colour that matched is still of no use if the overlay list lacks it. If colour 12 is
    // missing there, result returns to 0 and the first listed colour is taken below.
    if (result != 0 && !NaklColors.locate(QStringLiteral("COLOR_ID"), result)) {
        AddColorMsg(msg, QStringLiteral("Для накладок цвет соответствия отсутствует."));
        result = 0;
    }
    if (result == 0) {
        AddColorMsg(msg, QStringLiteral("Будет выбран первый цвет из списка."));
        NaklColors.first();
        result = NaklColors.isEmpty() ? 0 : NaklColors.fieldByName("COLOR_ID").asInteger();
    }
    // The warnings of all steps are gathered and shown in one box.
    if (!msg.isEmpty())
        ShowMsg(msg, vh::ui::MbIconWarning);
    return result;
}

// Reopens the list only when the system changes. The result tells whether descr was found; an
// empty descr gives false, yet the list is open and usable.
bool TFurDM::OpenStdColors(const QString &system, const QString &descr)
{
    if (Ral_Ren_Color.param(QStringLiteral("col_syst")) != vh::db::Value(system)) {
        Ral_Ren_Color.close();
        Ral_Ren_Color.setParam(QStringLiteral("col_syst"), system);
    }
    if (!Ral_Ren_Color.active()) {
        Ral_Ren_Color.open();
        Ral_Ren_Color.first();
    }
    return !descr.isEmpty() && Ral_Ren_Color.locate(QStringLiteral("DESCR"), descr);
}

// Gives 2 for a colour whose system is REN and 1 for everything else, including a description that
// is not in the table.
int32_t TFurDM::GetColorSystem(const QString &descr)
{
    if (!qrAllRalRen.active())
        qrAllRalRen.open();
    const bool ren = qrAllRalRen.locate(QStringLiteral("DESCR"), descr) &&
                     qrAllRalRen.fieldByName("SYST").asString().trimmed() == QLatin1String("REN");
    return ren ? 2 : 1;
}
