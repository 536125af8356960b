// A wooden bar's cutting record as the position store writes it: its ELEMS row and its millings.
#include "designer/core/CutRecord.h"
#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/model/tests/ParamScope.h"
#include "designer/model/tests/wood/WoodBarFixture.h"

#include <gtest/gtest.h>

using namespace vh::db;

namespace {

// Adds to the database fixture a way to save bars as the only window of position 1 in order 900.
class WoodCutStoreTest : public vh::test::OVBaseFixture {
protected:
    // Returns the id of the saved window, by which the test finds the bar's ELEMS row.
    int32_t saveBars(const QVector<TCutBar> &bars)
    {
        TWindowSave w;
        w.Values.Descr = QStringLiteral("арка");
        w.Values.Wooden = true;
        w.Design = "design";
        w.Bars = bars;
        base->TrW.startIfNotActive();
        // Clears the position first, so that the window saved next is the only one in it.
        base->ClearPosition(900, 1);
        const int32_t id = base->SavePositionWindows(900, 1, {w}, {}).value(0);
        // The test reads through Tr1, a different transaction, which cannot see these rows until
        // they are committed.
        base->TrW.commit();
        return id;
    }
};

} // namespace

TEST_F(WoodCutStoreTest, AnArchedBarIsStoredWithItsTimberBlanksAndMillings)
{
    // Creates the order with ID 900 under which saveBars() writes its position.
    prepare({"insert into ORDERS (ID, NUMBER) values (900, '900')"});
    create();
    ParamScope<double> frzdpt1(W_FRZDPT1, 5), margin(WARC_MARG, 0), arcFrez(WARC_FREZ, 0), shtp(WARC_SHTP, 0),
        tech(WARC_TECH, 0);
    WoodArch a;
    // This lookup entry supplies the blank whose id is expected in WD_ARC_PRF below.
    a.T.R.Lookup.Widest[{WoodRectangle::System, 22}] = WoodArch::BlankId;
    a.T.Wood.EndFrez = 40;
    a.T.Wood.EndFrezDepth = 12;
    a.Bar.RawSize = 88.125;
    a.Bar.BaseSize = 68.25;
    a.Bar.StoredLength = 1234.56;
    // The two sides get different ids, so the stored rows show which side was written first.
    a.Bar.MillSide1.Id = 11;
    a.Bar.MillSide2.Id = 12;
    a.Bar.BegMachining.Kind = a.Bar.EndMachining.Kind = 1; // square, by the end milling
    TCutBar cut;
    ASSERT_TRUE(a.Bar.FillCutRecord(cut));
    TArcSegments blanks;
    // The segments are calculated apart from the cut record and serve as the expected values for
    // WD_ARC_ANG and WD_ARC_LEN.
    ASSERT_TRUE(a.Bar.CalcArcSegments(blanks));

    const int32_t window = saveBars({cut});
    Statement elems(base->Tr1, QString("select * from ELEMS where WIN = %1").arg(window));
    elems.execute();
    ASSERT_TRUE(elems.fetch());
    EXPECT_EQ(elems.value("PROF").asInt(), WoodArch::BlankTimber);
    EXPECT_DOUBLE_EQ(elems.value("LEN").asDouble(), 1240);
    EXPECT_DOUBLE_EQ(elems.value("WD_RBREITE").asDouble(), 88.125);
    EXPECT_DOUBLE_EQ(elems.value("WD_FBREITE").asDouble(), 68.25);
    // This is the stored length 1234.56 less 10, twice the 5 set for W_FRZDPT1.
    EXPECT_DOUBLE_EQ(elems.value("IRN_LEN").asDouble(), 1224.56);
    EXPECT_EQ(elems.value("PARAM").asInt(), 0x28B);
    EXPECT_EQ(elems.value("WD_ARC_CNT").asInt(), 3);
    EXPECT_DOUBLE_EQ(elems.value("WD_ARC_ANG").asDouble(), blanks.EndAngle);
    EXPECT_DOUBLE_EQ(elems.value("WD_ARC_LEN").asDouble(), blanks.CutLength);
    EXPECT_EQ(elems.value("WD_ARC_PRF").asInt(), WoodArch::BlankId);
    EXPECT_DOUBLE_EQ(elems.value("RADIUS").asDouble(), cut.Arc.Radius);
    // The id is read while the row is current; the fetch after it must find no second row for the
    // window.
    const int32_t elemId = elems.value("ID").asInt();
    EXPECT_FALSE(elems.fetch());
    elems.close();

    Statement frez(base->Tr1, QString("select FREZ_ID, TP, DEPTH, ANGLE, PRIZIM from WD_ELEM_FREZ where ELEM_ID = %1 "
                                      "order by ID")
                                  .arg(elemId));
    frez.execute();
    // In ID order, side milling 12 comes before 11. The end milling 40 follows twice, as both ends
    // of the bar have machining kind 1, and only these rows carry the depth 12.
    const struct {
        int32_t Id, Tp;
        double Depth, Prizim;
    } expected[] = {{12, 1, 0, 0}, {11, 1, 0, 0}, {40, 2, 12, 1212.6}, {40, 2, 12, 1212.6}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.Id);
        // A missing row ends the test here, before any of its values are read.
        ASSERT_TRUE(frez.fetch());
        EXPECT_EQ(frez.value("FREZ_ID").asInt(), e.Id);
        EXPECT_EQ(frez.value("TP").asInt(), e.Tp);
        EXPECT_DOUBLE_EQ(frez.value("DEPTH").asDouble(), e.Depth);
        EXPECT_DOUBLE_EQ(frez.value("ANGLE").asDouble(), 0);
        EXPECT_DOUBLE_EQ(frez.value("PRIZIM").asDouble(), e.Prizim);
    }
    // A fifth row would mean that a milling was stored twice or wrongly added.
    EXPECT_FALSE(frez.fetch());
}
