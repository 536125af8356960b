#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The hardware condition text that the catalog writes on groups, kits and handle types and the
// designer evaluates against a sash ("(WIN|BDOR)&ROT&K2&!K5&(WD<750)"): its fixed vocabulary, how
// the group editor's lists are written into it and read back from it, its hint in words and the
// group filter's word list. No widgets: the editors keep their lists in a plain state record.

// The four lists of fixed tokens, in the editor's order.
enum class TConditionList { Construction, Opening, HandlePosition, Geometry };
inline constexpr int ConditionListCount = 4;

struct TConditionToken {
    TConditionList List;
    int Position;        // in its list
    const char *Caption; // the item's text
    const char *Token;   // the word in the condition and in a sash's hardware string
};

// The seventeen tokens, list by list in position order.
extern const std::array<TConditionToken, 17> ConditionTokens;

// The editor's caption of a list ("Конструкции") and the group filter's ("Изделие").
QString ConditionListCaption(TConditionList list);
QString ConditionFilterCaption(TConditionList list);
// The items of one list in position order.
QStringList ConditionListCaptions(TConditionList list);
QStringList ConditionListTokens(TConditionList list);
// The token at a position of a list; empty for a position out of the list.
QString ConditionToken(TConditionList list, int position);

// Kits of the current hardware system as the editor lists them: IDs without padding blanks and
// their names, same index for the same kit.
struct TConditionKitList {
    QStringList Ids;
    QStringList Names;
};
struct TConditionKits {
    TConditionKitList Additional;  // "Доп. комплекты"
    TConditionKitList Main;        // "Основные комплекты"
    TConditionKitList HandleTypes; // "Типы ручек"
};

// Additional kits have a third state: grayed says nothing about the kit.
enum class TKitMark { Grayed, Checked, Unchecked };

// A size term: the check box, the comparison ("<" or ">=", empty when read from a condition
// without the variable) and the number as typed.
struct TSizeCondition {
    bool On = false;
    QString Comparison = QStringLiteral("<");
    QString Value;
};

// What the editor's lists and boxes hold. The vectors run parallel to the lists; missing entries
// count as unchecked (grayed for additional kits).
struct TConditionState {
    std::array<std::vector<bool>, ConditionListCount> Fixed;
    std::vector<TKitMark> Additional;
    std::vector<bool> Main;
    std::vector<bool> HandleTypes;
    TSizeCondition Width{false, QStringLiteral("<"), QStringLiteral("750")};
    TSizeCondition Height{false, QStringLiteral("<"), QStringLiteral("750")};
};

// The condition of the editor's state. Lists with two or more words are bracketed; ">=" is
// written ">".
QString MakeCode(const TConditionState &state, const TConditionKits &kits);
// The editor's state read back from a condition, for lists of the given sizes.
TConditionState ParseCode(const QString &code, const TConditionKits &kits);
// True when some occurrence of token in code ends the text or is followed by a non-digit, so K1
// is present in "K12&K1" but not in "K12".
bool HasToken(const QString &code, const QString &token);
// The condition explained in words, one "\r\n"-ended line per item under its section's heading.
QString GetGroupHint(const QString &code, const TConditionKits &kits);

// The group filter's choices: one item of each fixed list (-1 none), one main kit and one handle
// type (-1 none), the checked additional kits, and "Все".
struct TConditionFilter {
    std::array<int, ConditionListCount> Fixed{-1, -1, -1, -1};
    int Main = -1;
    std::vector<bool> Additional;
    int HandleType = -1;
    bool All = true;
};
// The words the group list is filtered by, blank-separated; empty with "Все".
QString MakeFilter(const TConditionFilter &filter, const TConditionKits &kits);
