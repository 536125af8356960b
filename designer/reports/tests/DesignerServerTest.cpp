/*
 * Runs the picture export against a fake automation server: the suite starts its own D-Bus daemon,
 * and a test starts the fake program as a child process that prints "ready". A request goes out
 * from a report script or directly from WIN_DATA::Draw, and the fake returns the parameters it got
 * inside its export, where the first test reads them. The two WinData tests need no bus; they
 * check the parameter XML and the reading of print options from the registry file. The bus address
 * must be in the environment before the session bus is first used, and one server must be gone
 * before the next starts.
 */
#include "designer/core/AutomationBus.h"
#include "designer/data/UserDM.h"
#include "designer/reports/DocsDM.h"
#include "designer/reports/WinData.h"
#include "designer/reports/tests/ReportFixture.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/win/Registry.h"
#include "platform/zip/Archive.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QThread>

namespace {

// A private bus for the suite, and a fake automation server on it for each test.
class DesignerServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Folder = new QTemporaryDir;
        const QString config = Folder->filePath("bus.conf");
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                   "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:tmpdir=" +
                   Folder->path().toUtf8() +
                   "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                   "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        file.close();
        Daemon = new QProcess;
        // With --nofork the daemon stays the child process that kill() reaches later, and
        // --print-address=1 writes its address to standard output, where it is read below.
        Daemon->start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address=1"});
        ASSERT_TRUE(Daemon->waitForReadyRead(10000)) << "dbus-daemon did not start";
        const QByteArray address = Daemon->readLine().trimmed();
        // Qt opens the shared session connection on first use and keeps it, so the address must be
        // set before the sessionBus() call below.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    }

    static void TearDownTestSuite()
    {
        Daemon->kill();
        Daemon->waitForFinished();
        delete Daemon;
        delete Folder;
    }

    void SetUp() override
    {
        qputenv("ORV_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
        CurrentLogin = "MANAGER";
        CurrentPassword = "secret";
    }

    // Some tests also call this in their body to drop a server, and the framework calls it again
    // at the end. It must therefore bear repetition, and the state check skips a process that has
    // already ended.
    void TearDown() override
    {
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished();
        }
        // The next server takes the name once this one's is gone.
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        // Polls at most 250 times with 20 ms between, about five seconds, because the daemon may
        // release the name a little after the process has died.
        for (int i = 0; i < 250 && bus->isServiceRegistered(AutomationBus::Service); ++i)
            QThread::msleep(20);
        CurrentLogin.clear();
        CurrentPassword.clear();
        qunsetenv("ORV_REGISTRY_FILE");
    }

    // Waiting for the "ready" line keeps a test from calling a server that is still starting. A
    // failed ASSERT leaves just this helper, not the calling test.
    void StartServer(const QStringList &args)
    {
        server.start(FAKE_DESIGNER_SERVER, args);
        ASSERT_TRUE(server.waitForReadyRead(10000)) << server.readAllStandardError().toStdString();
        ASSERT_EQ(server.readLine().trimmed(), "ready");
    }

    // A stored position: its archive with the design stream.
    static QByteArray Graph()
    {
        vh::zip::Archive archive(vh::zip::NameCodePage::Cp1251);
        archive.add("WINDATA", QByteArray("design stream"));
        return archive.bytes();
    }

    static inline QTemporaryDir *Folder = nullptr;
    static inline QProcess *Daemon = nullptr;
    QTemporaryDir dir;
    QProcess server;
    vh::ui::ScriptedUi ui;
};

// The parameters the server got, as it sends them back in its export.
QString SentParams(const WIN_DATA &job) { return QString::fromLatin1(job.ResultStream); }

TEST_F(DesignerServerTest, APictureLandsInTheRenderedPageAndTheModuleKeepsItsJob)
{
    StartServer({"--ready-after-ms", "100"});
    TDocsDM dm;
    dm.WinsCDS.appendRecord({"Окно", Graph(), 1});
    // The raw string needs its own delimiter T, because the script attribute contains a closing
    // parenthesis followed by a quote, which would end a plain raw string early.
    ASSERT_FALSE(dm.DocsRep.LoadTemplateText(R"T(<report>
      <masterdata name="Rows" dataset="frxWinsCDS" height="30"
                  onbeforeprint="GetPictureEx(frxWinsCDS, 'PIC', Picture2, 80, 60, 3, 2, 5, 64)">
        <picture name="Picture2" width="40" height="30"/>
      </masterdata></report>)T"));
    const TPreparedReport prepared = dm.DocsRep.Prepare();
    // The job outlives Prepare() in PictureJobs, which lets the checks below read its
    // ResultStream.
    ASSERT_EQ(dm.PictureJobs.size(), 1u);
    EXPECT_EQ(dm.DocsRep.FindObject<TReportPicture>("Picture2")->Tag, 1);
    const TPreparedItem *image = nullptr;
    for (const TPreparedItem &item : prepared.Pages[0].Items)
        if (item.ItemKind == TPreparedItem::Kind::Image)
            image = &item;
    ASSERT_NE(image, nullptr);
    // The size comes from the arguments 80 and 60 of the script call, not from the 40 by 30 of the
    // picture object; (40, 30) is the middle of the result.
    EXPECT_EQ(image->Image.size(), QSize(80, 60));
    EXPECT_EQ(image->Image.pixelColor(40, 30), QColor(Qt::red));

    // Mode 3 with element id 5: ElemID 5, the flags with 0x700 and the parameter's 64.
    const QString params = SentParams(*dm.PictureJobs.front());
    EXPECT_TRUE(params.contains("ElemID=\"5\"")) << params.toStdString();
    EXPECT_TRUE(params.contains(QStringLiteral("Flags=\"%1\"").arg(0x700 | 64))) << params.toStdString();
    EXPECT_TRUE(params.contains("Num=\"2\""));
    EXPECT_TRUE(params.contains("X=\"80\" Y=\"60\" Mode=\"3\""));
    EXPECT_TRUE(params.contains("frame 13 bytes")) << "the WINDATA entry went as the frame data";
    // Logged in with the login alone.
    server.kill();
    // Standard error is read after the process has ended, so the log is complete when the password
    // is checked to be absent.
    server.waitForFinished();
    const QString log = QString::fromUtf8(server.readAllStandardError());
    EXPECT_TRUE(log.contains("login MANAGER"));
    EXPECT_FALSE(log.contains("secret"));
}

TEST_F(DesignerServerTest, DrawingErrorsShowTheirReasonOncePerPicture)
{
    struct Case {
        int code;
        const char *text;
    };
    // Code 7 adds no reason and leaves the bare prefix with its trailing space; 2 and 13 append
    // theirs.
    const Case cases[] = {
        {7, "Ошибка отрисовки "},
        {2, "Ошибка отрисовки ошибка чтения данных фрейма"},
        {13, "Ошибка отрисовки xml не имеет элемента \"COMDrawParams\""},
    };
    for (const Case &c : cases) {
        StartServer({"--code", QString::number(c.code)});
        WIN_DATA job;
        job.DataStream = "design";
        QImage bitmap(10, 10, QImage::Format_RGB32);
        // The answer is queued first because the message box comes up inside Draw().
        ui.answer(vh::ui::IdOk);
        EXPECT_FALSE(job.Draw(bitmap, "MANAGER", "secret", 2000, 20)) << c.code;
        ASSERT_FALSE(ui.messages().isEmpty());
        // ui lives through the whole loop and gathers messages, so the last one belongs to this
        // case.
        EXPECT_EQ(ui.messages().back().text, QString::fromUtf8(c.text));
        EXPECT_EQ(ui.messages().back().icon(), vh::ui::Icon::Error);
        EXPECT_EQ(bitmap.size(), QSize(10, 10)) << "the picture stays";
        TearDown();
    }
}

TEST_F(DesignerServerTest, AServerNeverReadyGivesFalseWithoutAMessage)
{
    StartServer({"--never-ready"});
    WIN_DATA job;
    QImage bitmap;
    EXPECT_FALSE(job.Draw(bitmap, "MANAGER", "secret", 200, 20));
    EXPECT_TRUE(ui.messages().isEmpty());
    // No server on the bus: the call's error goes to the exception box.
    TearDown();
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(ConnectDesignerServer("MANAGER", "secret", 100, 20));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_FALSE(ui.messages()[0].text.contains("secret"));
}

TEST(WinData, ParametersWithoutPrintOptionsHoldOnlyTheFixedAttributes)
{
    QTemporaryDir dir;
    qputenv("ORV_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
    WIN_DATA job;
    EXPECT_TRUE(job.ReadPrintOptions(""));
    QByteArray xml;
    ASSERT_TRUE(job.BuildParamsXml(xml));
    // simplified() folds line breaks and indents into single spaces, so the XML layout is not
    // pinned. X, Y, Flags, OrderID and OrderPos are absent while their fields are unset and appear
    // in the second document once they have values.
    EXPECT_EQ(QString::fromLatin1(xml).simplified(),
              "<?xml version=\"1.0\" encoding=\"Windows-1251\" ?> <Varnholt.OVDesigner> <COMDrawParams Mode=\"0\" "
              "FontSizeNum=\"24\" SizeMode=\"0\" Num=\"0\" ElemID=\"0\" HiliteElem=\"-1\" OutMode=\"0\" /> "
              "</Varnholt.OVDesigner>");
    job.Width = 200;
    job.Height = 150;
    job.OrderID = 1001;
    job.OrderPos = 3;
    // The XML carries the flags in decimal: 0x10010 is 65536 + 16 = 65552.
    job.Flags = 0x10010;
    ASSERT_TRUE(job.BuildParamsXml(xml));
    EXPECT_TRUE(QString::fromLatin1(xml).contains(
        "X=\"200\" Y=\"150\" Mode=\"0\" Flags=\"65552\" FontSizeNum=\"24\" SizeMode=\"0\" Num=\"0\" ElemID=\"0\" "
        "HiliteElem=\"-1\" OutMode=\"0\" OrderID=\"1001\" OrderPos=\"3\""));
    qunsetenv("ORV_REGISTRY_FILE");
}

TEST(WinData, PrintOptionsReadFieldByFieldAndRefuseWhatIsNoRecord)
{
    QTemporaryDir dir;
    qputenv("ORV_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
    // The order of the writes is the record's layout: LineWidth, Flags, FontName, FontSize,
    // SizeMode, SizeWidth, as the checks at the end of the test confirm.
    vh::bin::BinaryWriter record;
    record.i32(2);
    record.i32(0x40);
    record.fixedText("Arial Narrow", 64);
    record.i32(11);
    record.i32(1);
    record.i32(500);
    {
        vh::win::Registry registry;
        ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Orvell\\PrintOptions", true));
        registry.WriteBinaryData("OptionsA4", record.buffer());
        registry.WriteBinaryData("OptionsLong", QByteArray(100, '\1'));
        registry.WriteString("OptionsText", "not binary");
    }
    struct Case {
        const char *options;
        bool read;
        int32_t lineWidth;
        const char *font;
    };
    // The name is appended to "Options", so A4 reads OptionsA4. A missing value counts as success
    // and leaves the defaults, while bytes that form no such record, a text value and a name with
    // backslashes give false, with line width and font left untouched.
    const Case cases[] = {
        {"A4", true, 2, "Arial Narrow"}, {"Missing", true, 0, ""},       {"Long", false, 0, ""},
        {"Text", false, 0, ""},          {"\\..\\Dealer", false, 0, ""},
    };
    for (const Case &c : cases) {
        WIN_DATA job;
        EXPECT_EQ(job.ReadPrintOptions(QString::fromUtf8(c.options)), c.read) << c.options;
        EXPECT_EQ(job.LineWidth, c.lineWidth) << c.options;
        EXPECT_EQ(job.FontName, QString::fromUtf8(c.font)) << c.options;
    }
    WIN_DATA job;
    ASSERT_TRUE(job.ReadPrintOptions("A4"));
    EXPECT_EQ(job.Flags, 0x40);
    EXPECT_EQ(job.FontSize, 11);
    EXPECT_EQ(job.SizeMode, 1);
    EXPECT_EQ(job.SizeWidth, 500);
    qunsetenv("ORV_REGISTRY_FILE");
}

} // namespace
