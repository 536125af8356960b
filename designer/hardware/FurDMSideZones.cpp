/*
 * Picks the hardware pieces for the four sides of a sash, with the plates and extension pieces
 * that go with them. CalcSideZones queries one side at a time and passes each accepted row to
 * AddPieceOfRow, then to AddLinkedComponents for plates and, where part of a side is left
 * uncovered, to AddExtensions, which asks for plates in turn. The plate queries share one filter
 * that reads PlateFilterZone and OplInGroup, so both must be set before such a query opens.
 * SetUpPlateDataSets has to run first, because it gives those queries their SQL, transaction and
 * filter.
 */
#include "designer/hardware/FurDM.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/OVBase.h"

#include <QScopeGuard>
#include <algorithm>
#include <iterator>

namespace {

// The side rows of a zone; the two variants differ in the band the rows are chosen by.
QString SidesSql(const char *bandColumns, const char *band)
{
    // Only %1 and %2 are filled here; %s stays in the text for the list of group ids. A NULL
    // component column sets no limit on that property. CalcSideZones relies on the descending DORM
    // order to find the gearbox.
    return QStringLiteral(
               "select FUR_COMPL.ID, FUR_COMPL.ZONE, FUR_COMPL.COMPON_ID, %1, FUR_COMPONENTS.L1, FUR_COMPONENTS.L2,\n"
               "coalesce(FUR_COMPL.CNT,1) CNT, FUR_COMPL.DISBL, FUR_COMPL.UDLIN, FUR_COMPL.PURP COMPL_PURP,\n"
               "FUR_COMPONENTS.DESCR, FUR_COMPONENTS.ART, FUR_COMPONENTS.PURP, FUR_COMPONENTS.COST_ZKUP,\n"
               "FUR_COMPONENTS.COST_PROD, coalesce(FUR_COMPONENTS.FIXED_PRICE,0) FIXED_PRICE, FUR_COMPONENTS.DORM,\n"
               "FUR_COMPONENTS.OP_CNT, COST_GROUPS.K, COST_GROUPS.B\n"
               "from FUR_COMPL\n"
               "left join FUR_COMPONENTS on FUR_COMPONENTS.ID = FUR_COMPL.COMPON_ID\n"
               "left join COST_GROUPS on COST_GROUPS.ID = FUR_COMPONENTS.COST_GROUP\n"
               "where FUR_COMPL.GROUP_ID in (%s) and FUR_COMPL.ZONE = :ZONE\n"
               "and %2\n"
               "and ((FUR_COMPONENTS.LR is NULL) or (FUR_COMPONENTS.LR = :LR))\n"
               "and ((FUR_COMPONENTS.PROF_SYS is NULL) or (FUR_COMPONENTS.PROF_SYS = :PROF_SYS))\n"
               "and ((FUR_COMPONENTS.W1 is NULL) or (FUR_COMPONENTS.W1 = :W1))\n"
               "and ((FUR_COMPONENTS.W2 is NULL) or (FUR_COMPONENTS.W2 = :W2))\n"
               "and ((FUR_COMPONENTS.W3 is NULL) or (FUR_COMPONENTS.W3 = :W3))\n"
               "and ((FUR_COMPONENTS.COLOR is NULL) or (FUR_COMPONENTS.COLOR = :COLOR))\n"
               "and (FUR_COMPL.PURP not like 'Ответн%') and (FUR_COMPL.PURP not like 'Удлинит%')\n"
               "order by FUR_COMPONENTS.DORM DESC")
        .arg(QLatin1String(bandColumns), QLatin1String(band));
}

// The plates of a piece (through its plate group) or of a stulp leaf, for one hand.
QString PlatesSql(const char *plateColumn, bool ofPiece)
{
    // The arg call binds to the middle literal alone, so %1 must stay in that part. The GETR_ID
    // parameter exists only in the ofPiece form.
    return QStringLiteral(
               "select FUR_COMPONENTS.ID COMPON_ID, FUR_COMPONENTS.DESCR, FUR_COMPONENTS.COST_ZKUP,\n"
               "coalesce(FUR_COMPONENTS.FIXED_PRICE,0) FIXED_PRICE, FUR_COMPONENTS.COST_PROD, COST_GROUPS.K,\n"
               "COST_GROUPS.B, FUR_COMPONENTS.ART\n") +
           (ofPiece ? QStringLiteral("from OP_FOR_GETR\n"
                                     "join OP_FOR_GROUP on OP_FOR_GETR.OP_GROUP_ID = OP_FOR_GROUP.GROUP_ID\n")
                    : QStringLiteral("from OP_FOR_GROUP\n")) +
           QStringLiteral("join FUR_COMPONENTS on FUR_COMPONENTS.ID = OP_FOR_GROUP.%1\n"
                          "left join COST_GROUPS on COST_GROUPS.ID = FUR_COMPONENTS.COST_GROUP\n"
                          "where ")
               .arg(QLatin1String(plateColumn)) +
           (ofPiece ? QStringLiteral("OP_FOR_GETR.GETR_ID = :GETR_ID and ") : QString()) +
           QStringLiteral("OP_FOR_GROUP.LINK = :LINK and FUR_COMPONENTS.SHTULP = :SHTULP");
}

// Trimming lets blank-padded column values compare equal to short codes such as "D" or "GETR".
QString TrimmedField(const vh::db::DataSet &ds, const char *field)
{
    return ds.fieldByName(QString::fromLatin1(field)).asString().trimmed();
}

int32_t IntField(const vh::db::DataSet &ds, const char *field)
{
    return ds.fieldByName(QString::fromLatin1(field)).asInteger();
}

QString SideNote(const char *what, int32_t zone, const QString &purpose)
{
    return QString::fromUtf8(what) + QStringLiteral("\r\n (") + TFurDM::GetZoneName(zone) + QStringLiteral("\r\n - ") +
           purpose + QStringLiteral(")\r\n");
}

QString NoExtensionNote(int32_t zone)
{
    return QStringLiteral("Нет удлинителей для такого размера (") + TFurDM::GetZoneName(zone) + QStringLiteral(")\r\n");
}

} // namespace

// The band excludes its lower end and includes its upper one: with bands 600 to 800 and 800 to
// 1000, a length of 800 falls only in the first. A NULL end is open.
const QString TFurDM::FurSides0V2 =
    SidesSql("FUR_COMPL.H1, FUR_COMPL.H2",
             "((FUR_COMPL.L1 is NULL) or (:L > FUR_COMPL.L1)) and ((FUR_COMPL.L2 is NULL) or (:L <= FUR_COMPL.L2))");
// Here both ends belong to the band. The band is tested on FUR_COMPL, but the H1 and H2 handed
// back are those of the component itself.
const QString TFurDM::FurSides1AllZonesV2 =
    SidesSql("FUR_COMPONENTS.H1, FUR_COMPONENTS.H2", "(:H_MIN BETWEEN FUR_COMPL.H1 and FUR_COMPL.H2)");
// A row matches when its band overlaps the range L1 to L2: a rest of 300 to 500 finds a band of
// 450 to 700. Only the first row is used, so the order decides: rows without a DISBL mark come
// first, and among them those without UDLIN, which end a chain, precede "+" rows.
const QString TFurDM::FurUdlinV2 = QStringLiteral(
    "select FUR_COMPONENTS.DESCR, FUR_COMPONENTS.ART, FUR_COMPONENTS.COST_ZKUP,\n"
    "coalesce(FUR_COMPONENTS.FIXED_PRICE,0) FIXED_PRICE, FUR_COMPONENTS.COST_PROD, COST_GROUPS.K, COST_GROUPS.B,\n"
    "FUR_COMPL.COMPON_ID, FUR_COMPL.UDLIN, FUR_COMPONENTS.L1, FUR_COMPONENTS.L2, FUR_COMPL.DISBL\n"
    "from FUR_COMPL\n"
    "left join FUR_COMPONENTS on FUR_COMPONENTS.ID = FUR_COMPL.COMPON_ID\n"
    "left join COST_GROUPS on COST_GROUPS.ID = FUR_COMPONENTS.COST_GROUP\n"
    "where FUR_COMPL.GROUP_ID in (%s) and (:L2 >= FUR_COMPL.L1) and (:L1 <= FUR_COMPL.L2)\n"
    "and FUR_COMPL.ZONE = :ZONE and (FUR_COMPL.PURP LIKE 'Удлинит%')\n"
    "ORDER BY FUR_COMPL.DISBL NULLS FIRST, FUR_COMPL.UDLIN DESC NULLS FIRST");
const QString TFurDM::OplInEdge =
    QStringLiteral("select * from FUR_EDGES where FUR_EDGES.GROUP_ID in (%s) and FUR_EDGES.ZONE = :ZONE\n"
                   "and FUR_EDGES.COMPON_ID = :COMPON_ID");
const QString TFurDM::OplInSide =
    QStringLiteral("select * from FUR_COMPL where FUR_COMPL.GROUP_ID in (%s) and FUR_COMPL.ZONE = :ZONE\n"
                   "and FUR_COMPL.COMPON_ID = :COMPON_ID");

void TFurDM::SetUpPlateDataSets()
{
    FurOplEdgesLV2.setSql(PlatesSql("OP_L_ID", true));
    FurOplSidesLV2.setSql(PlatesSql("OP_L_ID", true));
    FurOplEdgesRV2.setSql(PlatesSql("OP_R_ID", true));
    FurOplSidesRV2.setSql(PlatesSql("OP_R_ID", true));
    FurOplSidesLV2a.setSql(PlatesSql("OP_L_ID", false));
    FurOplSidesRV2a.setSql(PlatesSql("OP_R_ID", false));
    for (vh::db::QueryDataSet *ds :
         {&FurOplEdgesLV2, &FurOplEdgesRV2, &FurOplSidesLV2, &FurOplSidesRV2, &FurOplSidesLV2a, &FurOplSidesRV2a}) {
        UseTransaction(*ds, OldCostTr);
        ds->onFilterRecord = [this](vh::db::DataSet &row) { return FurOplSidesLV2FilterRecord(row); };
        ds->setFiltered(true);
    }
}

// Keeps a plate only if the current hardware group lists it for the current zone. Runs a query per
// plate row, and rejects the row when OplInGroup is null, which is the state outside
// AddLinkedComponents.
bool TFurDM::FurOplSidesLV2FilterRecord(vh::db::DataSet &ds)
{
    if (!OplInGroup)
        return false;
    OplInGroup->close();
    OplInGroup->setParam(QStringLiteral("ZONE"), PlateFilterZone);
    OplInGroup->setParam(QStringLiteral("COMPON_ID"), IntField(ds, "COMPON_ID"));
    OplInGroup->open();
    return !OplInGroup->isEmpty();
}

// Odd zones are corners and look plates up in FUR_EDGES, even ones are sides and use FUR_COMPL.
// Any value of sides other than "L" selects the right-hand plates. Returns whether a plate was
// added.
bool TFurDM::AddLinkedComponents(const TFurGrpHE *group, int32_t zone, int32_t componId, const QString &sides,
                                 bool stulp, int32_t link, char material)
{
    const bool stulpCase = stulp && zone == 2;
    const bool left = sides == QLatin1String("L");
    const bool corner = zone % 2 != 0;
    PlateFilterZone = zone;
    vh::db::QueryDataSet &plates = corner      ? (left ? FurOplEdgesLV2 : FurOplEdgesRV2)
                                   : stulpCase ? (left ? FurOplSidesLV2a : FurOplSidesRV2a)
                                               : (left ? FurOplSidesLV2 : FurOplSidesRV2);
    plates.close();
    // The filter needs this query as soon as plates is opened and walked, so it is set before the
    // open and cleared only after the close.
    OplInGroup = &PreparedGroupQuery(corner ? OplInEdge : OplInSide, group, BaseRef->Tr1);
    if (!stulpCase)
        plates.setParam(QStringLiteral("GETR_ID"), componId);
    // LINK holds the profile system for ordinary plates but the caller's link number on the handle
    // side of a stulp sash.
    plates.setParam(QStringLiteral("LINK"), stulpCase ? vh::db::Value(link) : ProfInfo.fieldByName("SYS").value());
    plates.setParam(QStringLiteral("SHTULP"), stulpCase ? QStringLiteral("Y") : QStringLiteral("N"));
    plates.open();
    bool added = false;
    for (plates.first(); !plates.eof(); plates.next()) {
        AddPieceOfRow(plates, zone, material, plates.fieldByName(QStringLiteral("DESCR")).asString());
        added = true;
    }
    plates.close();
    OplInGroup = nullptr;
    return added;
}

// Covers a rest between shortest and longest with one piece or a chain. For a rest of 700 to 900,
// a "+" piece of 200 to 400 leaves 300 to 700, and a next piece reaching 350 ends the chain, as
// 350 >= 300. On false, the pieces added so far stay added.
bool TFurDM::AddExtensions(const TFurGrpHE *group, int32_t zone, int32_t shortest, int32_t longest, bool stulp,
                           int32_t link, const QString &sides, char material)
{
    vh::db::QueryDataSet &udlin = PreparedGroupQuery(FurUdlinV2, group, OldCostTr);
    // Each further piece of a chain covers a part of what is left, so the chain is walked, not
    // recursed into.
    for (;;) {
        udlin.close();
        udlin.setParam(QStringLiteral("L1"), shortest);
        udlin.setParam(QStringLiteral("L2"), longest);
        udlin.setParam(QStringLiteral("ZONE"), zone);
        udlin.open();
        if (udlin.isEmpty() || TrimmedField(udlin, "DISBL") == QLatin1String("D")) {
            udlin.close();
            return false;
        }
        // These values are read before the close because the plates and the chain test need them
        // afterwards.
        const int32_t componId = IntField(udlin, "COMPON_ID");
        const bool chained = TrimmedField(udlin, "UDLIN") == QLatin1String("+");
        const int32_t pieceL1 = IntField(udlin, "L1"), pieceL2 = IntField(udlin, "L2");
        AddPieceOfRow(udlin, zone, material, udlin.fieldByName(QStringLiteral("DESCR")).asString());
        udlin.close();
        AddLinkedComponents(group, zone, componId, sides, stulp, link, material);
        if (pieceL2 >= shortest)
            return true;
        // A piece that covers nothing would ask for the same rest for ever.
        if (!chained || pieceL2 <= 0)
            return false;
        // The piece's greatest reach comes off the shortest rest and its least reach off the
        // longest, so the range widens with each link.
        shortest -= pieceL2;
        longest -= pieceL1;
    }
}

// Returns false at the first forbidden row or missing extension, and also when no gearbox was
// found on any side. Pieces already added are not taken back, and result.Message explains the
// failure. Warnings may stand in it on success too.
bool TFurDM::CalcSideZones(const TSashHardwareRequest &request, const TSideLengths &lengths,
                           TSashHardwareResult &result)
{
    const bool positionMode = request.HandleMode == 1 || request.HandleMode == 2;
    const int32_t handleSide = lengths.HandleSide;
    // The handle splits its side into a shorter part hMin and a longer part rest: height 400 on a
    // side of 1200 gives 400 and 800.
    int32_t hMin = std::min(result.HandleHeight, handleSide - result.HandleHeight);
    int32_t rest = handleSide - hMin;
    // An odd side with the handle in the middle, such as 1201 split into 600 and 601, counts as
    // two equal parts of 601.
    if (positionMode && rest - hMin == 1)
        hMin = rest;
    const int32_t backset = request.Backset != 0 ? request.Backset : ProfInfo.fieldByName("DORM").asInteger();
    bool gearboxFound = false, stulpPlatesAdded = false;
    const std::pair<int32_t, int32_t> zones[] = {
        {2, lengths.HandleSide}, {4, lengths.Top}, {6, lengths.HingeSide}, {8, lengths.Bottom}};
    for (const auto &entry : zones) {
        // Named variables, not a structured binding: clang 14 cannot capture one in the lambda below.
        const int32_t zone = entry.first, length = entry.second;
        const bool byPosition = positionMode && zone == 2;
        vh::db::QueryDataSet &sides =
            PreparedGroupQuery(byPosition ? FurSides1AllZonesV2 : FurSides0V2, request.Group, OldCostTr);
        sides.close();
        sides.setParam(QStringLiteral("ZONE"), zone);
        if (byPosition)
            sides.setParam(QStringLiteral("H_MIN"), hMin);
        else
            sides.setParam(QStringLiteral("L"), length);
        sides.setParam(QStringLiteral("LR"), request.Sides);
        sides.setParam(QStringLiteral("PROF_SYS"), ProfInfo.fieldByName("SYS").value());
        for (const char *w : {"W1", "W2", "W3"})
            sides.setParam(QString::fromLatin1(w), ProfInfo.fieldByName(QString::fromLatin1(w)).value());
        sides.setParam(QStringLiteral("COLOR"), request.Color);
        sides.open();
        // The loop below can leave the function from several places, and the query must be closed
        // on each of them.
        const auto closer = qScopeGuard([&sides] { sides.close(); });
        for (sides.first(); !sides.eof(); sides.next()) {
            const int32_t componId = IntField(sides, "COMPON_ID");
            const QString purp = TrimmedField(sides, "PURP");
            const QString complPurp = sides.fieldByName(QStringLiteral("COMPL_PURP")).asString();
            if (purp == QLatin1String("SHGT"))
                result.StulpGearbox = componId;
            // Rows come with the largest DORM first, so the first one not above the backset is the
            // best fit: for a backset of 30 and rows of 40, 30 and 25, the 40 is passed over, the
            // 30 taken and the 25 skipped. The flag spans all four zones, so one gearbox serves
            // the sash.
            if (complPurp.startsWith(QStringLiteral("Гетриб"))) {
                if (gearboxFound || IntField(sides, "DORM") > backset)
                    continue;
                gearboxFound = true;
                // Without a requested position, the handle height follows from the gearbox row.
                if (!positionMode)
                    result.HandleHeight = IntField(sides, "H1");
            }
            const QString disbl = TrimmedField(sides, "DISBL");
            const int32_t rowZone = IntField(sides, "ZONE");
            if (disbl == QLatin1String("D")) {
                if (rowZone >= 0 && rowZone < int32_t(std::size(BandFlags)))
                    BandFlags[rowZone] = 1;
                result.Message += SideNote("Запрещенный размер створки", rowZone, complPurp);
                return false;
            }
            // Unlike "D", this mark drops only the one piece and lets the calculation go on.
            if (disbl == QLatin1String("!")) {
                result.Message += SideNote("Неполный комплект фурнитуры", zone, complPurp);
                continue;
            }
            const bool stulp = request.Stulp != 0;
            // On the handle side of a stulp sash the plates depend on the link, not on the piece,
            // so only the first accepted row brings them; later rows would repeat the same plates.
            const bool platesWanted = !(zone == 2 && stulp && stulpPlatesAdded);
            // A zero or negative CNT still counts as one piece.
            const int32_t count = std::max(IntField(sides, "CNT"), 1);
            for (int32_t i = 0; i < count; ++i) {
                AddPieceOfRow(sides, zone, request.Material, sides.fieldByName(QStringLiteral("DESCR")).asString());
                if (platesWanted)
                    AddLinkedComponents(request.Group, zone, componId, request.Sides, stulp, request.Link,
                                        request.Material);
            }
            if (platesWanted && zone == 2 && stulp)
                stulpPlatesAdded = true;
            const auto extend = [&, zone = zone](int32_t shortest, int32_t longest) {
                if (AddExtensions(request.Group, zone, shortest, longest, stulp, request.Link, request.Sides,
                                  request.Material))
                    return true;
                result.Message += NoExtensionNote(zone);
                return false;
            };
            if (byPosition) {
                // The gearbox must reach along both parts of the handle side, and each part is
                // extended separately. With rest 800, hMin 400 and a piece of 300 to 500, the long
                // part lacks 300 to 500, while the short one is covered.
                if (purp == QLatin1String("GETR")) {
                    const int32_t h1 = IntField(sides, "H1"), h2 = IntField(sides, "H2");
                    if (h2 < rest && !extend(rest - h2, rest - h1))
                        return false;
                    if (h2 < hMin && !extend(hMin - h2, hMin - h1))
                        return false;
                }
            } else if (TrimmedField(sides, "UDLIN") == QLatin1String("+")) {
                // A piece of 600 to 900 on a side of 1400 leaves 500 to 800 for the extensions.
                if (!extend(length - IntField(sides, "L2"), length - IntField(sides, "L1")))
                    return false;
            }
        }
    }
    if (!gearboxFound)
        result.Message += QStringLiteral("Нет гетрибы для данного дорнмаса.\r\n");
    return gearboxFound;
}
