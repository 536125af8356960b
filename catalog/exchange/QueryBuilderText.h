#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The text the visual query builder writes from its open panels and links.

// A name as the builder writes it: a reserved word upper-cased in double quotes; any other name
// that is not a plain upper-case identifier in double quotes as it is, inner quotes doubled, so
// every name the metadata holds gives valid SQL; a plain upper-case name unchanged.
QString QuoteIdentifier(const QString &name);

// One open panel: a table, or a selectable procedure with its input parameters, and its items:
// item 0 "Все поля", then the fields (output parameters), each ticked or not.
struct TBuilderPanel {
    QString Name;
    bool Procedure = false;
    QStringList Inputs;
    QStringList Fields;       // items 1.. in order
    std::vector<bool> Ticked; // per item, item 0 first; missing entries count as unticked
};

// A link dragged from a field of one panel onto a field of another (panel indexes in opening order,
// item indexes from 1).
struct TBuilderLink {
    int FromPanel = 0, FromItem = 0;
    int ToPanel = 0, ToItem = 0;
};

// The SELECT: the ticked fields of every panel; FROM names the first-opened panel of each group of
// linked tables and every unlinked panel, separated by ","; each link joins the table it brings in,
// walking out from that first panel, its INNER JOIN lines right after that panel's entry, so every
// open table is named once; a link between two tables already named adds its condition to the
// later one's join.
QString BuildSelectText(const std::vector<TBuilderPanel> &panels, const std::vector<TBuilderLink> &links);
