/*
 * Prepares the lists of additional elements, such as boards and sills, and the queries that pick
 * one concrete profile from them. The lists work as masters and details: a move in a master fires
 * afterScroll, which reopens its detail for the new row. The finders stand apart from the lists;
 * they set their parameters, run their query and return the first id, or 0 when nothing fits.
 * SetUpDopDataSets comes first, since it supplies both the SQL and the handlers.
 */
#include "designer/hardware/FurDM.h"

#include "designer/data/DataSetSetup.h"

namespace {

// Profiles that are not retired.
const QString InUse = QStringLiteral("(coalesce(PROFILE.UN_USE,0) = 0)");

// The colours of the profiles of one description, as the board and sill lists show them.
QString ColoursOfDescr()
{
    // Grouping gives one row per colour, however many profiles share it: three widths in the same
    // colour appear once. SIDES is in the group only because the order needs it.
    return QStringLiteral("select COLORS.ID COLOR_ID, COLORS.DESCR COLOR\n"
                          "from PROFILE join COLORS on COLORS.ID = PROFILE.COLOR_ID\n"
                          "where PROFILE.DESCR = :DESCR and ") +
           InUse +
           QStringLiteral("\ngroup by COLORS.SIDES, COLORS.ID, COLORS.DESCR\n"
                          "order by COLORS.SIDES, COLORS.ID");
}

// Closes a detail, gives it the master's value as its one parameter and opens it again.
void FollowMaster(vh::db::QueryDataSet &detail, const QString &param, vh::db::DataSet &master, const QString &field)
{
    // A parameter takes effect at the next open, hence the close first; leaving the detail open
    // would keep the rows of the previous master.
    detail.close();
    detail.setParam(param, master.fieldByName(field).value());
    detail.open();
}

// The query must be closed with its parameters set. It stays open afterwards, so the caller can
// read other columns of the row found.
int32_t FirstId(vh::db::QueryDataSet &query)
{
    query.open();
    return query.isEmpty() ? 0 : query.fieldByName(QStringLiteral("ID")).asInteger();
}

} // namespace

void TFurDM::SetUpDopDataSets()
{
    // One row per description, not per profile. The left join keeps profiles whose purpose has no
    // row in DOP_ELEM_PURPS; their UNT is null.
    Podok.setSql(QStringLiteral("select PROFILE.DESCR, PROFILE.UNITS, PROFILE.PURP, DOP_ELEM_PURPS.UNT\n"
                                "from PROFILE left join DOP_ELEM_PURPS on DOP_ELEM_PURPS.ID = PROFILE.PURP\n"
                                "where (PROFILE.PURP IN ('PDK1','PDKM')) and ") +
                 InUse +
                 QStringLiteral("\ngroup by PROFILE.DESCR, PROFILE.UNITS, PROFILE.PURP, DOP_ELEM_PURPS.UNT\n"
                                "order by PROFILE.DESCR"));
    PodokColors.setSql(ColoursOfDescr());
    Otliv.setSql(QStringLiteral("select PROFILE.DESCR from PROFILE where PROFILE.PURP = 'OTLV' and ") + InUse +
                 QStringLiteral("\ngroup by PROFILE.DESCR order by PROFILE.DESCR"));
    OtlivColors.setSql(ColoursOfDescr());
    // Not grouped, unlike the two lists above: every row is a profile with its own id, colour and
    // article.
    OtlivStd.setSql(QStringLiteral("select PROFILE.ID, PROFILE.GABAR, PROFILE.ART, PROFILE.DESCR, PROFILE.COLOR_ID,\n"
                                   "PROFILE.UNITS, COLORS.DESCR COLOR, PROFILE.PURP\n"
                                   "from PROFILE left join COLORS on COLORS.ID = PROFILE.COLOR_ID\n"
                                   "where PROFILE.PURP = 'OTLS' and ") +
                    InUse + QStringLiteral("\norder by PROFILE.ID"));
    MosTypes.setSql(
        QStringLiteral("SELECT DISTINCT MOSKIT_TYPES.DESCR\n"
                       "from MOSKIT_TYPES join MOSKIT_PR_TYPES on MOSKIT_PR_TYPES.MOS_TP = MOSKIT_TYPES.ID\n"
                       "where (MOSKIT_PR_TYPES.USED = 1)\n"
                       "order by MOSKIT_TYPES.DESCR"));
    // A type can have several used rows in MOSKIT_PR_TYPES; distinct keeps the join from repeating
    // its colour. The ID is that of the type, and MosColorsAfterScroll passes it on.
    MosColors.setSql(
        QStringLiteral("select distinct MOSKIT_TYPES.ID, COLORS.DESCR COLOR\n"
                       "from MOSKIT_TYPES join MOSKIT_PR_TYPES on MOSKIT_PR_TYPES.MOS_TP = MOSKIT_TYPES.ID\n"
                       "left join COLORS on COLORS.ID = MOSKIT_TYPES.COLOR_ID\n"
                       "where MOSKIT_TYPES.DESCR = :DESCR and (MOSKIT_PR_TYPES.USED = 1)\n"
                       "order by MOSKIT_TYPES.ID"));
    // Shows the profiles of one purpose; with SHOWALL = 1 it adds those of every purpose with the
    // given INIFACE. MIN(PROFILE.ID) stands for the whole group, because profiles differing only
    // in colour or size fall into one row.
    DopList.setSql(QStringLiteral("select PROFILE.DESCR, PROFILE.PURP, PROFILE.UNITS, MIN(PROFILE.ID) ID, "
                                  "PROFILE.CONSTRUCT\n"
                                  "from PROFILE left join DOP_ELEM_PURPS on DOP_ELEM_PURPS.ID = PROFILE.PURP\n"
                                  "where ((PROFILE.PURP = :PURP) or (:SHOWALL = 1 and INIFACE=:INIFACE)) and ") +
                   InUse + QStringLiteral("\ngroup by PROFILE.DESCR, PROFILE.PURP, PROFILE.UNITS, PROFILE.CONSTRUCT"));
    // Here the ID is the profile itself, so choosing a colour also chooses the article. Without
    // grouping, a colour appears once for each profile that has it.
    DopColors.setSql(QStringLiteral("select PROFILE.ID, COLORS.DESCR COLOR\n"
                                    "from PROFILE left join COLORS on COLORS.ID = PROFILE.COLOR_ID\n"
                                    "where PROFILE.DESCR = :DESCR and ") +
                     InUse + QStringLiteral("\norder by COLORS.SIDES, PROFILE.ID"));
    DopPurps.setSql(QStringLiteral("select * from DOP_ELEM_PURPS where INIFACE=:INIFACE"));
    qrOtks.setSql(QStringLiteral("select PROFILE.DESCR, PROFILE.UNITS, PROFILE.PURP from PROFILE\n"
                                 "where PROFILE.PURP = 'OTKS' and ") +
                  InUse + QStringLiteral("\ngroup by PROFILE.DESCR, PROFILE.UNITS, PROFILE.PURP"));

    // The finders: the narrowest sill and board that fit, the standard sill of the lowest id.
    OtlivFix.setSql(QStringLiteral("select FIRST(1) PROFILE.ID, PROFILE.GABAR, PROFILE.UNITS, PROFILE.TECHN DELTA\n"
                                   "from PROFILE where PROFILE.PURP = 'OTLV' and PROFILE.DESCR = :DESCR\n"
                                   "and PROFILE.COLOR_ID = :COLOR_ID and ((PROFILE.GABAR - PROFILE.TECHN) >= :WIDTH)\n"
                                   "and (PROFILE.ZAGLEN >= :LENGTH) and ") +
                    InUse + QStringLiteral("\nORDER BY (PROFILE.GABAR - PROFILE.TECHN), PROFILE.ID"));
    // The full GABAR counts here, with no deduction such as the sill query makes. Among equal
    // widths the shorter ZAGLEN comes first, then the lower id.
    PodokFix.setSql(QStringLiteral("select first(1) PROFILE.ID from PROFILE\n"
                                   "where PROFILE.DESCR = :DESCR and PROFILE.COLOR_ID = :COLOR_ID\n"
                                   "and PROFILE.GABAR >= :WIDTH and PROFILE.ZAGLEN >= :LENGTH and ") +
                    InUse + QStringLiteral("\nORDER BY PROFILE.GABAR, PROFILE.ZAGLEN, PROFILE.ID"));
    OtlivStdFix.setSql(
        QStringLiteral("select PROFILE.ID, PROFILE.GABAR, PROFILE.ART, PROFILE.DESCR, PROFILE.COLOR_ID,\n"
                       "PROFILE.UNITS, COLORS.DESCR COLOR, PROFILE.PURP\n"
                       "from PROFILE left join COLORS on COLORS.ID = PROFILE.COLOR_ID\n"
                       "where PROFILE.PURP = 'OTLS' and PROFILE.DESCR = :DESCR\n"
                       "and PROFILE.COLOR_ID = :COLOR_ID and (PROFILE.ZAGLEN >= :LENGTH) and ") +
        InUse + QStringLiteral("\norder by PROFILE.ID"));
    // The condition on STANDART_COLORS.DESCR drops links without a standard colour, despite the
    // left join. With several links the lowest K_COLOR_LINK.ID wins.
    Color_Lnk.setSql(QStringLiteral("select K_COLOR_LINK.COLOR_ID\n"
                                    "from K_COLOR_LINK left join STANDART_COLORS\n"
                                    "on STANDART_COLORS.ID = K_COLOR_LINK.STANDART_COLOR_ID\n"
                                    "where K_COLOR_LINK.PURP = :PURP and STANDART_COLORS.DESCR = :DESCR\n"
                                    "order by K_COLOR_LINK.ID"));
    ColorArticle.setSql(QStringLiteral("select first(1) PROFILE.ID from PROFILE\n"
                                       "where PROFILE.DESCR = :DESCR and PROFILE.COLOR_ID = :COLOR_ID and ") +
                        InUse + QStringLiteral("\norder by PROFILE.ID"));
    // Goes from the given profile to all profiles with the same description and colour name, and
    // takes the first group linked to any of them. If profile 7 has no link but profile 9 is the
    // same item in another size, the group of 9 is found. Colours are compared by DESCR, so
    // different ids with the same name also match.
    Vod_grp.setSql(QStringLiteral("select first(1) VODOTL_GRP.ID, VODOTL_GRP.PIC, VODOTL_GRP.DESCR\n"
                                  "from PROFILE join COLORS on COLORS.ID = PROFILE.COLOR_ID\n"
                                  "join PROFILE KIND on KIND.DESCR = PROFILE.DESCR\n"
                                  "join COLORS KIND_COLOR on KIND_COLOR.ID = KIND.COLOR_ID and "
                                  "KIND_COLOR.DESCR = COLORS.DESCR\n"
                                  "join VODOTL_COMP on VODOTL_COMP.VODOTL = KIND.ID\n"
                                  "join VODOTL_GRP on VODOTL_GRP.ID = VODOTL_COMP.VOD_GRP\n"
                                  "where PROFILE.ID = :VODOTL\n"
                                  "order by VODOTL_COMP.ID"));
    Vod_pic.setSql(QStringLiteral("select VODOTL_PIC.ID, VODOTL_PIC.PIC, VODOTL_PIC.DESCR from VODOTL_PIC\n"
                                  "where VODOTL_PIC.GRP_ID = :GRP_ID order by VODOTL_PIC.ID"));
    for (vh::db::QueryDataSet *ds :
         {&Podok, &PodokColors, &Otliv, &OtlivColors, &OtlivStd, &MosTypes, &MosColors, &DopList, &DopColors, &DopPurps,
          &qrOtks, &OtlivFix, &PodokFix, &OtlivStdFix, &Color_Lnk, &ColorArticle, &Vod_grp, &Vod_pic})
        FMainDataSets.push_back({ds, false});

    // Set once the SQL of the details is in place, because a handler opens its detail straight
    // away. The lambdas keep this, so they are valid only while the module stays at its address.
    Podok.afterScroll = [this](vh::db::DataSet &ds) { PodokAfterScroll(ds); };
    Otliv.afterScroll = [this](vh::db::DataSet &ds) { OtlivAfterScroll(ds); };
    MosTypes.afterScroll = [this](vh::db::DataSet &ds) { MosTypesAfterScroll(ds); };
    MosColors.afterScroll = [this](vh::db::DataSet &ds) { MosColorsAfterScroll(ds); };
    DopList.afterScroll = [this](vh::db::DataSet &ds) { DopListAfterScroll(ds); };
    DopPurps.afterScroll = [this](vh::db::DataSet &ds) { DopPurpsAfterScroll(ds); };
}

// Only the masters and the independent OtlivStd are listed; the colour lists are left to the
// afterScroll handlers.
void TFurDM::OpenDopLists()
{
    for (vh::db::QueryDataSet *ds : {&Podok, &OtlivStd, &Otliv, &MosTypes})
        Reopen(*ds);
}

void TFurDM::PodokAfterScroll(vh::db::DataSet &ds)
{
    FollowMaster(PodokColors, QStringLiteral("DESCR"), ds, QStringLiteral("DESCR"));
}

void TFurDM::OtlivAfterScroll(vh::db::DataSet &ds)
{
    FollowMaster(OtlivColors, QStringLiteral("DESCR"), ds, QStringLiteral("DESCR"));
}

void TFurDM::MosTypesAfterScroll(vh::db::DataSet &ds)
{
    FollowMaster(MosColors, QStringLiteral("DESCR"), ds, QStringLiteral("DESCR"));
}

// Second step of a chain: MosTypes fills MosColors by description, and the row chosen there fills
// MosProv by type id.
void TFurDM::MosColorsAfterScroll(vh::db::DataSet &ds)
{
    FollowMaster(MosProv, QStringLiteral("MOS_TP"), ds, QStringLiteral("ID"));
}

void TFurDM::DopListAfterScroll(vh::db::DataSet &ds)
{
    // The colours depend on the description alone, so DopList rows that differ only in purpose,
    // units or CONSTRUCT show the same ones.
    FollowMaster(DopColors, QStringLiteral("DESCR"), ds, QStringLiteral("DESCR"));
}

void TFurDM::DopPurpsAfterScroll(vh::db::DataSet &) {}

// Puts the lists back on their first rows and refills each detail once.
void TFurDM::ResetDopLists()
{
    vh::db::QueryDataSet *const masters[] = {&Podok, &Otliv, &MosTypes};
    // Copies of the handlers, in the same order as masters, since the loop at the end pairs the
    // two arrays by index.
    const vh::db::DataSet::Event handlers[] = {Podok.afterScroll, Otliv.afterScroll, MosTypes.afterScroll};
    // With the handlers in place, first() could open a detail that the direct calls below open
    // again.
    for (vh::db::QueryDataSet *master : masters)
        master->afterScroll = nullptr;
    for (vh::db::QueryDataSet *list : {&Podok, &Otliv, &OtlivStd, &MosTypes})
        list->first();
    // Called directly because the handlers are detached; otherwise the details would still show
    // the rows of the earlier selection.
    PodokAfterScroll(Podok);
    OtlivAfterScroll(Otliv);
    MosTypesAfterScroll(MosTypes);
    // From here on, moves in the masters refill their details again.
    for (size_t i = 0; i < std::size(masters); ++i)
        masters[i]->afterScroll = handlers[i];
}

// The usable width is GABAR less TECHN. For a width of 200, a profile with GABAR 220 and TECHN 30
// offers 190 and is passed over, while 250 and 30 offer 220 and fit. The narrowest usable width
// wins, then the lower id. Returns 0 if none is wide and long enough.
int32_t TFurDM::FindSillProfile(const QString &descr, int32_t colorId, double width, double length)
{
    OtlivFix.close();
    OtlivFix.setParam(QStringLiteral("DESCR"), descr);
    OtlivFix.setParam(QStringLiteral("COLOR_ID"), colorId);
    OtlivFix.setParam(QStringLiteral("WIDTH"), width);
    OtlivFix.setParam(QStringLiteral("LENGTH"), length);
    return FirstId(OtlivFix);
}

int32_t TFurDM::FindBoardProfile(const QString &descr, int32_t colorId, double width, double length)
{
    PodokFix.close();
    PodokFix.setParam(QStringLiteral("DESCR"), descr);
    PodokFix.setParam(QStringLiteral("COLOR_ID"), colorId);
    PodokFix.setParam(QStringLiteral("WIDTH"), width);
    PodokFix.setParam(QStringLiteral("LENGTH"), length);
    return FirstId(PodokFix);
}

// Takes no width. Of the profiles that are long enough, the one with the lowest id is returned,
// which need not be the shortest.
int32_t TFurDM::FindAddProfile(const QString &descr, int32_t colorId, double length)
{
    OtlivStdFix.close();
    OtlivStdFix.setParam(QStringLiteral("DESCR"), descr);
    OtlivStdFix.setParam(QStringLiteral("COLOR_ID"), colorId);
    OtlivStdFix.setParam(QStringLiteral("LENGTH"), length);
    return FirstId(OtlivStdFix);
}

// dripId is a PROFILE.ID; the result is a VODOTL_GRP.ID that OpenDripPictures accepts, or 0
// without a group.
int32_t TFurDM::FindDripGroup(int32_t dripId)
{
    Vod_grp.close();
    Vod_grp.setParam(QStringLiteral("VODOTL"), dripId);
    return FirstId(Vod_grp);
}

// Leaves Vod_pic open on the pictures of the group, in id order, for the caller to read.
void TFurDM::OpenDripPictures(int32_t groupId)
{
    Vod_pic.close();
    Vod_pic.setParam(QStringLiteral("GRP_ID"), groupId);
    Vod_pic.open();
}

// colorId is written only when a link exists, so the caller's value survives a false result.
bool TFurDM::FindLinkedColor(const QString &descr, const QString &purp, int32_t &colorId)
{
    Color_Lnk.close();
    Color_Lnk.setParam(QStringLiteral("DESCR"), descr);
    Color_Lnk.setParam(QStringLiteral("PURP"), purp);
    Color_Lnk.open();
    if (Color_Lnk.isEmpty())
        return false;
    colorId = Color_Lnk.fieldByName(QStringLiteral("COLOR_ID")).asInteger();
    return true;
}

// Ignores dimensions: it gives the lowest id in use with this description and colour, or 0.
int32_t TFurDM::FindArticleInColor(const QString &descr, int32_t colorId)
{
    ColorArticle.close();
    ColorArticle.setParam(QStringLiteral("DESCR"), descr);
    ColorArticle.setParam(QStringLiteral("COLOR_ID"), colorId);
    return FirstId(ColorArticle);
}
