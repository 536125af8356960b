/*
 * Parses the expressions of report templates and evaluates them. ParseExpression runs a recursive
 * descent parser that looks one token ahead: the methods from parseOr down to parsePrimary call
 * one another in rising order of binding and build a tree of TExprNode. Dataset aliases and
 * functions are checked against TExpressionNames while parsing, so an unknown one ends in a
 * TTemplateError. EvaluateExpression later walks the tree and asks a TExpressionContext for
 * fields, variables, aggregates and registered functions. Its conversions are lenient: text that
 * is no number counts as 0, and division by zero gives 0.
 */
#include "designer/reports/engine/ReportExpression.h"

#include "platform/text/DateFormat.h"
#include "platform/text/Numbers.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

TTemplateError::TTemplateError(int line, const QString &message)
    : std::runtime_error(message.toStdString()), Line(line), Message(message)
{}

namespace {

// Deeper nesting than this is no template anyone writes; it would only run the parser's stack down.
constexpr int MaxExpressionDepth = 64;
// Operators in one expression: a chain of them is walked recursively when it is evaluated.
constexpr int MaxOperators = 1000;

// String is a value in single quotes, Quoted a name in double quotes that parsePrimary accepts
// after a dataset alias. Text holds both without their quotes.
struct Token {
    enum class Kind { End, Number, String, Quoted, Ident, Op };
    Kind TokenKind = Kind::End;
    QString Text;
    double Number = 0;
    int Position = 0;
};

// One parser serves one text. m_token is the next token not yet consumed: a parse method starts on
// its first token and leaves m_token on the one after its last. Errors throw and end the parse, so
// counters and flags need no repair on failure.
class ExpressionParser {
public:
    ExpressionParser(const QString &text, TExpressionNames &names) : m_text(text), m_names(names) { advance(); }

    std::unique_ptr<TExprNode> parse()
    {
        auto node = parseOr();
        // Rejects input such as "1 2", where a complete expression is followed by more text.
        if (m_token.TokenKind != Token::Kind::End)
            fail(QStringLiteral("лишний текст «%1»").arg(m_token.Text));
        return node;
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        throw TTemplateError(0, QStringLiteral("выражение «%1»: %2").arg(m_text, why));
    }

    void advance()
    {
        const int n = static_cast<int>(m_text.size());
        while (m_pos < n && m_text[m_pos].isSpace())
            ++m_pos;
        m_token = Token();
        m_token.Position = m_pos;
        if (m_pos >= n)
            return;
        const QChar c = m_text[m_pos];
        if (c.isDigit()) {
            int end = m_pos;
            while (end < n && (m_text[end].isDigit() || m_text[end] == u'.'))
                ++end;
            bool ok = false;
            m_token.Text = m_text.mid(m_pos, end - m_pos);
            m_token.Number = m_token.Text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("неверное число «%1»").arg(m_token.Text));
            m_token.TokenKind = Token::Kind::Number;
            m_pos = end;
        } else if (c == u'\'' || c == u'"') {
            QString value;
            int i = m_pos + 1;
            for (;;) {
                if (i >= n)
                    fail(QStringLiteral("незакрытая строка"));
                if (m_text[i] == c) {
                    // A doubled quote stands for the quote itself: 'it''s' reads as it's.
                    if (i + 1 < n && m_text[i + 1] == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    break;
                }
                value += m_text[i++];
            }
            m_token.TokenKind = c == u'\'' ? Token::Kind::String : Token::Kind::Quoted;
            m_token.Text = value;
            m_pos = i + 1;
        } else if (c.isLetter() || c == u'_') {
            int end = m_pos;
            // The letter test goes by Unicode, so names may be written in Cyrillic as well as
            // Latin letters.
            while (end < n && (m_text[end].isLetterOrNumber() || m_text[end] == u'_'))
                ++end;
            m_token.TokenKind = Token::Kind::Ident;
            m_token.Text = m_text.mid(m_pos, end - m_pos);
            m_pos = end;
        } else {
            static const QStringList twoChar = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            const QString two = m_text.mid(m_pos, 2);
            // Tried before the single signs, or "<=" would be read as "<" followed by "=".
            if (twoChar.contains(two)) {
                m_token.Text = two;
                m_pos += 2;
            } else if (QStringLiteral("+-*/=<>(),.").contains(c)) {
                m_token.Text = c;
                m_pos += 1;
            } else {
                fail(QStringLiteral("недопустимый знак «%1»").arg(c));
            }
            m_token.TokenKind = Token::Kind::Op;
        }
    }

    bool isOp(const char *op) const
    {
        return m_token.TokenKind == Token::Kind::Op && m_token.Text == QLatin1String(op);
    }
    bool isWord(const char *word) const
    {
        // Word operators such as "and" or "div" are plain identifiers to advance; they become
        // operators where a parse method asks for them, in capitals or not.
        return m_token.TokenKind == Token::Kind::Ident &&
               m_token.Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    void expectOp(const char *op)
    {
        if (!isOp(op))
            fail(QStringLiteral("ожидается «%1»").arg(QLatin1String(op)));
        advance();
    }

    std::unique_ptr<TExprNode> binary(const QString &op, std::unique_ptr<TExprNode> a, std::unique_ptr<TExprNode> b)
    {
        // The counter runs over the whole expression, brackets and arguments included. Chains grow
        // to the left, "a+b+c" being (a+b)+c, so the tree gets as deep as the chain is long, which
        // DepthGuard does not notice.
        if (++m_operators > MaxOperators)
            fail(QStringLiteral("слишком длинное выражение"));
        auto node = std::make_unique<TExprNode>();
        node->NodeKind = TExprNode::Kind::Binary;
        node->Name = op;
        node->Args.push_back(std::move(a));
        node->Args.push_back(std::move(b));
        return node;
    }

    // Holds one level of nesting for as long as a parse call runs. The outermost parseOr takes
    // level 1, so 63 nested brackets reach the limit of 64 and one more fails. A function call
    // costs two levels, its own and that of parseOr for the argument.
    struct DepthGuard {
        ExpressionParser &Parser;
        explicit DepthGuard(ExpressionParser &parser) : Parser(parser)
        {
            if (++Parser.m_depth > MaxExpressionDepth)
                Parser.fail(QStringLiteral("слишком глубокая вложенность"));
        }
        ~DepthGuard() { --Parser.m_depth; }
    };

    std::unique_ptr<TExprNode> parseOr()
    {
        DepthGuard guard(*this);
        auto left = parseAnd();
        while (isWord("or")) {
            advance();
            left = binary(QStringLiteral("or"), std::move(left), parseAnd());
        }
        return left;
    }

    std::unique_ptr<TExprNode> parseAnd()
    {
        auto left = parseNot();
        while (isWord("and")) {
            advance();
            left = binary(QStringLiteral("and"), std::move(left), parseNot());
        }
        return left;
    }

    // "not" binds looser than a comparison: "not A = B" means not (A = B), where Pascal would read
    // (not A) = B.
    std::unique_ptr<TExprNode> parseNot()
    {
        if (isWord("not")) {
            DepthGuard guard(*this);
            advance();
            auto node = std::make_unique<TExprNode>();
            node->NodeKind = TExprNode::Kind::Not;
            node->Args.push_back(parseNot());
            return node;
        }
        return parseComparison();
    }

    // There is no loop here, so one comparison is the limit: in "a < b < c" the second "<" is left
    // over and the caller fails on it.
    std::unique_ptr<TExprNode> parseComparison()
    {
        auto left = parseAdditive();
        for (const char *op : {"=", "<>", "<=", ">=", "<", ">"}) {
            if (isOp(op)) {
                advance();
                return binary(QLatin1String(op), std::move(left), parseAdditive());
            }
        }
        return left;
    }

    // Operators of equal rank group from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3.
    std::unique_ptr<TExprNode> parseAdditive()
    {
        auto left = parseMultiplicative();
        while (isOp("+") || isOp("-")) {
            const QString op = m_token.Text;
            advance();
            left = binary(op, std::move(left), parseMultiplicative());
        }
        return left;
    }

    std::unique_ptr<TExprNode> parseMultiplicative()
    {
        auto left = parseUnary();
        while (isOp("*") || isOp("/") || isWord("div") || isWord("mod")) {
            // Lower case because evaluateBinary compares the operator exactly; a template may
            // write DIV.
            const QString op = m_token.Text.toLower();
            advance();
            left = binary(op, std::move(left), parseUnary());
        }
        return left;
    }

    // A sign binds tighter than "*", so -a * b is (-a) * b and 2 * -3 needs no brackets. A plus
    // leaves no node but still counts as depth, since a long run of signs recurses just the same.
    std::unique_ptr<TExprNode> parseUnary()
    {
        if (isOp("-")) {
            DepthGuard guard(*this);
            advance();
            auto node = std::make_unique<TExprNode>();
            node->NodeKind = TExprNode::Kind::Negate;
            node->Args.push_back(parseUnary());
            return node;
        }
        if (isOp("+")) {
            DepthGuard guard(*this);
            advance();
            return parseUnary();
        }
        return parsePrimary();
    }

    // "()" gives an empty list. After a comma another argument must follow, so "(a,)" fails in
    // parsePrimary.
    std::vector<std::unique_ptr<TExprNode>> parseArguments()
    {
        std::vector<std::unique_ptr<TExprNode>> args;
        expectOp("(");
        if (isOp(")")) {
            advance();
            return args;
        }
        for (;;) {
            args.push_back(parseOr());
            if (isOp(")")) {
                advance();
                return args;
            }
            expectOp(",");
        }
    }

    // SUM(expression, Band) and COUNT(Band): the band is a name, not a value.
    std::unique_ptr<TExprNode> parseAggregate(bool isSum)
    {
        // The flag is set while SUM's expression is parsed, so an aggregate is refused there at
        // whatever depth, inside function arguments too.
        if (m_inAggregate)
            fail(QStringLiteral("SUM и COUNT не вкладываются друг в друга"));
        auto node = std::make_unique<TExprNode>();
        node->NodeKind = TExprNode::Kind::Aggregate;
        node->Name = isSum ? QStringLiteral("SUM") : QStringLiteral("COUNT");
        expectOp("(");
        if (isSum) {
            m_inAggregate = true;
            node->Args.push_back(parseOr());
            m_inAggregate = false;
            expectOp(",");
        }
        if (m_token.TokenKind != Token::Kind::Ident)
            fail(QStringLiteral("%1: ожидается имя бэнда данных").arg(node->Name));
        const QString band = m_token.Text;
        advance();
        expectOp(")");
        // names receives a bare pointer into the tree. The node keeps ownership, so the tree must
        // live as long as that aggregate is evaluated.
        node->Aggregate = m_names.AddAggregate(isSum, isSum ? node->Args.front().get() : nullptr, band);
        return node;
    }

    // Number, string and boolean nodes set just Value and leave NodeKind as constructed, which has
    // to be Literal for EvaluateExpression to return the value.
    std::unique_ptr<TExprNode> parsePrimary()
    {
        auto node = std::make_unique<TExprNode>();
        switch (m_token.TokenKind) {
        case Token::Kind::Number:
            node->Value = m_token.Number;
            advance();
            return node;
        case Token::Kind::String:
            node->Value = m_token.Text;
            advance();
            return node;
        case Token::Kind::Op:
            if (isOp("(")) {
                advance();
                auto inner = parseOr();
                expectOp(")");
                return inner;
            }
            // fail does not return, so these cases do not run on into the next one.
            fail(QStringLiteral("неожиданный знак «%1»").arg(m_token.Text));
        case Token::Kind::Quoted:
            fail(QStringLiteral("поле «%1» без набора данных").arg(m_token.Text));
        case Token::Kind::End:
            fail(QStringLiteral("выражение оборвано"));
        case Token::Kind::Ident:
            break;
        }
        const QString name = m_token.Text;
        advance();
        if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            node->Value = name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            return node;
        }
        if (isOp(".")) {
            advance();
            if (m_token.TokenKind != Token::Kind::Quoted && m_token.TokenKind != Token::Kind::Ident)
                fail(QStringLiteral("после «%1.» ожидается имя поля").arg(name));
            // The alias is checked here but the field name is not; whether the field exists shows
            // when the context is asked for it.
            if (!m_names.HasDataSet(name))
                fail(QStringLiteral("неизвестный набор данных «%1»").arg(name));
            node->NodeKind = TExprNode::Kind::Field;
            node->Alias = name;
            node->Name = m_token.Text;
            advance();
            return node;
        }
        // A bare name is accepted unchecked and resolved by the context at evaluation.
        if (!isOp("(")) {
            node->NodeKind = TExprNode::Kind::Variable;
            node->Name = name;
            return node;
        }
        const QString upper = name.toUpper();
        // Decided before the arguments are parsed, because a band name is not an expression.
        if (upper == u"SUM" || upper == u"COUNT")
            return parseAggregate(upper == u"SUM");
        DepthGuard guard(*this);
        node->Args = parseArguments();
        node->Name = name;
        const int count = static_cast<int>(node->Args.size());
        // The parser knows these three itself and does not ask FunctionArity about them. Their
        // names are stored in capitals because EvaluateExpression compares them exactly.
        if (upper == u"IIF" || upper == u"FORMATFLOAT" || upper == u"FORMATDATETIME") {
            const int wanted = upper == u"IIF" ? 3 : 2;
            if (count != wanted)
                fail(QStringLiteral("%1 ждет %2 параметра").arg(name).arg(wanted));
            node->NodeKind = upper == u"IIF" ? TExprNode::Kind::Iif : TExprNode::Kind::Call;
            node->Name = upper;
            return node;
        }
        int minArgs = 0;
        int maxArgs = 0;
        if (!m_names.FunctionArity(name, minArgs, maxArgs))
            fail(QStringLiteral("неизвестная функция «%1»").arg(name));
        if (count < minArgs || count > maxArgs)
            fail(QStringLiteral("неверное число параметров функции «%1»").arg(name));
        node->NodeKind = TExprNode::Kind::Call;
        return node;
    }

    QString m_text;
    TExpressionNames &m_names;
    int m_pos = 0;
    int m_depth = 0;
    int m_operators = 0;
    bool m_inAggregate = false;
    Token m_token;
};

bool isDate(const QVariant &v)
{
    const int type = v.typeId();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

// A plain date becomes midnight, so it equals a date with time 00:00 of the same day.
QDateTime toDateTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Text is trimmed and read as a number, 0 if that fails. Nulls, dates and booleans give 0 as well.
double toNumber(const QVariant &v)
{
    if (IsReportNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        long double value = 0;
        return vh::text::tryStrToFloat(v.toString().trimmed(), value) ? static_cast<double>(value) : 0.0;
    }
    return 0.0;
}

// For text QVariant::toBool decides: empty, "0" and "false" are false, other text is true.
bool truthy(const QVariant &v)
{
    if (IsReportNumber(v))
        return v.toDouble() != 0;
    return v.toBool();
}

// -1, 0 or 1; numbers by value, dates by time, anything else as text.
int compare(const QVariant &a, const QVariant &b)
{
    // Null counts as 0 against a number. Two nulls go on to the text comparison, where both are
    // empty and therefore equal.
    if ((IsReportNumber(a) || a.isNull()) && (IsReportNumber(b) || b.isNull()) && !(a.isNull() && b.isNull())) {
        const double x = toNumber(a);
        const double y = toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isDate(a) && isDate(b)) {
        const QDateTime x = toDateTime(a);
        const QDateTime y = toDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A number against a string ends up here: 10 and '9' compare as "10" and "9", so 10 comes
    // first. Case matters: 'a' and 'A' differ.
    const int c = QString::compare(ReportDisplayText(a, {}), ReportDisplayText(b, {}));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Both operands arrive already evaluated, so "and" and "or" do not stop early; a part that must
// not run belongs in IIF.
QVariant evaluateBinary(const QString &op, const QVariant &a, const QVariant &b)
{
    if (op == u"+") {
        // One string operand turns the sum into joining: '2' + 3 gives 23 as text, and a null adds
        // nothing to it.
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return ReportDisplayText(a, {}) + ReportDisplayText(b, {});
        return toNumber(a) + toNumber(b);
    }
    if (op == u"-")
        return toNumber(a) - toNumber(b);
    if (op == u"*")
        return toNumber(a) * toNumber(b);
    if (op == u"/") {
        const double d = toNumber(b);
        return d == 0 ? 0.0 : toNumber(a) / d;
    }
    if (op == u"div" || op == u"mod") {
        const long long d = vh::text::trunc(toNumber(b));
        // Tested after trunc, so 7 div 0.5 gives 0 here instead of an integer division by zero.
        if (d == 0)
            return 0.0;
        const long long x = vh::text::trunc(toNumber(a));
        return static_cast<double>(op == u"div" ? x / d : x % d);
    }
    if (op == u"and")
        return truthy(a) && truthy(b);
    if (op == u"or")
        return truthy(a) || truthy(b);
    const int c = compare(a, b);
    if (op == u"=")
        return c == 0;
    if (op == u"<>")
        return c != 0;
    if (op == u"<")
        return c < 0;
    if (op == u">")
        return c > 0;
    if (op == u"<=")
        return c <= 0;
    // What is left is ">=". A new operator needs its own test above, or it would be evaluated as
    // this one.
    return c >= 0;
}

} // namespace

std::unique_ptr<TExprNode> ParseExpression(const QString &text, TExpressionNames &names)
{
    if (text.trimmed().isEmpty())
        throw TTemplateError(0, QStringLiteral("пустое выражение"));
    return ExpressionParser(text, names).parse();
}

QVariant EvaluateExpression(const TExprNode &node, TExpressionContext &context)
{
    switch (node.NodeKind) {
    case TExprNode::Kind::Literal:
        return node.Value;
    case TExprNode::Kind::Field:
        return context.FieldValue(node.Alias, node.Name);
    case TExprNode::Kind::Variable:
        return context.VariableValue(node.Name);
    case TExprNode::Kind::Negate:
        return -toNumber(EvaluateExpression(*node.Args[0], context));
    case TExprNode::Kind::Not:
        return !truthy(EvaluateExpression(*node.Args[0], context));
    case TExprNode::Kind::Binary:
        return evaluateBinary(node.Name, EvaluateExpression(*node.Args[0], context),
                              EvaluateExpression(*node.Args[1], context));
    case TExprNode::Kind::Iif:
        // Just the chosen branch is evaluated, so functions in the other one are not called.
        return EvaluateExpression(truthy(EvaluateExpression(*node.Args[0], context)) ? *node.Args[1] : *node.Args[2],
                                  context);
    case TExprNode::Kind::Aggregate:
        // SUM's argument is not evaluated here: the context adds it up while records print, and
        // this reads the total so far.
        return context.AggregateValue(node.Aggregate);
    case TExprNode::Kind::Call:
        break;
    }
    QVariantList args;
    for (const auto &arg : node.Args)
        args << EvaluateExpression(*arg, context);
    // The parser insisted on two arguments for both format functions, so args[0] and args[1]
    // exist. The format comes first, the value second.
    if (node.Name == u"FORMATFLOAT")
        return vh::text::formatFloat(args[0].toString(), toNumber(args[1]));
    if (node.Name == u"FORMATDATETIME")
        return isDate(args[1]) ? vh::text::formatDateTime(args[0].toString(), toDateTime(args[1])) : QString();
    return context.CallFunction(node.Name, args);
}

// Looks through the whole tree, both IIF branches and SUM's argument included, so true means the
// name occurs, not that an evaluation will read it.
bool ExpressionUsesVariable(const TExprNode &node, const QString &name)
{
    if (node.NodeKind == TExprNode::Kind::Variable && node.Name.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    for (const auto &arg : node.Args)
        if (ExpressionUsesVariable(*arg, name))
            return true;
    return false;
}

// Goes by the stored type, not the content: the text '5' is no number, nor is a boolean. A null
// that carries a number type passes, so null has to be tested separately.
bool IsReportNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

QString ReportDisplayText(const QVariant &value, const QString &format)
{
    // Comes first because a null of a number type would otherwise show as 0.
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (IsReportNumber(value))
        return format.isEmpty() ? vh::text::floatToStr(value.toDouble())
                                : vh::text::formatFloat(format, value.toDouble());
    if (isDate(value))
        return vh::text::formatDateTime(format, toDateTime(value));
    // Bytes, such as those of a graphic field, have no text form here; a text object that names
    // one stays blank.
    if (value.typeId() == QMetaType::QByteArray)
        return QString();
    return value.toString();
}
