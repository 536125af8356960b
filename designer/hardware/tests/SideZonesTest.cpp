#include "designer/hardware/tests/SashHardwareFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class SideZonesTest : public vh::test::SashHardwareFixture {
protected:
    // The pieces of one zone, in the list's order.
    static QStringList InZone(const TSashHardwareResult &result, int32_t zone)
    {
        return Pieces(result).filter(QRegularExpression(QStringLiteral("/%1$").arg(zone)));
    }
};

} // namespace

// Modes 1 and 2 choose the handle side's gearbox by the shorter stretch beside the handle.
TEST_F(SideZonesTest, HandlePositionBandsByTheShorterStretch)
{
    QStringList rules;
    const int bands[][3] = {{571, 0, 499}, {572, 500, 500}, {573, 501, 501}, {574, 502, 10000}};
    for (const auto &b : bands) {
        rules << QStringLiteral("insert into FUR_COMPONENTS (ID, DESCR, PURP, DORM, H1, H2) values (%1, 'Гетрибе', "
                                "'GETR', 10, 0, 5000)")
                     .arg(b[0]);
        rules << QStringLiteral("insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, H1, H2, PURP) values (%1, 50, "
                                "%1, 2, %2, %3, 'Гетрибе')")
                     .arg(b[0])
                     .arg(b[1])
                     .arg(b[2]);
    }
    prepare(rules);
    TFurDM &fd = createFurDM();
    const TFurGrpHE group = Groups("50");
    struct Case {
        int32_t mode, side, height;
        const char *gearbox;
    };
    const Case cases[] = {
        {1, 1000, 500, "572/2"},                          // the middle of an even side
        {2, 1001, 500, "573/2"},                          // odd: both stretches become the longer, 501
        {1, 1001, 501, "573/2"}, {1, 1003, 500, "572/2"}, // 500 and 503 differ by more than 1
        {1, 1000, 700, "571/2"},                          // above the middle: 300 above the handle
    };
    for (const Case &c : cases) {
        TSashHardwareRequest request = Sash(group, 700, c.side);
        request.HandleMode = c.mode;
        request.HandleHeight = c.height;
        TSashHardwareResult result;
        EXPECT_TRUE(fd.CalcSashFurnitura(request, result)) << c.side << " " << c.height;
        EXPECT_EQ(Pieces(result), QStringList{c.gearbox}) << c.side << " " << c.height;
        EXPECT_EQ(result.HandleHeight, c.height); // only modes 0 and 3 take the gearbox's
    }
}

// The first gearbox in descending backset that the sash's backset admits; its height becomes the
// handle height in modes 0 and 3.
TEST_F(SideZonesTest, FirstGearboxWhoseBacksetFits)
{
    TFurDM &fd = createFurDM();
    const TFurGrpHE groups = Groups("1,2");
    struct Case {
        int32_t backset, mode;
        bool complete;
        QStringList gearboxes;
        int32_t handleHeight;
    };
    const Case cases[] = {{0, 0, true, {"3/2", "38/2"}, 400}, // the profile's 15
                          {25, 3, true, {"33/2", "38/2"}, 410},
                          {10, 0, false, {}, 0}};
    for (const Case &c : cases) {
        TSashHardwareRequest request = Sash(groups, 700, 1400);
        request.Backset = c.backset;
        request.HandleMode = c.mode;
        TSashHardwareResult result;
        EXPECT_EQ(fd.CalcSashFurnitura(request, result), c.complete) << c.backset;
        EXPECT_EQ(InZone(result, 2), c.gearboxes) << c.backset;
        if (c.complete)
            EXPECT_EQ(result.HandleHeight, c.handleHeight);
        else
            EXPECT_EQ(result.Message, "Нет гетрибы для данного дорнмаса.\r\n");
    }
}

// A length equal to a band's lower end belongs to the band below; longer stays take extensions,
// chained while the extension asks for more.
TEST_F(SideZonesTest, LengthBandsAndExtensionsOfTheTop)
{
    TFurDM &fd = createFurDM();
    const TFurGrpHE groups = Groups("1,2");
    struct Case {
        int32_t width;
        QStringList top;
    };
    const Case cases[] = {{600, {"36/4"}},          {601, {"37/4"}},          {1000, {"37/4"}},
                          {1001, {"42/4", "43/4"}}, {1500, {"42/4", "44/4"}}, {2000, {"42/4", "44/4", "44/4"}}};
    for (const Case &c : cases) {
        TSashHardwareResult result;
        EXPECT_TRUE(fd.CalcSashFurnitura(Sash(groups, c.width, 1400), result)) << c.width;
        EXPECT_EQ(InZone(result, 4), c.top) << c.width;
    }
    // The widest sash also notes the incomplete kit of its bottom and still gets its list.
    TSashHardwareResult result;
    EXPECT_TRUE(fd.CalcSashFurnitura(Sash(groups, 2000, 1400), result));
    EXPECT_EQ(result.Message,
              "Неполный комплект фурнитуры\r\n (Нижняя горизонтальная зона\r\n - Второй средний запор)\r\n");
    // Under 300 mm the sash has no hardware.
    EXPECT_FALSE(fd.CalcSashFurnitura(Sash(groups, 700, 280), result));
    EXPECT_TRUE(result.Rows.empty());
    EXPECT_TRUE(result.Message.startsWith("Запрещенный размер створки\r\n (Зона ручки"));
}

// An extension that does not cover the rest fails unless it asks for a further one; one that
// covers nothing (no length, or none at all) ends the chain instead of asking for ever.
TEST_F(SideZonesTest, ExtensionsThatCannotCoverFail)
{
    prepare(GearboxRules +
            QStringList{"insert into FUR_COMPONENTS (ID, DESCR, PURP, L1, L2) values (581, 'Ножницы', "
                        "'NOGN', 0, 100)",
                        "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, UDLIN, PURP) values (581, 50, "
                        "581, 4, '+', 'Ножницы')",
                        "insert into FUR_COMPONENTS (ID, DESCR, PURP, L1, L2) values (582, 'Удлинитель', "
                        "'UDLN', 0, 50)",
                        "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, L1, L2, PURP) values (582, 50, "
                        "582, 4, 0, 5000, 'Удлинитель')"});
    TFurDM &fd = createFurDM();
    const TFurGrpHE group = Groups("50");
    struct Case {
        const char *udlin, *pieceL2;
        bool complete;
    };
    const Case cases[] = {{"null", "50", false}, {"'+'", "0", false}, {"'+'", "null", false}, {"'+'", "50", true}};
    for (const Case &c : cases) {
        write(QStringLiteral("update FUR_COMPL set UDLIN = %1 where ID = 582").arg(c.udlin));
        write(QStringLiteral("update FUR_COMPONENTS set L2 = %1 where ID = 582").arg(c.pieceL2));
        TSashHardwareResult result;
        EXPECT_EQ(fd.CalcSashFurnitura(Sash(group, 700, 1400), result), c.complete) << c.udlin << c.pieceL2;
        if (c.complete) {
            EXPECT_EQ(InZone(result, 4).size(), 1 + 12); // 600 to 700 in pieces of 50
        } else {
            EXPECT_EQ(result.Message, "Нет удлинителей для такого размера (Верхняя горизонтальная зона)\r\n");
        }
    }
}

// Strike plates: those of the piece's plate group that the sash's groups list in the zone; a
// stulp leaf takes the stulp plates of its partner's link, once for the handle side.
TEST_F(SideZonesTest, StrikePlatesOfPiecesAndOfStulpLeaves)
{
    prepare(GearboxRules +
            QStringList{
                "insert into FUR_COMPONENTS (ID, DESCR, PURP) values (551, 'Средний запор', 'SRZP')",
                "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, PURP) values (551, 50, 551, 2, 'Средний')",
                "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, CNT, PURP) values (561, 50, 551, 6, 3, "
                "'Средний')",
                "insert into FUR_COMPONENTS (ID, DESCR, PURP, SHTULP) values (555, 'Штульповая левая', 'OTPL', 'Y')",
                "insert into FUR_COMPONENTS (ID, DESCR, PURP, SHTULP) values (556, 'Штульповая правая', 'OTPL', 'Y')",
                "insert into FUR_COMPONENTS (ID, DESCR, PURP, SHTULP) values (557, 'Планка левая', 'OTPL', 'N')",
                "insert into FUR_COMPONENTS (ID, DESCR, PURP, SHTULP) values (558, 'Планка правая', 'OTPL', 'N')",
                "insert into OP_FOR_GROUP (ID, GROUP_ID, LINK, OP_L_ID, OP_R_ID) values (50, 9, 77, 555, 556)",
                "insert into OP_FOR_GROUP (ID, GROUP_ID, LINK, OP_L_ID, OP_R_ID) values (51, 8, 1, 557, 558)",
                "insert into OP_FOR_GETR (ID, GETR_ID, OP_GROUP_ID) values (50, 501, 8)",
                "insert into OP_FOR_GETR (ID, GETR_ID, OP_GROUP_ID) values (51, 551, 8)",
                "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, PURP) values (555, 50, 555, 2, 'Ответная')",
                "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, PURP) values (556, 50, 556, 2, 'Ответная')",
                "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, PURP) values (557, 50, 557, 2, 'Ответная')",
                "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, PURP) values (558, 50, 558, 6, 'Ответная')"});
    TFurDM &fd = createFurDM();
    const TFurGrpHE group = Groups("50");
    struct Case {
        const char *sides;
        uint8_t stulp;
        int32_t link;
        QStringList handleSide, hingeSide;
    };
    const Case cases[] = {
        // Each zone-2 piece its plate; on the hinge side the left plate is not listed.
        {"L", 0, 0, {"501/2", "551/2", "557/2", "557/2"}, {"551/6", "551/6", "551/6"}},
        // CNT 3: three pieces and three plates.
        {"R", 0, 0, {"501/2", "551/2"}, {"551/6", "551/6", "551/6", "558/6", "558/6", "558/6"}},
        {"L", 1, 77, {"501/2", "551/2", "555/2"}, {"551/6", "551/6", "551/6"}},
        {"", 1, 77, {"501/2", "551/2", "556/2"}, {"551/6", "551/6", "551/6", "558/6", "558/6", "558/6"}},
        {"L", 1, 78, {"501/2", "551/2"}, {"551/6", "551/6", "551/6"}},
    };
    for (const Case &c : cases) {
        TSashHardwareRequest request = Sash(group, 700, 1400);
        request.Sides = c.sides;
        request.Stulp = c.stulp;
        request.Link = c.link;
        TSashHardwareResult result;
        EXPECT_TRUE(fd.CalcSashFurnitura(request, result));
        EXPECT_EQ(InZone(result, 2), c.handleSide) << c.sides << int(c.stulp) << c.link;
        EXPECT_EQ(InZone(result, 6), c.hingeSide) << c.sides << int(c.stulp) << c.link;
    }
}

// The side row of a stulp gearbox names it for the partner leaf.
TEST_F(SideZonesTest, StulpGearboxIsReported)
{
    prepare(GearboxRules +
            QStringList{"insert into FUR_COMPONENTS (ID, DESCR, PURP) values (591, 'Штульповый', 'SHGT')",
                        "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, PURP) values (591, 50, 591, 8, "
                        "'Штульп')"});
    TFurDM &fd = createFurDM();
    const TFurGrpHE group = Groups("50"), other = Groups("1,2");
    TSashHardwareResult result;
    result.StulpGearbox = -5;
    EXPECT_TRUE(fd.CalcSashFurnitura(Sash(other, 700, 1400), result));
    EXPECT_EQ(result.StulpGearbox, -5);
    EXPECT_TRUE(fd.CalcSashFurnitura(Sash(group, 700, 1400), result));
    EXPECT_EQ(result.StulpGearbox, 591);
}
