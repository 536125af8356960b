/*
 * Writes the SELECT text from panels and links given as plain indexes, with no access to widgets.
 * The select list comes from the ticks; FROM is built by walking the links outwards from each
 * panel not yet named, one group of linked tables at a time. Links the walk did not need are added
 * afterwards as extra conditions on existing joins, so this second pass depends on the line
 * numbers the first one recorded. Names of tables and fields go through QuoteIdentifier.
 */
#include "catalog/exchange/QueryBuilderText.h"

#include <QRegularExpression>
#include <QSet>
#include <deque>

namespace {

// The reserved words the builder quotes, in lower case.
const QSet<QString> &ReservedWords()
{
    // Built once, on first use. The words are split at single blanks, so each literal except the
    // last must end with one, or two words would fuse.
    static const QSet<QString> words = [] {
        const char *const list =
            "abs acos action addday addmillisecond addminute addmonth addsecond addweek addyear all alter and any "
            "as ascii_char ascii_val asin atan atan2 autonomous avg backup begin bigint bin_and bin_or bin_shl "
            "bin_shr bin_xor bit_length blob block break by cache cascade case cast ceil char character check close "
            "coalesce collation comment commit connect constraint cos cosh cot count create cross "
            "current_connection current_date current_role current_time current_timestamp current_transaction "
            "current_user cursor database date dateadd datediff day decimal declare decode default delete deleting "
            "disconect distinct div do domain double dow drop end exception execute exists exit exp external "
            "extract fetch filter first float for foreign from function generator global grant group hash having "
            "hour if iif in index insert inserting int64 integer is join key last leading leave left like list lock "
            "log_buf_size logfile lower lpad max merge min minute month national nchar new next no not null nullif "
            "nulls numeric octet_length of old open or order outer overlay pi plan position power precision "
            "primary procedure rand recreate recursive release replace restart restrict returning returns reverse "
            "revoke right role rollback round row_count rows rpad savepoint scalar_array second select sequence set "
            "shadow sign similar sin singular sinh skip smallint some sort sql sqlcode sqrt statement statistics "
            "substring sum sweep sysdba table tan tanh temporary term time timestamp to trailing transaction "
            "trigger trim trunc type udf union unique update updating upper user using value varchar varying view "
            "weekday when where while with year yearday";
        QSet<QString> set;
        for (const QString &word : QString::fromLatin1(list).split(QLatin1Char(' ')))
            set.insert(word);
        return set;
    }();
    return words;
}

// Unquoted names are folded to upper case by the server, so a name with a lower-case letter does
// not count as plain and gets quoted.
bool PlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    return plain.match(name).hasMatch();
}

bool Ticked(const TBuilderPanel &panel, size_t item) { return item < panel.Ticked.size() && panel.Ticked[item]; }

// What columns are prefixed with: a table's own name, or for a procedure an alias from its
// position, so the panel at index 2 becomes T3. FromEntry declares that same alias in FROM.
QString Qualifier(const std::vector<TBuilderPanel> &panels, int index)
{
    const TBuilderPanel &panel = panels[index];
    return panel.Procedure ? QStringLiteral("T%1").arg(index + 1) : QuoteIdentifier(panel.Name);
}

QString FromEntry(const std::vector<TBuilderPanel> &panels, int index)
{
    const TBuilderPanel &panel = panels[index];
    if (!panel.Procedure)
        return Qualifier(panels, index);
    // Inputs become named parameters: procedure P with inputs A and B, opened second, gives
    // "P(:A,:B) T2".
    QStringList inputs;
    for (const QString &input : panel.Inputs)
        inputs << QLatin1Char(':') + input;
    return panel.Name + QLatin1Char('(') + inputs.join(QLatin1Char(',')) + QStringLiteral(") ") +
           Qualifier(panels, index);
}

// A link the builder can join: between fields of two different tables.
bool Joinable(const std::vector<TBuilderPanel> &panels, const TBuilderLink &link)
{
    // Item 0 is no field, and an index outside the panels or fields is refused here, so the code
    // that follows a Joinable check may index without testing again.
    const auto field = [&panels](int panel, int item) {
        return panel >= 0 && panel < static_cast<int>(panels.size()) && !panels[panel].Procedure && item >= 1 &&
               item <= panels[panel].Fields.size();
    };
    return link.FromPanel != link.ToPanel && field(link.FromPanel, link.FromItem) && field(link.ToPanel, link.ToItem);
}

} // namespace

QString QuoteIdentifier(const QString &name)
{
    // Must come before the plain-name test: DATE looks plain but would be read as a keyword. The
    // lookup ignores case, so date also becomes "DATE".
    if (ReservedWords().contains(name.toLower()))
        return QLatin1Char('"') + name.toUpper() + QLatin1Char('"');
    if (PlainName(name))
        return name;
    // For example My"x is written as "My""x".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString BuildSelectText(const std::vector<TBuilderPanel> &panels, const std::vector<TBuilderLink> &links)
{
    QStringList select;
    for (int index = 0; index < static_cast<int>(panels.size()); ++index) {
        const TBuilderPanel &panel = panels[index];
        // A ticked "Все поля" stands for the whole panel; going on to the single fields would list
        // each column twice.
        if (Ticked(panel, 0)) {
            select << Qualifier(panels, index) + QStringLiteral(".*");
            continue;
        }
        for (int item = 1; item <= panel.Fields.size(); ++item)
            if (Ticked(panel, item))
                select << Qualifier(panels, index) + QLatin1Char('.') + QuoteIdentifier(panel.Fields[item - 1]);
    }

    // "Q.q = P.p": the condition of a link, the named side first.
    const auto condition = [&panels](int named, int namedItem, int other, int otherItem) {
        return Qualifier(panels, named) + QLatin1Char('.') + QuoteIdentifier(panels[named].Fields[namedItem - 1]) +
               QStringLiteral(" = ") + Qualifier(panels, other) + QLatin1Char('.') +
               QuoteIdentifier(panels[other].Fields[otherItem - 1]);
    };
    // The joins follow the head of their group: a join binds to the table reference just before it.
    QStringList from;
    std::vector<QStringList> groupJoins;
    // The head of a group stands in FROM itself and has no join line, so it keeps -1.
    std::vector<std::pair<int, int>> joinOf(panels.size(), {-1, -1}); // group and line that named a table
    std::vector<bool> placed(panels.size(), false), used(links.size(), false);
    // The first unplaced panel in opening order heads a new group. An unlinked panel or a
    // procedure forms a group of its own with no joins.
    for (int head = 0; head < static_cast<int>(panels.size()); ++head) {
        if (placed[head])
            continue;
        placed[head] = true;
        const int group = static_cast<int>(groupJoins.size());
        groupJoins.emplace_back();
        QStringList &joins = groupJoins.back();
        // Breadth-first walk: each table taken from the queue brings in its unplaced neighbours,
        // so a join refers only to a table named before it.
        std::deque<int> reached{head};
        while (!reached.empty()) {
            const int at = reached.front();
            reached.pop_front();
            for (size_t l = 0; l < links.size(); ++l) {
                const TBuilderLink &link = links[l];
                if (used[l] || !Joinable(panels, link) || (link.FromPanel != at && link.ToPanel != at))
                    continue;
                // Links are followed both ways; the direction of the drag does not affect which
                // table gets joined.
                const bool forward = link.FromPanel == at;
                const int other = forward ? link.ToPanel : link.FromPanel;
                const int otherItem = forward ? link.ToItem : link.FromItem;
                const int ownItem = forward ? link.FromItem : link.ToItem;
                // Both tables are already named, so the link stays unused and is handled by the
                // pass after this loop.
                if (placed[other])
                    continue;
                used[l] = true;
                placed[other] = true;
                joinOf[other] = {group, static_cast<int>(joins.size())};
                joins << QStringLiteral("INNER JOIN ") + Qualifier(panels, other) + QStringLiteral(" ON ") +
                             condition(other, otherItem, at, ownItem);
                reached.push_back(other);
            }
        }
        from << FromEntry(panels, head);
    }
    // Links closing a ring add their condition to the join of the table named later.
    for (size_t l = 0; l < links.size(); ++l) {
        const TBuilderLink &link = links[l];
        if (used[l] || !Joinable(panels, link))
            continue;
        const bool fromLater = joinOf[link.FromPanel].second > joinOf[link.ToPanel].second;
        const auto [group, line] = joinOf[fromLater ? link.FromPanel : link.ToPanel];
        if (line < 0)
            continue;
        groupJoins[group][line] +=
            QStringLiteral(" AND ") + (fromLater ? condition(link.FromPanel, link.FromItem, link.ToPanel, link.ToItem)
                                                 : condition(link.ToPanel, link.ToItem, link.FromPanel, link.FromItem));
    }
    bool joined = false;
    for (size_t group = 0; group < groupJoins.size(); ++group)
        if (!groupJoins[group].isEmpty()) {
            joined = true;
            // Each head added one entry to from and one to groupJoins, so the same index fits
            // both. The joins are attached before the entries are separated by commas.
            from[static_cast<int>(group)] += QStringLiteral("\n\n") + groupJoins[group].join(QLatin1Char('\n'));
        }

    // With no ticks and no joins only the skeleton is returned, even if panels are open; joins
    // without ticks give "SELECT *" over the joined tables.
    if (panels.empty() || (select.isEmpty() && !joined))
        return QStringLiteral("SELECT *\nFROM ");
    return QStringLiteral("SELECT ") + (select.isEmpty() ? QStringLiteral("*") : select.join(QLatin1Char(','))) +
           QStringLiteral("\nFROM ") + from.join(QLatin1Char(','));
}
