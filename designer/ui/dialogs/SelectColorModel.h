#pragma once
#include "designer/core/IdTextList.h"
#include "designer/core/WoodColors.h"
#include "designer/hardware/WoodDM.h"

#include <QStringList>
#include <optional>
#include <vector>

class TWoodLookup;

// One colour list of the wood colour selection as it shows: its items (text, colour id), the
// selected one and, in free-text mode (a colour typed by hand), the typed text.
struct TColorComboState {
    TIdTextList Items;
    int Selected = -1;
    bool Editable = false;
    QString Text; // the typed text, or the selected item's text

    bool operator==(const TColorComboState &) const = default;
};

// A page of two colours typed or picked (non-standard paint, ageing).
struct TColorPageState {
    bool TwoColors = false; // "Двухцветная"
    TColorComboState First, Second;
    bool Manual1 = false, Manual2 = false;   // "Руч."
    bool Lacquer1 = false, Lacquer2 = false; // "Тон.лак"

    bool operator==(const TColorPageState &) const = default;
};

// Every choice of the wood colour selection: the mode (0 none, 1 one colour, 2 two colours,
// 3 non-standard, 4 ageing) and the lists of each page.
struct TSelectColState {
    int Mode = 1;
    TColorComboState One, Two1, Two2;
    TColorPageState NStd, Old;

    TColorPageState &Page(int mode) { return mode == 4 ? Old : NStd; }
};

// The wood colour selection without its widgets: the lists it offers, built from the colour
// catalogue, and the turning of a choice into a colour set and back. A colour is named by its
// colour profile's id; a RAL entry by its text ("9016 RAL (Белый)").
class TSelectColModel {
public:
    // The lists of the filter menu, by the item's tag.
    enum Filter { All = 0, OpaqueStd = 1, OpaqueRal = 2, LacquerStd = 3, LacquerMain = 4, Full = 5 };

    TSelectColModel(const std::vector<TWoodColorRow> &catalogue, const QStringList &overlayRal);

    const TIdTextList &FilterList(int filter) const;
    // The lists of the one- and two-colour pages: opaque paints, then lacquers.
    TIdTextList StandardList() const { return FOpaqueStd + FLacquerStd; }
    const TIdTextList &Disabled() const { return FDisabled; }
    const QStringList &OverlayRal() const { return FOverlayRal; }
    // The colour typed by hand ("MAN"); 0 when the catalogue has none.
    int32_t ManualColorId() const { return FManualColorId; }

    // The state of a new selection: one colour, the lists filled.
    TSelectColState InitialState() const;
    // "Руч." ticked: the list becomes an empty free-text box, its "Тон.лак" unticked; unticked: a
    // fixed list of every colour again, empty.
    void SetManual(TColorPageState &page, bool second, bool manual) const;
    // The list of a filter: its items, no text, nothing selected.
    void ApplyFilter(TColorComboState &combo, int filter) const;

    // The colour set of the choice, with the text that names it; false when it is not complete
    // (a colour missing, or a typed or RAL colour without its name). costs, when given, loads
    // each definition's cost list.
    bool GetColors(const TSelectColState &state, TWoodColors &colors, QString &descr, TWoodLookup *costs) const;
    // Shows a colour set in the state.
    void SetColors(const TWoodColors &colors, TSelectColState &state) const;

private:
    const TWoodColorRow *FindRow(int32_t colorId) const;
    void ReadCombo(const TColorComboState &combo, TColorDef &def, int32_t lacquer, TWoodLookup *costs) const;
    // Fills a list of a two-colour page from a definition.
    void ShowDefinition(TColorComboState &combo, bool &lacquer, const TColorDef &def) const;
    // The index of the definition's entry in a list; -1 when it is not there.
    static int FindEntry(const TIdTextList &list, const TColorDef &def);

    std::vector<TWoodColorRow> FCatalogue;
    TIdTextList FFullList, FAllList, FOpaqueStd, FOpaqueRal, FLacquerStd, FLacquerMain, FAllRal, FDisabled;
    QStringList FOverlayRal;
    std::vector<int32_t> FRalIds;
    int32_t FManualColorId = 0;
};
