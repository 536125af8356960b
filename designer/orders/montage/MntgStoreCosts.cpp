/*
 * Loads the operations offered for each position and works out their costs. OperationsSql builds
 * the query for the position's group, LoadOperations stores the rows, and CalcOperationCost prices
 * the current operation for one piece of the position. SetPositionCost then multiplies the sum by
 * the piece count, and the totals per service are read from these stored results, so prices must
 * be recalculated before totals are asked for. Most of these methods work on the current row of
 * PosDS, and the loops over all positions leave it at the end.
 */
#include "designer/orders/montage/MntgStore.h"

#include "designer/hardware/FurDM.h"
#include "designer/orders/money/PriceParts.h"

// The parameters in the text depend on group and byType, so LoadOperations must set exactly the
// matching ones. A price base without the HAND column yields a constant 0 under that name, which
// lets the reading code stay the same.
QString TMntgStore::OperationsSql(int32_t group, bool byType) const
{
    QString sql =
        QStringLiteral("select C.ID, C.UNIT, C.COST, C.COST_ZAKUP, C.INTABLE, O.DESCR, T.ID GRP_ID, "
                       "T.DESCR GRP_DESCR, O.USLUG_ID, %1 from MON_COSTS C "
                       "join MON_OPER O on O.ID = C.OPER "
                       "join MON_OPER_TYPE_SETTED S on S.ID = C.MON_TYPE_ID "
                       "join MON_OPER_TYPE T on T.ID = S.MON_OPER_TYPE_ID "
                       "join MON_GROUP_SETTED G on G.ID = C.GROUP_SETTED_ID ")
            .arg(FHandColumn ? QStringLiteral("coalesce(C.HAND, 0) HAND") : QStringLiteral("cast(0 as smallint) HAND"));
    // A material without a type of its own is found through its element and table; one with a type
    // is matched directly further down.
    if (group == 3 && !byType)
        sql += QStringLiteral("join MON_DOPS D on D.DOPS_GROUP_ID = G.DATA_ID and D.TABLE_ID = :table_id and "
                              "D.ELEM_ID = :elem_id and D.USE = 1 and D.MON_PROV_ID = :prov ");
    sql += QStringLiteral("where G.MON_HOUSE_TYPE_ID = :house_id and C.USE = 1 and G.USE = 1 and S.USE = 1 and "
                          "T.USE = 1 and O.USE_OPER = 1 and C.MON_PROV_ID = :prov and O.MON_PROV_ID = :prov and "
                          "S.MON_PROV_ID = :prov and T.MON_PROV_ID = :prov and G.MON_PROV_ID = :prov and "
                          "G.MON_GROUP_ID = %1")
               .arg(group);
    if (group == 2)
        sql += QStringLiteral(" and G.DATA_ID = :win_tp and G.DATA_ID2 = :geo_tp");
    else if (group == 3 && byType)
        sql += QStringLiteral(" and G.DATA_ID = :elem_tp");
    return sql;
}

// Adds to what is already there, so ReloadOperations empties both tables first. Groups outside 1
// to 3, such as extra work, are offered no operations.
void TMntgStore::LoadOperations(int32_t posNumber)
{
    const int32_t group = Fd(PosDS, "MON_GROUP").asInteger();
    if (group < 1 || group > 3)
        return;
    const int32_t elemType = Fd(PosDS, "ELEM_TP").asInteger();
    vh::db::Statement offered(FFur.OldCostTr, OperationsSql(group, elemType >= 1));
    offered.setParam(QStringLiteral("house_id"), FHouseTp);
    offered.setParam(QStringLiteral("prov"), FProvider);
    if (group == 2) {
        offered.setParam(QStringLiteral("win_tp"), Fd(PosDS, "WinTp").asInteger());
        offered.setParam(QStringLiteral("geo_tp"), Fd(PosDS, "GeoTp").asInteger());
    } else if (group == 3 && elemType >= 1) {
        offered.setParam(QStringLiteral("elem_tp"), elemType);
    } else if (group == 3) {
        offered.setParam(QStringLiteral("table_id"), Fd(PosDS, "TABLE_ID").asInteger());
        offered.setParam(QStringLiteral("elem_id"), Fd(PosDS, "ELEM_ID").asInteger());
    }
    const int32_t locId = Fd(PosDS, "LOC_ID").asInteger();
    offered.execute();
    bool inRun = false;
    int32_t runGroup = 0;
    while (offered.fetch()) {
        const auto value = [&offered](const char *name) { return offered.value(QLatin1String(name)); };
        const int32_t groupId = value("GRP_ID").asInt();
        // A group row is added whenever GRP_ID differs from the row before: 5, 5, 7 gives two. The
        // flag makes the first row start a group even if its id is 0.
        if (!inRun || groupId != runGroup) {
            inRun = true;
            runGroup = groupId;
            GrpDS.append();
            Fd(GrpDS, "GrpDescr").setValue(value("GRP_DESCR"));
            Fd(GrpDS, "GrpID").setAsInteger(groupId);
            Fd(GrpDS, "PosID").setAsInteger(posNumber);
            Fd(GrpDS, "LocID").setAsInteger(locId);
            Fd(GrpDS, "Use").setAsBoolean(false);
            GrpDS.post();
        }
        // A refused operation is cancelled and the loop goes on with the next one; the group row
        // already posted stays.
        try {
            OperDS.append();
            Fd(OperDS, "CostEd").setValue(value("COST"));
            Fd(OperDS, "OprDscr").setValue(value("DESCR"));
            Fd(OperDS, "ID").setValue(value("ID"));
            Fd(OperDS, "CostEdZcup").setValue(value("COST_ZAKUP"));
            Fd(OperDS, "Unit").setValue(value("UNIT"));
            Fd(OperDS, "Usluga").setValue(value("USLUG_ID"));
            Fd(OperDS, "InTable").setAsBoolean(value("INTABLE").asString() == QLatin1String("Y"));
            Fd(OperDS, "Use").setAsBoolean(false);
            Fd(OperDS, "OldSet").setAsInteger(0);
            Fd(OperDS, "GrpID").setAsInteger(groupId);
            Fd(OperDS, "PosID").setAsInteger(posNumber);
            Fd(OperDS, "LocID").setAsInteger(locId);
            Fd(OperDS, "GrpDescr").setValue(value("GRP_DESCR"));
            Fd(OperDS, "Hand").setValue(value("HAND"));
            OperDS.post();
        } catch (const std::exception &) {
            // A row the dataset refuses (a value out of its field's range) is left out.
            OperDS.cancel();
        }
    }
}

// New rows come in as not taken, so earlier choices and typed prices are lost unless the caller
// kept a copy.
void TMntgStore::ReloadOperations()
{
    OperDS.emptyDataSet();
    GrpDS.emptyDataSet();
    for (PosDS.first(); !PosDS.eof(); PosDS.next())
        LoadOperations(Fd(PosDS, "NumPos").asInteger());
    RecalcAll();
}

// W and L are in millimetres and come out in metres: with W 1500 and L 2000, unit 7 gives 1.5,
// unit 6 gives 2 and unit 8 gives 3. An empty result marks an unknown code, which differs from a
// quantity of 0.
std::optional<double> TMntgStore::Quantity(int32_t unit) const
{
    const auto v = [this](const char *name) { return Fd(PosDS, name).asFloat(); };
    switch (unit) {
    case 1:
        return v("prm1");
    case 2:
        return v("prm2");
    case 3:
        return v("prm3");
    case 4:
        // A material counts as one piece here, whatever its prm4 holds.
        return Fd(PosDS, "MON_GROUP").asInteger() == 3 ? 1.0 : v("prm4");
    case 5:
        return v("prm5") * 0.01;
    case 6:
        return v("L") * 0.001;
    case 7:
        return v("W") * 0.001;
    case 8:
        return v("W") * v("L") * 0.000001;
    default:
        return std::nullopt;
    }
}

// Prices the current operation for one piece; PosDS must stand on its position, since Quantity
// reads from there.
void TMntgStore::CalcOperationCost()
{
    OperDS.edit();
    // Costs of operations not taken are set to 0, so sums can run over all rows without testing
    // Use. This also drops a price typed by hand.
    if (!Fd(OperDS, "Use").asBoolean()) {
        Fd(OperDS, "Cost").setAsFloat(0);
        Fd(OperDS, "CostZcup").setAsFloat(0);
        OperDS.post();
        return;
    }
    const bool hand = Fd(OperDS, "Hand").asInteger() != 0;
    // A taken hand-priced operation keeps what was typed; neither quantity nor price pair is
    // applied.
    if (hand) {
        OperDS.post();
        return;
    }
    // An unknown unit counts as quantity 0 and so makes the cost 0.
    double q = Quantity(Fd(OperDS, "Unit").asInteger()).value_or(0);
    double sale = Fd(OperDS, "CostEd").asFloat();
    double purchase = Fd(OperDS, "CostEdZcup").asFloat();
    // The quantity first picks a band, whose prices replace those of the operation. The band's own
    // unit then decides the quantity to multiply by.
    if (Fd(OperDS, "InTable").asBoolean()) {
        sale = 0;
        purchase = 0;
        qTblCost.setParam(QStringLiteral("ID"), Fd(OperDS, "ID").asInteger());
        qTblCost.setParam(QStringLiteral("Q"), q);
        qTblCost.execute();
        const bool banded = qTblCost.fetch();
        if (banded) {
            sale = qTblCost.value(0).asDouble();
            purchase = qTblCost.value(1).asDouble();
            const int32_t unit = qTblCost.value(2).asInt();
            // Unit 4 makes the band price a flat one: for a quantity of 7 and a price of 300, the
            // base is 300, not 2100. An unknown unit keeps the quantity that picked the band.
            if (unit == 4)
                q = 1;
            else if (const std::optional<double> byRow = Quantity(unit))
                q = *byRow;
        }
        // Closed before the early return below, so the statement is finished on both paths.
        qTblCost.close();
        if (!banded) {
            // No band for the quantity: no cost, whatever the pair adds.
            Fd(OperDS, "Cost").setAsFloat(0);
            Fd(OperDS, "CostZcup").setAsFloat(0);
            OperDS.post();
            return;
        }
    }
    const TPricePair pair = FFur.Prices ? FFur.Prices->CurrentPair(PricePart::Installation - 1) : TPricePair{};
    // B is added per unit, before multiplying: 2 units at 100 with K 1.1 and B 5 cost 2 * (110 +
    // 5) = 230. The purchase price is multiplied by the quantity only.
    Fd(OperDS, "Cost").setAsFloat(q * (sale * pair.K + pair.B));
    Fd(OperDS, "CostZcup").setAsFloat(q * purchase);
    OperDS.post();
}

// Reads by row number, so the current operation stays current. The sum is for one piece, without
// WinCnt.
double TMntgStore::CurrentOperationsSum()
{
    double sum = 0;
    for (int row = 0; row < OperDS.recordCount(); ++row)
        sum += OperDS.valueAt(row, Fd(OperDS, "Cost").index()).asDouble();
    return sum;
}

void TMntgStore::SetPositionCost(double sum)
{
    // Posting the position refreshes its operations; the current one stays current.
    const int operation = OperDS.recNo();
    PosDS.edit();
    // Extra work has its own price instead of operations, so its Cost must not be overwritten by a
    // sum of 0.
    if (Fd(PosDS, "MON_GROUP").asInteger() != 4)
        Fd(PosDS, "Cost").setAsFloat(Fd(PosDS, "WinCnt").asInteger() * sum);
    PosDS.post();
    if (operation > 0 && operation <= OperDS.recordCount())
        OperDS.setRecNo(operation);
}

// A position without operations gets cost 0, apart from extra work.
void TMntgStore::RecalcAll()
{
    for (PosDS.first(); !PosDS.eof(); PosDS.next()) {
        double sum = 0;
        for (OperDS.first(); !OperDS.eof(); OperDS.next()) {
            CalcOperationCost();
            sum += Fd(OperDS, "Cost").asFloat();
        }
        SetPositionCost(sum);
    }
}

double TMntgStore::GetTotalCost(int32_t service)
{
    double total = 0;
    for (PosDS.first(); !PosDS.eof(); PosDS.next()) {
        const int32_t count = Fd(PosDS, "WinCnt").asInteger();
        for (OperDS.first(); !OperDS.eof(); OperDS.next()) {
            const int32_t usluga = Fd(OperDS, "Usluga").asInteger();
            // Operations of service 4 and above are counted under service 1. Cost is per piece, so
            // 500 in a position of 3 adds 1500.
            if (usluga == service || (service == 1 && usluga >= 4))
                total += Fd(OperDS, "Cost").asFloat() * count;
        }
        // Extra work keeps its service in prm2, and its Cost is added as it stands, not multiplied
        // by the count.
        if (Fd(PosDS, "MON_GROUP").asInteger() == 4 &&
            TObjValue::Double(Fd(PosDS, "prm2").asFloat()).AsInteger() == service)
            total += Fd(PosDS, "Cost").asFloat();
    }
    return total;
}

double TMntgStore::GetTotalCostZcup(int32_t service)
{
    double total = 0;
    for (PosDS.first(); !PosDS.eof(); PosDS.next()) {
        const int32_t count = Fd(PosDS, "WinCnt").asInteger();
        for (OperDS.first(); !OperDS.eof(); OperDS.next()) {
            if (Fd(OperDS, "Usluga").asInteger() != service)
                continue;
            const double purchase = Fd(OperDS, "CostZcup").asFloat();
            // A hand-typed purchase price is added once for the whole position, others once per
            // piece: 200 with a count of 3 adds 200 or 600.
            total += Fd(OperDS, "Hand").asInteger() != 0 ? purchase : purchase * count;
        }
        // For extra work the purchase price is read from prm1, as Cost holds the sale price.
        if (Fd(PosDS, "MON_GROUP").asInteger() == 4 &&
            TObjValue::Double(Fd(PosDS, "prm2").asFloat()).AsInteger() == service)
            total += Fd(PosDS, "prm1").asFloat();
    }
    return total;
}
