/*
 * Works out the hardware set of a sash, its rows and its prices. CalcSashFurnitura collects pieces
 * in the in-memory table FurFull: first the corner zones, whose pieces may change the side
 * lengths, then the side zones, which are computed from those lengths. If the sides cannot be
 * completed, it starts over with more corner pieces allowed, guided by the BandFlags of the pass
 * before, for three passes at most. The handle is added last, then the rows are summed and copied
 * to the result.
 */
#include "designer/hardware/FurDM.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/OVBase.h"

#include <QScopeGuard>
#include <algorithm>

namespace {

using vh::db::FieldType;

// The side sums the corner pieces add: DW of zones 1 and 7, DH of zones 1 and 3, DW of zones 3
// and 5, DH of zones 5 and 7.
enum TCornerSum { Dw17, Dh13, Dw35, Dh57 };

// Zones 9 and 10 are collected along with the corners, but their pieces add nothing to the side
// sums.
constexpr int32_t CornerZones[] = {1, 3, 5, 7, 9, 10};

QString Trimmed(const vh::db::DataSet &ds, const char *field)
{
    return ds.fieldByName(QString::fromLatin1(field)).asString().trimmed();
}

// The corner statement, line by line: the band of a side lets band pieces reach into it.
QString CornerSql(const QString &groups, bool withSides, bool dwBand, bool dhBand)
{
    QStringList conditions = {QStringLiteral("FUR_EDGES.GROUP_ID in (") + groups + QLatin1Char(')'),
                              QStringLiteral("(FUR_EDGES.ZONE = :ZONE)")};
    // The :LR parameter exists only in this variant, so the caller must set it under the same
    // condition.
    if (withSides)
        conditions << QStringLiteral("((FUR_COMPONENTS.LR is NULL) OR (FUR_COMPONENTS.LR = :LR))");
    conditions << QStringLiteral("((FUR_COMPONENTS.COLOR is NULL) OR (FUR_COMPONENTS.COLOR = :COLOR))");
    // A null in the component means that it suits any value; this holds for the side and colour
    // tests too.
    for (const char *w : {"W1", "W2", "W3"})
        conditions
            << QStringLiteral("((FUR_COMPONENTS.%1 is NULL) OR (FUR_COMPONENTS.%1 = :%1))").arg(QLatin1String(w));
    // Handles are kept out because AddHandle adds the chosen one. An edge with a null PURP drops
    // out as well, since NOT LIKE on null is not true in SQL.
    conditions << QStringLiteral("(FUR_EDGES.PURP not LIKE 'Ответн%')")
               << QStringLiteral("(FUR_EDGES.PURP not LIKE 'Удлин%')")
               << QStringLiteral("(FUR_EDGES.PURP  not LIKE 'Ручк%')");
    // With the band shut, only pieces with DW = 0 pass, so the corner cannot change the horizontal
    // side. With it open, a band piece needs DW > 0 while the other kinds pass with any DW. DH
    // works the same way for the vertical side.
    conditions << (dwBand ? QStringLiteral("((FUR_PURPS.BANDS<>'Y') or (FUR_EDGES.DW > 0))")
                          : QStringLiteral("(FUR_EDGES.DW = 0)"));
    conditions << (dhBand ? QStringLiteral("((FUR_PURPS.BANDS<>'Y') or (FUR_EDGES.DH > 0))")
                          : QStringLiteral("(FUR_EDGES.DH = 0)"));
    QStringList lines = {
        QStringLiteral("SELECT FUR_EDGES.ID, FUR_EDGES.TREE_ID, FUR_EDGES.ZONE, FUR_EDGES.COMPON_ID, FUR_EDGES.DW, "
                       "FUR_EDGES.DH, FUR_EDGES.DISBL, FUR_EDGES.ORD, FUR_COMPONENTS.DESCR, FUR_COMPONENTS.COST_ZKUP, "
                       "coalesce(FUR_COMPONENTS.FIXED_PRICE,0) FIXED_PRICE, FUR_COMPONENTS.COST_PROD, "
                       "FUR_COMPONENTS.ART, COST_GROUPS.K, COST_GROUPS.B, FUR_COMPONENTS.LR, FUR_COMPONENTS.PURP, "
                       "FUR_COMPONENTS.OP_CNT, FUR_EDGES.PURP EDGE_PURP"),
        QStringLiteral("FROM FUR_EDGES"),
        QStringLiteral("LEFT OUTER JOIN FUR_COMPONENTS ON (FUR_EDGES.COMPON_ID = FUR_COMPONENTS.ID)"),
        QStringLiteral("LEFT OUTER JOIN COST_GROUPS ON (FUR_COMPONENTS.COST_GROUP = COST_GROUPS.ID)"),
        QStringLiteral("LEFT OUTER JOIN FUR_PURPS ON (FUR_COMPONENTS.PURP = FUR_PURPS.PURP)"),
        QStringLiteral("WHERE"),
        QStringLiteral("(")};
    lines << conditions.join(QStringLiteral("\nand\n")) << QStringLiteral(")") << QStringLiteral("ORDER BY ORD");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void TFurDM::SetUpSashHardwareDataSets()
{
    ProfInfo.setSql(QStringLiteral("select * from PROFILE where ID = :ID"));
    FMainDataSets.push_back({&ProfInfo, false});

    // The widths 256 and 20 match the cuts made in AddFurComponent; change them together.
    FurFull.addFieldDef(QStringLiteral("DESCR"), FieldType::VarChar, 256);
    FurFull.addFieldDef(QStringLiteral("ART"), FieldType::VarChar, 20);
    FurFull.addFieldDef(QStringLiteral("COST_ZKUP"), FieldType::Double);
    FurFull.addFieldDef(QStringLiteral("COST_PROD"), FieldType::Double);
    FurFull.addFieldDef(QStringLiteral("CNT"), FieldType::SmallInt);
    FurFull.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    FurFull.addFieldDef(QStringLiteral("ZONE"), FieldType::Integer);
    FurFull.addFieldDef(QStringLiteral("IS_FIXED_PRICE"), FieldType::SmallInt);
    FurFull.addIndex(QStringLiteral("ID_IND"), QStringLiteral("ID"));
    FurFull.addIndex(QStringLiteral("ART_IND"), QStringLiteral("ART"));
    FurFull.setIndexName(QStringLiteral("ID_IND"));
    FurFull.createDataSet();
    SetUpPlateDataSets();
}

// The numbers run round the sash from the corner below the handle: up the handle side, along the
// top, down the hinge side and back along the bottom. Odd numbers are corners and even ones are
// sides. Any other number, such as 9 or 10, gives an empty name.
QString TFurDM::GetZoneName(int32_t zone)
{
    switch (zone) {
    case 1:
        return QStringLiteral("Угловая зона под ручкой");
    case 2:
        return QStringLiteral("Зона ручки");
    case 3:
        return QStringLiteral("Угловая зона над ручкой");
    case 4:
        return QStringLiteral("Верхняя горизонтальная зона");
    case 5:
        return QStringLiteral("Угловая зона над петлями");
    case 6:
        return QStringLiteral("Зона петель");
    case 7:
        return QStringLiteral("Угловая зона под петлями");
    case 8:
        return QStringLiteral("Нижняя горизонтальная зона");
    default:
        return QString();
    }
}

// Keeps one query per transaction and statement text, owned by FPrepared. The same pair gives the
// same object, perhaps still open from its last use, so callers close it before setting parameters
// and must not nest two loops over one statement.
vh::db::QueryDataSet &TFurDM::PreparedQuery(const QString &sql, vh::db::Transaction &tr)
{
    std::unique_ptr<vh::db::QueryDataSet> &query = FPrepared[{&tr, sql}];
    if (!query) {
        query = std::make_unique<vh::db::QueryDataSet>();
        UseTransaction(*query, tr);
        query->setSql(sql);
    }
    return *query;
}

vh::db::QueryDataSet &TFurDM::PreparedGroupQuery(const QString &templateSql, const TFurGrpHE *group,
                                                 vh::db::Transaction &tr)
{
    // The replacement edits the string in place, hence the copy. Each distinct group list becomes
    // a statement, and so a cached query, of its own.
    QString sql = templateSql;
    return PreparedQuery(sql.replace(QLatin1String("%s"), GroupList(group)), tr);
}

// Appends one row with a count of 1; a component added twice gets two rows.
void TFurDM::AddFurComponent(int32_t componId, const QString &descr, const QString &art, int32_t zone, double costZkup,
                             double costProd, double k, double b, char material, bool fixedPrice)
{
    // A fixed price skips the material factor: with a factor of 1.1, a price of 50 becomes 55, or
    // stays 50 if fixed.
    const double sale = fixedPrice ? costProd : GetMaterialFactor(componId, material) * costProd;
    FurFull.append();
    FurFull.fieldByName(QStringLiteral("CNT")).setValue(1);
    FurFull.fieldByName(QStringLiteral("ID")).setValue(componId);
    FurFull.fieldByName(QStringLiteral("DESCR")).setValue(descr.left(256));
    FurFull.fieldByName(QStringLiteral("ART")).setValue(art.left(20));
    FurFull.fieldByName(QStringLiteral("ZONE")).setValue(zone);
    FurFull.fieldByName(QStringLiteral("IS_FIXED_PRICE")).setValue(fixedPrice ? 1 : 0);
    // The purchase cost is scaled by the cost group: 100 with k = 1.2 and b = 5 gives 125.
    FurFull.fieldByName(QStringLiteral("COST_ZKUP")).setValue(costZkup * k + b);
    FurFull.fieldByName(QStringLiteral("COST_PROD")).setValue(sale);
    FurFull.post();
}

// Serves both corner rows and handle rows, so both statements must supply the columns read here.
// The description comes separately because the handle's includes its colour.
void TFurDM::AddPieceOfRow(vh::db::DataSet &row, int32_t zone, char material, const QString &descr)
{
    const auto number = [&row](const char *field) { return row.fieldByName(QString::fromLatin1(field)).asFloat(); };
    AddFurComponent(row.fieldByName(QStringLiteral("COMPON_ID")).asInteger(), descr,
                    row.fieldByName(QStringLiteral("ART")).asString(), zone, number("COST_ZKUP"), number("COST_PROD"),
                    number("K"), number("B"), material,
                    row.fieldByName(QStringLiteral("FIXED_PRICE")).asInteger() != 0);
}

// Adds the pieces of one zone and returns false as soon as a row marked "D" turns up, which rules
// out the whole set. Rows added before that stay in FurFull for the caller to clear. ProfInfo must
// already be open on the sash profile, as W1 to W3 are taken from it.
bool TFurDM::AddCornerZone(const TSashHardwareRequest &request, int32_t zone, bool dwBand, bool dhBand, int32_t sums[4],
                           QString &notes)
{
    const bool withSides = !request.Sides.isEmpty();
    vh::db::QueryDataSet &edges =
        PreparedQuery(CornerSql(GroupList(request.Group), withSides, dwBand, dhBand), OldCostTr);
    edges.close();
    edges.setParam(QStringLiteral("ZONE"), zone);
    if (withSides)
        edges.setParam(QStringLiteral("LR"), request.Sides);
    edges.setParam(QStringLiteral("COLOR"), request.Color);
    for (const char *w : {"W1", "W2", "W3"})
        edges.setParam(QString::fromLatin1(w), ProfInfo.fieldByName(QString::fromLatin1(w)).value());
    edges.open();
    // Also closes the query on the early return below.
    const auto closer = qScopeGuard([&edges] { edges.close(); });
    for (edges.first(); !edges.eof(); edges.next()) {
        const QString disbl = Trimmed(edges, "DISBL");
        if (disbl == QLatin1String("D"))
            return false;
        // A row marked "!" adds a note instead of a piece, yet its DW and DH still count towards
        // the sums.
        if (disbl == QLatin1String("!")) {
            notes += QStringLiteral("Неполный комплект фурнитуры \r\n(") + GetZoneName(zone) +
                     QStringLiteral("\r\n - ") + edges.fieldByName(QStringLiteral("EDGE_PURP")).asString() +
                     QStringLiteral(")\r\n");
        } else {
            const int32_t componId = edges.fieldByName(QStringLiteral("COMPON_ID")).asInteger();
            AddPieceOfRow(edges, zone, request.Material, edges.fieldByName(QStringLiteral("DESCR")).asString());
            AddLinkedComponents(request.Group, zone, componId, request.Sides, request.Stulp != 0, request.Link,
                                request.Material);
        }
        const int32_t dw = edges.fieldByName(QStringLiteral("DW")).asInteger();
        const int32_t dh = edges.fieldByName(QStringLiteral("DH")).asInteger();
        // Each corner touches one horizontal and one vertical side. A zone 3 piece with DW 30 and
        // DH 40 adds 30 to the top and 40 to the handle side.
        switch (edges.fieldByName(QStringLiteral("ZONE")).asInteger()) {
        case 1:
            sums[Dw17] += dw, sums[Dh13] += dh;
            break;
        case 3:
            sums[Dw35] += dw, sums[Dh13] += dh;
            break;
        case 5:
            sums[Dw35] += dw, sums[Dh57] += dh;
            break;
        case 7:
            sums[Dw17] += dw, sums[Dh57] += dh;
            break;
        default:
            break;
        }
    }
    return true;
}

void TFurDM::AddHandle(const TSashHardwareRequest &request)
{
    OpenHandles(request.Group, request.HandleListProfile);
    Handles.first();
    if (Handles.isEmpty())
        return;
    if (!Handles.locate(QStringLiteral("COMPON_ID"), vh::db::Value(request.HandleId)))
        Handles.first(); // the profile's default handle
    AddPieceOfRow(Handles, 10, request.Material,
                  Handles.fieldByName(QStringLiteral("DESCR")).asString() + QStringLiteral(" (") +
                      Handles.fieldByName(QStringLiteral("COLOR_DESCR")).asString() + QLatin1Char(')'));
}

// Components the owner has removed are left out of the totals, though they still appear in the
// result rows. The price is not multiplied by CNT, so a component counts once per row.
void TFurDM::SumFurFull(const TSashHardwareRequest &request, TSashHardwareResult &result)
{
    const TPricePair base = BasePair(), current = CurrentPair();
    vh::Currency dealer, sale;
    for (FurFull.first(); !FurFull.eof(); FurFull.next()) {
        const int32_t id = FurFull.fieldByName(QStringLiteral("ID")).asInteger();
        if (request.Owner && request.Owner->IsHardwareRemoved(id))
            continue;
        const vh::Currency price = vh::Currency::fromDouble(FurFull.fieldByName(QStringLiteral("COST_PROD")).asFloat());
        dealer = dealer + PairPrice(price, base);
        const bool fixed = FurFull.fieldByName(QStringLiteral("IS_FIXED_PRICE")).asInteger() == 1;
        // A fixed price ignores the current pair in the sale total; the dealer total applies the
        // base pair to both kinds.
        sale = sale + PairPrice(price, fixed ? TPricePair{} : current);
    }
    result.DealerTotal = dealer.toDouble();
    result.SaleTotal = sale.toDouble();
}

// Returns true when the side zones were completed within three passes. A "D" row in a corner ends
// it at once, with no result rows and the totals left as they were.
bool TFurDM::CalcSashFurnitura(const TSashHardwareRequest &request, TSashHardwareResult &result)
{
    ProfInfo.close();
    ProfInfo.setParam(QStringLiteral("ID"), request.ProfileId);
    ProfInfo.open();
    result.Message.clear();
    result.HandleHeight = request.HandleHeight;
    result.Rows.clear();
    std::fill(std::begin(BandFlags), std::end(BandFlags), uint8_t(0));

    bool complete = false;
    for (int pass = 1; pass <= 3 && !complete; ++pass) {
        // Each pass starts from an empty table, otherwise the pieces of the failed attempt would
        // be counted again.
        FurFull.emptyDataSet();
        int32_t sums[4] = {};
        // Which corners may reach into a side that the pass before found forbidden.
        const auto flag = [this, pass](int32_t side) { return pass > 1 && BandFlags[side] != 0; };
        const bool third = pass == 3;
        // The index is the corner zone, the flag number the side. If side 2 is flagged, the second
        // pass opens corner 3 towards it; if it is flagged again, the third opens corners 1 and 3.
        // Entries 8 to 10 are not listed and so are false, which keeps zones 9 and 10 shut.
        const bool dhBand[11] = {false, third && flag(2), false, flag(2), false, flag(6), false, third && flag(6)};
        const bool dwBand[11] = {false, flag(8), false, flag(4), false, third && flag(4), false, third && flag(8)};
        QString cornerNotes;
        for (const int32_t zone : CornerZones) {
            if (!AddCornerZone(request, zone, dwBand[zone], dhBand[zone], sums, cornerNotes)) {
                result.Message += cornerNotes;
                FurFull.emptyDataSet();
                return false;
            }
        }
        // The old flags are already held in the two band arrays, so they can be cleared for the
        // side zones of this pass.
        std::fill(std::begin(BandFlags), std::end(BandFlags), uint8_t(0));
        // The incomplete kits of the corners stay ahead of the side zones' notes.
        result.Message = cornerNotes;
        TSideLengths lengths;
        // In the first pass the bands are shut and the sums are 0, so the requested lengths go
        // through unchanged. Later, a handle side of 1000 with a corner piece of DH 150 is
        // computed as 1150.
        lengths.HandleSide = request.HandleSideLength + sums[Dh13];
        lengths.Top = request.TopLength + sums[Dw35];
        lengths.HingeSide = request.HingeSideLength + sums[Dh57];
        lengths.Bottom = request.BottomLength + sums[Dw17];
        complete = CalcSideZones(request, lengths, result);
    }
    AddHandle(request);
    SumFurFull(request, result);
    // The totals are taken before this, so an incomplete set still reports prices and a message
    // but has no rows.
    if (!complete)
        FurFull.emptyDataSet();
    for (FurFull.first(); !FurFull.eof(); FurFull.next()) {
        TSashHardwareRow row;
        row.Descr = FurFull.fieldByName(QStringLiteral("DESCR")).asString();
        row.Art = FurFull.fieldByName(QStringLiteral("ART")).asString();
        row.CostZkup = FurFull.fieldByName(QStringLiteral("COST_ZKUP")).asFloat();
        row.CostProd = FurFull.fieldByName(QStringLiteral("COST_PROD")).asFloat();
        row.Cnt = FurFull.fieldByName(QStringLiteral("CNT")).asInteger();
        row.Id = FurFull.fieldByName(QStringLiteral("ID")).asInteger();
        row.Zone = FurFull.fieldByName(QStringLiteral("ZONE")).asInteger();
        row.FixedPrice = FurFull.fieldByName(QStringLiteral("IS_FIXED_PRICE")).asInteger() == 1;
        result.Rows.push_back(row);
    }
    return complete;
}
