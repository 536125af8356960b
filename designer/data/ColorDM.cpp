/*
 * Answers questions about colours with prepared SQL queries. The constructor sets the texts,
 * BindReferenceData puts the queries on a transaction, and a lookup then closes its query, sets
 * the parameters, opens it, reads and closes it again. Lookups by parts go through FirstId, where
 * the ascending order in the SQL makes the lowest id win. Colour parts and the white colour are
 * remembered between calls, so repeated questions need no query.
 */
#include "designer/data/ColorDM.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/OVBase.h"

TColorDM *ColorDM = nullptr;

// The SQL texts are set before any binding. Without a reference data module the queries stay
// unbound until BindReferenceData is called.
TColorDM::TColorDM(QObject *parent) : QObject(parent)
{
    ColorsQry.setSql(QStringLiteral("SELECT COLORS.ID, COLORS.DESCR\n"
                                    "FROM COLORS\n"
                                    "   INNER JOIN PROF_SYS_COLORS ON (COLORS.ID = PROF_SYS_COLORS.COLOR_ID)\n"
                                    "WHERE PROF_SYS_COLORS.PROF_SYS_ID = :PROF_SYS and PROF_SYS_COLORS.MAIN = :MAIN "
                                    "and COLORS.SIDES = :SIDES\n"
                                    "order by COLORS.ID"));
    // Outer joins: the reference data module relies on a row for every colour; the part ids
    // say whether the parts exist.
    ColorInfoQry.setSql(QStringLiteral(
        "SELECT CS_INTR.RGB RGB_I, CS_EXTR.RGB RGB_E, COLORS.DESCR, CS_INTR.ID INTR_ID, CS_EXTR.ID EXTR_ID\n"
        "FROM COLORS\n"
        "   LEFT JOIN COL_SIMPLE CS_INTR ON (CS_INTR.ID = COLORS.INTR)\n"
        "   LEFT JOIN COL_SIMPLE CS_EXTR ON (CS_EXTR.ID = COLORS.EXTR)\n"
        "WHERE COLORS.ID = :ID"));
    ColorCompon.setSql(QStringLiteral("select * from COLORS\nwhere(ID = :ID)"));
    Col2Sides.setSql(
        QStringLiteral("select * from colors\nwhere\n  intr = :COMPON and\n  extr = :COMPON\norder by id"));
    // In SQL a comparison with NULL is not true, so a colour with a NULL part is not found here,
    // even when 0 is asked for.
    Color4Compon.setSql(QStringLiteral("select colors.id from colors\n"
                                       "where colors.sides = :sides and colors.intr = :intr and "
                                       "colors.extr = :extr and colors.body = :body\n"
                                       "order by id"));
    ColorSidesExtr.setSql(
        QStringLiteral("select colors.id from colors\nwhere\n  colors.sides = :sides and\n  colors.extr = :extr\n"
                       "order by id"));
    ColorByID.setSql(QStringLiteral("select * from COLORS\nwhere(\n  COLORS.ID = :id\n)"));
    // Several bead profiles can share a colour; the grouping turns them into one row, so the
    // filled list does not repeat it.
    ShtapColorsStyle.setSql(QStringLiteral("select COLORS.ID, COL_SIMPLE.DESCR\n"
                                           "from COLORS\n"
                                           "  join PROFILE on PROFILE.COLOR_ID = COLORS.ID\n"
                                           "  join SHTAPIK on SHTAPIK.SHTAP_ID = PROFILE.ID\n"
                                           "  join COL_SIMPLE on COL_SIMPLE.ID = COLORS.EXTR\n"
                                           "where COLORS.SIDES in (0, 2) and SHTAPIK.PROF_SYS = :PROF_SYS and "
                                           "SHTAPIK.STYLE = :STYLE and SHTAPIK.SZ = :SZ\n"
                                           "group by COLORS.ID, COL_SIMPLE.DESCR\n"
                                           "order by COLORS.ID, COL_SIMPLE.DESCR"));
    // Coalesce turns a NULL part into 0, and the body must not be 0. With body 5, inner 5 and
    // outer NULL, 5 is compared with 0 and the colour is left out.
    qrGetWhiteClr.setSql(QStringLiteral("select * from colors\n"
                                        "where (colors.sides = 0)\n"
                                        "and coalesce(colors.body,0) <> 0\n"
                                        "and coalesce(colors.body,0) = coalesce(colors.intr,0)\n"
                                        "and coalesce(colors.body,0) = coalesce(colors.extr,0)\n"
                                        "order by colors.id"));
    // There is no grouping here: a bead with several SHTAPIK rows gives several result rows, of
    // which GetBeadColorName reads the first.
    ShtapColor.setSql(QStringLiteral("select COLORS.ID, COL_SIMPLE.DESCR\n"
                                     "from PROFILE\n"
                                     "  join SHTAPIK on PROFILE.ID = SHTAPIK.SHTAP_ID\n"
                                     "  join COLORS on COLORS.ID = PROFILE.COLOR_ID\n"
                                     "  join COL_SIMPLE on COL_SIMPLE.ID = COLORS.EXTR\n"
                                     "where COLORS.SIDES in (0, 2) and PROFILE.ID = :ID_SHTP"));
    if (OVBase)
        BindReferenceData(*OVBase);
}

// May be called again with another base: cached parts of the former one are dropped and the
// queries move over.
void TColorDM::BindReferenceData(TOVBase &base)
{
    FParts.clear();
    // Without this a second call would leave the former base connected too. On the first call the
    // connection is empty and this does nothing.
    disconnect(FCachesCleared);
    // Passing this as context lets Qt drop the connection when the module is destroyed, so the
    // lambda cannot run on a dead object.
    FCachesCleared = connect(&base, &TOVBase::CachesCleared, this, [this] { FParts.clear(); });
    for (vh::db::QueryDataSet *ds : {&ColorsQry, &ColorInfoQry, &ColorCompon, &Col2Sides, &Color4Compon,
                                     &ColorSidesExtr, &ColorByID, &ShtapColorsStyle, &qrGetWhiteClr, &ShtapColor}) {
        // Closed first, so that no query is open while its transaction is exchanged.
        ds->close();
        UseTransaction(*ds, base.Tr1);
    }
}

// Callers close the query before they set parameters; here it is opened, read once and closed, so
// it holds no rows afterwards.
int32_t TColorDM::FirstId(vh::db::QueryDataSet &query, int32_t fallback)
{
    query.open();
    const int32_t id = query.isEmpty() ? fallback : query.fieldByName(QStringLiteral("ID")).asInteger();
    query.close();
    return id;
}

// An id with no row gives four zeros, and these are cached like real parts, so an unknown colour
// is queried once too.
void TColorDM::GetColorParts(int32_t colorId, int32_t &intr, int32_t &sides, int32_t &body, int32_t &extr)
{
    auto cached = FParts.constFind(colorId);
    if (cached == FParts.cend()) {
        ColorCompon.close();
        ColorCompon.setParam(QStringLiteral("ID"), colorId);
        ColorCompon.open();
        const bool found = !ColorCompon.isEmpty();
        auto part = [&](const char *name) {
            return found ? ColorCompon.fieldByName(QLatin1String(name)).asInteger() : 0;
        };
        // The parts are copied while the query is still open, because part reads from its current
        // row.
        const TColorParts parts{.Intr = part("INTR"), .Sides = part("SIDES"), .Body = part("BODY"), .Extr = part("EXTR")};
        ColorCompon.close();
        // Insert returns the position of the new entry, so a hit and a miss share the assignments
        // below.
        cached = FParts.insert(colorId, parts);
    }
    intr = cached->Intr;
    sides = cached->Sides;
    body = cached->Body;
    extr = cached->Extr;
}

// The order of the arguments differs from GetColorParts, which has intr first and extr last. All
// are int32_t, so the compiler does not notice a swap. The result is -1 when no colour matches.
int32_t TColorDM::FindColor(int32_t sides, int32_t extr, int32_t body, int32_t intr)
{
    Color4Compon.close();
    Color4Compon.setParam(QStringLiteral("sides"), sides);
    Color4Compon.setParam(QStringLiteral("intr"), intr);
    Color4Compon.setParam(QStringLiteral("extr"), extr);
    Color4Compon.setParam(QStringLiteral("body"), body);
    return FirstId(Color4Compon, -1);
}

// Inner part and body are left open, so several colours may match; the lowest id is returned, or
// -1 for none.
int32_t TColorDM::FindColorBySidesExtr(int32_t sides, int32_t extr)
{
    ColorSidesExtr.close();
    ColorSidesExtr.setParam(QStringLiteral("sides"), sides);
    ColorSidesExtr.setParam(QStringLiteral("extr"), extr);
    return FirstId(ColorSidesExtr, -1);
}

// No match gives 0 here, not the -1 of the other lookups, so callers must test for the right
// value.
int32_t TColorDM::GetSameSidesColor(int32_t compon)
{
    Col2Sides.close();
    Col2Sides.setParam(QStringLiteral("COMPON"), compon);
    return FirstId(Col2Sides, 0);
}

int32_t TColorDM::GetWhiteColor()
{
    // The value -1 means both not yet asked and not found, which is why a failed search is
    // repeated.
    if (FWhiteColor == -1) {
        qrGetWhiteClr.close();
        FWhiteColor = FirstId(qrGetWhiteClr, -1);
    }
    return FWhiteColor;
}

// Reads COLORS alone, so a colour whose simple colours are missing still has a name here, unlike
// in GetColorInfoName.
QString TColorDM::GetColorName(int32_t colorId)
{
    ColorByID.close();
    ColorByID.setParam(QStringLiteral("id"), colorId);
    ColorByID.open();
    const QString name = ColorByID.isEmpty() ? QString() : ColorByID.fieldByName(QStringLiteral("DESCR")).asString();
    ColorByID.close();
    return name;
}

QString TColorDM::GetColorInfoName(int32_t colorId)
{
    // ColorInfo() hands this same query out, so it may be open with another colour. It is closed
    // on return, and a user of that query has to open it again.
    ColorInfoQry.close();
    ColorInfoQry.setParam(QStringLiteral("ID"), colorId);
    ColorInfoQry.open();
    QString name;
    // The outer joins give a row even when a simple colour is missing; its id is then NULL, and
    // the name stays empty.
    if (!ColorInfoQry.isEmpty() && !ColorInfoQry.fieldByName(QStringLiteral("INTR_ID")).isNull() &&
        !ColorInfoQry.fieldByName(QStringLiteral("EXTR_ID")).isNull())
        name = ColorInfoQry.fieldByName(QStringLiteral("DESCR")).asString();
    ColorInfoQry.close();
    return name;
}

// Entries already in the list stay, and the new ones follow in ascending order of colour id.
void TColorDM::FillShtapColors(int32_t profSys, int32_t style, int32_t size, TIdTextList &list)
{
    ShtapColorsStyle.close();
    ShtapColorsStyle.setParam(QStringLiteral("PROF_SYS"), profSys);
    ShtapColorsStyle.setParam(QStringLiteral("STYLE"), style);
    ShtapColorsStyle.setParam(QStringLiteral("SZ"), size);
    ShtapColorsStyle.open();
    for (ShtapColorsStyle.first(); !ShtapColorsStyle.eof(); ShtapColorsStyle.next())
        list.append({ShtapColorsStyle.fieldByName(QStringLiteral("DESCR")).asString(),
                     ShtapColorsStyle.fieldByName(QStringLiteral("ID")).asInteger()});
    ShtapColorsStyle.close();
}

QString TColorDM::GetBeadColorName(int32_t shtapId)
{
    ShtapColor.close();
    ShtapColor.setParam(QStringLiteral("ID_SHTP"), shtapId);
    ShtapColor.open();
    const QString name = ShtapColor.isEmpty() ? QString() : ShtapColor.fieldByName(QStringLiteral("DESCR")).asString();
    ShtapColor.close();
    return name;
}
