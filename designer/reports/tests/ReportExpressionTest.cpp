/*
 * Checks the expression language of the templates and the parser of function declarations. Each
 * expression goes the whole way: it is put into a one-line template, loaded, prepared and read
 * back as the printed text, so parsing, evaluation and formatting are tested together. Errors in
 * the expression show when the template is loaded, while a function that throws does so later,
 * during the layout, and is replaced by a plain value. Names are looked up in the data set,
 * functions, variables and the value hook set on one report.
 */
#include "designer/reports/RubStrFunction.h"
#include "designer/reports/engine/Report.h"
#include "platform/dataset/MemDataSet.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Expressions as a text object of a title prints them.
class ExpressionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Data.addFieldDef("POS", vh::db::FieldType::Integer);
        Data.addFieldDef("NAME", vh::db::FieldType::VarChar, 20);
        Data.addFieldDef("DAY", vh::db::FieldType::Date);
        Data.createDataSet();
        Data.appendRecord({7, "Окно", QDate(2024, 3, 9)});
        Report.AddDataSet("frxData", &Data);
        Report.AddFunction(RubStrDeclaration.toString(), RubStrCategory.toString(), RubStrDescription.toString(),
                           RubStrUserFunction);
        // Broken and Fails throw in the same way and differ only in the declared result, which
        // decides whether False or 0 is printed.
        Report.AddFunction(
            "function Broken(x: Integer): Boolean", "Varnholt", "",
            [](const QString &, const QVariantList &) -> QVariant { throw std::runtime_error("broken"); });
        Report.AddFunction(
            "function Fails(x: Integer): Integer", "Varnholt", "",
            [](const QString &, const QVariantList &) -> QVariant { throw std::runtime_error("broken"); });
        // The body checks the name it is given, so the result is right only if the engine passes
        // it in capitals, however the template writes it. The default of b makes Times(3) equal to
        // 3 * 5 = 15.
        Report.AddFunction("function Times(a: Integer; b: Integer = 5): Integer", "Varnholt", "",
                           [](const QString &name, const QVariantList &p) -> QVariant {
                               return name == u"TIMES" ? p[0].toInt() * p[1].toInt() : -1;
                           });
    }

    // Loads a new template into the same report on each call, while data, functions and variables
    // stay as set. A template that is refused comes back as "error: " with its message, and a
    // report without items as an empty string.
    QString print(const QString &expression, const QString &format = {})
    {
        const QString text = QStringLiteral("<report><title height=\"5\"><text width=\"190\" height=\"5\" "
                                            "format=\"%1\">[%2]</text></title></report>")
                                 .arg(format.toHtmlEscaped(), expression.toHtmlEscaped());
        if (const auto error = Report.LoadTemplateText(text.toUtf8()))
            return QStringLiteral("error: ") + error->Message;
        const TPreparedReport prepared = Report.Prepare();
        return prepared.Pages.at(0).Items.empty() ? QString() : prepared.Pages[0].Items[0].Text;
    }

    // Declared before Report, so the data set is still there when the report that points to it is
    // destroyed.
    vh::db::MemDataSet Data;
    TReport Report;
};

TEST_F(ExpressionTest, EvaluatesWhatTemplatesWrite)
{
    struct Case {
        const char *expression;
        const char *printed;
        const char *format = "";
    };
    // The rules of precedence can be read from the rows. 7 div 2 + 7 mod 2 is 3 + 1. In the row
    // with not, the and is taken before the or: false or (true and false) is False. Division by
    // zero and an unknown field do not stop the layout but print 0 and nothing.
    const Case cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"7 div 2 + 7 mod 2", "4"},
        {"10 / 4", "2,5"},
        {"1 / 0", "0"},
        {"-frxData.\"POS\" + 1", "-6"},
        {"'a' + 'b' + 1", "ab1"},
        {"'It''s'", "It's"},
        {"3 > 2", "True"},
        {"'b' < 'a'", "False"},
        {"2 = 2.0", "True"},
        {"frxData.POS <> 7", "False"},
        {"not (1 = 1) or 2 >= 2 and 1 <= 0", "False"},
        {"IIF(frxData.\"POS\" > 5, 'много', 'мало')", "много"},
        {"frxData.\"NAME\"", "Окно"},
        {"frxData.\"NOFIELD\"", ""},
        {"FormatFloat('0.00', 1234.5)", "1234,50"},
        {"FormatDateTime('dd.mm.yyyy', frxData.\"DAY\")", "09.03.2024"},
        {"frxData.\"DAY\"", "09.03.2024"},
        {"frxData.\"DAY\"", "2024", "yyyy"},
        {"frxData.\"POS\" * 1.5", "10,50", "0.00"},
        {"RubStr(1234.56)", "Одна тысяча двести тридцать четыре рубля "},
        {"Times(3)", "15"},
        {"times(3, 2)", "6"},
        // A function that fails answers false or 0 by its declared result; the layout goes on.
        {"Broken(1)", "False"},
        {"Fails(1)", "0"},
        {"Page", "1"},
        {"Line", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(print(QString::fromUtf8(c.expression), QString::fromUtf8(c.format)), QString::fromUtf8(c.printed))
            << c.expression;
}

TEST_F(ExpressionTest, VariablesAndTheValueHook)
{
    Report.SetVariable("Title", "Счет");
    Report.SetVariable("Amount", 12.5);
    QStringList asked;
    // Notes each name the report asks for, so the order and the number of the calls can be checked
    // at the end.
    Report.OnGetValue = [&](const QString &name) -> QVariant {
        asked << name;
        return name == u"GET_SZ" ? QVariant(600) : QVariant();
    };
    // The variables were set as Title and Amount, so names match whatever their case.
    EXPECT_EQ(print("title + ': ' + amount"), "Счет: 12,5");
    EXPECT_EQ(print("GET_SZ * 2"), "1200");
    EXPECT_EQ(print("Unknown"), "");
    // The variables title and amount are not in the list, so the hook is asked only for names the
    // report does not know itself, and once for each here.
    EXPECT_EQ(asked, QStringList({"GET_SZ", "Unknown"}));
}

TEST_F(ExpressionTest, RefusesWhatItCannotRead)
{
    // Beside broken syntax the list has calls with too few arguments, a SUM without a band and a
    // SUM inside a SUM.
    for (const char *bad : {"1 +", "(1", "'open", "frxData.", "IIF(1, 2)", "FormatFloat('0')", "SUM(1)", "1 # 2",
                            "\"F\"", "SUM(SUM(1, A), A)"})
        EXPECT_TRUE(print(QString::fromUtf8(bad)).startsWith("error: ")) << bad;
    // A chain of operators far beyond any template is refused, not walked to the end of the stack.
    EXPECT_TRUE(print(QStringLiteral("1") + QStringLiteral(" + 1").repeated(5000)).startsWith("error: "));
    // The brackets are balanced and the value is simply 1, so the depth alone is the reason for
    // refusing it.
    EXPECT_TRUE(
        print(QStringLiteral("(").repeated(500) + "1" + QStringLiteral(")").repeated(500)).startsWith("error: "));
}

TEST(ReportFunctions, DeclarationsGiveNameParametersAndDefaults)
{
    const auto f = ParseFunctionDeclaration(
        "function GetPictureEx(Query: TfrxCustomDataset; FieldName: String; Picture: TfrxPictureView; Width, Height: "
        "Integer; Mode: Integer = 0; Options: String = ''): Boolean");
    // Asserted, since the lines below read through the result.
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Name, "GetPictureEx");
    EXPECT_EQ(f->ResultType, "Boolean");
    // "Width, Height: Integer" declares two parameters, which makes seven in all. Two of them have
    // defaults, so at least 7 - 2 = 5 must be given, and Height has index 4.
    EXPECT_EQ(f->MinArgs(), 5);
    EXPECT_EQ(f->MaxArgs(), 7);
    EXPECT_EQ(f->Params[4].Name, "Height");
    EXPECT_EQ(f->Params[6].Default, QVariant(QString()));
    // In turn: a procedure has no result, a parameter without a default follows one that has it,
    // the function's name is missing, and there is no colon before the type.
    for (const char *bad : {"procedure P(a: Integer)", "function F(a: Integer = 1; b: Integer): Integer",
                            "function (a): X", "function F(a Integer): Integer"})
        EXPECT_FALSE(ParseFunctionDeclaration(QString::fromUtf8(bad))) << bad;
}

} // namespace
