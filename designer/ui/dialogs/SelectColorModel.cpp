/*
 * Sorts the colour catalogue into choice lists once and then translates between a TSelectColState
 * and a TWoodColors set. The constructor fills the lists and the methods after it only read them,
 * so changes go into the state or colour set passed in. GetColors reads the combos of the current
 * mode through ReadCombo, and SetColors does the reverse through ShowDefinition or a search by id.
 * An entry's id is the catalogue row's Prof. RAL entries of one row share that id, so their
 * number, kept in the description, tells them apart.
 */
#include "designer/ui/dialogs/SelectColorModel.h"

#include "designer/model/WoodLookup.h"
#include "platform/text/Numbers.h"

#include <algorithm>

namespace {

bool HasText(const TIdTextList &list, const QString &text)
{
    return std::any_of(list.begin(), list.end(), [&text](const TIdText &item) { return item.Text == text; });
}

void SortByText(TIdTextList &list)
{
    std::stable_sort(list.begin(), list.end(), [](const TIdText &a, const TIdText &b) {
        return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
    });
}

// selected must be -1 or a valid index into items. Text follows the selection, and Editable is
// left for the caller to set.
void Select(TColorComboState &combo, const TIdTextList &items, int selected)
{
    combo.Items = items;
    combo.Selected = selected;
    combo.Text = selected >= 0 ? items[selected].Text : QString();
}

// The colour string: outside text, "@", inside text, "@".
void SetDescription(TWoodColors &colors, const QString &outside, const QString &inside)
{
    // A one-colour choice "X" gives "X@X@". The cut counts the separators: 200 characters outside
    // and 60 inside make 262, so the last 7 are lost.
    colors.Description = (outside + QLatin1Char('@') + inside + QLatin1Char('@')).left(255);
}

} // namespace

TSelectColModel::TSelectColModel(const std::vector<TWoodColorRow> &catalogue, const QStringList &overlayRal)
    : FCatalogue(catalogue), FOverlayRal(overlayRal)
{
    for (const TWoodColorRow &row : FCatalogue) {
        if (row.Disabled == 1) {
            FDisabled.append({row.Descr, row.Prof});
        } else if (row.Ral == 1) {
            FRalIds.push_back(row.Prof);
            // One row can carry several RAL texts, all with the row's id. A text that repeats
            // keeps its first entry, and so the id of the first row that had it.
            for (const QString &text : row.RalTexts) {
                if (row.Base && !HasText(FOpaqueRal, text))
                    FOpaqueRal.append({text, row.Prof});
                if (!HasText(FAllRal, text))
                    FAllRal.append({text, row.Prof});
            }
        } else {
            const TIdText item{row.Descr, row.Prof};
            if (row.Type == 2 && row.NStd == 0)
                FOpaqueStd.append(item);
            else if (row.Type == 1 && row.NStd == 0)
                FLacquerStd.append(item);
            else if (row.Type == 1 && row.NStd && row.Base == 1)
                FLacquerMain.append(item);
            // The row named MAN stands for every typed colour: its id is remembered and it stays
            // out of the full list.
            if (row.Descr == QLatin1String("MAN"))
                FManualColorId = row.Prof;
            else
                FFullList.append(item);
        }
    }
    // Only the RAL texts are sorted, and before they are joined to the other lists, so the rest
    // keep the catalogue's order ahead of them.
    SortByText(FAllRal);
    SortByText(FOpaqueRal);
    FFullList += FAllRal;
    FAllList = FOpaqueStd + FLacquerStd + FLacquerMain + FOpaqueRal;
}

const TIdTextList &TSelectColModel::FilterList(int filter) const
{
    switch (filter) {
    case OpaqueStd:
        return FOpaqueStd;
    case OpaqueRal:
        return FOpaqueRal;
    case LacquerStd:
        return FLacquerStd;
    case LacquerMain:
        return FLacquerMain;
    case Full:
        return FFullList;
    default:
        return FAllList;
    }
}

TSelectColState TSelectColModel::InitialState() const
{
    TSelectColState state;
    Select(state.One, StandardList(), -1);
    Select(state.Two1, StandardList(), -1);
    Select(state.Two2, StandardList(), -1);
    for (TColorPageState *page : {&state.NStd, &state.Old}) {
        Select(page->First, FAllList, -1);
        Select(page->Second, FAllList, -1);
    }
    return state;
}

// Switching in either direction drops the selection and the text. Turning manual on also empties
// the list and resets the lacquer tick, so a saved tick must be restored after this call, as
// SetColors does.
void TSelectColModel::SetManual(TColorPageState &page, bool second, bool manual) const
{
    (second ? page.Manual2 : page.Manual1) = manual;
    TColorComboState &combo = second ? page.Second : page.First;
    combo.Editable = manual;
    Select(combo, manual ? TIdTextList() : FAllList, -1);
    if (manual)
        (second ? page.Lacquer2 : page.Lacquer1) = false;
}

void TSelectColModel::ApplyFilter(TColorComboState &combo, int filter) const { Select(combo, FilterList(filter), -1); }

const TWoodColorRow *TSelectColModel::FindRow(int32_t colorId) const
{
    const auto found = std::find_if(FCatalogue.begin(), FCatalogue.end(),
                                    [colorId](const TWoodColorRow &row) { return row.Prof == colorId; });
    return found == FCatalogue.end() ? nullptr : &*found;
}

// With nothing selected the id stays as Init left it and the description is empty. lacquer is the
// paint type for a typed colour and is ignored for one from a list.
void TSelectColModel::ReadCombo(const TColorComboState &combo, TColorDef &def, int32_t lacquer,
                                TWoodLookup *costs) const
{
    def.Clear();
    def.Init();
    def.NotStd = 1;
    def.K = 1.0;
    QString text;
    def.Manual = combo.Editable ? 1 : 0;
    if (combo.Editable) {
        def.ColorId = FManualColorId;
        text = combo.Text.trimmed();
    } else if (combo.Selected >= 0 && combo.Selected < combo.Items.size()) {
        def.ColorId = combo.Items[combo.Selected].Id;
        text = combo.Items[combo.Selected].Text;
    }
    if (def.ColorId > 0) {
        def.RAL = std::find(FRalIds.begin(), FRalIds.end(), def.ColorId) != FRalIds.end() ? 1 : 0;
        if (def.RAL)
            text = QString::number(vh::text::leadingInt(text));
        if (const TWoodColorRow *row = FindRow(def.ColorId)) {
            def.Type = row->Type;
            def.NotStd = row->NStd;
            def.Base = row->Base;
            def.Weight = row->Weight;
            def.BaseAmount = 1000;
            def.Norm = row->Norm;
            def.K = row->K;
            def.B = row->B;
            def.KPrW = row->KPrW;
            if (costs)
                costs->LoadColorCosts(def);
        }
        // Comes after the row's values, since the type of a typed colour is given by the lacquer
        // box and must replace the catalogue's.
        if (def.Manual)
            def.Type = lacquer;
    }
    def.SetDescription(text);
}

bool TSelectColModel::GetColors(const TSelectColState &state, TWoodColors &colors, QString &descr,
                                TWoodLookup *costs) const
{
    descr.clear();
    colors.Clear();
    colors.Mode = state.Mode;
    switch (state.Mode) {
    case 0:
        descr = QStringLiteral("Без покраски");
        return true;
    case 1:
        ReadCombo(state.One, colors.Inside, 0, costs);
        colors.Outside = colors.Inside;
        colors.TwoColors = 0;
        SetDescription(colors, state.One.Text, state.One.Text);
        descr = state.One.Text;
        break;
    case 2:
        ReadCombo(state.Two1, colors.Outside, 0, costs);
        ReadCombo(state.Two2, colors.Inside, 0, costs);
        colors.TwoColors = 1;
        SetDescription(colors, state.Two1.Text, state.Two2.Text);
        descr = state.Two1.Text + QLatin1Char(' ') + state.Two2.Text;
        break;
    case 3:
    case 4: {
        const TColorPageState &page = state.Mode == 4 ? state.Old : state.NStd;
        colors.TwoColors = page.TwoColors ? 1 : 0;
        // A ticked lacquer box gives type 1, an unticked one type 2; ShowDefinition turns the 1
        // back into a tick.
        ReadCombo(page.First, colors.Outside, page.Lacquer1 ? 1 : 2, costs);
        const QString first = page.First.Text.trimmed();
        QString second = first;
        if (page.TwoColors) {
            ReadCombo(page.Second, colors.Inside, page.Lacquer2 ? 1 : 2, costs);
            second = page.Second.Text.trimmed();
            descr = first + QLatin1Char(' ') + second;
        } else {
            colors.Inside = colors.Outside;
            descr = first;
        }
        SetDescription(colors, first, second);
        break;
    }
    default:
        break;
    }
    // A typed colour has the manual id whatever was entered, so the id alone does not prove a
    // choice: text of spaces is trimmed to nothing and makes the result false.
    const auto named = [](const TColorDef &d) { return !(d.Manual || d.RAL) || !d.Description.isEmpty(); };
    return colors.Inside.ColorId != 0 && colors.Outside.ColorId != 0 && named(colors.Inside) && named(colors.Outside);
}

int TSelectColModel::FindEntry(const TIdTextList &list, const TColorDef &def)
{
    if (def.RAL) {
        const long number = vh::text::leadingInt(def.Description.text());
        // Zero means no usable number; searching for it would match entries whose own text also
        // reads as 0.
        if (number == 0)
            return -1;
        for (int i = 0; i < list.size(); ++i)
            if (vh::text::leadingInt(list[i].Text) == number)
                return i;
        return -1;
    }
    for (int i = 0; i < list.size(); ++i)
        if (list[i].Id == def.ColorId)
            return i;
    return -1;
}

void TSelectColModel::ShowDefinition(TColorComboState &combo, bool &lacquer, const TColorDef &def) const
{
    if (def.Manual) {
        // SetManual has already made the combo editable and emptied it, so the text is enough.
        combo.Text = def.Description.text();
        lacquer = def.Type == 1;
        return;
    }
    // A disabled colour is appended behind the usual list, so with 40 entries there it gets index
    // 40. FFullList is shown only for a colour the usual list lacks, and a colour found nowhere
    // leaves nothing selected.
    if (const int disabled = FindEntry(FDisabled, def); disabled >= 0)
        Select(combo, FAllList + TIdTextList{FDisabled[disabled]}, int(FAllList.size()));
    else if (const int all = FindEntry(FAllList, def); all >= 0)
        Select(combo, FAllList, all);
    else if (const int full = FindEntry(FFullList, def); full >= 0)
        Select(combo, FFullList, full);
    else
        Select(combo, FAllList, -1);
}

void TSelectColModel::SetColors(const TWoodColors &colors, TSelectColState &state) const
{
    state.Mode = colors.Mode;
    // A saved colour that is switched off still shows, behind the list.
    const auto showIn = [this](TColorComboState &combo, int32_t colorId) {
        const auto disabled = std::find_if(FDisabled.begin(), FDisabled.end(),
                                           [colorId](const TIdText &item) { return item.Id == colorId; });
        // The search runs over the combo's present items, and the contains test keeps a second
        // call from adding the same disabled colour twice.
        TIdTextList items = combo.Items;
        if (disabled != FDisabled.end() && !items.contains(*disabled))
            items.append(*disabled);
        const auto found =
            std::find_if(items.begin(), items.end(), [colorId](const TIdText &item) { return item.Id == colorId; });
        Select(combo, items, found == items.end() ? -1 : int(found - items.begin()));
    };
    switch (colors.Mode) {
    case 1:
        showIn(state.One, colors.Inside.ColorId);
        break;
    case 2:
        showIn(state.Two2, colors.Inside.ColorId);
        showIn(state.Two1, colors.Outside.ColorId);
        break;
    case 3:
    case 4: {
        TColorPageState &page = state.Page(colors.Mode);
        // SetManual comes first for each side because it clears what ShowDefinition then fills.
        // With one colour the second combo is only reset and has nothing selected.
        SetManual(page, true, colors.Inside.Manual != 0);
        if (colors.TwoColors)
            ShowDefinition(page.Second, page.Lacquer2, colors.Inside);
        page.TwoColors = colors.TwoColors != 0;
        SetManual(page, false, colors.Outside.Manual != 0);
        ShowDefinition(page.First, page.Lacquer1, colors.Outside);
        break;
    }
    default:
        break;
    }
}
