#pragma once
#include "designer/core/IdTextList.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class TWoodDM;
class TWSepImpost;

// The millings of the system that have a counter-milling, for the joint milling row.
TIdTextList ListJointMillings(TWoodDM &wood, int32_t profSys);

// The rows of "Свойства разделенного импоста" and what editing them does to the split impost:
// every accepted change is written into the bar at once and the frame chooses its profiles again.
class TSepImpPropRules {
public:
    enum class TRow { Joint, Total, Part1Width, Part1Distance, Part1Milling, Part2Width, Part2Distance, Part2Milling };
    static constexpr int RowCount = 8;

    explicit TSepImpPropRules(TWSepImpost &bar);

    // The joint millings of the frame's system that have a counter-milling, the widths and, when
    // the bar's joint and part millings are among the lists, the part millings and distances.
    void Load(const TIdTextList &jointMillings);

    const QString &Text(TRow row) const { return Texts[Index(row)]; }
    void SetText(TRow row, const QString &text) { Texts[Index(row)] = text; }
    // The items of a pick row (the joint or a part milling); empty for the others.
    const TIdTextList &Items(TRow row) const;
    static bool IsPickRow(TRow row) { return row == TRow::Joint || row == TRow::Part1Milling || row == TRow::Part2Milling; }
    static bool IsReadOnly(TRow row) { return row == TRow::Part1Width || row == TRow::Part2Width; }
    // 1 or 2 for a row of a part, 0 for the joint and the total.
    static int PartOf(TRow row);

    // Before a row is edited: a distance while the total is empty is refused, the total row to
    // take the focus instead; a part's row highlights that part in the bar. Nothing: edit on.
    std::optional<TRow> BeforeEditing(TRow row);
    // After a text row was edited: the other distance follows the total, then the bar is updated.
    void Edited(TRow row);
    // A pick row's choice: false refuses it (the row keeps its text); accepted choices are
    // written into the bar.
    bool Choose(TRow row, const QString &text);
    // "OK" closes only when both part widths read as numbers other than 0.
    bool CanClose() const;
    // Closing clears both highlights.
    void Close();

    // Whether the inspector takes a typed character: digits, and the keys that edit the text
    // (Backspace, Delete) rather than enter a character.
    static bool KeyAccepted(QChar key);

    TWSepImpost &Bar;

private:
    static int Index(TRow row) { return static_cast<int>(row); }
    // The joint milling by its text: both part lists become it and its counter-milling.
    bool SelectJoint(const QString &text);
    // The part widths from the total, the distances and the part millings, the part profiles
    // looked up, everything written into the bar; the frame recalculates.
    void Apply();
    bool ComputeWidths(double &width1, double &width2);
    static std::optional<int32_t> IdOf(const TIdTextList &items, const QString &text);

    std::array<QString, RowCount> Texts;
    TIdTextList JointItems, Part1Items, Part2Items;
};
