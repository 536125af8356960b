/*
 * Exercises the report data module from its datasets to prepared pages and a PDF. The plain tests
 * fill the datasets directly and check their fields, the link between a position and its detail
 * rows, and the functions offered to templates. The database tests store a position in a copy of
 * the demo database and let template queries read it back. There control runs from the template's
 * start script through InitDatabase, which depends on the OnReportParam hook, to the queries and
 * then to the bands. The order source and the login are global, so the fixture clears them after
 * each test.
 */
#include "designer/reports/DocsDM.h"
#include "designer/data/UserDM.h"
#include "designer/reports/RubStrFunction.h"
#include "designer/reports/fixed/KomercReport.h"
#include "designer/reports/engine/ReportPainter.h"
#include "designer/reports/tests/ReportFixture.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/zip/Archive.h"
#include "testsupport/DbFixture.h"

namespace {

using vh::db::FieldType;

// What each dataset offers the documents: alias, field count and a few fields with type and width.
TEST(DocsDM, DataSetsCarryTheirAliasesFieldsTypesAndWidths)
{
    // A size of 0 in the table means that the width is not checked, not that it must be zero.
    struct Field {
        const char *name;
        FieldType type;
        int size;
    };
    struct Case {
        const char *name;
        const char *alias;
        int fields;
        std::vector<Field> sample;
    };
    // The alias cannot be derived from the dataset's name by one rule: WinsCDS has frxWinsCDS, but
    // DocsCDS has frxDocsDS and HandlesCDS has frxHandlesDS. Templates refer to the alias, so a
    // changed one breaks them.
    const Case cases[] = {
        {"DocsCDS",
         "frxDocsDS",
         69,
         {{"C_ADRES", FieldType::VarChar, 256},
          {"OWNER_TEL", FieldType::VarChar, 16},
          {"DEALER_ORDER_NUMBER", FieldType::VarChar, 15},
          {"ORDER_DEMONTAG_PRICE", FieldType::Integer, 0},
          {"ORDER_GLASS_PRICE", FieldType::Numeric, 0},
          {"IS_CHANGE_OTKOS", FieldType::Boolean, 0},
          {"CREATE_DATE", FieldType::Date, 0},
          {"ORDER_SKIDKA", FieldType::Double, 0}}},
        {"WinsCDS",
         "frxWinsCDS",
         23,
         {{"PIC", FieldType::Blob, 0},
          {"WART", FieldType::VarChar, 512},
          {"WPOS_NOTE", FieldType::VarChar, 1024},
          {"CLR_UPLT", FieldType::VarChar, 30},
          {"WCOST", FieldType::Numeric, 0}}},
        {"WinsPackCDS", "frxWinsPackCDS", 6, {{"POS", FieldType::SmallInt, 0}, {"FORMULA", FieldType::VarChar, 100}}},
        {"WinsComplCDS", "frxWinsComplCDS", 4, {{"DESCR", FieldType::VarChar, 100}}},
        {"TrnsCDS", "frxTrnsCDS", 6, {{"POS", FieldType::Integer, 0}, {"FURTP", FieldType::VarChar, 200}}},
        {"MskCDS", "frxMskCDS", 7, {{"SIZE", FieldType::VarChar, 50}, {"S", FieldType::Double, 0}}},
        {"WinsDekCDS", "frxWinsDekCDS", 8, {{"ART", FieldType::VarChar, 20}, {"PRICE", FieldType::Double, 0}}},
        {"DekorCDS", "frxDekorCDS", 4, {{"Glasses", FieldType::VarChar, 20}, {"POS", FieldType::SmallInt, 0}}},
        {"ShprosCDS", "frxShprosCDS", 4, {{"INFO", FieldType::VarChar, 256}}},
        {"DopsCDS", "frxDopsCDS", 9, {{"POS", FieldType::VarChar, 5}, {"PIC", FieldType::Blob, 0}}},
        {"LstWinCDS", "frxLstWinCDS", 7, {{"COST", FieldType::Numeric, 0}}},
        {"LstPckCDS", "frxLstPckCDS", 25, {{"PICT", FieldType::Blob, 0}, {"SHPROF", FieldType::VarChar, 200}}},
        {"LstMntgGrpCDS", "frxLstMntgGrpCDS", 3, {{"PRICE", FieldType::Numeric, 0}}},
        {"MntgPosCDS", "frxMntgPosCDS", 13, {{"MNTG_PRM_VAL", FieldType::Double, 0}}},
        {"FurCDS", "frxFurCDS", 7, {{"PriceCnt", FieldType::Numeric, 0}, {"ART", FieldType::VarChar, 256}}},
        {"HandlesCDS", "frxHandlesDS", 6, {{"SIDE", FieldType::SmallInt, 0}, {"HEIGHT", FieldType::Double, 0}}},
        {"BlkCDS", "frxBlkCDS", 2, {{"Pic", FieldType::Blob, 0}, {"Pos", FieldType::VarChar, 32}}},
        {"cdsAll", "frxcdsAll", 9, {{"PURP", FieldType::VarChar, 4}, {"ED_IZM", FieldType::VarChar, 5}}},
        {"WinsLineCDS", "frxWinsLineDS", 6, {{"DESCR", FieldType::VarChar, 50}, {"WIDTH", FieldType::Integer, 0}}},
    };
    TDocsDM dm;
    // Guards the table itself: a row lost in editing would otherwise drop its dataset from the
    // test without notice.
    ASSERT_EQ(std::size(cases), 19u);
    for (const Case &c : cases) {
        vh::db::DataSet *set = dm.DocsRep.DataSet(QLatin1String(c.alias));
        ASSERT_NE(set, nullptr) << c.alias;
        EXPECT_EQ(set->objectName(), QLatin1String(c.name)) << c.alias;
        EXPECT_TRUE(set->active()) << c.alias;
        EXPECT_EQ(set->fieldCount(), c.fields) << c.alias;
        for (const Field &f : c.sample) {
            const vh::db::Field *field = set->findField(QLatin1String(f.name));
            ASSERT_NE(field, nullptr) << c.alias << "." << f.name;
            EXPECT_EQ(field->dataType(), f.type) << c.alias << "." << f.name;
            if (f.size) {
                EXPECT_EQ(field->size(), f.size) << c.alias << "." << f.name;
            }
            if (f.type == FieldType::Numeric) {
                EXPECT_EQ(field->scale(), 4) << "currency: " << c.alias << "." << f.name;
            }
        }
    }
    // A longer text is cut to its field.
    dm.DocsCDS.append();
    // Twenty characters go into a field of 15, so the text ends at E and FGHIJ is lost.
    dm.DocsCDS.fieldByName("DEALER_ORDER_NUMBER").setAsString("0123456789ABCDEFGHIJ");
    dm.DocsCDS.post();
    EXPECT_EQ(dm.DocsCDS.fieldByName("DEALER_ORDER_NUMBER").asString(), "0123456789ABCDE");
}

TEST(DocsDM, DetailRowsFollowTheCurrentPosition)
{
    TDocsDM dm;
    for (const int pos : {1, 2}) {
        dm.WinsCDS.appendRecord({"Окно", QByteArray(), pos});
        // The stage is posted before the detail rows are appended, since they take their STG_ID
        // from the current position.
        dm.WinsCDS.edit();
        dm.WinsCDS.fieldByName("STAGE_ID").setAsInteger(1);
        dm.WinsCDS.post();
        // The code sets FORMULA alone and leaves POS and STG_ID to the link with the position. The
        // position number is glued to the text, so "4-16-4" becomes "4-16-42" for position 2.
        for (const char *formula : {"4-16-4", "4-10-4-10-4"}) {
            dm.WinsPackCDS.append();
            dm.WinsPackCDS.fieldByName("FORMULA").setAsString(QString::fromUtf8(formula) + QString::number(pos));
            dm.WinsPackCDS.post();
        }
        dm.TrnsCDS.append();
        dm.TrnsCDS.fieldByName("NUM").setAsInteger(pos);
        dm.TrnsCDS.post();
    }
    dm.WinsCDS.first();
    // Four rows were stored, two for each position, so a count of 2 shows that the other
    // position's rows are hidden.
    EXPECT_EQ(dm.WinsPackCDS.recordCount(), 2);
    EXPECT_EQ(dm.WinsPackCDS.fieldByName("POS").asInteger(), 1);
    EXPECT_EQ(dm.WinsPackCDS.fieldByName("STG_ID").asInteger(), 1);
    EXPECT_EQ(dm.TrnsCDS.fieldByName("POS").asInteger(), 1);
    dm.WinsCDS.next();
    EXPECT_EQ(dm.WinsPackCDS.recordCount(), 2);
    // Moving to the next position also puts the detail set on its first matching row, hence
    // "4-16-42" and not "4-10-4-10-42".
    EXPECT_EQ(dm.WinsPackCDS.fieldByName("FORMULA").asString(), "4-16-42");
    EXPECT_EQ(dm.TrnsCDS.fieldByName("NUM").asInteger(), 2);
}

TEST(DocsDM, FunctionsAreRegisteredWithTheirTexts)
{
    TDocsDM dm;
    const std::vector<const TReportFunction *> functions = dm.DocsRep.Functions("Varnholt");
    QStringList names;
    for (const TReportFunction *f : functions)
        names << f->Name;
    names.sort();
    EXPECT_EQ(names, QStringList({"GetPictureEx", "GetReportParam", "InitDatabase"}));
    // The lookup ignores case, so a template script may spell the name in its own way.
    const TReportFunction *picture = dm.DocsRep.FindFunction("GETPICTUREEX");
    ASSERT_NE(picture, nullptr);
    // Five arguments are required and the last seven may be left out; the server test's template,
    // for example, passes nine.
    EXPECT_EQ(picture->MinArgs(), 5);
    EXPECT_EQ(picture->MaxArgs(), 12);
    EXPECT_EQ(dm.DocsRep.FindFunction("InitDatabase")->Description, "Инициализирует компонент TfrxIBXDatabase");
    EXPECT_EQ(dm.DoUserFunction("NOSUCH", {}), QVariant(0));
}

TEST(DocsDM, GlassPictureShowsOnlyWhereTheRowHasOne)
{
    TDocsDM dm;
    // The loader returns an error or nothing, so a false result means that the template was read.
    ASSERT_FALSE(dm.DocsRep.LoadTemplateText(R"(<report>
      <masterdata name="MasterData4" dataset="frxLstPckCDS" height="20">
        <text width="40" height="5">[frxLstPckCDS."FORMULA"]</text>
        <picture name="Picture1" top="5" width="20" height="10" source="frxLstPckCDS.&quot;PICT&quot;"/>
      </masterdata></report>)"));
    dm.LstPckCDS.append();
    dm.LstPckCDS.fieldByName("FORMULA").setAsString("с рисунком");
    dm.LstPckCDS.fieldByName("PICT").setValue(reports_test::DemoData::picturePng(Qt::green));
    dm.LstPckCDS.post();
    // This row leaves PICT unset. Both rows print their text, but one image is expected, so an
    // empty blob must not produce an image item.
    dm.LstPckCDS.append();
    dm.LstPckCDS.fieldByName("FORMULA").setAsString("без рисунка");
    dm.LstPckCDS.post();
    const TPreparedReport prepared = dm.DocsRep.Prepare();
    int images = 0;
    for (const TPreparedItem &item : prepared.Pages[0].Items)
        images += item.ItemKind == TPreparedItem::Kind::Image;
    EXPECT_EQ(images, 1);
}

// The module on a copy of the demo database with one stored position of order 77.
class DocsDMDatabase : public vh::test::DbTest {
protected:
    void SetUp() override
    {
        // The base class goes first because it prepares the database copy whose path is used next.
        // The connection gets its name and parameters here but is not opened by this method.
        DbTest::SetUp();
        designer.setDatabaseName(path);
        designer.setParams({"user_name=SYSDBA", "password=secret", "lc_ctype=WIN1251"});
        CurrentLogin = "SYSDBA";
        CurrentPassword = "secret";
        dm.DesignerConnection = &designer;
        dm.DocsRep.AddFunction(RubStrDeclaration.toString(), RubStrCategory.toString(), RubStrDescription.toString(),
                               RubStrUserFunction);
    }
    void TearDown() override
    {
        // The order source is global and would outlive dm. DefaultAnswerer expects -1 at its
        // start, so an order left over from another test would break it.
        SetDocsOrderSource({});
        CurrentLogin.clear();
        CurrentPassword.clear();
        DbTest::TearDown();
    }

    void StorePosition(const QByteArray &graph, const QString &descr = "Окно в кухню")
    {
        // The ID comes from a generator, so a later row gets a higher one, which the GetPictureEx
        // test uses to select the newest. ORDER is quoted because it is an SQL keyword.
        vh::db::Statement st(tr, "insert into WINS (ID, DESCR, \"ORDER\", POS, GRAPH) values "
                                 "(gen_id(GEN_WINS_ID, 1), :DESCR, 77, 1, :GRAPH)");
        st.setParam("DESCR", descr);
        // An empty array is stored as SQL null, so the empty case stands for a missing blob and
        // not for one of zero length.
        st.setParam("GRAPH", graph.isEmpty() ? vh::db::Value() : vh::db::Value(graph));
        st.execute();
        // The commit makes the row visible to the report, which reads it through its own
        // connection and transaction.
        tr.commitIfActive();
    }

    vh::ui::ScriptedUi ui; // no input box expected
    // Declared before dm, which is given a pointer to it: members are destroyed in reverse order,
    // so the module goes before its connection.
    vh::db::Database designer;
    TDocsDM dm;
};

TEST_F(DocsDMDatabase, DefaultAnswerer)
{
    EXPECT_EQ(dm.GetReportParam("ORD_ID").toString(), "-1") << "no order open";
    // The source is asked when the parameter is requested, so setting it now changes the next
    // answer. The lower-case name below shows that case does not matter.
    SetDocsOrderSource([] { return 1001; });
    EXPECT_EQ(dm.GetReportParam("ord_id").toString(), "1001");
    EXPECT_EQ(dm.GetReportParam("Unknown").toString(), "") << "the default answerer is set: no input box";
    EXPECT_EQ(dm.GetReportParam("DATABASE").toString(), path);
    const QString params = dm.GetReportParam("DBPARAMS").toString();
    // The password given in SetUp() is left out, and the remaining parameters are joined by line
    // breaks.
    EXPECT_EQ(params, "user_name=SYSDBA\nlc_ctype=WIN1251");
    EXPECT_FALSE(params.contains("secret"));

    // Without a hook the user is asked, and a database object is not connected.
    dm.OnReportParam = nullptr;
    // Queued before the call because the input box comes up inside it; the parameter's name serves
    // as the prompt.
    ui.answerInput("42");
    EXPECT_EQ(dm.GetReportParam("Высота").toString(), "42");
    ASSERT_EQ(ui.inputs().size(), 1);
    EXPECT_EQ(ui.inputs()[0].caption, "Запрос параметров");
    EXPECT_EQ(ui.inputs()[0].prompt, "Высота");
    TReportDatabase database("DB");
    EXPECT_FALSE(dm.InitDatabase(&database));
    EXPECT_FALSE(database.Database.isConnected());
}

TEST_F(DocsDMDatabase, TemplateQueryPrintsAStoredPositionIntoAPdf)
{
    StorePosition(QByteArray("not read here"));
    SetDocsOrderSource([] { return 77; });
    // The start script has to connect the database before the query can deliver rows. :ORD_ID gets
    // its value from the order source set above, 77, the order under which the position was
    // stored.
    ASSERT_FALSE(dm.DocsRep.LoadTemplateText(R"(<report name="Позиции">
      <database name="IBXDatabase1"/>
      <query alias="frxWinsQuery" database="IBXDatabase1">select POS, DESCR from WINS where "ORDER" = :ORD_ID</query>
      <onstart>InitDatabase(IBXDatabase1)</onstart>
      <masterdata name="Rows" dataset="frxWinsQuery" height="8">
        <text width="150" height="6">Позиция [frxWinsQuery."POS"]: [frxWinsQuery."DESCR"]</text>
      </masterdata></report>)"));
    const TPreparedReport prepared = dm.DocsRep.Prepare();
    QTemporaryDir dir;
    ASSERT_TRUE(WritePreparedPdf(prepared, dir.filePath("wins.pdf")));
    EXPECT_TRUE(reports_test::pdfText(dir.filePath("wins.pdf")).contains("Позиция 1: Окно в кухню"));
    // The queries ran in a read-only transaction that the report ended.
    TReportDatabase *database = dm.DocsRep.FindDatabase("IBXDatabase1");
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->Database.isConnected());
    EXPECT_EQ(database->Database.param("password"), "secret");
    EXPECT_TRUE(database->Transaction.params().contains("read"));
    EXPECT_FALSE(database->Transaction.isActive());

    // A database object nobody connects leaves its query without rows.
    ASSERT_FALSE(dm.DocsRep.LoadTemplateText(R"(<report>
      <database name="Other"/>
      <query alias="frxLate" database="Other">select POS from WINS</query>
      <masterdata dataset="frxLate" height="8"><text width="50" height="6">[frxLate."POS"]</text></masterdata></report>)"));
    // The page is still made when the query delivers nothing; it just holds no items.
    EXPECT_TRUE(dm.DocsRep.Prepare().Pages[0].Items.empty());
}

TEST_F(DocsDMDatabase, GetPictureExRefusesWhatHoldsNoWindow)
{
    // A valid archive whose single entry has another name, which keeps this case apart from bytes
    // that are no archive.
    vh::zip::Archive other(vh::zip::NameCodePage::Cp1251);
    other.add("WINIMAGE", QByteArray("picture"));
    struct Case {
        const char *what;
        QByteArray graph;
        const char *field;
    };
    const Case cases[] = {
        {"an empty GRAPH", QByteArray(), "GRAPH"},
        {"a field that is no blob", QByteArray("x"), "DESCR"},
        {"an archive without WINDATA", other.bytes(), "GRAPH"},
        {"no archive at all", QByteArray("PK damaged"), "GRAPH"},
        {"no such field", QByteArray("x"), "NOPE"},
    };
    // The query takes the row with the highest ID, so each turn reads the position it has just
    // stored and earlier rows can stay in the table.
    ASSERT_FALSE(dm.DocsRep.LoadTemplateText(R"(<report><database name="DB"/>
      <query alias="frxWins" database="DB">select DESCR, GRAPH from WINS where ID = (select max(ID) from WINS)</query>
      <title height="20"><picture name="Picture2" width="20" height="20"/></title></report>)"));
    TReportDatabase *database = dm.DocsRep.FindDatabase("DB");
    // This template has no start script, so the test connects the database itself before the
    // queries are opened.
    ASSERT_TRUE(dm.InitDatabase(database));
    auto *picture = dm.DocsRep.FindObject<TReportPicture>("Picture2");
    for (const Case &c : cases) {
        StorePosition(c.graph);
        // Opened after the new row is committed and closed at the end of each turn, so that the
        // next turn runs the query afresh.
        dm.DocsRep.OpenQueries();
        // Starting from a value other than 0 makes the check below prove that a refusal resets the
        // tag.
        picture->Tag = 7;
        EXPECT_FALSE(dm.GetPictureEx(dm.DocsRep.DataSet("frxWins"), c.field, picture, 120, 90, 0, 0, 0, 0, "", 0, 0))
            << c.what;
        // A refusal still leaves a white picture of the requested 120 by 90, so the report shows a
        // blank area instead of an older image; (60, 45) is its centre.
        EXPECT_EQ(picture->Picture.size(), QSize(120, 90)) << c.what;
        EXPECT_EQ(picture->Picture.pixelColor(60, 45), QColor(Qt::white)) << c.what;
        EXPECT_EQ(picture->Tag, 0) << c.what;
        dm.DocsRep.CloseQueries();
    }
    EXPECT_TRUE(dm.PictureJobs.empty());
    EXPECT_FALSE(dm.GetPictureEx(nullptr, "GRAPH", picture, 10, 10, 0, 0, 0, 0, "", 0, 0));
    EXPECT_FALSE(dm.GetPictureEx(&dm.WinsCDS, "PIC", nullptr, 10, 10, 0, 0, 0, 0, "", 0, 0));
}

TEST(DocsDMTemplates, TheStagedTemplatesReadWithTheModulesAliases)
{
    // The folder is found through ORV_SOURCE_DIR. The check for an empty list makes a wrong path
    // fail the test, which would otherwise pass without reading one template.
    const QDir folder(qEnvironmentVariable("ORV_SOURCE_DIR") + "/designer/reports/templates");
    const QStringList files = folder.entryList({"*.vhrep"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        // The composition report's template reads that report's datasets (its own tests).
        if (file == KomercTemplateName + ".vhrep")
            continue;
        // A new module for each template keeps the rows and objects of one round out of the next.
        TDocsDM dm;
        dm.DocsRep.AddFunction(RubStrDeclaration.toString(), RubStrCategory.toString(), RubStrDescription.toString(),
                               RubStrUserFunction);
        const auto error = dm.DocsRep.LoadTemplate(folder.filePath(file));
        EXPECT_FALSE(error) << file.toStdString() << ": " << (error ? error->Line : 0) << " "
                            << (error ? error->Message.toStdString() : "");
        // The order number is the marker searched for on the first page; the single position below
        // gives the position bands a row.
        dm.DocsCDS.append();
        dm.DocsCDS.fieldByName("ORDER_NUMBER").setAsString("12-345");
        dm.DocsCDS.fieldByName("ORDER_SUMM_PRICE").setAsFloat(1234.56);
        dm.DocsCDS.post();
        dm.WinsCDS.appendRecord({"Окно", QByteArray(), 1});
        const TPreparedReport prepared = dm.DocsRep.Prepare();
        ASSERT_GE(prepared.PageCount(), 1) << file.toStdString();
        QStringList texts;
        for (const TPreparedItem &item : prepared.Pages[0].Items)
            texts << item.Text;
        // Joining with a bar means the number must stand whole within one item and cannot arise
        // from two neighbouring texts.
        EXPECT_TRUE(texts.join("|").contains("12-345")) << file.toStdString();
    }
}

} // namespace
