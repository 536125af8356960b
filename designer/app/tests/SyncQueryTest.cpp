#include "designer/orders/sync/SyncQuery.h"
#include "designer/orders/forms/FmMsg.h"
#include "designer/orders/sync/SyncCursor.h"
#include "designer/orders/sync/SyncXml.h"
#include "designer/core/SystemParams.h"
#include "designer/util/InstallFolder.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/win/Registry.h"
#include "testsupport/LocalHttpServer.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tinyxml.h>

namespace {

using vh::ui::ScriptedUi;

// An installation folder of its own and a registry file of its own.
class SyncQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The variable must be set before setRegistry or the designer touches the registry, or
        // they would miss this test's file.
        qputenv("ORV_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
        ConstrPath = dir.path();
        SyncUrl.clear();
    }

    void TearDown() override
    {
        // ConstrPath and SyncUrl outlive the fixture, whose folder is deleted after this method,
        // so they must not keep pointing to it.
        ConstrPath.clear();
        SyncUrl.clear();
        qunsetenv("ORV_REGISTRY_FILE");
    }

    static void setRegistry(const QString &name, const QString &value)
    {
        vh::win::Registry reg;
        reg.OpenKey("\\SOFTWARE\\Orvell\\Dealer", true);
        reg.WriteString(name, value);
    }

    // The library the designer loads, from file ("" for none).
    void installWeblink(const QString &file)
    {
        // QFile::copy does not overwrite, so the previous case's library has to go first. With an
        // empty file name the removal alone leaves the folder without a library.
        QFile::remove(dir.filePath("weblink.so"));
        if (!file.isEmpty()) {
            ASSERT_TRUE(QFile::copy(file, dir.filePath("weblink.so")));
        }
    }

    // Holds registry.ini and weblink.so; its destructor deletes the folder with both.
    QTemporaryDir dir;
};

// The request as the server received it, from the form field "xml".
QByteArray ReceivedXml(const std::string &request)
{
    // The first blank line ends the headers. Its four characters and the four of "xml=" make up
    // the 8 skipped below. A request without the field gives a text that matches no expected XML.
    const std::size_t body = request.find("\r\n\r\n");
    if (body == std::string::npos || request.compare(body + 4, 4, "xml=") != 0)
        return "no form field";
    QByteArray field = QByteArray::fromStdString(request.substr(body + 8));
    // The library sends a blank line after the body, beyond its length.
    if (field.endsWith("\r\n\r\n"))
        field.chop(4);
    // Form encoding writes a blank as '+' and a real plus as %2B, so this must come before the
    // percent decoding; afterwards a decoded plus would become a blank too.
    field.replace('+', ' ');
    return QByteArray::fromPercentEncoding(field);
}

std::string HttpAnswer(const std::string &body)
{
    // The length counts bytes, so a Windows-1251 letter in the body counts as one.
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Results with an element nested depth levels down.
std::string Nested(int depth)
{
    // Each opened element is closed again, so a depth of 2 gives <a><a></a></a>. The text is well
    // formed at any depth, and a refusal can only come from the nesting.
    std::string text = "<Varnholt.Sync><Results>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</Results></Varnholt.Sync>";
}

const QByteArray Declaration = "<?xml version=\"1.0\" encoding=\"Windows-1251\" ?>";

} // namespace

TEST_F(SyncQueryTest, TheRequestIsOneLineOfWindows1251WithTheRegistryLogin)
{
    // The cases share one registry file, and values written by one stay for the next, so the case
    // with nothing set has to come first. It shows the defaults: login "Admin" and an empty
    // password element. Expected texts are Windows-1251 bytes, one for each Cyrillic letter.
    struct Case {
        const char *name;
        QString login; // empty: no "SyncLogin" value
        QString password;
        TSyncArgumentBuilder builder;
        QByteArray expected;
    } cases[] = {
        {"nothing set, no arguments",
         "",
         "",
         {},
         "<Varnholt.Sync Version=\"0.1\"><User><Login>Admin</Login><Password /></User>"
         "<Query><Name>ShowMonth</Name><Arguments /></Query></Varnholt.Sync>"},
        {"login, password and every kind of argument", "Дилер", "s&cret",
         [](TiXmlElement *arguments) {
             // Numbers appear as "-3" and, with four decimals, "2.5000". In texts '<', '>' and '&'
             // are escaped, and an empty text leaves an element without content.
             AddIntElement(arguments, "Month", -3);
             AddFloatElement(arguments, "Sum", 2.5);
             AddTextElement(arguments, "Note", "Окно <1>");
             AddTextElement(arguments, "Empty", "");
         },
         "<Varnholt.Sync Version=\"0.1\"><User><Login>\xc4\xe8\xeb\xe5\xf0</Login><Password>s&amp;cret</Password>"
         "</User><Query><Name>ShowMonth</Name><Arguments><Month>-3</Month><Sum>2.5000</Sum>"
         "<Note>\xce\xea\xed\xee &lt;1&gt;</Note><Empty /></Arguments></Query></Varnholt.Sync>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.login.isEmpty())
            setRegistry("SyncLogin", c.login);
        if (!c.password.isEmpty())
            setRegistry("SyncPassword", c.password);
        EXPECT_EQ(BuildSyncRequest("ShowMonth", c.builder), Declaration + c.expected);
    }
}

TEST_F(SyncQueryTest, ChildTextsAndNumbers)
{
    TiXmlDocument document;
    // N stands twice and the first one counts, so 12 is expected and not 99. Blanks around a text
    // are dropped, a number is read from the leading digits ("12abc" gives 12), and an empty or
    // missing element gives "" and 0.
    document.Parse("<r><N>12abc</N><M> -7 </M><E></E><T>  Кран  </T><N>99</N></r>", nullptr, TIXML_ENCODING_LEGACY);
    const TiXmlElement *root = document.RootElement();
    ASSERT_NE(root, nullptr);
    struct Case {
        const char *name;
        QString text;
        int32_t number;
    } cases[] = {{"N", "12abc", 12}, {"M", "-7", -7}, {"E", "", 0}, {"missing", "", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetChildText(root, c.name), c.text);
        EXPECT_EQ(GetChildInt(root, c.name), c.number);
    }
    // An empty text must add no child node at all. The element has no parent to delete it, so the
    // test owns it.
    std::unique_ptr<TiXmlElement> empty(NewTextElement("E", ""));
    EXPECT_EQ(empty->FirstChild(), nullptr);
}

TEST_F(SyncQueryTest, AnAnswerReachesTheParserThroughTheLibrary)
{
    installWeblink(WEBLINK_LIBRARY_FILE);
    setRegistry("SyncPassword", "p");
    // The byte C0 is the Cyrillic letter А in Windows-1251. The answer's declaration names no
    // encoding, yet the letter has to arrive as that one, with the blanks around the text dropped.
    LocalHttpServer server(
        {{HttpAnswer("<?xml version=\"1.0\"?><Varnholt.Sync><Results><Number> 17\xc0 </Number></Results>"
                     "</Varnholt.Sync>")}});
    SyncUrl = QString::fromStdString(server.url());
    ScriptedUi ui;
    QString number;
    EXPECT_TRUE(SyncQuery(
        "CreateOrder",
        [&](TiXmlElement *results) {
            number = GetChildText(results, "Number");
            return true;
        },
        [](TiXmlElement *arguments) { AddFloatElement(arguments, "Sum", 2.5); }));
    EXPECT_EQ(number, "17А");
    // Only the password was written to the registry, so the login is the default one.
    EXPECT_EQ(ReceivedXml(server.receivedRequest()).toStdString(),
              (Declaration + "<Varnholt.Sync Version=\"0.1\"><User><Login>Admin</Login><Password>p</Password></User>"
                             "<Query><Name>CreateOrder</Name><Arguments><Sum>2.5000</Sum></Arguments></Query>"
                             "</Varnholt.Sync>")
                  .toStdString());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(SyncQueryTest, EachFailureShowsItsText)
{
    const QString prefix = "Ошибка синхронизации.\n";
    const std::string tooLarge = "HTTP/1.0 200 OK\r\nContent-Length: 70000\r\n\r\n" + std::string(70000, 'x');
    struct Case {
        const char *name;
        QString library;
        std::string answer; // empty: the address is url
        QString url;
        QString shown; // empty: no message
    } cases[] = {
        {"library missing", "", "", "1", prefix + "Библиотека синхронизации 'weblink.so' не загружена."},
        {"export missing", TEST_MODULE_DIR "/fake_weblink_noquery.so", "", "1",
         prefix + "Ошибка доступа к библиотеке синхронизации."},
        {"code 1", TEST_MODULE_DIR "/fake_weblink.so", "", "1",
         prefix + "Не удалось инициализировать библиотеку Windows Sockets."},
        {"code 7", TEST_MODULE_DIR "/fake_weblink.so", "", "7", prefix + "Код ошибки: 7"},
        {"exception in the call", TEST_MODULE_DIR "/fake_weblink.so", "", "throw", prefix + "Нарушение прав доступа."},
        {"code 3", WEBLINK_LIBRARY_FILE, tooLarge, "", prefix + "Код ошибки: 3"},
        {"an error of blanks", WEBLINK_LIBRARY_FILE,
         HttpAnswer("<Varnholt.Sync><Results><Error>   </Error><Number>1</Number></Results></Varnholt.Sync>"), "",
         prefix},
        {"a server's error", WEBLINK_LIBRARY_FILE,
         HttpAnswer("<Varnholt.Sync><Results><Error> \xcd\xe5\xf2 </Error></Results></Varnholt.Sync>"), "",
         prefix + "Нет"},
        {"root in other letter case", WEBLINK_LIBRARY_FILE,
         HttpAnswer("<varnholt.sync><Results><Number>1</Number></Results></varnholt.sync>"), "", ""},
        {"no results", WEBLINK_LIBRARY_FILE, HttpAnswer("<Varnholt.Sync><Number>1</Number></Varnholt.Sync>"), "", ""},
        {"not XML", WEBLINK_LIBRARY_FILE, HttpAnswer("<Varnholt.Sync><Results>"), "", ""},
        {"nested too deep", WEBLINK_LIBRARY_FILE, HttpAnswer(Nested(1000)), "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        installWeblink(c.library);
        // Declared outside the branch so that the server lives until the end of the round, past
        // the query.
        std::unique_ptr<LocalHttpServer> server;
        if (!c.answer.empty()) {
            server = std::make_unique<LocalHttpServer>(LocalHttpServer::Script{{c.answer}});
            SyncUrl = QString::fromStdString(server->url());
        } else {
            SyncUrl = c.url;
        }
        ScriptedUi ui;
        // The reply must be queued before the query, which shows its message while it runs.
        if (!c.shown.isEmpty())
            ui.answer(vh::ui::IdOk);
        // The parser would return true, so a false result cannot come from it; the flag shows that
        // it was not even called.
        bool parsed = false;
        EXPECT_FALSE(SyncQuery("UpdateOrder",
                               [&](TiXmlElement *) {
                                   parsed = true;
                                   return true;
                               },
                               {}));
        EXPECT_FALSE(parsed);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(ui.messages().isEmpty());
        } else {
            // Stops the test before the first message is indexed in an empty list.
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, c.shown);
            EXPECT_EQ(ui.messages()[0].flags, vh::ui::MbIconError);
        }
    }
}

TEST_F(SyncQueryTest, AFailedRequestShowsTheLibrarysReason)
{
    installWeblink(WEBLINK_LIBRARY_FILE);
    // Nothing listens on the port, so the connection fails. The wording of the reason can differ,
    // so only the prefix and some text after it are checked.
    SyncUrl = QString("http://127.0.0.1:%1/sync").arg(closedPort());
    ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(SyncQuery("ShowMonth", {}, {}));
    ASSERT_EQ(ui.messages().size(), 1);
    const QString text = ui.messages()[0].text;
    EXPECT_TRUE(text.startsWith("Ошибка синхронизации.\n")) << text.toStdString();
    EXPECT_GT(text.size(), QString("Ошибка синхронизации.\n").size());
}

TEST_F(SyncQueryTest, TheNoteShowsTheNumberAndClosesOnEnterOrEsc)
{
    ScriptedUi ui;
    QString shown;
    // The label is read while the modal form is open, so the answer has to be set up before
    // ShowSyncMsg.
    ui.answerModal(vh::ui::mrOk, [&](QObject *form) { shown = qobject_cast<TfmMsg *>(form)->lbNumber->text(); });
    ShowSyncMsg("A-17");
    EXPECT_EQ(shown, "A-17");
    ASSERT_EQ(ui.forms().size(), 1);
    EXPECT_EQ(ui.forms()[0].formName, "fmMsg");
    // The caption's first letter is a Latin C.
    EXPECT_EQ(ui.forms()[0].title, QString("C") + QString("истема синхронизации"));

    struct Case {
        Qt::Key key;
        bool closes;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Escape, true}, {Qt::Key_Space, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        TfmMsg note;
        // The note must be visible first, or the closing keys would pass without doing anything.
        note.show();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the visibility can be checked at once.
        // The space bar shows that other keys leave the note open.
        QCoreApplication::sendEvent(&note, &press);
        EXPECT_EQ(note.isVisible(), !c.closes);
    }
}

TEST_F(SyncQueryTest, TheBusyCursorComesAndGoesAroundARequest)
{
    LoadSyncCursor();
    // Qt stacks override cursors. This one lies beneath the busy cursor and reveals whether
    // switching off removes more than its own.
    QGuiApplication::setOverrideCursor(Qt::IBeamCursor);
    SyncCursorOn();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    SyncCursorOff();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    // Nothing shown: the cursor in force stays.
    SyncCursorOff();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    QGuiApplication::restoreOverrideCursor();
    // Null means the stack is empty, so no busy cursor was left behind.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
