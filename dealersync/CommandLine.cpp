/*
 * Maps the first argument to one of the start options; later arguments are ignored, and one that
 * fits no branch leaves the defaults.
 */
#include "dealersync/CommandLine.h"

namespace vh::dealersync {

TStartOptions ParseCommandLine(const QStringList &args, int tabCount)
{
    TStartOptions options;
    if (args.isEmpty())
        return options;
    const QString &first = args.first();
    if (first == QLatin1String("/register")) {
        options.Register = true;
    } else if (first.left(6).compare(QLatin1String("/PAGE:"), Qt::CaseInsensitive) == 0) {
        // The prefix fills indexes 0 to 5. With tabCount 3, "/PAGE:2" sets Page 2, while "/PAGE:3"
        // leaves -1.
        const QChar digit = first.size() > 6 ? first.at(6) : QChar();
        if (digit >= QLatin1Char('0') && digit <= QLatin1Char('9') && digit.digitValue() < tabCount)
            options.Page = digit.digitValue();
    } else if (!first.startsWith(QLatin1Char('/')) || first.indexOf(QLatin1Char('/'), 1) > 0) {
        options.PackagePath = first;
    }
    return options;
}

} // namespace vh::dealersync
