/*
 * Checks which report templates load, what objects they turn into, and how refused ones are
 * reported. LoadTemplateText returns an optional error, so an empty result means the template was
 * read. The hand-written cases put a fragment into a report root with wrap and load it into a
 * fresh ReaderReport, which knows one dataset alias and one function. The damage test at the end
 * instead loads thousands of spoiled copies of a demo file into one and the same report.
 */
#include "designer/reports/RubStrFunction.h"
#include "designer/reports/engine/Report.h"
#include "platform/dataset/MemDataSet.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A report that knows one dataset and RubStr.
struct ReaderReport {
    // Declared before Report, so it is destroyed after the report that was given its address.
    vh::db::MemDataSet Wins;
    TReport Report;
    ReaderReport()
    {
        Wins.addFieldDef("POS", vh::db::FieldType::Integer);
        Wins.createDataSet();
        Report.AddDataSet("frxWinsCDS", &Wins);
        Report.AddFunction(RubStrDeclaration.toString(), RubStrCategory.toString(), RubStrDescription.toString(),
                           RubStrUserFunction);
    }
};

QByteArray wrap(const char *body)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report name=\"t\">\n") + body + "\n</report>\n";
}

TEST(TemplateReader, RefusesBadTemplatesWithLineAndReasonLoadingNothing)
{
    // Only -1 skips the line check. The 0 in some cases below is compared like any other line.
    constexpr int AnyLine = -1; // TinyXML's own choice of line
    struct Case {
        const char *what;
        QByteArray text;
        int line;
        const char *reason;
    };
    const Case cases[] = {
        {"unknown element", wrap("<title height=\"5\">\n  <memo/>\n</title>"), 4, "неизвестный элемент «memo»"},
        {"unknown band", wrap("<footer height=\"5\"/>"), 3, "неизвестный элемент «footer»"},
        {"unclosed band", wrap("<title height=\"5\">\n<text left=\"0\">a</text>"), AnyLine, "ошибка XML"},
        {"bad expression", wrap("<title height=\"5\">\n\n<text>[1 + ]</text></title>"), 5, "выражение оборвано"},
        {"unclosed bracket", wrap("<title height=\"5\"><text>Итого [1 + 2</text></title>"), 3, "незакрытая скобка"},
        {"unknown alias", wrap("<masterdata dataset=\"frxNoSuch\" height=\"5\"/>"), 3,
         "неизвестный набор данных «frxNoSuch»"},
        {"unknown alias in a field", wrap("<title height=\"5\"><text>[frxNone.\"A\"]</text></title>"), 3,
         "неизвестный набор данных «frxNone»"},
        {"unknown function", wrap("<title height=\"5\"><text>[Nope(1)]</text></title>"), 3,
         "неизвестная функция «Nope»"},
        {"too many arguments", wrap("<title height=\"5\"><text>[RubStr(1, 2, 3)]</text></title>"), 3,
         "неверное число параметров функции «RubStr»"},
        {"sum over no data band", wrap("<summary height=\"5\"><text>[SUM(1, Nowhere)]</text></summary>"), 3,
         "нет бэнда данных «Nowhere»"},
        {"bad number", wrap("<title height=\"high\"/>"), 3, "неверное значение атрибута «height»"},
        {"band without height", wrap("<title/>"), 3, "у бэнда нет высоты"},
        {"unknown attribute", wrap("<title height=\"5\" colour=\"red\"/>"), 3, "неизвестный атрибут «colour»"},
        {"keys without a master", wrap("<masterdata dataset=\"frxWinsCDS\" keys=\"POS=POS\" height=\"5\"/>"), 3,
         "ключи (keys)"},
        {"two titles", wrap("<title height=\"5\"/>\n<title height=\"5\"/>"), 4, "уже есть"},
        {"a name twice", wrap("<title name=\"A\" height=\"5\"><text name=\"a\"/></title>"), 3, "уже занято"},
        {"wrong root", QByteArray("<templ/>"), 1, "корневой элемент"},
        {"no XML", QByteArray("just text"), AnyLine, ""},
        {"deep nesting", QByteArray("<a>").repeated(100), 0, "вложен глубже"},
        {"ends inside a UTF-8 character", QByteArray("<report>x\xD0"), 0, "не читается как XML"},
    };
    for (const Case &c : cases) {
        // Each case gets its own report, so nothing left by an earlier case can affect it.
        ReaderReport r;
        // A valid template goes in first; its object Old is the witness for the last check of the
        // loop. If this load failed, that check would mean nothing, hence the ASSERT.
        ASSERT_FALSE(r.Report.LoadTemplateText(wrap("<title name=\"Kept\" height=\"5\"><text name=\"Old\"/></title>")));
        const std::optional<TTemplateError> error = r.Report.LoadTemplateText(c.text);
        ASSERT_TRUE(error.has_value()) << c.what;
        // The XML parser chooses the line for some syntax errors, so those cases check only the
        // refusal and the reason.
        if (c.line != AnyLine) {
            EXPECT_EQ(error->Line, c.line) << c.what << ": " << error->Message.toStdString();
        }
        EXPECT_TRUE(error->Message.contains(QString::fromUtf8(c.reason)))
            << c.what << ": " << error->Message.toStdString();
        // Old is found only if the refused load neither cleared nor replaced the template that was
        // there before.
        EXPECT_NE(r.Report.FindObject("Old"), nullptr) << c.what << ": the old template stays";
    }
}

TEST(TemplateReader, ReadsBandsObjectsAndTheirSettings)
{
    ReaderReport r;
    const auto error = r.Report.LoadTemplateText(wrap(R"(
<page width="148" height="210" orientation="landscape" left="5" top="6" right="7" bottom="8"/>
<pageheader height="9" firstpage="no"><text name="T" left="1" top="2" width="30" height="4" font="Liberation Serif"
  size="8" bold="yes" align="right" valign="bottom" border="left, bottom" fill="#ffff00" stretch="yes"
  format="0.0">A  [[x] [POS]
line two</text></pageheader>
<group condition="frxWinsCDS.POS">
  <groupheader height="3"/>
  <masterdata name="M" dataset="frxWinsCDS" height="4" startnewpage="yes">
    <child name="C" height="2"><line name="L" x1="1" y1="2" x2="3" y2="0"/></child>
    <picture name="P" width="10" height="10" keepaspect="no"/>
  </masterdata>
  <groupfooter height="3"/>
</group>)"));
    ASSERT_FALSE(error) << error->Message.toStdString();
    const TReportTemplate &t = *r.Report.Template();
    // The page is given as 148 by 210 in landscape, and the paper size comes back with the sides
    // exchanged.
    EXPECT_DOUBLE_EQ(t.Page.PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(t.Page.PaperHeight(), 148);
    EXPECT_DOUBLE_EQ(t.Page.BottomMargin, 8);
    ASSERT_TRUE(t.PageHeader);
    EXPECT_FALSE(t.PageHeader->OnFirstPage);
    // The object is named T in the template and looked up as t, so the search ignores case; the
    // lookup of band C as c at the end relies on the same rule.
    auto *text = r.Report.FindObject<TReportText>("t");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "A  [[x] [POS]\nline two");
    // A doubled opening bracket stands for one literal bracket and starts no expression. So the
    // text splits into the literal up to and including "[x] ", the expression POS, and the literal
    // that begins with the line break. Both spaces after A and the line break must survive the XML
    // parser, or the literals would differ.
    ASSERT_EQ(text->Segments().size(), 3u);
    EXPECT_EQ(text->Segments()[0].Literal, "A  [x] ");
    EXPECT_TRUE(text->Segments()[1].Expression);
    EXPECT_EQ(text->Segments()[2].Literal, "\nline two");
    EXPECT_EQ(text->Font.Family, "Liberation Serif");
    EXPECT_TRUE(text->Font.Bold);
    // The separate align and valign attributes end up in one combined flag value.
    EXPECT_EQ(text->Align, Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(text->Border, BorderSide::Left | BorderSide::Bottom);
    EXPECT_EQ(text->Fill, QColor(Qt::yellow));
    EXPECT_TRUE(text->Stretch);
    EXPECT_EQ(text->Format, "0.0");
    // The group with its header, data band and footer makes a single entry of the body; the data
    // band is reached through that entry.
    ASSERT_EQ(t.Body.size(), 1u);
    ASSERT_TRUE(t.Body[0].Group);
    TReportBand &master = t.Body[0].DataBand();
    EXPECT_EQ(master.Name, "M");
    EXPECT_TRUE(master.StartNewPage);
    ASSERT_TRUE(master.Child);
    // The end points are kept as written, even though y2 is less than y1: swapping or sorting them
    // would turn the slope of the line around.
    EXPECT_EQ(r.Report.FindObject<TReportLine>("L")->Line, QLineF(1, 2, 3, 0));
    EXPECT_FALSE(r.Report.FindObject<TReportPicture>("P")->KeepAspect);
    EXPECT_EQ(t.FindBand("c"), master.Child.get());
}

TEST(TemplateReader, SkeletonReads)
{
    ReaderReport r;
    // The name holds angle brackets, so it comes back unchanged only if the skeleton escapes it
    // for XML.
    const auto error = r.Report.LoadTemplateText(ReportTemplateSkeleton("Новый <отчет>").toUtf8());
    ASSERT_FALSE(error) << error->Message.toStdString();
    EXPECT_EQ(r.Report.Template()->Name, "Новый <отчет>");
    EXPECT_TRUE(r.Report.Template()->UsesTotalPages);
}

} // namespace

namespace {

// A template cut anywhere or with bytes changed reads or is refused, never more.
TEST(TemplateReader, SurvivesDamagedTemplates)
{
    // The path depends on ORV_SOURCE_DIR; without the right folder the open fails and the test
    // stops here.
    QFile file(qEnvironmentVariable("ORV_SOURCE_DIR") + "/designer/reports/tests/data/demo.vhrep");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray demo = file.readAll();
    // The sets have no fields and no rows: they only make the aliases known to the report. They
    // are declared before the report and so outlive it.
    vh::db::MemDataSet sets[4];
    TReport report;
    int alias = 0;
    for (const char *name : {"frxWinsCDS", "frxWinsPackCDS", "frxFurCDS", "frxHandlesDS"})
        report.AddDataSet(name, &sets[alias++]);
    report.AddFunction(RubStrDeclaration.toString(), RubStrCategory.toString(), RubStrDescription.toString(),
                       RubStrUserFunction);
    // The undamaged file must load, otherwise the refusals below could come from something other
    // than the cut.
    ASSERT_FALSE(report.LoadTemplateText(demo));
    // Every cut must be refused except the last few, which may lose no more than white space after
    // the closing tag. For a file of 1000 bytes the cuts at 0 to 988 must fail, while those at 989
    // to 999 may go either way. The load stands first in the condition, so it runs for these too.
    for (int size = 0; size < demo.size(); ++size)
        EXPECT_TRUE(report.LoadTemplateText(demo.left(size)).has_value() || size > demo.size() - 12) << size;
    // The fixed seed makes each run damage the same bytes, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition.
    uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        QByteArray damaged = demo;
        for (int change = 0; change < 4; ++change) {
            seed = seed * 1103515245u + 12345u;
            // One number gives both the place, from bit 8 upwards, and the new byte, from the top
            // 8 bits. Changes may hit the same place or write the byte already there, so up to
            // four bytes differ.
            damaged[static_cast<int>((seed >> 8) % static_cast<uint32_t>(damaged.size()))] = static_cast<char>(seed >> 24);
        }
        // The result is not checked, because some damage, such as another letter in a text, still
        // leaves a valid template. The test asks only that the call returns.
        report.LoadTemplateText(damaged);
    }
}

} // namespace
