#include "catalog/hardware/ZoneFile.h"

#include "testsupport/CatalogTest.h"

#include <QTemporaryDir>

namespace {

using vh::db::Value;
using vh::win::IniFile;

// Corner rows of kit 500 in zone 1 and side rows of kit 500 in zone 2, made beside the demo data;
// group 96 of the demo system 1 receives pastes.
class ZoneFileTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        prepare({
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP) values (9101, 1, 'Угловой переключатель', 'UGOL')",
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP) values (9102, 1, 'Ножницы', 'NOZH')",
            "insert into FUR_GROUPS (ID, SYST, DESCR) values (96, 1, 'Группа 96')",
            "insert into FUR_EDGES (ID, TREE_ID, ZONE, COMPON_ID, DW, DH, DISBL, ORD, PURP) values "
            "(7001, 500, 1, 9101, -5, 12, 'N', 1, 'Угловой переключатель')",
            "insert into FUR_EDGES (ID, TREE_ID, ZONE, COMPON_ID, DW, DH, DISBL, ORD, PURP) values "
            "(7002, 500, 1, 9102, 0, 0, null, 2, null)",
            "insert into FUR_COMPL (ID, TREE_ID, ZONE, COMPON_ID, L1, L2, H1, H2, DISBL, UDLIN, PURP) values "
            "(7101, 500, 2, 9102, 100, 900, 0, 2000, null, '+', 'Ножницы')",
        });
        start();
    }

    static void openZone(vh::db::QueryDataSet &rows, const Value &kit, int zone, const Value &group)
    {
        rows.close();
        rows.setParam("TREE_ID", kit);
        rows.setParam("ZONE", Value(zone));
        rows.setParam("GROUP_ID", group);
        rows.open();
    }
};

// A corner file saved from a kit's zone 1 and loaded into a group's zone 5 takes the zone, kit and
// group it is loaded into; the Cyrillic purpose is stored in the file as Windows-1251 bytes.
TEST_F(ZoneFileTest, ACornerFileLoadsIntoAnotherZoneKitAndGroup)
{
    openZone(dm->FurEdgesS, Value(500), 1, Value(0));
    ASSERT_EQ(dm->FurEdgesS.recordCount(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath("corners.bfed");
    ZoneRowsFile(dm->FurEdgesS, {0, 1}, TZoneKind::Corners).save(path);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(
        bytes.contains("PURP=\xD3\xE3\xEB\xEE\xE2\xEE\xE9 \xEF\xE5\xF0\xE5\xEA\xEB\xFE\xF7\xE0\xF2\xE5\xEB\xFC\r\n"))
        << bytes.toStdString();

    openZone(dm->FurEdgesS, Value(0), 5, Value(96));
    PasteZoneRows(*dm, dm->FurEdgesS, IniFile::load(path), TZoneKind::Corners, {Value(0), Value(96), 5});
    EXPECT_EQ(committed("select TREE_ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, DISBL, PURP from FUR_EDGES "
                        "where GROUP_ID = 96 order by COMPON_ID"),
              (QStringList{"0|96|5|9101|-5|12|N|Угловой переключатель", "0|96|5|9102|0|0||"}));
    EXPECT_EQ(dm->FurEdgesS.recordCount(), 2);
    EXPECT_FALSE(dm->TrW.isActive());
}

// Side rows carry their lengths, bands and marks; the copy lands in the kit and zone pasted into.
TEST_F(ZoneFileTest, SideRowsKeepTheirColumns)
{
    openZone(dm->FurSideS, Value(500), 2, Value(0));
    const IniFile file = ZoneRowsFile(dm->FurSideS, {0}, TZoneKind::Sides);
    EXPECT_EQ(file.sections(), QStringList{"0"});
    openZone(dm->FurSideS, Value(501), 6, Value(0));
    PasteZoneRows(*dm, dm->FurSideS, IniFile::parse(file.bytes()), TZoneKind::Sides, {Value(501), Value(0), 6});
    EXPECT_EQ(committed("select TREE_ID, ZONE, COMPON_ID, L1, L2, H1, H2, DISBL, UDLIN, PURP from FUR_COMPL "
                        "where TREE_ID = 501"),
              QStringList{"501|6|9102|100|900|0|2000||+|Ножницы"});
}

// A damaged file or one naming a component that does not exist pastes nothing at all, even
// when its first rows are sound.
TEST_F(ZoneFileTest, ABadFilePastesNothing)
{
    const QByteArray files[] = {
        "[0]\r\nCOMPON_ID=9101\r\n[1]\r\nCOMPON_ID=9999\r\n",         // no such component
        "[0]\r\nCOMPON_ID=9101\r\n[1]\r\nCOMPON_ID=9102\r\nDW=x\r\n", // no integer
        "[0]\r\nCOMPON_ID=9101\r\n[zwei]\r\nCOMPON_ID=9102\r\n",      // sections not numbered in order
        "[0]\r\nCOMPON_ID=9101\r\nDISBL=too long\r\n",                // longer than its column
    };
    for (const QByteArray &bytes : files) {
        openZone(dm->FurEdgesS, Value(0), 3, Value(96));
        EXPECT_ANY_THROW(
            PasteZoneRows(*dm, dm->FurEdgesS, IniFile::parse(bytes), TZoneKind::Corners, {Value(0), Value(96), 3}))
            << bytes.toStdString();
        dm->TrW.commitIfActive();
        EXPECT_EQ(committed("select count(*) from FUR_EDGES where GROUP_ID = 96"), QStringList{"0"});
        EXPECT_EQ(dm->FurEdgesS.recordCount(), 0);
    }
}

} // namespace
