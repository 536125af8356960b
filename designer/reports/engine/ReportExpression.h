#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <stdexcept>
#include <vector>

// The expressions of report templates: Alias."FIELD", variables, literals ('text', 12.5),
// arithmetic, comparison, and/or/not, IIF, FormatFloat, FormatDateTime, SUM and COUNT over a data
// band, and the functions registered on the report.

// A template that cannot be read: the line of the template it names (0 when unknown) and why.
class TTemplateError : public std::runtime_error {
public:
    TTemplateError(int line, const QString &message);
    int Line;
    QString Message;
};

struct TExprNode {
    enum class Kind { Literal, Field, Variable, Negate, Not, Binary, Call, Iif, Aggregate };
    Kind NodeKind = Kind::Literal;
    QVariant Value; // a literal
    QString Alias;  // a field's dataset alias
    QString Name;   // field, variable, function or operator
    std::vector<std::unique_ptr<TExprNode>> Args;
    int Aggregate = -1; // index among the template's aggregates
};

// What the parser asks of the report it reads for: the names it may refer to.
class TExpressionNames {
public:
    virtual ~TExpressionNames() = default;
    virtual bool HasDataSet(const QString &alias) const = 0;
    // The allowed argument counts of a registered function; false when there is none of that name.
    virtual bool FunctionArity(const QString &name, int &minArgs, int &maxArgs) const = 0;
    // A SUM (with its expression) or COUNT over the data band of that name; the index it is kept under.
    virtual int AddAggregate(bool isSum, const TExprNode *expression, const QString &bandName) = 0;
};

// What an expression reads while the report is prepared.
class TExpressionContext {
public:
    virtual ~TExpressionContext() = default;
    virtual QVariant FieldValue(const QString &alias, const QString &field) = 0;
    virtual QVariant VariableValue(const QString &name) = 0;
    // A registered function; an error inside it answers false or 0, never an exception.
    virtual QVariant CallFunction(const QString &name, const QVariantList &args) = 0;
    virtual QVariant AggregateValue(int index) = 0;
};

// Parses one expression; throws TTemplateError (line 0) with the reason.
std::unique_ptr<TExprNode> ParseExpression(const QString &text, TExpressionNames &names);
// Evaluates a parsed expression; arithmetic on values that are no numbers gives 0.
QVariant EvaluateExpression(const TExprNode &node, TExpressionContext &context);
// Whether the expression names that variable anywhere (TotalPages needs a second pass).
bool ExpressionUsesVariable(const TExprNode &node, const QString &name);

// A value as a text object prints it: numbers by the Delphi format when one is given, else as
// FloatToStr; dates by the FormatDateTime pattern when given, else "c"; booleans as True/False.
QString ReportDisplayText(const QVariant &value, const QString &format);
bool IsReportNumber(const QVariant &value);
