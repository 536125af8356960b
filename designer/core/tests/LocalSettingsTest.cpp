/*
 * Checks the designer's local settings: an XML file for each login in the user's configuration
 * folder, with a shared file in the installation folder as the fallback. The fixture moves both
 * places into a temporary folder, and the tests go through the usual order: construct with a
 * login, open or load, read and set values, save. Changes live in the object until
 * SaveSettingsFile, so tests of the stored form read the file itself or open it with a second
 * object. ScriptedUi stands in for the message boxes, with its answers queued beforehand.
 */
#include "designer/core/LocalSettings.h"
#include "designer/util/InstallFolder.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tinyxml.h>

namespace {

using vh::ui::ScriptedUi;

// Compared as a whole list, so the order of the messages counts as well as their wording.
const QStringList NotSetUp = {
    "Не настроены цвета профилей использующиеся по умолчанию! См. локальные настройки конструктора",
    "Не настроены стеклопакеты использующиеся по умолчанию! См. локальные настройки конструктора",
    "Не настроен вид москитных сеток использующихся по умолчанию! См. локальные настройки конструктора",
    "Не настроен вид водоотливов использующихся по умолчанию! См. локальные настройки конструктора",
    "Не настроен вид подоконников использующихся по умолчанию! См. локальные настройки конструктора"};

// The user's configuration folder and the installation folder in a temporary folder.
class LocalSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be set before a TLocalSettings looks for its file; otherwise the tests would work
        // on the settings of whoever runs them.
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        ConstrPath = dir.filePath("install");
        // The folder exists but holds no Glazier.ini, so a test starts without shared settings
        // unless it writes them itself.
        QDir().mkpath(ConstrPath);
    }
    void TearDown() override
    {
        qunsetenv("XDG_CONFIG_HOME");
        // ConstrPath outlives the fixture, and the folder it names is removed with dir, so it must
        // not reach the next test.
        ConstrPath.clear();
    }

    QString own(const QString &login = "user2") const
    {
        return dir.filePath("config/Orvell/Glazier_" + login + ".ini");
    }
    QString shared() const { return ConstrPath + "/Glazier.ini"; }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // ASSERT_TRUE leaves just this helper, not the calling test, and it needs a function
        // returning void. The file is flushed and closed when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // A missing file reads as empty bytes, so where it matters whether the file exists, the
        // tests ask that separately.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The section names of a saved file, in order.
    static QStringList sections(const QString &path)
    {
        TiXmlDocument doc;
        const QByteArray bytes = read(path);
        doc.Parse(bytes.constData());
        QStringList names;
        // Needs a file with a root element, which a saved one has.
        for (const TiXmlElement *e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
            names << QString::fromStdString(e->ValueStr());
        return names;
    }

    // A settings file of one section's content, the others empty.
    static QByteArray file(const QByteArray &content)
    {
        // The content goes in as it is, so special characters in it must already be escaped as
        // XML.
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><prop>" + content + "</prop>";
    }

    // Removes the folder with everything in it when the test ends. GoogleTest builds a new fixture
    // for each test, so no files carry over.
    QTemporaryDir dir;
};

QStringList texts(const ScriptedUi &ui)
{
    QStringList result;
    for (const auto &m : ui.messages())
        result << m.text;
    return result;
}

} // namespace

TEST_F(LocalSettingsTest, TheFirstStartNamesWhatIsNotSetUpAndSavesTheSectionsInOrder)
{
    TLocalSettings settings("user2");
    ScriptedUi ui;
    // One answer for each of the five messages expected, queued before loading because the boxes
    // appear during LoadSettings.
    for (int i = 0; i < 5; ++i)
        ui.answer(vh::ui::IdOk);
    EXPECT_TRUE(settings.LoadSettings());
    EXPECT_EQ(texts(ui), NotSetUp);
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::None);
    settings.SaveSettingsFile();
    // All eleven sections are written in this order, even those that nothing was put into.
    EXPECT_EQ(sections(own()), QStringList({"clrs", "glss", "pod", "otlv", "prnt", "mnets", "hkeys", "wood_alum_defs",
                                            "wood_defs", "defs", "usrs"}));
    EXPECT_TRUE(read(own()).startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>"));
    // Compared as raw text, which fixes the names, the order of the attributes and the defaults of
    // a new file: RepGrouping is on and GlassTone is 1, while the other flags are off.
    EXPECT_TRUE(read(own()).contains("<usrs Adr=\"\" Phone=\"\" Firm=\"\" Family=\"\" LogoPath=\"\" Currency=\"\" "
                                     "BlackWhite=\"N\" ShowStvorNum=\"N\" RepGrouping=\"Y\" GlassTone=\"1\" "
                                     "HandPrice=\"N\" Dil1=\"0\" Dil2=\"0\" Dil3=\"0\" />"));
}

TEST_F(LocalSettingsTest, TheSharedFileIsReadAndNeverWritten)
{
    // Holds one entry for each thing the first start complains about: colours, glass units, nets,
    // drips and sills. Leaving one out would bring up a message.
    const QByteArray sharedFile = file("<usrs Firm=\"Окна\"/><mnets id=\"1\"/><otlv id=\"2\"/><pod id=\"3\"/>"
                                       "<clrs><i_p p=\"1\" s=\"0\" c=\"5\" u=\"6\"/></clrs>"
                                       "<glss><i_g pckTp=\"1\"/></glss>");
    write(shared(), sharedFile);
    TLocalSettings settings("user2");
    // The login has no file of its own yet, so the shared one is the file to read.
    EXPECT_EQ(settings.GetSettingsFileName(false), shared());
    ScriptedUi ui; // the shared file is set up: no message
    settings.LoadSettings();
    QString firm;
    ASSERT_TRUE(settings.GetUsrsText("Firm", firm));
    EXPECT_EQ(firm, "Окна");
    settings.SetUsrsText("Firm", "Другие окна");
    settings.SaveSettingsFile();
    // Saving went to the user's own file. The shared one must be the same byte for byte, and from
    // now on the own file is preferred, as the next check and the reopening show.
    EXPECT_EQ(read(shared()), sharedFile);
    EXPECT_EQ(settings.GetSettingsFileName(false), own());
    settings.OpenSettings();
    ASSERT_TRUE(settings.GetUsrsText("Firm", firm));
    EXPECT_EQ(firm, "Другие окна");
}

TEST_F(LocalSettingsTest, ValuesAsTheFileHoldsThem)
{
    // Written by hand to hold what the program itself would not necessarily save: units after
    // numbers, text in place of numbers, double entries and missing attributes.
    write(own(), file("<defs sz1=\"4mm\" sz2=\"abc\" sz3=\" -7\" glassed=\"1\" gls1=\"12\"/>"
                      "<wood_defs gls1=\"3\"/>"
                      "<usrs HandPrice=\"y\" Dil1=\"\"/>"
                      "<clrs><i_p p=\"5\" s=\"1\" c=\"10\" u=\"11\"/><i_p p=\"5\" s=\"1\" c=\"20\" u=\"21\"/>"
                      "<i_p p=\"6\" c=\"30\"/><i_p p=\"7\" s=\"0\" c=\"40\"/></clrs>"));
    TLocalSettings settings("user2");
    settings.OpenSettings();

    struct IntCase {
        const char *name;
        bool exists;
        // Numbers are read from their leading part: "4mm" gives 4, " -7" gives -7 and "abc" gives
        // 0. All three still count as present. For the missing "prof" the call returns false and
        // the 99 stays.
        int32_t value;
    } ints[] = {{"sz1", true, 4}, {"sz2", true, 0}, {"sz3", true, -7}, {"prof", false, 99}};
    for (const IntCase &c : ints) {
        int32_t value = 99;
        EXPECT_EQ(settings.GetDefsInt(c.name, value), c.exists) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    int32_t untouched = 99;
    EXPECT_FALSE(settings.GetWoodAlumDefsInt("prof", untouched)); // a section without attributes

    // "glassed" decides whether anything is read.
    TGlassDescr glass;
    // A marker value. wood_defs has a gls1 but no "glassed", so the call must return false and
    // leave the unit as it was.
    glass.GlsTp[0] = 77;
    EXPECT_FALSE(settings.GetWoodGlassDefaults(glass));
    EXPECT_EQ(glass.GlsTp[0], 77);
    ASSERT_TRUE(settings.GetGlassDefaults(glass));
    EXPECT_EQ(glass.IsSet, 1);
    EXPECT_EQ(glass.GlsTp[0], 12);
    EXPECT_EQ(glass.GlsSz[0], 4);
    EXPECT_EQ(glass.GlsTp[1], 0); // missing attributes keep their fields

    // The first of two entries for one pair counts and is the one updated; entries without
    // "s" or "u" as they are.
    int32_t color = 0, seal = 0;
    ASSERT_TRUE(settings.FindColorDefault(5, 1, color, seal));
    EXPECT_EQ(color, 10);
    EXPECT_EQ(seal, 11);
    settings.SaveColorDefault(5, 1, 12, 13);
    ASSERT_TRUE(settings.FindColorDefault(5, 1, color, seal));
    EXPECT_EQ(color, 12);
    EXPECT_EQ(seal, 13);
    // The entry for 6 has no "s", and that is not the same as "s" being 0, so the pair is not
    // found.
    EXPECT_FALSE(settings.FindColorDefault(6, 0, color, seal));
    // Another marker: the entry for 7 has no "u", so it is found but seal keeps 55.
    seal = 55;
    ASSERT_TRUE(settings.FindColorDefault(7, 0, color, seal));
    EXPECT_EQ(seal, 55);
    // A profile of 0 is not stored, which the failed search after it confirms.
    settings.SaveColorDefault(0, 1, 1, 1);
    EXPECT_FALSE(settings.FindColorDefault(0, 1, color, seal));
    settings.SaveSettingsFile();
    // Still the four entries of the start: the update changed the first one in place, and the 0
    // entry was not added.
    EXPECT_EQ(read(own()).count("<i_p"), 4);

    // Manual prices only for "Y".
    EXPECT_FALSE(settings.GetHandPrice());
    for (const char *value : {"Yes", "N", ""}) {
        settings.SetUsrsText("HandPrice", value);
        EXPECT_FALSE(settings.GetHandPrice()) << value;
    }
    settings.SetUsrsText("HandPrice", "Y");
    EXPECT_TRUE(settings.GetHandPrice());
}

TEST_F(LocalSettingsTest, WoodColourDefaultsAreWrittenIntoTheirOwnSection)
{
    TLocalSettings settings("user2");
    settings.OpenSettings();
    TWoodColors colors;
    // Leftovers that the call has to overwrite. The section is empty, so the caller must get the
    // defaults and not a mix of both.
    colors.Inside.ColorId = 5;
    colors.Outside.Description = "x";
    settings.GetWoodAlumColorDefaults(colors);
    EXPECT_EQ(colors.Mode, 1);
    EXPECT_EQ(colors.TwoColors, 0);
    EXPECT_EQ(colors.Inside.ColorId, 0);
    EXPECT_TRUE(colors.Outside.Description.isEmpty());
    // Asking for the defaults also wrote them: the section had no attributes before and now holds
    // cl_mode 1. The plain wood section stays empty, so the two kinds do not mix.
    EXPECT_TRUE(settings.SectionHasAttributes("wood_alum_defs"));
    EXPECT_FALSE(settings.SectionHasAttributes("wood_defs"));
    int32_t mode = 0;
    EXPECT_TRUE(settings.GetWoodAlumDefsInt("cl_mode", mode));
    EXPECT_EQ(mode, 1);
}

TEST_F(LocalSettingsTest, EverySectionSurvivesARoundTrip)
{
    {
        // The inner block ends this object before a second one opens the file, so what is checked
        // below can have come from the disk alone.
        TLocalSettings settings("user2");
        settings.OpenSettings();
        settings.SetDefsInt("prof", 3);
        settings.SetDefsInt("DopWShop", -1);
        settings.SetWoodDefsInt("prof", 4);
        settings.SetWoodAlumDefsInt("prof", 5);
        // Quotes, an ampersand and angle brackets would break the XML if they were not escaped,
        // and the Cyrillic text checks the encoding along the way.
        settings.SetUsrsText("Firm", "ООО \"Окна & двери\" <север>");
        TWoodColors wood;
        wood.Mode = 2;
        wood.TwoColors = 1;
        // Gives neighbouring fields consecutive numbers, so two swapped attributes show. Starting
        // from 1, RAL is 4 and Base is 5; starting from 6, RAL is 9.
        const auto define = [](TColorDef &def, int32_t first, int32_t manual, const QString &description) {
            def.ColorId = first, def.Type = first + 1, def.NotStd = first + 2, def.RAL = first + 3;
            def.Base = first + 4, def.Manual = manual, def.Description = description;
        };
        // 60 characters, of which 50 come back. The letter takes two bytes in UTF-8, so the limit
        // counts characters, not bytes.
        define(wood.Inside, 1, 1, QString(60, QChar(0x0416)));
        define(wood.Outside, 6, 0, "о");
        settings.SaveWoodColorDefaults(wood);
        TWoodColors alum;
        alum.Mode = 3;
        settings.SaveWoodAlumColorDefaults(alum);
        settings.SaveColorDefault(8, 2, 30, 31);
        TGlassDescr glass;
        glass.GlsTp[0] = 1, glass.GlsTp[1] = 2, glass.GlsSz[0] = 4, glass.GlsSz[1] = 16, glass.FlrTp[0] = 3;
        glass.FlrSz[0] = 12, glass.PckTp = 1, glass.IdProv = 9;
        settings.SaveGlassDefault(glass);
        settings.SaveSettingsFile();
    }
    TLocalSettings settings("user2");
    settings.OpenSettings();
    int32_t value = 0;
    EXPECT_TRUE(settings.GetDefsInt("DopWShop", value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(settings.GetWoodDefsInt("prof", value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(settings.GetWoodAlumDefsInt("prof", value));
    EXPECT_EQ(value, 5);
    QString firm;
    // Finds by name alone what SetUsrsText stored in the user section.
    EXPECT_TRUE(settings.GetPropValue("Firm", firm));
    EXPECT_EQ(firm, "ООО \"Окна & двери\" <север>");
    TWoodColors wood;
    settings.GetWoodColorDefaults(wood);
    EXPECT_EQ(wood.Mode, 2);
    EXPECT_EQ(wood.TwoColors, 1);
    EXPECT_EQ(wood.Inside.Base, 5);
    EXPECT_EQ(wood.Inside.Description, QString(50, QChar(0x0416)));
    EXPECT_EQ(wood.Outside.RAL, 9);
    EXPECT_EQ(wood.Outside.Description, "о");
    // The same object is filled again on purpose: Mode must go from 2 to 3, which shows that wood
    // and wood with aluminium are kept apart.
    settings.GetWoodAlumColorDefaults(wood);
    EXPECT_EQ(wood.Mode, 3);
    int32_t color = 0, seal = 0;
    EXPECT_TRUE(settings.FindColorDefault(8, 2, color, seal));
    EXPECT_EQ(seal, 31);
    TGlassDescr glass;
    // Glass defaults are looked up by pack type. The saved unit had 1, so 1 finds it and 2 below
    // finds nothing.
    ASSERT_TRUE(settings.FindGlassDefault(1, glass));
    EXPECT_EQ(glass.GlsSz[1], 16);
    EXPECT_EQ(glass.FlrSz[0], 12);
    EXPECT_EQ(glass.IdProv, 9);
    EXPECT_FALSE(settings.FindGlassDefault(2, glass));
}

TEST_F(LocalSettingsTest, AGlassEntryWithoutProviderGetsMinusOne)
{
    write(own(), file("<glss><i_g gls1=\"2\" pckTp=\"0\"/></glss>"));
    TLocalSettings settings("user2");
    settings.OpenSettings();
    TGlassDescr glass;
    // Must not survive. Unlike the seal of a colour entry, a missing provider is replaced by -1
    // instead of being left alone.
    glass.IdProv = 5;
    ASSERT_TRUE(settings.FindGlassDefault(0, glass));
    EXPECT_EQ(glass.IdProv, -1);
    EXPECT_EQ(glass.GlsTp[0], 2);
    settings.SaveSettingsFile();
    // The -1 is written to the file too, so the next reading finds it there.
    EXPECT_TRUE(read(own()).contains("prov=\"-1\""));
}

TEST_F(LocalSettingsTest, LoginsStayInsideTheFolder)
{
    // Letters of whatever alphabet, digits, "-" and "_" stay, and each other character becomes
    // "_". The two points and the slash of "../x" give three of them, which after the one in
    // "Glazier_" makes four in a row. Without this a login could name a file in another folder.
    struct Case {
        const char *login;
        const char *file;
    } cases[] = {{"../x", "Glazier____x.ini"},
                 {"a/b", "Glazier_a_b.ini"},
                 {"Иван-1_2", "Glazier_Иван-1_2.ini"},
                 {"", "Glazier_.ini"},
                 {"a\\b:c*", "Glazier_a_b_c_.ini"}};
    for (const Case &c : cases) {
        TLocalSettings settings(QString::fromUtf8(c.login));
        const QString name = settings.GetSettingsFileName(true);
        EXPECT_EQ(QFileInfo(name).fileName(), QString::fromUtf8(c.file));
        EXPECT_EQ(QFileInfo(name).absolutePath(), dir.filePath("config/Orvell"));
        // Saving must work for each of these names, and it creates the folder when it is not there
        // yet.
        settings.SaveSettingsFile();
        EXPECT_TRUE(QFileInfo::exists(name));
    }
}

TEST_F(LocalSettingsTest, AFailedSaveLeavesTheOldFileWhole)
{
    // A name at the longest a file name may be: the save's temporary file beside it cannot be made.
    const QString login(255 - QString("Glazier_.ini").size(), 'u');
    write(own(login), file("<usrs Firm=\"old\"/>"));
    const QByteArray before = read(own(login));
    TLocalSettings settings(login);
    settings.OpenSettings();
    settings.SetUsrsText("Firm", "new");
    EXPECT_THROW(settings.SaveSettingsFile(), std::runtime_error);
    // The failure has to be reported by the exception and must come before the old file is
    // touched.
    EXPECT_EQ(read(own(login)), before);
}

TEST_F(LocalSettingsTest, ADamagedFileIsKeptBesideAndSaidOnce)
{
    // Not well-formed, another root, a flood of "<", nesting far beyond any settings file, a text
    // ending inside a UTF-8 character.
    const QByteArray damaged[] = {"<prop><clrs>", "<other/>", QByteArray(200000, '<'),
                                  "<prop>" + QByteArray("<a>").repeated(100000) + "</prop>", "<prop>x\xD0"};
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.left(20).toStdString());
        // Clears away what the previous round kept, so that the comparison below sees the bytes of
        // this round.
        QFile::remove(own() + ".bad");
        write(own(), bytes);
        TLocalSettings settings("user2");
        {
            // The block ends this script before the silent one starts, so the single message
            // belongs to the first opening.
            ScriptedUi ui;
            ui.answer(vh::ui::IdOk);
            settings.OpenSettings();
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_TRUE(ui.messages()[0].text.contains("Glazier_user2.ini.bad"));
        }
        // The damaged file is moved, not copied: its bytes are whole under the new name and the
        // old name is free. Nothing of the user's settings is lost, and the next save does not
        // overwrite them.
        EXPECT_EQ(read(own() + ".bad"), bytes);
        EXPECT_FALSE(QFileInfo::exists(own()));
        // No answers are queued, because opening again must not ask anything.
        ScriptedUi silent;
        settings.OpenSettings(); // a new document, nothing more to say
        settings.SaveSettingsFile();
        EXPECT_EQ(read(own() + ".bad"), bytes);
        // The new document is complete, with the same eleven sections as on a first start.
        EXPECT_EQ(sections(own()).size(), 11);
    }
}

// What is left has to serve as an XML element name, where blanks and slashes are not allowed. The
// print lists below show the result in a saved file.
TEST(MakeNodeName, DropsBlanksSlashesAndPoints)
{
    EXPECT_EQ(MakeNodeName("Сохранить как..."), "Сохранитькак");
    EXPECT_EQ(MakeNodeName("Инфо/деньги"), "Инфоденьги");
}

// The print lists: a first start gets the three children of "prnt" with empty names; the lists are
// written in order, a name's element losing its blanks, slashes and points (or named "doc" when
// nothing of a name is left), its "fn" keeping the name; an empty choice empties the set.
TEST_F(LocalSettingsTest, PrintListsKeepTheirDocumentsInOrder)
{
    using Lists = TLocalSettings::TPrintLists;
    // saved is what goes in; elements are the element names expected for its documents, in the
    // same order. "1. Счёт" also ends up as "doc": without its blank and point it would begin with
    // a digit, which an XML name may not do. Equal names are allowed, as the two "doc" show, since
    // the real name is kept in "fn".
    const struct {
        const char *name;
        Lists saved;
        QStringList elements;
    } cases[] = {
        {"first start", {}, {}},
        {"two documents", {{"Счёт на оплату", "Договор"}, "Чертежи окон", "Предложение"}, {"Счётнаоплату", "Договор"}},
        {"spaces and points", {{"Акт вып. работ / 2024"}, "", ""}, {"Актвыпработ2024"}},
        {"no name left", {{"1. Счёт", "..."}, "", std::nullopt}, {"doc", "doc"}},
        {"empty choice", {{}, "", ""}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, so the lists read first must be empty whatever the case
        // before saved.
        QFile::remove(own());
        Lists reread;
        {
            TLocalSettings settings("user2");
            settings.OpenSettings();
            const Lists first = settings.ReadPrintLists();
            EXPECT_TRUE(first.Docs.isEmpty());
            EXPECT_EQ(first.AllWins, QString());
            EXPECT_EQ(first.CommProp, QString());
            // The first case saves no lists, so the three children checked below must come from
            // opening and reading alone.
            if (QLatin1String(c.name) != QLatin1String("first start"))
                settings.SavePrintLists(c.saved);
            settings.SaveSettingsFile();
        }
        TiXmlDocument doc;
        const QByteArray bytes = read(own());
        doc.Parse(bytes.constData());
        const TiXmlElement *prnt = doc.RootElement()->FirstChildElement("prnt");
        ASSERT_NE(prnt, nullptr);
        QStringList children, elements, names;
        for (const TiXmlElement *e = prnt->FirstChildElement(); e; e = e->NextSiblingElement())
            children << QString::fromUtf8(e->Value());
        // All three children are there in this order, even when nothing was chosen for them.
        EXPECT_EQ(children, (QStringList{"prn_docs", "prn_all_wins", "prn_comm_prop"}));
        for (const TiXmlElement *e = prnt->FirstChildElement("prn_docs")->FirstChildElement(); e;
             e = e->NextSiblingElement()) {
            elements << QString::fromUtf8(e->Value());
            names << QString::fromUtf8(e->Attribute("fn"));
        }
        EXPECT_EQ(elements, c.elements);
        // The full names survive although the element names are shortened, so reading must rely on
        // "fn".
        EXPECT_EQ(names, c.saved.Docs);
        TLocalSettings again("user2");
        again.OpenSettings();
        reread = again.ReadPrintLists();
        EXPECT_EQ(reread.Docs, c.saved.Docs);
        // A choice that was not made and an empty one look the same after reading: both give an
        // empty string.
        EXPECT_EQ(reread.AllWins, c.saved.AllWins.value_or(QString()));
        EXPECT_EQ(reread.CommProp, c.saved.CommProp.value_or(QString()));
    }
}
