/*
 * Drives the dealer tool's main window and its step windows through whole user commands, with
 * dialogs and message boxes answered from a script. The fixture gives each of its cases a
 * temporary folder, registry file and demo database copy, so imports, scripts and cut connections
 * stay inside one case. Answers have to be queued before the call that asks, and the settings file
 * has to be in place before FormCreate reads it. Results are then read back from widgets, package
 * files and the databases themselves. The viewer, filter and table list windows are tried alone on
 * in-memory data.
 */
#include "dealersync/CustInfoForm.h"
#include "dealersync/DBNameForm.h"
#include "dealersync/FilterForm.h"
#include "dealersync/ScriptLog.h"
#include "dealersync/TableViewer.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/FurDM.h"
#include "platform/ui/IncrementalSearch.h"
#include "dealersync/TablesForm.h"
#include "platform/binary/BinaryIO.h"
#include "dealersync/MainForm.h"
#include "dealersync/PackageContents.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/text/Encoding.h"
#include "platform/ui/testing/LaidOut.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/win/IniFile.h"
#include "platform/win/Registry.h"
#include "platform/zip/Archive.h"
#include "testsupport/DbFixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>

using namespace vh::dealersync;

namespace {

// COLORS carries NotImp, so it appears in the export list but is left out of the import list. That
// is why the export checks below see three lines while a package holding Уровни and Цвета offers
// one.
const char *const Settings = R"(<Pack><Tables>
  <Table Name="S_GUIDS" Descr="Уровни"/>
  <Table Name="COLORS" Descr="Цвета" NotImp="1"/>
  <Table Name="S_CUSTOMERS" Descr="Заказчики"/>
</Tables></Pack>)";

// A tool folder with its settings file, a registry naming a fresh demo copy and a desktop data
// folder of its own.
class MainFormTest : public ::testing::Test {
protected:
    // The two variables are set before the registry object exists, so the key and the DataBase
    // value go to this case's own file. The settings text is UTF-8 in the source and is written as
    // Windows-1251.
    void SetUp() override
    {
        qputenv("ORV_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
        qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());
        vh::win::Registry registry;
        ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Orvell", true));
        registry.WriteString("DataBase", vh::test::freshDatabaseCopy());
        writeSettings(vh::text::toCp1251(QString::fromUtf8(Settings)));
    }
    // The environment belongs to the whole process. Left set, the variables would point later
    // tests at a folder that the QTemporaryDir removes when this fixture is destroyed.
    void TearDown() override
    {
        qunsetenv("ORV_REGISTRY_FILE");
        qunsetenv("XDG_DATA_HOME");
    }
    // Takes raw bytes so that a case can write broken XML as it stands. Truncation makes a second
    // call replace the settings of SetUp. The ASSERT leaves only this helper; the calling test
    // body goes on.
    void writeSettings(const QByteArray &xml)
    {
        QFile file(dir.filePath("dealerpack.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
    }
    // Only the folder part matters to the settings: FormCreate looks for dealerpack.xml beside
    // this path, and no file named dealersync is created in the tests.
    QString program() const { return dir.filePath("dealersync"); }
    // count() includes hidden pages, so each one is asked for its visibility; the titles come back
    // in tab order.
    QStringList visibleTabs(const TForm1 &form) const
    {
        QStringList tabs;
        for (int i = 0; i < form.PageControl1->count(); ++i)
            if (form.PageControl1->isTabVisible(i))
                tabs << form.PageControl1->tabText(i);
        return tabs;
    }

    // Declared before the scripted UI, so the folder is destroyed after it. Both outlive the
    // forms, which are locals of the test bodies.
    QTemporaryDir dir;
    // Its message list grows through a whole case. Checks therefore look at the last message, at
    // the total, or at the part added since a remembered size.
    vh::ui::ScriptedUi ui;
};

// The argument is matched without regard to case and one digit decides: "/PAGE:12" shows the same
// single tab as "/PAGE:1". A number without a tab, such as 7, and an unknown switch leave all
// three tabs and the full caption.
TEST_F(MainFormTest, CommandLineChoosesTheTabsAndTheCaption)
{
    const QString all = QString::fromUtf8(TForm1::Caption);
    const struct {
        QStringList args;
        QStringList tabs;
        QString caption;
    } cases[] = {
        {{}, {"Экспорт", "Импорт", "История цен"}, all},
        {{"/PAGE:1"}, {"Импорт"}, "Импорт"},
        {{"/page:1"}, {"Импорт"}, "Импорт"},
        {{"/page:2"}, {"История цен"}, "История цен"},
        {{"/PAGE:7"}, {"Экспорт", "Импорт", "История цен"}, all},
        {{"/PAGE:12"}, {"Импорт"}, "Импорт"},
        {{"/other"}, {"Экспорт", "Импорт", "История цен"}, all},
    };
    // Each round needs a new form, because tabs hidden by one command line would otherwise still
    // be hidden when the next is tried.
    for (const auto &c : cases) {
        TForm1 form;
        ASSERT_TRUE(form.FormCreate(c.args, program()));
        EXPECT_EQ(visibleTabs(form), c.tabs) << c.args.join(' ').toStdString();
        EXPECT_EQ(form.windowTitle(), c.caption) << c.args.join(' ').toStdString();
        EXPECT_TRUE(form.btnOpen->isEnabled());
        // The tick is folded into the text, so one comparison covers order, names and check
        // states: "Цвета+" is a ticked line, "Цвета-" would be an unticked one.
        QStringList lines;
        for (int i = 0; i < form.lbExport->count(); ++i)
            lines << form.lbExport->item(i)->text() + (form.lbExport->item(i)->checkState() == Qt::Checked ? "+" : "-");
        EXPECT_EQ(lines, QStringList({"Уровни+", "Цвета+", "Заказчики+"})) << "NotImp is still exported";
    }
}

// Each tab of the tool, and the windows of its steps (the dealer choice, the table list, the filter,
// the database name),
// shows its captions and column headers whole.
TEST_F(MainFormTest, EveryTabAndStepWindowShowsItsCaptionsWhole)
{
    TForm1 form;
    ASSERT_TRUE(form.FormCreate({}, program()));
    form.show();
    // Faults are gathered over all tabs and windows and reported once, so a single run names every
    // cramped control found.
    QStringList faults;
    for (int i = 0; i < form.PageControl1->count(); ++i) {
        // A page is laid out when it becomes current and its events are processed; measuring
        // earlier would judge sizes that are not final.
        form.PageControl1->setCurrentIndex(i);
        QCoreApplication::processEvents();
        faults << vh::test::CrampedControls(&form);
    }
    // These windows belong to the form and are shown one at a time, then hidden again, so each is
    // measured while laid out and none stays open for the next.
    for (QWidget *window : std::initializer_list<QWidget *>{form.CustInfoFrm, form.Form4, form.frmFilter, form.Form2}) {
        window->show();
        QCoreApplication::processEvents();
        faults << vh::test::CrampedControls(window);
        window->hide();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST_F(MainFormTest, APackagePathOpensTheImportTabAloneWithOpenDisabled)
{
    // Two code pages meet in a package: entry names are Cp866, while the text of tables.str is
    // Windows-1251. Each of its lines maps a display name, which is also the entry name, to a
    // table. The "x" entries are not valid packets, yet the package still opens, because the
    // contents matter only once an entry is viewed or imported.
    vh::zip::Archive package(vh::zip::NameCodePage::Cp866, "qmelwo47261850374128unxe");
    package.add("Уровни", "x");
    package.add("Цвета", "x");
    package.add("tables.str", vh::text::toCp1251("Уровни=S_GUIDS\r\nЦвета=COLORS\r\n"));
    const QString path = dir.filePath("1_ООО.vhsnc");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(package.bytes());
    file.close();

    TForm1 form;
    // A plain path as the only argument takes the place of a /PAGE switch: the package is opened
    // at once and choosing another one is disabled.
    ASSERT_TRUE(form.FormCreate({path}, program()));
    EXPECT_EQ(visibleTabs(form), QStringList({"Импорт"}));
    EXPECT_FALSE(form.btnOpen->isEnabled());
    EXPECT_FALSE(form.lbOpen->isEnabled());
    EXPECT_EQ(form.PackagePath, path);
    ASSERT_EQ(form.lbImport->count(), 1) << "NotImp entries are not offered";
    EXPECT_EQ(form.lbImport->item(0)->text(), "Уровни");
    // The entry holds no packet: the viewer refuses it and keeps what it showed.
    EXPECT_THROW(form.ViewEntry("Уровни"), vh::bin::FormatError);
    EXPECT_FALSE(form.Form2->isVisible());
}

// A false result from FormCreate means that the program has nothing more to do. Registration needs
// no database, and the check that IBDatabase1 is not connected holds the start to that. The files
// land under the case's own XDG_DATA_HOME set in SetUp, not in the real user's profile.
TEST_F(MainFormTest, RegisterWritesTheDesktopEntriesAndEndsTheStart)
{
    TForm1 form;
    EXPECT_FALSE(form.FormCreate({"/register"}, program()));
    // From its start the tool's standard dialogs and buttons are Russian.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Отмена");
    EXPECT_FALSE(form.IBDatabase1.isConnected());
    QFile mime(dir.filePath("data/mime/packages/varnholt-dealersync.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mime.readAll().contains("<glob pattern=\"*.vhsnc\"/>"));
    QFile entry(dir.filePath("data/applications/varnholt-dealersync.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The program path is quoted so that a folder name with spaces stays one word, and %f is where
    // the desktop puts the path of the opened file. That path then arrives as the single argument
    // of the package case above.
    EXPECT_TRUE(QString::fromUtf8(entry.readAll()).contains("Exec=\"" + program() + "\" %f\n"));
}

TEST_F(MainFormTest, SettingsProblemsAreShown)
{
    // A missing file is an error that ends the start, while an unusable one is reported and the
    // start goes on, so goesOn is the expected result of FormCreate. An empty message means that
    // any non-empty text will do, since the parser words that one.
    const struct {
        const char *what;
        std::optional<QByteArray> xml; // none: no file
        bool goesOn;
        QString message;
        int flags;
    } cases[] = {
        {"no file", std::nullopt, false, "Не найден файл dealerpack.xml", vh::ui::MbIconError},
        {"no root", QByteArray("<?xml version=\"1.0\"?>"), true, "Нет корневого элемента", vh::ui::MbOk},
        {"no Tables", QByteArray("<Pack/>"), true, "Не описан раздел Tables", vh::ui::MbOk},
        {"parse error", QByteArray("<Pack><Tables></Pack>"), true, "", vh::ui::MbOk},
    };
    // SetUp has already written good settings, so the "no file" round must delete them; the later
    // rounds write their own.
    for (const auto &c : cases) {
        if (c.xml)
            writeSettings(*c.xml);
        else
            QFile::remove(dir.filePath("dealerpack.xml"));
        // Queued before FormCreate because the message box opens inside that call.
        ui.answer(vh::ui::IdOk);
        TForm1 form;
        EXPECT_EQ(form.FormCreate({"/PAGE:1"}, program()), c.goesOn) << c.what;
        ASSERT_FALSE(ui.messages().isEmpty());
        const vh::ui::MessageRequest &shown = ui.messages().last();
        if (!c.message.isEmpty())
            EXPECT_EQ(shown.text, c.message) << c.what;
        else
            EXPECT_FALSE(shown.text.isEmpty()) << c.what;
        EXPECT_EQ(shown.flags, c.flags) << c.what;
        EXPECT_EQ(form.lbExport->count(), 0) << c.what;
        // With good settings "/PAGE:1" would leave one tab. Three visible tabs show that the start
        // stopped short of applying the arguments, even where it returned true.
        EXPECT_EQ(visibleTabs(form).size(), 3) << c.what << ": the command line is not applied";
    }
}

// Customer 21 is chosen first and 1 is added with the second argument true; the button caption
// then counts both. With several dealers the export asks for a folder and names each file itself
// from the customer's number and name, as in "1_ООО «Окна-Сервис».vhsnc".
TEST_F(MainFormTest, TwoDealersGiveTwoFilesAndOneMessage)
{
    TForm1 form;
    ASSERT_TRUE(form.FormCreate({}, program()));
    form.CustInfoFrm->SelectCustomer(21, false);
    form.CustInfoFrm->SelectCustomer(1, true);
    form.btnSelDealerClick();
    EXPECT_EQ(form.btnSelDealer->text(), "Выбрано 2 дилера");
    EXPECT_TRUE(form.btnExport->isEnabled());
    const QString folder = dir.filePath("out");
    QDir().mkpath(folder);
    form.ChooseFolder = [&](QWidget *) { return folder; };
    // Replaced by a stub that fails the test if it is called, since one file name could not serve
    // two dealers.
    form.ChooseSaveFile = [](QWidget *, const QString &) -> QString {
        ADD_FAILURE() << "no save dialog with several dealers";
        return {};
    };
    ui.answer(vh::ui::IdOk);
    form.btnExportClick();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Экспорт успешно завершен");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Information) << "a success is no warning";
    EXPECT_EQ(ui.messages()[0].caption, "Экспорт");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({"1_ООО «Окна-Сервис».vhsnc", "21_Розница «Клён».vhsnc"}));
    EXPECT_EQ(form.btnSelDealer->text(), "ООО «Окна-Сервис»") << "the last dealer exported";
    EXPECT_EQ(form.StatusTable->text(), "OK");
}

namespace {

// Fault injection: the administrator ends every connection but his own, the tool's among them.
void endOtherConnections(const TForm1 &form)
{
    vh::db::Database admin;
    admin.setDatabaseName(form.IBDatabase1.databaseName());
    admin.setParams(vh::test::testConnectionParams());
    admin.open();
    vh::db::Transaction tr(admin);
    vh::db::Statement(tr, "delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection").execute();
    tr.commit();
}

} // namespace

// The tool's connection is cut while a dealer is chosen (fault injection: the administrator ends
// it from a connection of his own): "Экспорт" says that the connection is lost, and the next
// "Экспорт" opens it again and writes the package.
TEST_F(MainFormTest, ALostConnectionIsSaidAndTheNextCommandReconnects)
{
    TForm1 form;
    ASSERT_TRUE(form.FormCreate({}, program()));
    form.CustInfoFrm->SelectCustomer(1, false);
    form.btnSelDealerClick();
    const QString path = dir.filePath("dealer.vhsnc");
    form.ChooseSaveFile = [&](QWidget *, const QString &) { return path; };
    endOtherConnections(form);
    // One answer is for the message about the lost connection and one for the success message of
    // the second attempt.
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    form.btnExport->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, vh::db::Database::connectionLostText());
    // click() does nothing on a disabled button, so this second click also proves that the loss
    // left the command enabled and the dealer still chosen.
    form.btnExport->click();
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[1].text, "Экспорт успешно завершен");
    EXPECT_TRUE(QFile::exists(path));
}

// The database goes away before "Актуализация метаданных" (fault injection: the tool's connection
// is ended and the extract program fails, as it does with its server gone): the command says that
// the connection is lost, and the next one opens it again and takes the extract.
TEST_F(MainFormTest, AnActualisationThatMeetsALostConnectionSaysSoAndTheNextReconnects)
{
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ORV_STAGE_DIR") + "/costs.mec", dir.filePath("costs.mec")));
    TForm1 form;
    ASSERT_TRUE(form.FormCreate({}, program()));
    const QString extract = form.ExtractProgram;
    endOtherConnections(form);
    // The standard command "false" does nothing and exits with a failure code. The real program is
    // kept in extract and put back before the second click.
    form.ExtractProgram = "false";
    ui.answer(vh::ui::IdOk);
    form.Button5->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, vh::db::Database::connectionLostText());
    form.ExtractProgram = extract;
    form.Button5->click();
    // The count is still one because a successful run reports in the last line of Memo1 and opens
    // no message box; no second answer is queued for that reason.
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(form.Memo1->toPlainText().split('\n').last(), "Актуализация успешно завершена");
}

// The package of the import cases: one S_GUIDS row and the given extra entries.
QByteArray importPackage(const QList<QPair<QString, QByteArray>> &extras)
{
    vh::db::MemDataSet guids;
    guids.addFieldDef("ID", vh::db::FieldType::Integer);
    guids.addFieldDef("GUID", vh::db::FieldType::Integer);
    guids.addFieldDef("LVL", vh::db::FieldType::Integer);
    guids.addFieldDef("DESCR", vh::db::FieldType::VarChar, 256);
    guids.createDataSet();
    guids.appendRecord({vh::db::Value(5), vh::db::Value(77), vh::db::Value(1), vh::db::Value("пакет")});
    vh::zip::Archive package(vh::zip::NameCodePage::Cp866, "qmelwo47261850374128unxe");
    package.add("Уровни", guids.saveToPacket());
    package.add("tables.str", vh::text::toCp1251("Уровни=S_GUIDS,лишнее\r\nЦвета=COLORS\r\n"));
    for (const auto &[name, bytes] : extras)
        package.add(name, bytes);
    return package.bytes();
}

// The order is scripts, then programs, then tables, and a failing script stops the import before
// any table is touched. The failing case must stay first: it expects the demo's row 1, and after
// the first successful import S_GUIDS holds row 5 for the rest of the test, so a later position
// could not show that nothing was imported.
TEST_F(MainFormTest, ImportRunsScriptsAndAgreedProgramsBeforeTheTables)
{
    const QString marker = dir.filePath("ran");
    // Stands in for a setup program. It leaves a marker file when it runs, and the ran column is
    // checked against that file.
    const QByteArray setupScript = "#!/bin/sh\npwd > '" + marker.toUtf8() + "'\n";
    const struct {
        const char *what;
        QList<QPair<QString, QByteArray>> extras;
        // Zero means that the scripts box is not ticked in this case, so nothing is asked.
        int scriptAnswer;         // to the question the ticked scripts ask
        std::vector<int> answers; // of the import's questions and messages, in order
        QStringList messages;
        // The IDs found in S_GUIDS afterwards: 1 is the untouched demo row, 5 the row of the
        // package, which replaces it.
        QStringList guids;
        bool ran;
    } cases[] = {
        {"a failing script", {{"bad.sql", "CREATE TABLE IMP_OK (A INTEGER);\nCREATE TABLE ;\n"}}, vh::ui::IdYes, {vh::ui::IdOk},
         {"Импорт завершен неудачно: Ошибки экспорта метаданных"}, {"1"}, false},
        {"tables alone", {}, 0, {vh::ui::IdOk}, {"Импорт успешно завершен."}, {"5"}, false},
        {"a declined script", {{"no.sql", "\n  CREATE TABLE IMP_DECLINED (A INTEGER);\n"}}, vh::ui::IdNo, {vh::ui::IdOk},
         {"Импорт успешно завершен."}, {"5"}, false},
        {"a script", {{"ok.sql", "CREATE TABLE IMP_SCRIPTED (A INTEGER);\n"}}, vh::ui::IdYes, {vh::ui::IdOk},
         {"Импорт успешно завершен."}, {"5"}, false},
        {"a declined program", {{"setup.exe", setupScript}}, 0, {vh::ui::IdNo, vh::ui::IdOk},
         {"Пакет содержит программу «setup.exe». Запустить её?", "Импорт успешно завершен."}, {"5"}, false},
        {"an agreed program", {{"setup.exe", setupScript}}, 0, {vh::ui::IdYes, vh::ui::IdOk},
         {"Пакет содержит программу «setup.exe». Запустить её?", "Импорт успешно завершен."}, {"5"}, true},
        {"a Windows program", {{"setup.exe", "MZ\x90\x00"}}, 0, {vh::ui::IdYes, vh::ui::IdOk, vh::ui::IdOk},
         {"Пакет содержит программу «setup.exe». Запустить её?", "Не удается запустить программу setup.exe",
          "Импорт успешно завершен."}, {"5"}, false},
    };
    // One form serves all cases, so each OpenPackage also has to reset what the previous package
    // left in the boxes and lists.
    TForm1 form;
    ASSERT_TRUE(form.FormCreate({}, program()));
    int runs = 0;
    QStringList logs;
    for (const auto &c : cases) {
        // Otherwise the marker of the agreed program would still be there in the next case, which
        // expects that nothing ran.
        QFile::remove(marker);
        const QString path = dir.filePath("package.vhsnc");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(importPackage(c.extras));
        file.close();
        form.OpenPackage(path);
        // value(0) gives an empty pair when there are no extras, so "tables alone" expects both
        // conditions to be false. The two boxes differ on purpose: a program is ticked by default
        // and asked about during the import, while scripts wait for the user's tick.
        EXPECT_EQ(form.cbImpScripts->isEnabled(), c.extras.value(0).first.endsWith(".sql")) << c.what;
        EXPECT_EQ(form.cbImpSetup->isChecked(), c.extras.value(0).first.endsWith(".exe")) << c.what;
        EXPECT_FALSE(form.cbImpScripts->isChecked()) << c.what << ": scripts run only when the user ticks them";
        // The question comes when the box is ticked, not when the import starts, so its answer is
        // queued just before setChecked. An answer of No takes the tick away again.
        if (c.scriptAnswer) {
            ui.answer(c.scriptAnswer);
            form.cbImpScripts->setChecked(true);
            const QString question = ui.messages().last().text;
            // The question must show the script's name and first real line. For no.sql the leading
            // line break and blanks are trimmed, which gives "no.sql: CREATE TABLE IMP_DECLINED (A
            // INTEGER);".
            const QString head = c.extras[0].first + ": " + QString::fromUtf8(c.extras[0].second).trimmed().section('\n', 0, 0);
            EXPECT_TRUE(question.contains("от имени администратора базы данных") && question.contains(head))
                << c.what << ": " << question.toStdString();
            EXPECT_EQ(form.cbImpScripts->isChecked(), c.scriptAnswer == vh::ui::IdYes) << c.what;
        }
        for (int answer : c.answers)
            ui.answer(answer);
        // Taken after the script question, so the comparison below covers only what the import
        // itself showed.
        const qsizetype shownBefore = ui.messages().size();
        form.Button2Click();
        QStringList shown;
        for (qsizetype i = shownBefore; i < ui.messages().size(); ++i)
            shown << ui.messages()[i].text;
        EXPECT_EQ(shown, c.messages) << c.what;
        // The import may or may not have left Tr1 running, so it is started only if needed. It is
        // committed after the read, so no transaction of this check is open when the next case
        // imports.
        form.Tr1.startIfNotActive();
        vh::db::Statement st(form.Tr1, "select ID from S_GUIDS order by ID");
        st.execute();
        QStringList ids;
        while (st.fetch())
            ids << st.value(0).asString();
        form.Tr1.commit();
        EXPECT_EQ(ids, c.guids) << c.what;
        EXPECT_EQ(QFile::exists(marker), c.ran) << c.what;
        const bool scripts = c.scriptAnswer == vh::ui::IdYes;
        // Runs counts the openings of the log over the form's life, so it may rise by one only
        // where scripts were agreed to. The counter is then taken over as it is, which keeps one
        // wrong case from failing all the later ones.
        EXPECT_EQ(form.ScriptLog->Runs, runs + (scripts ? 1 : 0)) << c.what << ": the log opens for scripts only";
        EXPECT_FALSE(form.ScriptLog->isVisible()) << c.what;
        runs = form.ScriptLog->Runs;
        if (scripts)
            logs << form.ScriptLog->Text();
    }
    // Two cases agreed to scripts: the failing one, whose log ends with the engine's message and
    // no OK!, and the good one, whose log is compared whole.
    ASSERT_EQ(logs.size(), 2);
    EXPECT_TRUE(logs[0].startsWith("CREATE TABLE IMP_OK (A INTEGER)\nCREATE TABLE")) << logs[0].toStdString();
    EXPECT_GE(logs[0].count('\n'), 2) << "the two statements, then the engine's message";
    EXPECT_FALSE(logs[0].contains("OK!"));
    EXPECT_EQ(logs[1], "CREATE TABLE IMP_SCRIPTED (A INTEGER)\nOK!\n");
    // The package of the last case is still open, so its entry can now be viewed. Column 3 is
    // DESCR, the last field set in importPackage.
    form.ViewEntry("Уровни");
    EXPECT_EQ(form.Form2->windowTitle(), "Уровни");
    EXPECT_EQ(form.Form2->grRows->model()->rowCount(), 1);
    EXPECT_EQ(form.Form2->grRows->model()->index(0, 3).data().toString(), "пакет");
    form.Tr1.startIfNotActive();
    // One of the two names must be found: IMP_SCRIPTED was agreed to and committed, IMP_DECLINED
    // was refused and must not exist.
    vh::db::Statement tables(form.Tr1, "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in ('IMP_SCRIPTED', "
                                       "'IMP_DECLINED')");
    tables.execute();
    ASSERT_TRUE(tables.fetch());
    EXPECT_EQ(tables.value(0).asInt(), 1);
    form.Tr1.commit();
}

// A package that names the users, their rights, the versions or any table the settings here do
// not list is refused before anything is offered; so is one without our encryption.
TEST_F(MainFormTest, APackageNamingTablesTheSettingsDoNotImportIsRefusedWhole)
{
    // The refusal names only the tables that are not allowed, in the order of tables.str. The
    // second case lists S_GUIDS too, and it is missing from the message. An empty password and a
    // different one lead to the same text.
    const struct {
        const char *tables;
        const char *password;
        QString refusal;
    } cases[] = {
        {"Уровни=USERS\r\n", "qmelwo47261850374128unxe",
         "Пакет содержит таблицы, которые не импортируются в эту базу данных: USERS"},
        {"Уровни=S_GUIDS\r\nПрава=RIGHTS_FOR_USR\r\nВерсии=PROGRAM_VERSIONS\r\nСистемы=PROF_SYSTM\r\n",
         "qmelwo47261850374128unxe",
         "Пакет содержит таблицы, которые не импортируются в эту базу данных: RIGHTS_FOR_USR, PROGRAM_VERSIONS, "
         "PROF_SYSTM"},
        {"Уровни=S_GUIDS\r\n", "", "Пакет записан с другим паролем: пароль пакетов в настройках не подходит к нему"},
        {"Уровни=S_GUIDS\r\n", "another password",
         "Пакет записан с другим паролем: пароль пакетов в настройках не подходит к нему"},
    };
    TForm1 form;
    ASSERT_TRUE(form.FormCreate({}, program()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tables);
        vh::zip::Archive package(vh::zip::NameCodePage::Cp866, c.password);
        package.add("Уровни", "x");
        package.add("tables.str", vh::text::toCp1251(QString::fromUtf8(c.tables)));
        const QString path = dir.filePath("package.vhsnc");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(package.bytes());
        file.close();
        // The text is kept because the wording is compared, not just the throw. If OpenPackage
        // does not throw, refusal stays empty and the comparison fails.
        QString refusal;
        try {
            form.OpenPackage(path);
        } catch (const std::exception &e) {
            refusal = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(form.lbImport->count(), 0);
        EXPECT_FALSE(form.btnImport->isEnabled());
    }
}

// Keys as the grid gets them: "\b" is Backspace, "\x1b" Escape, anything else a typed character.
void typeInto(QWidget *widget, const QString &keys)
{
    for (const QChar c : keys) {
        const int key = c == u'\b' ? Qt::Key_Backspace : c == u'\x1b' ? Qt::Key_Escape : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// A typed text matches the start of a value, and the search begins at the current row and wraps at
// the end. From row 0, "р", "ра" and "рам" all fit "Рама"; "рамк" no longer does, so the cursor
// goes on to "рамка" in row 2. In the ID column "1" and "10" stay on row 0 and "101" moves to row
// 4.
TEST(TableViewerTest, TypedTextMovesToTheFirstMatchingValueOfTheCurrentColumn)
{
    vh::db::MemDataSet rows;
    rows.addFieldDef("ID", vh::db::FieldType::Integer);
    rows.addFieldDef("DESCR", vh::db::FieldType::VarChar, 20);
    rows.createDataSet();
    const std::pair<int, const char *> values[] = {{10, "Рама"}, {11, "Створка"}, {12, "рамка"}, {13, "Импост"}, {101, "Ст"}};
    for (const auto &[id, descr] : values)
        rows.appendRecord({vh::db::Value(id), vh::db::Value(QString::fromUtf8(descr))});
    const QByteArray packet = rows.saveToPacket();
    // In "СтzВ" the z fits nothing and is dropped, so the text becomes "СтВ" and stays on
    // "Створка". After the move to row 3 the old "ра" is forgotten: "с" alone passes "Импост" and
    // finds "Ст" in row 4.
    const struct {
        const char *what;
        int startRow; // -1: no current cell
        const char *keys;
        int moveTo; // -1: stays; else the row made current after the keys, as by the arrows
        const char *moreKeys;
        int row, column;
        const char *text;
        bool open;
    } cases[] = {
        {"no current cell: the first column from the top", -1, "101", -1, "", 4, 0, "101", true},
        {"the text grows on the row while it matches", 0, "рамк", -1, "", 2, 1, "рамк", true},
        {"case does not matter", 0, "РАМК", -1, "", 2, 1, "РАМК", true},
        {"the current row is looked at first", 2, "р", -1, "", 2, 1, "р", true},
        {"past the last row the search goes on from the top", 3, "р", -1, "", 0, 1, "р", true},
        {"a character finding nothing is dropped", 0, "СтzВ", -1, "", 1, 1, "СтВ", true},
        {"Backspace shortens the text", 0, "Ств\b", -1, "", 1, 1, "Ст", true},
        {"Escape clears the text and keeps the window", 0, "ра\x1b", -1, "и", 3, 1, "и", true},
        {"Escape without text closes the window", 0, "\x1b", -1, "", 0, 1, "", false},
        {"another cell starts a new text", 0, "ра", 3, "с", 4, 1, "с", true},
    };
    TForm2 viewer;
    for (const auto &c : cases) {
        // The viewer is shared, so ShowEntry has to open the window again after the Escape case
        // closed it and start with an empty search text. The case without a current cell comes
        // first, while no cell has been chosen yet.
        viewer.ShowEntry("Профили", packet);
        QTableView *grid = viewer.grRows;
        if (c.startRow >= 0)
            grid->setCurrentIndex(grid->model()->index(c.startRow, 1));
        typeInto(grid, QString::fromUtf8(c.keys));
        // The move stands between the two key strings, so moreKeys shows whether the text typed
        // before it was kept or started anew.
        if (c.moveTo >= 0)
            grid->setCurrentIndex(grid->model()->index(c.moveTo, 1));
        typeInto(grid, QString::fromUtf8(c.moreKeys));
        EXPECT_EQ(grid->currentIndex().row(), c.row) << c.what;
        EXPECT_EQ(grid->currentIndex().column(), c.column) << c.what;
        EXPECT_EQ(viewer.Search->Text(), QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(viewer.isVisible(), c.open) << c.what;
    }
}

// Ids come back in row order, not in the order of picking: rows 2 and 0 give 5, then 7. An empty
// list and no list differ: the first is OK with nothing selected, the second means that no filter
// applies, even though a row was picked before "Все" was pressed.
TEST(FilterFormTest, SelectedRowsGiveTheirIdsAndAllGivesNone)
{
    vh::db::MemDataSet rows;
    rows.addFieldDef("ID", vh::db::FieldType::Integer);
    rows.addFieldDef("DESCR", vh::db::FieldType::VarChar, 20);
    rows.createDataSet();
    for (int id : {5, 6, 7})
        rows.appendRecord({vh::db::Value(id), vh::db::Value(QStringLiteral("строка %1").arg(id))});
    // Builds the action that plays the user inside the modal dialog. It runs later, during Choose,
    // and so keeps its own copy of the rows to pick. The Select flag adds to the selection; a
    // replacing flag would leave only the last row.
    auto select = [](const std::vector<int> &picked) {
        return [picked](QObject *form) {
            auto *grid = static_cast<TfrmFilter *>(form)->grRecords;
            for (int row : picked)
                grid->selectionModel()->select(grid->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
    };
    const struct {
        const char *what;
        int result;
        std::vector<int> picked;
        std::optional<QStringList> ids;
    } cases[] = {
        {"5 and 7", vh::ui::mrOk, {2, 0}, QStringList{"5", "7"}},
        {"5", vh::ui::mrOk, {0}, QStringList{"5"}},
        {"none selected", vh::ui::mrOk, {}, QStringList{}},
        {"Все", vh::ui::mrCancel, {1}, std::nullopt},
    };
    vh::ui::ScriptedUi ui;
    TfrmFilter filter;
    for (const auto &c : cases) {
        filter.SetRows("Заказчики", rows, "ID", {"DESCR"});
        EXPECT_EQ(filter.grRecords->model()->columnCount(), 1) << "the ID column is hidden";
        ui.answerModal(c.result, select(c.picked));
        EXPECT_EQ(filter.Choose(), c.ids) << c.what;
        EXPECT_EQ(filter.grRecords->model(), nullptr) << "the grid lets go of the rows";
    }
    EXPECT_EQ(filter.windowTitle(), "Выбор условий");
    EXPECT_EQ(filter.lbTitle->text(), "Заказчики");
}

// The database is never opened: the form needs a transaction to be built, but naming, saving,
// loading and applying lines work without a connection.
TEST(TablesFormTest, LinesAreNamedReplacedRemovedAndKeptInWindows1251Files)
{
    vh::db::Database db;
    vh::db::Transaction tr(db);
    vh::ui::ScriptedUi ui;
    TForm4 form(tr);
    // One answer for each AddTable call below, in the same order. The third repeats "Цвета", so
    // OLD_COLORS takes over the line of COLORS and keeps its first place.
    ui.answerInput("Цвета").answerInput("Профили").answerInput("Цвета").answerInput("").cancelInput();
    form.AddTable("COLORS");
    form.AddTable("PROFILE");
    form.AddTable("OLD_COLORS"); // the same display name: replaced
    form.AddTable("PROFILE");    // no display name: nothing added
    form.AddTable("S_GUIDS");    // cancelled
    EXPECT_EQ(ui.inputs().value(0).caption, "COLORS");
    EXPECT_EQ(ui.inputs().value(0).prompt, "Название");
    QStringList lines;
    for (const TTableLine &line : form.Lines())
        lines << line.Descr + "=" + line.Name;
    EXPECT_EQ(lines, QStringList({"Цвета=OLD_COLORS", "Профили=PROFILE"}));

    QTemporaryDir dir;
    const QString path = dir.filePath("список.str");
    form.SaveFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), vh::text::toCp1251("Цвета=OLD_COLORS\r\nПрофили=PROFILE\r\n"));
    // Emptied first, so that the two lines counted afterwards can only come from the file.
    form.SetLines({});
    form.LoadFile(path);
    EXPECT_EQ(form.Lines().size(), 2);
    QList<TTableLine> applied;
    // The lines are copied out because the test looks at them after the click has returned.
    form.OnApply = [&](const QList<TTableLine> &l) { applied = l; };
    form.btApply->click();
    ASSERT_EQ(applied.size(), 2);
    EXPECT_EQ(applied[1].Name, "PROFILE");
}

} // namespace

namespace {

// Unlike writeSettings it needs no fixture. The ASSERT ends only this helper, so a caller
// continues even if the file could not be opened.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Reads the first column of the first row, so the query has to return a row, as select count(*)
// does even for an empty table. The transaction is left to the caller.
qint64 countIn(vh::db::Transaction &tr, const QString &sql)
{
    vh::db::Statement st(tr, sql);
    st.execute();
    st.fetch();
    return st.value(0).asInt64();
}

} // namespace

// The "costs.mec" the build stages beside the program lists tables of the demo database, and a
// price base made with it holds each of them whole.
TEST_F(MainFormTest, TheStagedTableListMakesAPriceBaseOfTheDemosPrices)
{
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ORV_STAGE_DIR") + "/costs.mec", dir.filePath("costs.mec")));
    const vh::win::IniFile mec = vh::win::IniFile::load(dir.filePath("costs.mec"));
    QStringList tables;
    // Keys run from Table_0 to Table_(Count-1); with Count=2 these are Table_0 and Table_1.
    for (int i = 0; i < mec.readString("Tables", "Count").toInt(); ++i)
        tables << mec.readString("Tables", QString("Table_%1").arg(i));
    EXPECT_TRUE(tables.contains("PROFILE") && tables.contains("FUR_COMPONENTS") && tables.contains("GLASS_PR_TYPES"))
        << tables.join(' ').toStdString();
    TForm1 form;
    ASSERT_TRUE(form.FormCreate({}, program()));
    form.Button5Click();
    ASSERT_EQ(form.Memo1->toPlainText().split('\n').last(), "Актуализация успешно завершена");
    const QString folder = dir.filePath("bases");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Runs while the database name dialog is open. The file name follows from the date: 14
    // December 2026 gives COSTS_14_12_2026.GDB in the chosen folder.
    ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
        auto *names = static_cast<TDBNameFrm *>(dialog);
        names->edPath->setText(folder);
        names->edDate->setDate(QDate(2026, 12, 14));
    });
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    form.Button4Click();
    // Memo2 stays empty when every statement went through, so its text is printed as the
    // explanation if it does not.
    EXPECT_TRUE(form.Memo2->toPlainText().isEmpty()) << form.Memo2->toPlainText().toStdString();
    vh::db::Database made;
    made.setDatabaseName(folder + "/COSTS_14_12_2026.GDB");
    made.setParams(vh::test::testConnectionParams());
    made.open();
    vh::db::Transaction madeTr(made);
    for (const QString &table : tables) {
        const QString sql = "select count(*) from " + table;
        EXPECT_EQ(countIn(madeTr, sql), countIn(form.Tr1, sql)) << table.toStdString();
    }
    madeTr.commitIfActive();
}

// Follows one price base through its life: Button5 takes the extract and stores it in the
// settings, Button4 builds a base from the stored script, and the designer's module then opens
// that base. The steps depend on each other and on this order.
TEST_F(MainFormTest, PriceBasesAreMadeFromTheWorkingDatabasesOwnExtract)
{
    writeFile(dir.filePath("costs.mec"), "[Tables]\r\nCount=2\r\nTable_0=S_COST_HYST\r\nTable_1=COST_GROUPS\r\n"
                                         "[Extractor]\r\nMode=full\r\n");
    TForm1 form;
    ASSERT_TRUE(form.FormCreate({}, program()));
    form.Button5Click();
    EXPECT_EQ(form.Memo1->toPlainText().split('\n').last(), "Актуализация успешно завершена") << form.Memo1->toPlainText().toStdString();
    const QString costs = form.Settings.Costs();
    EXPECT_EQ(costs.count("'%s'"), 1);
    EXPECT_TRUE(costs.contains("CREATE TABLE S_COST_HYST"));
    // The settings file keeps its tables and gains the script; the extractor's own keys stay.
    QFile saved(dir.filePath("dealerpack.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    TDealerSettings reread;
    // Loaded into a second settings object from disk, since form.Settings would show the script
    // even if it had never been saved.
    reread.Load(saved.readAll());
    EXPECT_EQ(reread.Costs(), costs);
    EXPECT_EQ(reread.TableList().size(), 3);
    const auto mec = vh::win::IniFile::load(dir.filePath("costs.mec"));
    // The run writes its output file name into costs.mec; Mode was there before and has to survive
    // that rewrite.
    EXPECT_EQ(mec.readString("General", "FileName"), dir.filePath("costs.sql"));
    EXPECT_EQ(mec.readString("Extractor", "Mode"), "full");

    // Cancel makes nothing.
    ui.answerModal(vh::ui::mrCancel);
    // No message answer is queued for this call. The later check for exactly two messages in all
    // also proves that the cancelled dialog showed none.
    form.Button4Click();
    EXPECT_TRUE(form.Memo2->toPlainText().isEmpty());

    const QString folder = dir.filePath("bases");
    ASSERT_TRUE(QDir().mkpath(folder));
    ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
        auto *names = static_cast<TDBNameFrm *>(dialog);
        EXPECT_GT(names->Grid->rowCount(), 0) << "the price periods already entered";
        names->edPath->setText(folder);
        names->edDate->setDate(QDate(2026, 12, 14));
    });
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    form.Button4Click();
    EXPECT_TRUE(form.Memo2->toPlainText().isEmpty()) << form.Memo2->toPlainText().toStdString();
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[1].text, "Ценовая база успешно создана");
    EXPECT_EQ(ui.messages()[1].icon(), vh::ui::Icon::Information) << "a success is no warning";
    EXPECT_EQ(form.PriceBasePath, folder + "/");
    const QString base = folder + "/COSTS_14_12_2026.GDB";
    vh::db::Database made;
    made.setDatabaseName(base);
    made.setParams(vh::test::testConnectionParams());
    made.open();
    vh::db::Transaction madeTr(made);
    for (const char *table : {"S_COST_HYST", "COST_GROUPS"}) {
        const QString sql = QString("select count(*) from ") + table;
        EXPECT_EQ(countIn(madeTr, sql), countIn(form.Tr1, sql)) << table;
    }
    madeTr.commitIfActive();
    // The transaction is ended and the connection closed before the designer module opens the same
    // base.
    made.close();

    // Entered as a price period, the base is what the designer's price-base connection opens.
    {
        // SelectPriceBase receives only the ID 77 and finds the file through DBNAME in this row.
        // The commit matters because the designer module reads through a connection of its own,
        // which cannot see uncommitted rows.
        vh::db::Statement enter(form.Tr1, "insert into S_COST_HYST (ID, DBNAME, DT_TM, DESCR) "
                                          "values (77, :DBNAME, DATE '2026-12-14', 'Цены 14.12.2026')");
        enter.setParam("DBNAME", base);
        enter.execute();
        form.Tr1.commit();
        TOVBase designerBase;
        designerBase.DataModuleCreate(TDbLogin{form.IBDatabase1.databaseName(), "sysdba", "pw"});
        // The global points at a local object, so it is set before the module that relies on it is
        // created and cleared before the block ends. Without the reset it would keep pointing at a
        // destroyed object.
        OVBase = &designerBase;
        TFurCaches caches;
        TFurDM furDM;
        furDM.DataModuleCreate();
        furDM.Caches = &caches;
        bool changed = false;
        EXPECT_TRUE(furDM.SelectPriceBase(77, changed));
        EXPECT_TRUE(changed);
        EXPECT_EQ(furDM.OldCostDB.databaseName(), base);
        EXPECT_EQ(countIn(furDM.OldCostTr, "select count(*) from COST_GROUPS"),
                  countIn(designerBase.Tr1, "select count(*) from COST_GROUPS"));
        furDM.OldCostTr.commitIfActive();
        OVBase = nullptr;
    }

    // A missing table key fails after the first table and leaves no base behind.
    writeFile(dir.filePath("costs.mec"), "[Tables]\r\nCount=2\r\nTable_0=S_COST_HYST\r\n");
    ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
        auto *names = static_cast<TDBNameFrm *>(dialog);
        names->edPath->setText(folder);
        names->edName->setText("COSTS_FAILED");
    });
    // The script stored earlier is used again; only the table list has changed, and Count=2
    // promises a Table_1 that is not there. The copying line in Memo1 proves that the work had
    // begun, so the absence of the file means that a half-made base was removed. The handler is
    // called directly so that the exception reaches the test.
    EXPECT_THROW(form.Button4Click(), vh::db::DbError);
    EXPECT_TRUE(form.Memo1->toPlainText().contains("Копирование: S_COST_HYST"));
    EXPECT_FALSE(QFile::exists(folder + "/COSTS_FAILED.GDB"));
}

namespace {

// The window opens in the middle of the screen.
TEST(DealerToolWindow, OpensInTheMiddleOfTheScreen)
{
    vh::dealersync::TForm1 form;
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_LE((form.geometry().center() - screen->availableGeometry().center()).manhattanLength(), 2);
}

// Each tab numbers its steps 1, 2, 3 ... from the top, without gaps.
TEST(DealerToolSteps, EachTabNumbersItsStepsWithoutGaps)
{
    vh::dealersync::TForm1 form;
    for (QWidget *tab : {form.tsExport, form.tsImport, form.tsHistory}) {
        auto *grid = tab->layout();
        ASSERT_NE(grid, nullptr);
        QStringList numbers, expected;
        for (int i = 0; i < grid->count(); ++i)
            if (auto *label = qobject_cast<QLabel *>(grid->itemAt(i)->widget())) {
                static const QRegularExpression step(QStringLiteral("^(\\d+)\\. "));
                const QRegularExpressionMatch m = step.match(label->text());
                if (m.hasMatch()) {
                    numbers << m.captured(1);
                    expected << QString::number(expected.size() + 1);
                }
            }
        // Without this check a tab with no numbered label would pass, because two empty lists are
        // equal.
        EXPECT_FALSE(numbers.isEmpty());
        EXPECT_EQ(numbers, expected);
    }
}

} // namespace
