/*
 * Compiles a filter text into a tree once and then tests rows against it. The constructor parses
 * by recursive descent, from OR through AND and NOT down to single comparisons, and throws a
 * DbError on a syntax error. When the text names fields, bind must run before accepts, because
 * evaluation reads the row by the indexes that bind stores in the tree. Evaluation leaves the tree
 * unchanged, so one bound filter serves any number of rows.
 */
#include "platform/dataset/FilterExpression.h"

#include "platform/dataset/ValueOrder.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>
#include <algorithm>

namespace vh::db {

// One step of the expression; op decides which of the other members are used. A node owns its
// operands through args, so freeing the root frees the whole tree.
struct FilterExpression::Node {
    enum class Op { Literal, Field, Function, Compare, Like, IsNull, And, Or, Not };
    Op op = Op::Literal;
    Value literal;
    QString name;   // field or function name, comparison operator
    int field = -1; // bound field index
    // Set for IS NOT NULL and NOT LIKE; a NOT in front of a condition gets a node of its own.
    bool negated = false;
    std::vector<std::unique_ptr<Node>> args;
};

namespace {

using Node = FilterExpression::Node;
using Op = Node::Op;

// A Name is a bare word that may turn out to be a keyword, a function or a field. A Field comes
// from brackets and is not tested against the keywords.
struct Token {
    enum class Kind { End, Name, Field, Text, Number, Symbol } kind = Kind::End;
    QString text;
};

// Works with one token of lookahead: a parsing method starts with m_tok on its first token and
// leaves it on the first one it did not use.
class Parser {
public:
    explicit Parser(const QString &source) : m_src(source) { advance(); }

    std::unique_ptr<Node> parse()
    {
        auto node = orExpr();
        // Leftover input is an error: "A = 1 B" stops at B.
        if (m_tok.kind != Token::Kind::End)
            fail();
        return node;
    }

private:
    [[noreturn]] void fail() const
    {
        throw DbError(QStringLiteral("Ошибка в выражении фильтра: %1").arg(m_src));
    }

    bool isKeyword(const char *word) const
    {
        return m_tok.kind == Token::Kind::Name && m_tok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *symbol) const
    {
        return m_tok.kind == Token::Kind::Symbol && m_tok.text == QLatin1String(symbol);
    }
    void expectSymbol(const char *symbol)
    {
        if (!isSymbol(symbol))
            fail();
        advance();
    }

    void advance()
    {
        while (m_pos < m_src.size() && m_src[m_pos].isSpace())
            ++m_pos;
        // The token starts out as End, so reaching the end of the text needs no case of its own
        // and repeated calls keep giving End.
        m_tok = Token();
        if (m_pos >= m_src.size())
            return;
        const QChar c = m_src[m_pos];
        if (c == u'\'') {
            QString text = QLatin1String(""); // an empty literal is a text, not NULL
            for (++m_pos;; ++m_pos) {
                if (m_pos >= m_src.size())
                    fail();
                // A doubled quote stands for one quote inside the literal: 'it''s' gives it's. A
                // text that ends before the closing quote fails.
                if (m_src[m_pos] == u'\'') {
                    if (m_pos + 1 < m_src.size() && m_src[m_pos + 1] == u'\'') {
                        text += u'\'';
                        ++m_pos;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                text += m_src[m_pos];
            }
            m_tok = {Token::Kind::Text, text};
        } else if (c == u'[') {
            // The name is taken as it stands between the brackets, spaces included, so [Unit
            // price] and [NOT] can both name fields.
            int end = m_src.indexOf(u']', m_pos);
            if (end < 0)
                fail();
            m_tok = {Token::Kind::Field, m_src.mid(m_pos + 1, end - m_pos - 1)};
            m_pos = end + 1;
        } else if (c.isDigit() || (c == u'.' && m_pos + 1 < m_src.size() && m_src[m_pos + 1].isDigit())) {
            int start = m_pos;
            // Takes digits and points greedily: 1.2.3 becomes one token, which operand() rejects
            // when the conversion fails.
            while (m_pos < m_src.size() && (m_src[m_pos].isDigit() || m_src[m_pos] == u'.'))
                ++m_pos;
            m_tok = {Token::Kind::Number, m_src.mid(start, m_pos - start)};
        } else if (c.isLetter() || c == u'_') {
            int start = m_pos;
            while (m_pos < m_src.size() && (m_src[m_pos].isLetterOrNumber() || m_src[m_pos] == u'_' || m_src[m_pos] == u'$'))
                ++m_pos;
            m_tok = {Token::Kind::Name, m_src.mid(start, m_pos - start)};
        } else {
            // Longer operators are tried first; otherwise "<=" would be read as "<" followed by
            // "=".
            for (const char *two : {"<>", "<=", ">=", "!="}) {
                if (m_src.mid(m_pos, 2) == QLatin1String(two)) {
                    m_tok = {Token::Kind::Symbol, QString::fromLatin1(two)};
                    m_pos += 2;
                    return;
                }
            }
            if (QStringLiteral("=<>(),").contains(c)) {
                m_tok = {Token::Kind::Symbol, QString(c)};
                ++m_pos;
                return;
            }
            fail();
        }
    }

    static std::unique_ptr<Node> make(Op op)
    {
        auto node = std::make_unique<Node>();
        node->op = op;
        return node;
    }

    // Counts the nesting of parentheses, NOT and function calls; the tree is no deeper than a
    // small multiple of it, so building, binding, evaluating and freeing it stay within the stack.
    class Nesting {
    public:
        explicit Nesting(Parser &parser) : m_parser(parser)
        {
            // Exactly kMaxDepth levels are accepted and the next one throws. The destructor does
            // not run for a constructor that throws, but the count no longer matters then, as the
            // error ends the parse.
            if (++m_parser.m_depth > FilterExpression::kMaxDepth)
                throw DbError(QStringLiteral("Выражение фильтра вложено глубже %1 уровней").arg(FilterExpression::kMaxDepth));
        }
        ~Nesting() { --m_parser.m_depth; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;

    private:
        Parser &m_parser;
    };

    // A chain of OR (or of AND) is one node with every operand, not a chain of pairs, so a long
    // list of alternatives adds no depth.
    std::unique_ptr<Node> orExpr()
    {
        // AND binds tighter than OR: A OR B AND C becomes Or(A, And(B, C)). A single operand is
        // returned as it is, without a node around it.
        auto left = andExpr();
        if (!isKeyword("OR"))
            return left;
        auto node = make(Op::Or);
        node->args.push_back(std::move(left));
        while (isKeyword("OR")) {
            advance();
            node->args.push_back(andExpr());
        }
        return node;
    }

    std::unique_ptr<Node> andExpr()
    {
        auto left = notExpr();
        if (!isKeyword("AND"))
            return left;
        auto node = make(Op::And);
        node->args.push_back(std::move(left));
        while (isKeyword("AND")) {
            advance();
            node->args.push_back(notExpr());
        }
        return node;
    }

    std::unique_ptr<Node> notExpr()
    {
        // NOT covers the whole predicate after it, so NOT A = 1 means NOT (A = 1), yet it ends
        // before a following AND. The recursion lets NOT repeat, with each one counted as a level.
        if (isKeyword("NOT")) {
            Nesting nesting(*this);
            advance();
            auto node = make(Op::Not);
            node->args.push_back(notExpr());
            return node;
        }
        return predicate();
    }

    std::unique_ptr<Node> predicate()
    {
        auto left = operand();
        if (m_tok.kind == Token::Kind::Symbol && !isSymbol(")") && !isSymbol(",")) {
            auto node = make(Op::Compare);
            // Both spellings of "not equal" are stored as "<>", so compare has one to test.
            node->name = m_tok.text == QLatin1String("!=") ? QStringLiteral("<>") : m_tok.text;
            advance();
            node->args.push_back(std::move(left));
            node->args.push_back(operand());
            return node;
        }
        if (isKeyword("IS")) {
            advance();
            auto node = make(Op::IsNull);
            if (isKeyword("NOT")) {
                node->negated = true;
                advance();
            }
            if (!isKeyword("NULL"))
                fail();
            advance();
            node->args.push_back(std::move(left));
            return node;
        }
        bool negated = false;
        // After an operand, NOT can only introduce LIKE.
        if (isKeyword("NOT")) {
            negated = true;
            advance();
            if (!isKeyword("LIKE"))
                fail();
        }
        if (isKeyword("LIKE")) {
            advance();
            auto node = make(Op::Like);
            node->negated = negated;
            node->args.push_back(std::move(left));
            node->args.push_back(operand());
            return node;
        }
        // An operand may stand alone as a condition, which admits a Boolean field or a
        // parenthesised expression.
        return left;
    }

    std::unique_ptr<Node> operand()
    {
        if (isSymbol("(")) {
            Nesting nesting(*this);
            advance();
            // Parentheses restart at the lowest precedence, so they can hold a plain value or a
            // whole condition.
            auto inner = orExpr();
            expectSymbol(")");
            return inner;
        }
        if (m_tok.kind == Token::Kind::Text) {
            auto node = make(Op::Literal);
            node->literal = Value(m_tok.text);
            advance();
            return node;
        }
        if (m_tok.kind == Token::Kind::Number) {
            auto node = make(Op::Literal);
            bool ok = false;
            // A number without a point is read as a 64-bit integer, and one beyond that range
            // fails instead of becoming a floating-point value.
            if (m_tok.text.contains(u'.'))
                node->literal = Value(m_tok.text.toDouble(&ok));
            else
                node->literal = Value(m_tok.text.toLongLong(&ok));
            if (!ok)
                fail();
            advance();
            return node;
        }
        if (isKeyword("NULL")) {
            advance();
            // A literal node left at its default value is null.
            return make(Op::Literal);
        }
        if (m_tok.kind == Token::Kind::Field || m_tok.kind == Token::Kind::Name) {
            QString name = m_tok.text;
            bool plain = m_tok.kind == Token::Kind::Name;
            advance();
            // A bare name is a function only when "(" follows, so a field may be called TRIM.
            if (plain && isSymbol("(")) {
                static const QStringList functions{"UPPER", "LOWER", "TRIM", "TRIMLEFT", "TRIMRIGHT"};
                Nesting nesting(*this);
                auto node = make(Op::Function);
                node->name = name.toUpper();
                if (!functions.contains(node->name))
                    fail();
                advance();
                // The functions take one argument, which may be any expression; a comma after it
                // fails at the closing parenthesis.
                node->args.push_back(orExpr());
                expectSymbol(")");
                return node;
            }
            auto node = make(Op::Field);
            node->name = name;
            return node;
        }
        fail();
    }

    QString m_src;
    int m_pos = 0;
    int m_depth = 0;
    Token m_tok;
};

void bindNode(Node &node, const std::function<int(const QString &)> &fieldIndex)
{
    if (node.op == Op::Field) {
        node.field = fieldIndex(node.name);
        // An unknown field throws here, before any row is evaluated.
        if (node.field < 0)
            throw DbError(QStringLiteral("Поле '%1' не найдено").arg(node.name));
    }
    for (auto &arg : node.args)
        bindNode(*arg, fieldIndex);
}

bool likeMatch(const QString &text, const QString &pattern)
{
    QString rx;
    for (QChar c : pattern) {
        // The pattern is turned into a regular expression with the other characters escaped, so
        // "10.5%" matches "10.50" but not "1005".
        if (c == u'%')
            rx += QStringLiteral(".*");
        else if (c == u'_')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    // The pattern has to cover the whole text, and % also runs across line breaks. Letter case
    // counts; a filter that should ignore it can apply UPPER to both sides.
    return QRegularExpression(QRegularExpression::anchoredPattern(rx), QRegularExpression::DotMatchesEverythingOption)
        .match(text)
        .hasMatch();
}

bool compare(const QString &op, Value a, Value b)
{
    // A null compared with a text counts as an empty text, so a null NAME satisfies NAME = ''.
    // Against any other kind the result is false for every operator, "<>" included.
    if (a.isNull() != b.isNull()) {
        Value &missing = a.isNull() ? a : b;
        const Value &present = a.isNull() ? b : a;
        if (present.kind() != Value::Kind::Text)
            return false;
        missing = Value(QString(""));
    }
    int c = compareValues(a, b);
    if (op == QLatin1String("="))
        return c == 0;
    if (op == QLatin1String("<>"))
        return c != 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String(">"))
        return c > 0;
    if (op == QLatin1String("<="))
        return c <= 0;
    return c >= 0;
}

// Values: a row's values as a vector or as a record holds them.
template <class Values>
Value evaluate(const Node &node, const Values &values)
{
    switch (node.op) {
    case Op::Literal:
        return node.literal;
    case Op::Field:
        return values.at(node.field);
    case Op::Function: {
        Value arg = evaluate(*node.args[0], values);
        // Null passes through a function unchanged, so IS NULL still works on its result.
        if (arg.isNull())
            return arg;
        QString s = arg.asString();
        if (node.name == QLatin1String("UPPER"))
            return Value(s.toUpper());
        if (node.name == QLatin1String("LOWER"))
            return Value(s.toLower());
        if (node.name == QLatin1String("TRIM"))
            return Value(s.trimmed());
        qsizetype start = 0;
        qsizetype end = s.size();
        // The parser admits no function names beyond its list, so what is left for the else branch
        // is TRIMRIGHT.
        if (node.name == QLatin1String("TRIMLEFT"))
            while (start < end && s[start].isSpace())
                ++start;
        else
            while (end > start && s[end - 1].isSpace())
                --end;
        return Value(s.mid(start, end - start));
    }
    case Op::Compare:
        return Value(compare(node.name, evaluate(*node.args[0], values), evaluate(*node.args[1], values)));
    case Op::Like: {
        Value text = evaluate(*node.args[0], values);
        Value pattern = evaluate(*node.args[1], values);
        // Tested before the negation, so a null operand makes both LIKE and NOT LIKE false.
        if (text.isNull() || pattern.isNull())
            return Value(false);
        return Value(likeMatch(text.asString(), pattern.asString()) != node.negated);
    }
    case Op::IsNull:
        return Value(evaluate(*node.args[0], values).isNull() != node.negated);
    case Op::And:
        // Evaluation stops at the first false operand, as the OR below stops at the first true
        // one.
        return Value(std::all_of(node.args.begin(), node.args.end(),
                                 [&](const auto &arg) { return evaluate(*arg, values).asBool(); }));
    case Op::Or:
        return Value(std::any_of(node.args.begin(), node.args.end(),
                                 [&](const auto &arg) { return evaluate(*arg, values).asBool(); }));
    case Op::Not:
        // There is no "unknown" result: with a null PRICE, PRICE = 5 is false, so NOT PRICE = 5
        // accepts the row while PRICE <> 5 rejects it.
        return Value(!evaluate(*node.args[0], values).asBool());
    }
    return Value();
}

template <class Values>
bool acceptsValues(const Node &root, const Values &values)
{
    Value result = evaluate(root, values);
    // Only a Boolean true accepts the row. An expression that ends in a text, a number or null,
    // such as a bare UPPER(NAME), rejects it.
    return result.kind() == Value::Kind::Boolean && result.asBool();
}

} // namespace

FilterExpression::FilterExpression(const QString &text) : m_root(Parser(text).parse()) {}

FilterExpression::~FilterExpression() = default;

void FilterExpression::bind(const std::function<int(const QString &)> &fieldIndex)
{
    bindNode(*m_root, fieldIndex);
}

bool FilterExpression::accepts(const std::vector<Value> &values) const
{
    // The values must follow the field order that bind's indexes refer to. With a vector, at()
    // throws for an index outside the row, including the -1 of a field not yet bound.
    return acceptsValues(*m_root, values);
}

bool FilterExpression::accepts(const RecordValues &values) const
{
    return acceptsValues(*m_root, values);
}

} // namespace vh::db
