#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// Descriptions whose parts are joined by '@' (outside, inside and rebate colours), and the
// display names of bars.

// The parts of text between separators, empty parts kept ("a@@b" gives a, "", b); a text
// without the separator gives an empty list.
void SplitText(QChar separator, const QString &text, QStringList &list);

// The first three '@'-separated parts, each empty when missing.
void SplitDescr3(const QString &text, QString &first, QString &second, QString &third);

// The first part (which = 0) or the second part followed by "@@"; empty when that part is.
QString GetDescrVariant(const QString &text, int which);

// A bar's name from its kind (0 impost, 1 sash bar, 2 door frame bar, 3 frame bar), its side
// flags and its arched flag; empty for any other kind.
QString ElemDisplayName(int kind, uint8_t sideFlags, int arched);
