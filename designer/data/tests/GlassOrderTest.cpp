/*
 * Follows glass from the drawn openings of a frame into rows of GLASSES. The test gives two planes
 * their glass, lets CollectGlassOrder write the rows in the module's write transaction, commits,
 * and reads them back by the ids that the call left in the planes. Order, position and count come
 * from the fake windows, the rest from the frame, its bars and the glass itself.
 */
#include "designer/data/OVBase.h"
#include "designer/data/tests/LookupFixture.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "platform/zip/Archive.h"

#include <gtest/gtest.h>

using namespace vh::db;

namespace {

class GlassOrderTest : public vh::test::LookupFixture {
protected:
    // Returns the row as values by column name, or an empty hash if the id has no row. It reads
    // through Tr1, so rows written in TrW must be committed before.
    QHash<QString, Value> row(int32_t id)
    {
        Statement st(base->Tr1, QStringLiteral("select * from GLASSES where ID = %1").arg(id));
        st.execute();
        QHash<QString, Value> values;
        if (st.fetch())
            for (int i = 0; i < st.columnCount(); ++i)
                values.insert(st.column(i).name, st.value(i));
        return values;
    }
};

TGlassDescr Unit()
{
    TGlassDescr glass;
    glass.PckTp = 1;
    glass.GlsTp[0] = glass.GlsTp[1] = 1;
    glass.GlsSz[0] = glass.GlsSz[1] = 4;
    glass.FlrTp[0] = 1;
    glass.FlrSz[0] = 16;
    return glass;
}

} // namespace

// A frame with a rectangular opening 1000.5 x 500.5 and a round-topped one 1000 wide, on bars of
// demo profile 3 (glass allowance 10 mm): two rows, each glass 20 mm smaller, rounded half to
// even; only the round-topped one keeps its contour picture.
TEST_F(GlassOrderTest, RowsOfARectangularAndARoundToppedOpening)
{
    TOVBase &ovBase = linked();
    FakeMainWindow main;
    main.Order = 5000;
    FakeDesignWindow window;
    window.Position = 2;
    window.Count = 3;
    OpeningFixture f;
    TMainFrame &frame = f.Frame;
    frame.OVBase = &ovBase;
    frame.OwnerForm = &window;
    frame.ProfSysId = 1;
    frame.Workshop = 4;
    frame.SideFlag = 2;
    TPlane *rectangle = f.Rectangle({0, 600}, {1000.5, 1100.5});
    TPlane *arched = Shapes::ArchedTop(f);
    // The glass allowance is taken from the bar's profile, so all bars get the same one to make
    // the expected sizes simple: 1000.5 - 2 * 10 = 980.5, stored as 980.
    for (TImpost *bar : frame.Bars) {
        bar->ProfId = 3;
        bar->ProfType = 1;
    }
    TGlassDescr chosen = Unit();
    // Only the rectangle has a supplier chosen; the other row is expected to store 0.
    chosen.IdProv = 2;
    chosen.ProvSet = 1;
    rectangle->SetGlassDescr(chosen);
    arched->SetGlassDescr(Unit());
    frame.CommonGlass = Unit();

    ovBase.TrW.startIfNotActive();
    int32_t number = 1;
    frame.CollectGlassOrder(number);
    ovBase.TrW.commit();
    // The counter is passed by reference and ends at the next free number: the two rows took 1 and
    // 2.
    EXPECT_EQ(number, 3);

    struct Expected {
        TPlane *Plane;
        double Width, Height;
        int32_t N, Geo, Provider;
        const char *Def;
        bool Picture;
    } const expected[] = {
        {rectangle, 980, 480, 1, 0, 2, "", false},
        {arched, 980, 480, 2, 2, 0, "D", true},
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.N);
        const int32_t id = e.Plane->GetGlassDescr()->IdGlass;
        ASSERT_NE(id, 0) << "the new id goes back into the glass";
        const auto g = row(id);
        ASSERT_FALSE(g.isEmpty());
        EXPECT_EQ(g["ORD_ID"].asInt(), 5000);
        EXPECT_EQ(g["POS"].asInt(), 2);
        EXPECT_EQ(g["CNT"].asInt(), 3);
        EXPECT_DOUBLE_EQ(g["WIDTH"].asDouble(), e.Width);
        EXPECT_DOUBLE_EQ(g["HEIGHT"].asDouble(), e.Height);
        EXPECT_EQ(g["N"].asInt(), e.N);
        EXPECT_EQ(g["GEO"].asInt(), e.Geo);
        EXPECT_EQ(g["PROVIDER"].asInt(), e.Provider);
        EXPECT_EQ(g["DEF"].asString().trimmed(), e.Def);
        EXPECT_EQ(g["SIDE"].asInt(), 2);
        EXPECT_EQ(g["WSHOP"].asInt(), 4);
        EXPECT_EQ(g["DECOR"].asString(), "N");
        EXPECT_EQ(g["SHPROS"].asString(), "N");
        EXPECT_EQ(g["GRAPH"].isNull(), !e.Picture);
        if (e.Picture) {
            // The picture is stored as an archive with a single entry named GRAPH, whose unpacked
            // bytes must equal the contour the plane writes itself.
            const vh::zip::Archive archive(g["GRAPH"].asBytes(), vh::zip::NameCodePage::Cp1251);
            ASSERT_EQ(archive.entries().size(), 1u);
            EXPECT_EQ(archive.extract(QStringLiteral("GRAPH")), e.Plane->WriteGlassContourPlain());
        }
    }
    // The area is worked out from the unrounded sizes: 980.5 * 480.5 / 1000000 = 0.47113025,
    // whereas the stored 980 and 480 would give 0.4704.
    EXPECT_NEAR(row(rectangle->GetGlassDescr()->IdGlass)["SQUARE"].asDouble(), 980.5 * 480.5 * 1e-6, 1e-9);
}
