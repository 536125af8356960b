/*
 * Splits '@'-joined descriptions and builds bar names from flag tables. The description functions
 * go through SplitText, so a text without any '@' counts as having no parts, and missing parts
 * read as empty.
 */
#include "designer/util/DescrUtils.h"

namespace {

QString PartOf(const QStringList &parts, int index)
{
    return index < parts.size() ? parts[index] : QString();
}

struct SideSuffix {
    uint8_t bit;
    const char *suffix;
};

} // namespace

void SplitText(QChar separator, const QString &text, QStringList &list)
{
    list.clear();
    // Without this check split would return the whole text as one part; "white" has to give an
    // empty list.
    if (text.contains(separator))
        list = text.split(separator);
}

void SplitDescr3(const QString &text, QString &first, QString &second, QString &third)
{
    QStringList parts;
    SplitText(u'@', text, parts);
    first = PartOf(parts, 0);
    second = PartOf(parts, 1);
    third = PartOf(parts, 2);
}

QString GetDescrVariant(const QString &text, int which)
{
    QStringList parts;
    SplitText(u'@', text, parts);
    const QString part = PartOf(parts, which == 0 ? 0 : 1);
    // For "a@b@c", which = 0 gives "a@@" and any other value gives "b@@".
    return part.isEmpty() ? QString() : part + QStringLiteral("@@");
}

QString ElemDisplayName(int kind, uint8_t sideFlags, int arched)
{
    static const SideSuffix impostSides[] = {{0x10, " В"}, {0x20, " Г"}};
    static const SideSuffix frameSides[] = {{0x01, " Л"}, {0x02, " П"}, {0x04, " Н"}, {0x08, " В"}};
    static const char *const baseNames[] = {"Импост", "Створка", "Рама дв", "Рама"};
    if (kind < 0 || kind > 3)
        return QString();

    QString name = QString::fromUtf8(baseNames[kind]);
    // Suffixes follow table order, not bit order in the call: kind 3 with flags 0x05 gives "Рама Л
    // Н".
    const auto addSuffixes = [&](const auto &sides) {
        for (const SideSuffix &side : sides)
            if (sideFlags & side.bit)
                name += QString::fromUtf8(side.suffix);
    };
    if (kind == 0)
        addSuffixes(impostSides);
    else
        addSuffixes(frameSides);
    if (arched == 1)
        name += QStringLiteral(" А");
    return name;
}
