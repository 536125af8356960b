#pragma once
#include "designer/hardware/tests/FurDMFixture.h"

#include <QStringList>
#include <set>

namespace vh::test {

// The removals a sash holds, by component id.
class FakeOverrides : public TSashHardwareOverrides {
public:
    std::set<int32_t> Removed;
    bool IsHardwareRemoved(int32_t componId) const override { return Removed.count(componId) != 0; }
};

// The hardware module on the demo database and a sash of the demo system: the sash profile 3 in
// white, a left sash, the white handle, handle mode 0.
class SashHardwareFixture : public FurDMFixture {
protected:
    // Rule fixtures go into group 50, which has a gearbox for every length with the backset 10
    // that the demo profile's 15 admits.
    inline static const QStringList GearboxRules = {
        "insert into FUR_COMPONENTS (ID, DESCR, PURP, ART, COST_ZKUP, COST_PROD, DORM) values (501, 'Гетрибе', "
        "'GETR', 'G-1', 40, 50, 10)",
        "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, H1, H2, PURP) values (501, 50, 501, 2, 300, 300, "
        "'Гетрибе')"};

    static TFurGrpHE Groups(const char *groups)
    {
        TFurGrpHE g;
        g.Condition = QStringLiteral("WIN RTFL CNS BOX STD WD=700 HD=1400");
        g.FurSystem = 1;
        g.Groups = QString::fromLatin1(groups);
        return g;
    }

    static TSashHardwareRequest Sash(const TFurGrpHE &group, int32_t width, int32_t height)
    {
        TSashHardwareRequest r;
        r.Group = &group;
        r.BottomLength = r.TopLength = width;
        r.HandleSideLength = r.HingeSideLength = height;
        r.Sides = QStringLiteral("L");
        r.ProfileId = 3;
        r.Color = 1;
        r.HandleListProfile = 3;
        r.HandleId = 1;
        return r;
    }

    // "id/zone" of every row, in the list's order.
    static QStringList Pieces(const TSashHardwareResult &result)
    {
        QStringList pieces;
        for (const TSashHardwareRow &row : result.Rows)
            pieces << QStringLiteral("%1/%2").arg(row.Id).arg(row.Zone);
        return pieces;
    }

    // The rows of FurFull as "id/zone", walked in its active order.
    QStringList FurFullPieces()
    {
        QStringList pieces;
        vh::db::MemDataSet &ff = furDM->FurFull;
        for (ff.first(); !ff.eof(); ff.next())
            pieces << QStringLiteral("%1/%2")
                          .arg(ff.fieldByName("ID").asInteger())
                          .arg(ff.fieldByName("ZONE").asInteger());
        return pieces;
    }
};

} // namespace vh::test
