/*
 * Checks the accessory lists of the hardware module (boards, sills and nets) and the lookups
 * beside them. The lists are masters whose colour datasets reopen when the master's row changes,
 * and the net colours drive a supplier list in turn. The lists open when the module is created, so
 * test articles must be in the database before createFurDM. The tests then move a master and
 * compare its details, count reopenings, or call finders and read the row they leave open. The
 * last ones place the lists from a settings file and find the drawings of a drip.
 */
#include "designer/hardware/tests/DataSetProbes.h"
#include "designer/hardware/tests/FurDMFixture.h"

#include "designer/core/LocalSettings.h"
#include "designer/hardware/AccessoryDefaults.h"
#include "designer/util/InstallFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using vh::test::column;

// Reads the row the dataset stands on, which shows where a list was left.
QString current(vh::db::DataSet &ds, const char *field) { return ds.fieldByName(field).asString(); }

// Besides the demo board, sills and net: a second board, sill and net type, each in golden oak
// (colour 2) and after the demo ones in the lists; a retired board is never listed.
class FurDopListsTest : public vh::test::FurDMFixture {
protected:
    // Boards 40 and 41 share a description and differ in colour, so they make one list row with
    // two colours. Board 42 is retired by UN_USE 1, net type 3 by USED 0 in its MOSKIT_PR_TYPES
    // row.
    void addSecondArticles()
    {
        prepare({"insert into PROFILE (ID, GABAR, DESCR, COLOR_ID, UNITS, ZAGLEN, PURP, UN_USE) values (40, 300, "
                 "'Подоконник 300 мм', 2, 1000, 6000, 'PDKM', 0)",
                 "insert into PROFILE (ID, GABAR, DESCR, COLOR_ID, UNITS, ZAGLEN, PURP, UN_USE) values (41, 300, "
                 "'Подоконник 300 мм', 1, 1000, 6000, 'PDKM', 0)",
                 "insert into PROFILE (ID, GABAR, DESCR, COLOR_ID, UNITS, ZAGLEN, PURP, UN_USE) values (42, 400, "
                 "'Подоконник 400 мм', 1, 1000, 6000, 'PDK1', 1)",
                 "insert into PROFILE (ID, GABAR, TECHN, DESCR, COLOR_ID, UNITS, ZAGLEN, PURP) values (43, 250, 10, "
                 "'Отлив 250 мм', 2, 1000, 6000, 'OTLV')",
                 "insert into MOSKIT_TYPES (ID, DESCR, COLOR_ID) values (2, 'Сетка плиссе', 2)",
                 "insert into MOSKIT_PR_TYPES (ID, PROV, MOS_TP, USED) values (2, 1, 2, 1)",
                 "insert into MOSKIT_TYPES (ID, DESCR, COLOR_ID) values (3, 'Сетка не в ходу', 1)",
                 "insert into MOSKIT_PR_TYPES (ID, PROV, MOS_TP, USED) values (3, 1, 3, 0)"});
    }
};

} // namespace

TEST_F(FurDopListsTest, CreationOpensTheListsWithTheirColoursFollowing)
{
    addSecondArticles();
    TFurDM &fd = createFurDM();
    for (vh::db::DataSet *ds : {&fd.Podok, &fd.OtlivStd, &fd.Otliv, &fd.MosTypes})
        EXPECT_TRUE(ds->active());
    EXPECT_EQ(column(fd.Podok, "DESCR"), QStringList({"Подоконник 250 мм", "Подоконник 300 мм"}));
    EXPECT_EQ(column(fd.Podok, "UNT"), QStringList({"M", "M"}));
    EXPECT_EQ(column(fd.Otliv, "DESCR"), QStringList({"Отлив 150 мм", "Отлив 250 мм"}));
    // Standard sills have a list of their own: article 22 appears here and not among the
    // descriptions of Otliv.
    EXPECT_EQ(column(fd.OtlivStd, "ID"), QStringList({"22"}));
    EXPECT_EQ(column(fd.MosTypes, "DESCR"), QStringList({"Сетка плиссе", "Сетка рамочная"}));

    // Moving a master reopens its detail; the net colours bring their suppliers along.
    fd.Podok.last();
    EXPECT_EQ(column(fd.PodokColors, "COLOR_ID"), QStringList({"1", "2"})); // plain colours first
    EXPECT_EQ(column(fd.PodokColors, "COLOR"), QStringList({"Белый", "Золотой дуб/белый"}));
    // This move works in two steps: the colours of the net type reopen, and their row in turn sets
    // MOS_TP of the supplier query.
    fd.MosTypes.last();
    EXPECT_EQ(column(fd.MosColors, "ID"), QStringList({"1"}));
    EXPECT_EQ(current(fd.MosColors, "COLOR"), "Белый");
    EXPECT_EQ(column(fd.MosProv, "ID"), QStringList({"1"}));
    EXPECT_EQ(fd.MosProv.param("MOS_TP").asInt(), 1);
}

TEST_F(FurDopListsTest, ResetMovesTheListsFirstAndTheirColoursFollowOnce)
{
    addSecondArticles();
    TFurDM &fd = createFurDM();
    // Starting away from the first rows gives the reset a real move to make in the lists with two
    // articles.
    for (vh::db::DataSet *ds : {&fd.Podok, &fd.Otliv, &fd.OtlivStd, &fd.MosTypes})
        ds->last();
    ASSERT_EQ(current(fd.PodokColors, "COLOR_ID"), "1");
    ASSERT_EQ(column(fd.OtlivColors, "COLOR_ID"), QStringList({"2"}));
    ASSERT_EQ(column(fd.MosColors, "ID"), QStringList({"1"}));
    // Made after the moves above, so the counters see just the openings that the reset causes.
    vh::test::OpenCounter board(fd.PodokColors), sill(fd.OtlivColors), net(fd.MosColors);

    fd.ResetDopLists();
    EXPECT_EQ(current(fd.Podok, "DESCR"), "Подоконник 250 мм");
    EXPECT_EQ(current(fd.Otliv, "DESCR"), "Отлив 150 мм");
    EXPECT_EQ(current(fd.MosTypes, "DESCR"), "Сетка плиссе");
    EXPECT_EQ(column(fd.PodokColors, "COLOR_ID"), QStringList({"1"}));
    EXPECT_EQ(column(fd.OtlivColors, "COLOR_ID"), QStringList({"1"}));
    EXPECT_EQ(column(fd.MosColors, "ID"), QStringList({"2"}));
    EXPECT_EQ(column(fd.MosProv, "ID"), QStringList({"1"}));
    // A colour list that also reopened during the moves would count 2 here.
    EXPECT_EQ(board.count, 1);
    EXPECT_EQ(sill.count, 1);
    EXPECT_EQ(net.count, 1);

    // The handlers are attached again.
    fd.Podok.next();
    EXPECT_EQ(board.count, 2);
    EXPECT_EQ(column(fd.PodokColors, "COLOR_ID"), QStringList({"1", "2"}));
}

TEST_F(FurDopListsTest, TheArticleListOfAPurposeOrOfAnInterfaceWithItsColours)
{
    TFurDM &fd = createFurDM();
    // The parameters are changed while the list is closed and take effect with the next open.
    fd.DopList.close();
    fd.DopList.setParam("PURP", "SHTP");
    fd.DopList.setParam("SHOWALL", 0);
    fd.DopList.setParam("INIFACE", "P");
    fd.DopList.open();
    // The plastic beads, straight and shaped, and the wooden systems' beads, one article per
    // description.
    EXPECT_EQ(column(fd.DopList, "ID"), QStringList({"7", "20", "790", "791", "23", "24"}));
    fd.DopList.first();
    EXPECT_EQ(column(fd.DopColors, "ID"), QStringList({"7"}));
    EXPECT_EQ(current(fd.DopColors, "COLOR"), "Белый");
    fd.DopList.close();
    fd.DopList.setParam("PURP", "");
    // SHOWALL 1 widens the list beyond one purpose, so a frame and a board turn up together.
    fd.DopList.setParam("SHOWALL", 1);
    fd.DopList.open();
    EXPECT_TRUE(column(fd.DopList, "DESCR").contains("Рама 70"));
    EXPECT_TRUE(column(fd.DopList, "DESCR").contains("Подоконник 250 мм"));

    fd.DopPurps.setParam("INIFACE", "P");
    fd.DopPurps.open();
    EXPECT_TRUE(column(fd.DopPurps, "ID").contains("PDK1"));
}

TEST_F(FurDopListsTest, SillBoardAndStandardSillFindersLeaveTheirRowOpen)
{
    // Row 51, 160 wide with nothing to take off, would be the closest for 141 and long enough for
    // 4000, but it is retired.
    prepare({"insert into PROFILE (ID, GABAR, TECHN, DESCR, COLOR_ID, ZAGLEN, PURP) values (50, 200, 10, "
             "'Отлив 150 мм', 1, 3000, 'OTLV')",
             "insert into PROFILE (ID, GABAR, TECHN, DESCR, COLOR_ID, ZAGLEN, PURP, UN_USE) values (51, 160, 0, "
             "'Отлив 150 мм', 1, 6000, 'OTLV', 1)",
             "insert into PROFILE (ID, GABAR, DESCR, COLOR_ID, ZAGLEN, PURP) values (52, 350, 'Подоконник 250 мм', "
             "1, 4000, 'PDK1')",
             // Two standard sills stored with the higher id first.
             "insert into PROFILE (ID, GABAR, DESCR, COLOR_ID, ZAGLEN, PURP) values (61, 100, 'Отлив Б', 1, 3000, "
             "'OTLS')",
             "insert into PROFILE (ID, GABAR, DESCR, COLOR_ID, ZAGLEN, PURP) values (53, 100, 'Отлив Б', 1, 3000, "
             "'OTLS')"});
    TFurDM &fd = createFurDM();
    struct Case {
        char kind; // S sill, B board, A standard sill
        const char *descr;
        int32_t color;
        double width, length;
        int32_t id;
    };
    // A sill's usable width is GABAR less TECHN: row 10 offers 140, so 141 goes on to row 50 with
    // 200 - 10 = 190, where a length of 4000 fails against 3000. Board 52 takes 251 with its 350,
    // but fails at 5000 against 4000. Limits are inclusive, as 140 and the standard sill's 2000
    // show. An id of 0 means no match.
    const Case cases[] = {
        {'S', "Отлив 150 мм", 1, 100, 2000, 10}, // 140 usable before 190, the retired one never
        {'S', "Отлив 150 мм", 1, 140, 6000, 10},
        {'S', "Отлив 150 мм", 1, 141, 2000, 50},
        {'S', "Отлив 150 мм", 1, 141, 4000, 0},
        {'S', "Отлив 150 мм", 2, 100, 1000, 0},
        {'B', "Подоконник 250 мм", 1, 200, 3000, 21},
        {'B', "Подоконник 250 мм", 1, 251, 3000, 52},
        {'B', "Подоконник 250 мм", 1, 251, 5000, 0},
        {'B', "Подоконник 250 мм", 2, 100, 100, 0},
        {'A', "Отлив стандартный 200 мм", 1, 0, 2000, 22},
        {'A', "Отлив стандартный 200 мм", 1, 0, 2001, 0},
        {'A', "Отлив Б", 1, 0, 1000, 53},
    };
    for (const Case &c : cases) {
        // Standard sills are sought without a width, so the 0 in their cases is not passed on. Of
        // the two equal ones the lower id, 53, wins although 61 was stored first.
        const int32_t id = c.kind == 'S'   ? fd.FindSillProfile(c.descr, c.color, c.width, c.length)
                           : c.kind == 'B' ? fd.FindBoardProfile(c.descr, c.color, c.width, c.length)
                                           : fd.FindAddProfile(c.descr, c.color, c.length);
        EXPECT_EQ(id, c.id) << c.kind << " " << c.descr << " " << c.width << " x " << c.length;
    }
    // Asked again because the last sill search in the loop, for colour 2, found nothing. DELTA
    // then reads 10, the TECHN of row 50.
    fd.FindSillProfile("Отлив 150 мм", 1, 141, 2000);
    ASSERT_TRUE(fd.OtlivFix.active());
    EXPECT_EQ(fd.OtlivFix.fieldByName("GABAR").asFloat(), 200);
    EXPECT_EQ(fd.OtlivFix.fieldByName("DELTA").asFloat(), 10);
    fd.FindAddProfile("Отлив стандартный 200 мм", 1, 1000);
    ASSERT_TRUE(fd.OtlivStdFix.active());
    EXPECT_EQ(current(fd.OtlivStdFix, "COLOR"), "Белый");
    EXPECT_EQ(current(fd.OtlivStdFix, "ART"), "302.200");
}

TEST_F(FurDopListsTest, ALinkedColourOfAStandardColourAndPurpose)
{
    prepare({"insert into STANDART_COLORS (ID, DESCR, NAME, SYST) values (1, '9016', 'Белый', 'RAL')",
             "insert into STANDART_COLORS (ID, DESCR, NAME, SYST) values (2, '8017', 'Шоколад', 'RAL')",
             "insert into K_COLOR_LINK (ID, STANDART_COLOR_ID, PURP, COLOR_ID) values (1, 1, 'OTLV', 1)",
             "insert into K_COLOR_LINK (ID, STANDART_COLOR_ID, PURP, COLOR_ID) values (2, 2, 'OTLV', 2)"});
    TFurDM &fd = createFurDM();
    struct Case {
        const char *descr, *purp;
        bool found;
        int32_t color;
    };
    // The description leads to a standard colour, whose id together with the purpose leads to the
    // link. 9016 exists but has no link for PDK1; 1015 is no standard colour here.
    const Case cases[] = {
        {"9016", "OTLV", true, 1}, {"8017", "OTLV", true, 2}, {"9016", "PDK1", false, 77}, {"1015", "OTLV", false, 77}};
    for (const Case &c : cases) {
        // No link points to colour 77, so finding it afterwards shows that a failed search leaves
        // the caller's value alone.
        int32_t color = 77;
        EXPECT_EQ(fd.FindLinkedColor(c.descr, c.purp, color), c.found) << c.descr << c.purp;
        EXPECT_EQ(color, c.color);
    }
}

// The stored defaults put the lists on their articles and name them; whatever is missing or no
// longer listed leaves its list on the first row and its label "не определено".
TEST_F(FurDopListsTest, TheAccessoryDefaultsPlaceTheLists)
{
    addSecondArticles();
    TFurDM &fd = createFurDM();
    QTemporaryDir dir;
    // The install and configuration folders are pointed into a temporary folder before the
    // settings object exists, so it reads the file written below.
    ConstrPath = dir.filePath("install");
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    // Here Sill is the list Podok and Drip is Otliv, whereas the finder test calls the Otliv rows
    // sills. In otlv and pod the id is a colour and descr the article: the 250 mm drip exists in
    // colour 2 but not in 1, so the second case keeps the article and loses the label. In mnets
    // the id names the net; 3 is out of use, which leaves the list on its first type.
    struct Case {
        const char *settings;
        const char *net, *netType, *drip, *dripColor, *sill, *sillColor;
    } cases[] = {
        {R"(<mnets id="1"/><otlv id="2" descr="Отлив 250 мм"/><pod id="2" descr="Подоконник 300 мм"/>)",
         "Сетка рамочная(Белый)", "Сетка рамочная", "Отлив 250 мм(Золотой дуб/белый)", "Золотой дуб/белый",
         "Подоконник 300 мм(Золотой дуб/белый)", "Золотой дуб/белый"},
        // A colour the article lacks: the article kept, its colours on their first row.
        {R"(<mnets id="3"/><otlv id="1" descr="Отлив 250 мм"/><pod id="7" descr="Подоконник 300 мм"/>)",
         "не определено", "Сетка плиссе", "не определено", "Золотой дуб/белый", "не определено", "Белый"},
        // Articles not listed (a retired sill, a description differing in case) and no defaults.
        {R"(<otlv id="1" descr="отлив 250 мм"/><pod id="1" descr="Подоконник 400 мм"/>)", "не определено",
         "Сетка плиссе", "не определено", "Белый", "не определено", "Белый"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings);
        // Away from the first rows, so that a case that moves nothing shows.
        fd.MosTypes.last();
        fd.Otliv.last();
        fd.Podok.last();
        // Folder and name have to match what TLocalSettings opens for acc. The content is XML in
        // spite of the ini ending.
        const QString file = dir.filePath("config/Orvell/Glazier_acc.ini");
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><prop>") + c.settings + "</prop>");
        // Closing flushes the text to disk before the settings object reads it.
        out.close();
        TLocalSettings settings("acc");
        settings.OpenSettings();
        const TAccessoryLabels labels = SelectAccessoryDefaults(settings, fd);
        EXPECT_EQ(labels.Net, c.net);
        EXPECT_EQ(current(fd.MosTypes, "DESCR"), c.netType);
        EXPECT_EQ(labels.Drip, c.drip);
        EXPECT_EQ(current(fd.OtlivColors, "COLOR"), c.dripColor);
        EXPECT_EQ(labels.Sill, c.sill);
        EXPECT_EQ(current(fd.PodokColors, "COLOR"), c.sillColor);
    }
    // The variable and ConstrPath outlive the test in the process, so both are undone for whatever
    // runs next.
    qunsetenv("XDG_CONFIG_HOME");
    ConstrPath.clear();
}

// A drip's drawing group is found through any profile of its kind (description and colour
// name); a drip of another colour, or outside every group, has none.
TEST_F(FurDopListsTest, TheDrawingGroupOfADrip)
{
    addSecondArticles();
    // Neither new profile is entered in a drawing group. 44 matches profile 10 in description and
    // colour and so gets group 1; 45 differs from it in colour and gets 0.
    prepare({"insert into PROFILE (ID, GABAR, TECHN, DESCR, COLOR_ID, UNITS, ZAGLEN, PURP) values (44, 150, 10, "
             "'Отлив 150 мм', 1, 1000, 3000, 'OTLV')",
             "insert into PROFILE (ID, GABAR, TECHN, DESCR, COLOR_ID, UNITS, ZAGLEN, PURP) values (45, 150, 10, "
             "'Отлив 150 мм', 2, 1000, 3000, 'OTLV')"});
    TFurDM &fd = createFurDM();
    const struct {
        int32_t drip;
        int32_t group;
    } cases[] = {{10, 1}, {44, 1}, {22, 1}, {45, 0}, {43, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drip);
        EXPECT_EQ(fd.FindDripGroup(c.drip), c.group);
    }
    // The pictures are opened by the group's id, the value FindDripGroup returns, and not by the
    // drip's.
    fd.OpenDripPictures(1);
    EXPECT_EQ(column(fd.Vod_pic, "DESCR"), QStringList({"Уголок", "Ступенька"}));
    EXPECT_FALSE(fd.Vod_pic.fieldByName("PIC").asBytes().isEmpty());
}
