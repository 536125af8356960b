/*
 * Checks the reading of the XML settings and of the command line. The settings tests load one
 * sample document and query tables, dealers and the costs script from it, then feed in documents
 * that must be refused with SettingsError. The command line test runs a table of argument lists
 * through ParseCommandLine and compares the whole result each time, so an argument that sets one
 * option is also seen to leave the others at their defaults.
 */
#include "dealersync/CommandLine.h"
#include "dealersync/DealerSettings.h"
#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vh::dealersync;

namespace {

// The sample declares windows-1251, so its bytes must really be in that encoding before they are
// loaded; the literals here are UTF-8.
QByteArray cp1251(const char *utf8)
{
    return vh::text::toCp1251(QString::fromUtf8(utf8));
}

// The sample holds the awkward cases on purpose: two tables sharing one Descr, flags of 1, 2 and
// "abc", a table without a Name, and a dealer whose exclusions are not in alphabetical order.
const char *const Sample = R"(<?xml version="1.0" encoding="windows-1251"?>
<Pack>
  <Tables>
    <Table Name="COLORS" Descr="Цвета" NotImp="1"/>
    <Table Name="PROFILE" Descr="Профили" NotClear="abc" FilterDescr="ART, DESCR" FilterID="ID"/>
    <Table Name="OLD_COLORS" Descr="Цвета"/>
    <Table Name="S_GUIDS" Descr="Дилеры" NotImp="2" FilterTable="PROFILE" FilterField="PROF"/>
    <Table Descr="Без имени"/>
  </Tables>
  <Dealers>
    <Dealer Name="ООО «Окна»"><NotExpTbl Name="S_GUIDS"/><NotExpTbl Name="COLORS"/></Dealer>
    <Dealer Name="Другой"><NotExpTbl Name="PROFILE"/></Dealer>
  </Dealers>
  <Costs><![CDATA[CREATE DATABASE '%s';]]></Costs>
</Pack>)";

TEST(DealerSettingsTest, TablesDealersAndCostsAreRead)
{
    TDealerSettings settings;
    settings.Load(cp1251(Sample));
    QStringList lines;
    for (const TTableLine &line : settings.TableList())
        lines << line.Descr + "=" + line.Name;
    // The later Name of a Descr given twice, in the place of the first.
    EXPECT_EQ(lines, QStringList({"Цвета=OLD_COLORS", "Профили=PROFILE", "Дилеры=S_GUIDS", "Без имени="}));
    EXPECT_TRUE(settings.RuleOf("COLORS").NotImp);
    // NotImp is "2" here: a number other than 1 also sets the flag.
    EXPECT_TRUE(settings.RuleOf("S_GUIDS").NotImp);
    EXPECT_FALSE(settings.RuleOf("OLD_COLORS").NotImp) << "NotImp belongs to the table, not to its Descr";
    EXPECT_EQ(settings.NameOf("Цвета"), "OLD_COLORS");

    const TTableRule profile = settings.RuleOf("PROFILE");
    EXPECT_EQ(profile.Descr, "Профили");
    EXPECT_FALSE(profile.NotClear) << "a value that is no number counts as 0";
    EXPECT_EQ(profile.FilterDescr, "ART, DESCR");
    EXPECT_EQ(profile.FilterID, "ID");
    const TTableRule guids = settings.RuleOf("S_GUIDS");
    EXPECT_TRUE(guids.NotImp);
    EXPECT_EQ(guids.FilterTable, "PROFILE");
    EXPECT_EQ(guids.FilterField, "PROF");
    EXPECT_TRUE(settings.RuleOf("").Descr.isEmpty()) << "a Table without Name matches no name";
    EXPECT_TRUE(settings.RuleOf("NOSUCH").Name.isEmpty());

    // The dealer's element names S_GUIDS before COLORS, but the result has COLORS first, so
    // callers must not count on the order of the NotExpTbl elements.
    EXPECT_EQ(settings.NotExportedTables("ООО «Окна»"), QStringList({"COLORS", "S_GUIDS"}));
    EXPECT_EQ(settings.NotExportedTables("ООО «Окна» "), QStringList()) << "names compare exactly";
    // The CDATA text comes through untouched, with its quotes and the %s placeholder.
    EXPECT_EQ(settings.Costs(), "CREATE DATABASE '%s';");
}

TEST(DealerSettingsTest, UnusableFilesAreRefusedWithTheirMessage)
{
    // A hundred nested elements, each properly closed: the document is well formed, so only a
    // limit on depth can refuse it.
    const QByteArray deep = QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100);
    const struct {
        const char *what;
        QByteArray xml;
        const char *message; // empty: the parser's own description
    } cases[] = {
        {"broken XML", "<Pack><Tables></Pack>", ""},
        {"no root element", "<?xml version=\"1.0\"?>\n<!-- пусто -->", "Нет корневого элемента"},
        {"no Tables", "<Pack><Dealers/></Pack>", "Не описан раздел Tables"},
        {"Tables below the root only", "<Pack><X><Tables/></X></Pack>", "Не описан раздел Tables"},
        {"nesting too deep", deep, "Файл настроек не является документом XML"},
    };
    // Each case gets fresh settings, so the check after the catch shows that a refused load leaves
    // no tables behind.
    for (const auto &c : cases) {
        TDealerSettings settings;
        try {
            settings.Load(c.xml);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const SettingsError &e) {
            // The parser's wording is not fixed here, so for an empty message any text that is not
            // empty will do.
            if (*c.message)
                EXPECT_STREQ(e.what(), c.message) << c.what;
            else
                EXPECT_GT(std::strlen(e.what()), 0u) << c.what;
        }
        EXPECT_TRUE(settings.TableList().isEmpty()) << c.what;
    }
}

TEST(CommandLineTest, FirstArgumentChoosesTheStart)
{
    // Only the first character after the colon is read as the tab, so /PAGE:12 gives 1, while 7
    // lies outside the 3 passed below and gives -1. /PAGE: is matched in any letter case but
    // /register only in lower case. Another argument that starts with a slash is taken for a
    // package path if it is a real path like /home/dealer/21_Клён.vhsnc, but /other is ignored.
    const struct {
        QStringList args;
        bool registers;
        int page;
        QString package;
    } cases[] = {
        {{}, false, -1, {}},
        {{"/PAGE:1"}, false, 1, {}},
        {{"/page:1"}, false, 1, {}},
        {{"/Page:2", "x"}, false, 2, {}},
        {{"/PAGE:7"}, false, -1, {}},
        {{"/PAGE:12"}, false, 1, {}},
        {{"/PAGE:x"}, false, -1, {}},
        {{"/PAGE:"}, false, -1, {}},
        {{"/PAGE:٣"}, false, -1, {}}, // a digit of another script is no tab number
        {{"/register"}, true, -1, {}},
        {{"/REGISTER"}, false, -1, {}},
        {{"/other"}, false, -1, {}},
        {{"/home/dealer/21_Клён.vhsnc"}, false, -1, "/home/dealer/21_Клён.vhsnc"},
        {{"21_Клён.vhsnc", "/PAGE:2"}, false, -1, "21_Клён.vhsnc"},
    };
    for (const auto &c : cases) {
        const TStartOptions options = ParseCommandLine(c.args, 3);
        const std::string trace = c.args.join(' ').toStdString();
        EXPECT_EQ(options.Register, c.registers) << trace;
        EXPECT_EQ(options.Page, c.page) << trace;
        EXPECT_EQ(options.PackagePath, c.package) << trace;
    }
}

} // namespace
