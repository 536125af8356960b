/*
 * Turns the text of a function declaration into a TReportFunction and later runs its handler on a
 * completed argument list. ParseFunctionDeclaration stores the defaults with the parameters and
 * rejects a plain parameter after a defaulted one; MinArgs and the filling in Call both lean on
 * that order. Parsing leaves Handler empty, so Call gives its failure value until a handler is
 * set.
 */
#include "designer/reports/engine/ReportFunctions.h"

#include <QRegularExpression>

namespace {

// Quotes are tested first, so '12' stays a string while 12 becomes an integer and 12.5 a double. A
// whole number too large for int, such as 3000000000, also becomes a double; other text is kept,
// trimmed.
QVariant defaultValue(const QString &text)
{
    const QString value = text.trimmed();
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        return value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int integer = value.toInt(&ok);
    if (ok)
        return integer;
    const double number = value.toDouble(&ok);
    return ok ? QVariant(number) : QVariant(value);
}

} // namespace

int TReportFunction::MinArgs() const
{
    // With (a: T; b, c: T = 1) the count stops at b and gives 1.
    int count = 0;
    while (count < MaxArgs() && !Params[count].Default)
        ++count;
    return count;
}

QVariant TReportFunction::Call(const QVariantList &args) const
{
    const QVariant failed =
        ResultType.compare(QLatin1String("Boolean"), Qt::CaseInsensitive) == 0 ? QVariant(false) : QVariant(0);
    if (!Handler)
        return failed;
    // Given arguments stay as they are, surplus ones included; a missing one without a default
    // arrives as an invalid QVariant.
    QVariantList full = args;
    for (int i = static_cast<int>(full.size()); i < MaxArgs(); ++i)
        full << Params[i].Default.value_or(QVariant());
    try {
        return Handler(Name.toUpper(), full);
    } catch (...) {
        return failed;
    }
}

std::optional<TReportFunction> ParseFunctionDeclaration(const QString &declaration)
{
    static const QRegularExpression shape(
        QStringLiteral(
            R"(^\s*function\s+([A-Za-z_][A-Za-z0-9_]*)\s*(?:\((.*)\))?\s*:\s*([A-Za-z_][A-Za-z0-9_]*)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = shape.match(declaration);
    if (!match.hasMatch())
        return std::nullopt;
    TReportFunction function;
    function.Name = match.captured(1);
    function.Declaration = declaration;
    function.ResultType = match.captured(3);
    bool defaults = false;
    for (const QString &group : match.captured(2).split(u';', Qt::SkipEmptyParts)) {
        const int colon = static_cast<int>(group.indexOf(u':'));
        if (colon < 0)
            return std::nullopt;
        QString type = group.mid(colon + 1);
        std::optional<QVariant> fallback;
        if (const int equals = static_cast<int>(type.indexOf(u'=')); equals >= 0) {
            fallback = defaultValue(type.mid(equals + 1));
            type = type.left(equals);
        }
        // Parameters with defaults come last, as the engine fills them from the end.
        if (defaults && !fallback)
            return std::nullopt;
        defaults = defaults || fallback.has_value();
        // Names before one colon share its type and default, so b, c: T = 1 adds two parameters.
        for (const QString &name : group.left(colon).split(u',', Qt::SkipEmptyParts)) {
            if (name.trimmed().isEmpty())
                return std::nullopt;
            function.Params.push_back({name.trimmed(), type.trimmed(), fallback});
        }
    }
    return function;
}
