// The open order's window counters, the stage's ordered counts and the order-characteristics
// records the production-day module plans with.
#include "designer/core/MaterialLetters.h"
#include "designer/data/OVBase.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/ModulePlugIn.h"
#include "designer/util/PublishedMethods.h"

#include <algorithm>
#include <utility>

namespace {

// Wood-aluminium positions count as wooden ones in the records.
char RecordLetter(char letter) { return letter == 'V' ? 'W' : letter; }

// Leaves 'V' as it is, unlike the record letter above, so the counters see wood-aluminium windows
// apart from 'W' ones.
char WindowLetter(const TForm2 &window) { return MaterialLetterCode(window.Mat); }

// The fifteen per-material names of a record, in their order.
const char *const MaterialParams[] = {"stand",   "nstand",  "door", "trns", "imp", "imp_all", "arc",  "frms",
                                      "kos_l45", "kos_m45", "weld", "dek",  "gls", "kras",    "lamin"};
// The item rows and the purpose each counts the order's additional items by.
const std::pair<const char *, const char *> ItemParams[] = {
    {"pdk", "PDK"}, {"otlv", "OTL"}, {"msk", "MSK"}, {"otks", "OTKS"}};
// A plain array with no terminating zero: its size is exactly the three letters, and it must be
// copied with an explicit length. 'V' is absent because the records fold it into 'W'.
const char RecordMaterials[] = {'P', 'W', 'A'};

// The pointer must address a live QObject, because the first cast takes that on faith. Only the
// second is checked: null or an object of another class gives null, which the wrappers below turn
// into 0 or into doing nothing.
TForm1 *CountingForm(void *component) { return qobject_cast<TForm1 *>(static_cast<QObject *>(component)); }

// A free function, because a member function can't be handed out as a plain code address. The
// component pointer stands in for the object, and the published wrappers after it follow the same
// pattern.
int PublishedNumWin(void *component, char material)
{
    TForm1 *form = CountingForm(component);
    return form ? form->GetNumWin(material) : 0;
}
int PublishedNumWinGeo(void *component, char material, int32_t workshop, int32_t standard)
{
    TForm1 *form = CountingForm(component);
    return form ? form->GetNumWinGeo(material, workshop, standard) : 0;
}
int PublishedNumKrasWin(void *component, char material, int32_t workshop)
{
    TForm1 *form = CountingForm(component);
    return form ? form->GetNumKrasWin(material, workshop) : 0;
}
int PublishedNumLaminWin(void *component, char material, int32_t workshop)
{
    TForm1 *form = CountingForm(component);
    return form ? form->GetNumLaminWin(material, workshop) : 0;
}
int PublishedNumDoor(void *component, char material, int32_t workshop, int32_t type)
{
    TForm1 *form = CountingForm(component);
    return form ? form->GetNumDoor(material, workshop, type) : 0;
}
int PublishedNumImps(void *component, char material, int32_t workshop, bool allKinds, int32_t kind)
{
    TForm1 *form = CountingForm(component);
    return form ? form->GetNumImps(material, workshop, allKinds, kind) : 0;
}
int PublishedNumUnStandartImps(void *component, char material, int32_t workshop, int32_t kind)
{
    TForm1 *form = CountingForm(component);
    return form ? form->GetNumUnStandartImps(material, workshop, kind) : 0;
}
int PublishedNumPack(void *component, char material, int32_t workshop)
{
    TForm1 *form = CountingForm(component);
    return form ? form->GetNumPack(material, workshop) : 0;
}

template <class F>
void PublishCounter(TForm1 *form, const char *name, F *method)
{
    // The cast drops the signature, so nothing checks it from here on. Whoever looks the name up
    // must cast back to the exact parameter list of the wrapper; changing a wrapper's parameters
    // means changing its callers too.
    PublishMethod(form, QLatin1String(name), reinterpret_cast<PlugInMethodCode>(method));
}

// The module's builders, with the main window as context.
void BuildStatistics(void *context, TOrdDescr **record, bool detail)
{
    // Releasing the smart pointer passes ownership of the new record to the caller. If the context
    // is not the main window or there is no place for the result, nothing is built and the
    // caller's pointer keeps its old value.
    if (TForm1 *form = CountingForm(context); form && record)
        *record = form->BuildOrderCharacteristics(detail).release();
}
// Same ownership rule as the statistics builder, but without a detail switch: the estimate always
// covers the order as a whole.
void BuildEstimate(void *context, TOrdDescr **record)
{
    if (TForm1 *form = CountingForm(context); form && record)
        *record = form->BuildRemainingCharacteristics().release();
}

// The remaining windows per material that the averaged rows are planned for.
struct TRemaining {
    std::vector<std::pair<char, int32_t>> Entries;
    // The result points into the vector, so it holds only until Add appends another letter. Null
    // means that the material has no entry, which the builders treat differently from an entry of
    // 0.
    std::pair<char, int32_t> *Find(char letter)
    {
        const auto it =
            std::find_if(Entries.begin(), Entries.end(), [letter](const auto &e) { return e.first == letter; });
        return it == Entries.end() ? nullptr : &*it;
    }
    // Keeps one entry per letter by summing: adding 'P' 3 and then 'P' 2 leaves a single 'P' entry
    // of 5.
    void Add(char letter, int32_t count)
    {
        if (auto *entry = Find(letter))
            entry->second += count;
        else
            Entries.emplace_back(letter, count);
    }
};

// Gives the row itself, so assigning through the reference changes the record. The index is not
// checked here and must lie between 0 and CntRows - 1.
TOrdDescrRow &RecordRow(TOrdDescr &record, int32_t index) { return record.rows[index]; }

} // namespace

// The names are the lookup keys of the published methods, so renaming one breaks whoever asks for
// it by text.
void TForm1::PublishCounters()
{
    PublishCounter(this, "GetNumWin", &PublishedNumWin);
    PublishCounter(this, "GetNumWinGeo", &PublishedNumWinGeo);
    PublishCounter(this, "GetNumKrasWin", &PublishedNumKrasWin);
    PublishCounter(this, "GetNumLaminWin", &PublishedNumLaminWin);
    PublishCounter(this, "GetNumDoor", &PublishedNumDoor);
    PublishCounter(this, "GetNumImps", &PublishedNumImps);
    PublishCounter(this, "GetNumUnStandartImps", &PublishedNumUnStandartImps);
    PublishCounter(this, "GetNumPack", &PublishedNumPack);
}

void TForm1::HandBuildersTo(TDCL_DM &module, const QString &folder)
{
    // Both builders get this window as their context, so it has to outlive the module's use of
    // them. The estimate pair comes first, then the statistics pair; the two function types
    // differ, which keeps them from being swapped unnoticed.
    module.SetHost(folder, &BuildEstimate, this, &BuildStatistics, this);
}

// Common walk of the per-frame counters: picks the windows by material and workshop, asks the
// callback for one frame's amount and multiplies it by the window's copies. A frame with 2 doors
// in a window of 3 copies adds 6. A workshop of -1 takes them all, but a material of 0 is no
// wildcard here, unlike in GetNumWin.
int32_t TForm1::SumSingleFrames(char material, int32_t workshop,
                                const std::function<int32_t(const TMainFrame &)> &amount) const
{
    int32_t sum = 0;
    if (!ListFrm)
        return 0;
    // The list form keeps the walk's position between the calls, so the callback must not start a
    // walk of its own over the same list.
    for (TForm2 *window = ListFrm->FirstByNumber(); window; window = ListFrm->NextByNumber()) {
        // A window without a block manager, or whose manager gives no single frame, is left out of
        // the sum, though GetNumWin still counts it.
        const TMainFrame *frame = window->BlockManager ? window->BlockManager->GetSingleFrame() : nullptr;
        if (!frame || WindowLetter(*window) != material || (workshop != -1 && frame->Workshop != workshop))
            continue;
        sum += window->GetCopyCount() * amount(*frame);
    }
    return sum;
}

// Counts copies rather than windows, and takes every material when given 0. It doesn't need a
// frame, so its total can exceed the sum of the standard and non-standard counts.
int TForm1::GetNumWin(char material) const
{
    int32_t sum = 0;
    if (!ListFrm)
        return 0;
    for (TForm2 *window = ListFrm->FirstByNumber(); window; window = ListFrm->NextByNumber())
        if (material == 0 || WindowLetter(*window) == material)
            sum += window->GetCopyCount();
    return sum;
}

int TForm1::GetNumWinGeo(char material, int32_t workshop, int32_t standard) const
{
    // Any other value would pass for "non-standard" in the comparison below, so it is answered
    // with 0 first.
    if (standard != 0 && standard != 1)
        return 0;
    return SumSingleFrames(material, workshop, [standard](const TMainFrame &frame) {
        // Counts the frame when both sides agree. Flags 0 with standard 1 gives 1, flags 4 with
        // standard 0 also gives 1, and flags 4 with standard 1 gives 0.
        return int32_t((frame.NonStdFlags == 0) == (standard == 1));
    });
}

int TForm1::GetNumKrasWin(char material, int32_t workshop) const
{
    return SumSingleFrames(material, workshop,
                           [](const TMainFrame &frame) { return int32_t(frame.IsFramePaintAll()); });
}

int TForm1::GetNumLaminWin(char material, int32_t workshop) const
{
    return SumSingleFrames(material, workshop,
                           [](const TMainFrame &frame) { return int32_t(frame.IsFramePaintPart()); });
}

int TForm1::GetNumDoor(char material, int32_t workshop, int32_t type) const
{
    return SumSingleFrames(material, workshop, [type](const TMainFrame &frame) {
        int32_t count = 0;
        // The frame reports through the reference argument, so the count starts at 0 for each
        // frame and is returned for the walk to multiply.
        frame.CountSashesOfType(count, TOpeningType(type));
        return count;
    });
}

int TForm1::GetNumImps(char material, int32_t workshop, bool allKinds, int32_t kind) const
{
    return SumSingleFrames(material, workshop, [allKinds, kind](const TMainFrame &frame) {
        return frame.CountCutRecordsOfKind(TBarKind(kind), allKinds);
    });
}

int TForm1::GetNumUnStandartImps(char material, int32_t workshop, int32_t kind) const
{
    return SumSingleFrames(material, workshop, [kind](const TMainFrame &frame) {
        int32_t count = 0;
        frame.SumBarQuantities(kind, count);
        return count;
    });
}

int TForm1::GetNumPack(char material, int32_t workshop) const
{
    return SumSingleFrames(material, workshop, [](const TMainFrame &frame) {
        int32_t count = 0;
        frame.SumPlaneAreas(count, nullptr);
        return count;
    });
}

// Returns false and leaves both outputs untouched when the material has no counts, so callers set
// them to 0 beforehand if they go on regardless.
bool TForm1::GetStageWindowCounts(const QString &material, int32_t &standard, int32_t &nonStandard) const
{
    // While a new order is entered its form holds the counts being typed.
    if (const auto *orderForm = findChild<TFNewOrder2Full *>();
        orderForm && orderForm->IsNewOrder && orderForm->isVisible() && !State.OrderDataChanged) {
        int32_t all = 0, nonStd = 0;
        // A material missing from the visible form ends the search; the stored stage rows are not
        // tried as a fallback.
        if (!orderForm->GetMaterialWindowCounts(material, all, nonStd))
            return false;
        nonStandard = nonStd;
        // The form gives the total and the non-standard part, so the standard count is the
        // difference: 10 in all with 3 non-standard gives 7. The stored rows below are split the
        // same way.
        standard = all - nonStd;
        return true;
    }
    for (const TMaterialWindows &row : OrderHead.StageWindows)
        if (row.MaterialId == material) {
            nonStandard = row.WinNumNs;
            standard = row.WinNum - row.WinNumNs;
            return true;
        }
    return false;
}

// Gathers each letter and workshop once, in the order the windows first show them. Neither list is
// left empty, so the per-workshop record has rows even for an order without windows.
void TForm1::CollectMaterialsAndWorkshops(std::vector<int32_t> &workshops, QByteArray &materials) const
{
    workshops.clear();
    materials.clear();
    if (ListFrm)
        for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
            // Folding 'V' into 'W' before the duplicate check keeps an order with both from
            // getting two sets of 'W' rows.
            const char letter = RecordLetter(WindowLetter(*window));
            if (letter && !materials.contains(letter))
                materials.append(letter);
            const TMainFrame *frame = window->BlockManager ? window->BlockManager->GetSingleFrame() : nullptr;
            // A window without a single frame still contributes its own workshop, although the
            // frame counters add nothing for it.
            const int32_t workshop = frame ? frame->Workshop : window->GetWorkshopId();
            if (std::find(workshops.begin(), workshops.end(), workshop) == workshops.end())
                workshops.push_back(workshop);
        }
    // Workshop 0 here is a real filter value, not the "all workshops" value, which is -1.
    if (workshops.empty())
        workshops.push_back(0);
    if (materials.isEmpty())
        materials = QByteArray(RecordMaterials, sizeof RecordMaterials);
}

// Index is the position in MaterialParams, from 0 to 14, and the cases must follow that order.
// Reordering the names without changing the switch would store counts under the wrong names.
int32_t TForm1::MaterialParam(int index, char material, int32_t workshop) const
{
    // 'W' rows take the wood-aluminium windows too.
    const auto value = [this, index, workshop](char letter) -> int32_t {
        switch (index) {
        case 0:
            return GetNumWinGeo(letter, workshop, 1);
        case 1:
            return GetNumWinGeo(letter, workshop, 0);
        case 2:
            // Opening types 2, 3 and 4 count as "door"; the next case adds type 1 to the same
            // three for "trns". A frame with one sash of type 1 and two of type 3 gives door 2 and
            // trns 3.
            return GetNumDoor(letter, workshop, 2) + GetNumDoor(letter, workshop, 3) + GetNumDoor(letter, workshop, 4);
        case 3:
            return GetNumDoor(letter, workshop, 1) + GetNumDoor(letter, workshop, 2) + GetNumDoor(letter, workshop, 3) +
                   GetNumDoor(letter, workshop, 4);
        case 4:
            return GetNumImps(letter, workshop, false, 0);
        case 5:
            return GetNumImps(letter, workshop, true, 0);
        case 13:
            return GetNumKrasWin(letter, workshop);
        case 14:
            return GetNumLaminWin(letter, workshop);
        case 12:
            return GetNumPack(letter, workshop);
        default: // "arc" 0, "frms" 3, "kos_l45" 4, "kos_m45" 5, "weld" 6, "dek" 7
            static const int32_t kinds[] = {0, 3, 4, 5, 6, 7};
            // Indexes 6 to 11 land here and map to places 0 to 5 of the table: "weld" is index 10,
            // so place 4 and kind 6. An index outside 0 to 14 would read past the table.
            return GetNumUnStandartImps(letter, workshop, kinds[index - 6]);
        }
    };
    // The window letters keep 'V' separate, so the wood-aluminium part has to be asked for and
    // added: 5 'W' and 2 'V' windows give a 'W' row of 7.
    return value(material) + (material == 'W' ? value('V') : 0);
}

TForm1::TOrderTotals TForm1::OrderTotals() const
{
    TOrderTotals totals;
    int32_t standard = 0, nonStandard = 0;
    // The result is ignored on purpose of the zeros above: without an 'A' row both counts stay 0
    // and add nothing.
    GetStageWindowCounts(QStringLiteral("A"), standard, nonStandard);
    totals.Ordered = State.PlannedWindows + standard + nonStandard;
    totals.Designed = GetNumWin(0);
    // With 17 windows ordered and 10 designed, 7 remain. The value is not clamped and goes below 0
    // when more are designed than ordered.
    totals.Remaining = totals.Ordered - totals.Designed;
    // The three flags are kept as 0 or 1 so that the builders can multiply a window count by them.
    totals.Area = State.RegionId && OVBase && OVBase->RegionIsArea(State.RegionId) ? 1 : 0;
    totals.Self = State.OwnCar ? 1 : 0;
    totals.Charge = State.Discharge != 0 || State.Floor != 0 ? 1 : 0;
    return totals;
}

// The item rows: the order's additional items of each purpose when counted, else 0 (the
// remaining record plans them from the averages alone).
static void AddItemRows(TOrdDescr &record, bool counted)
{
    for (const auto &[name, purpose] : ItemParams)
        TDCL_DM::AddParam(record, QLatin1String(name), 0, 0,
                          counted && SelDopsWindow ? SelDopsWindow->CountItems(QLatin1String(purpose)) : 0);
}

// Builds one of two records. Per workshop, it holds just what is designed, split by material and
// workshop. Otherwise it holds one row per name and material, where the stage's ordered counts,
// the values entered in the module and its averages are worked in as well.
TOrdDescrPtr TForm1::BuildOrderCharacteristics(bool perWorkshop) const
{
    const TOrderTotals totals = OrderTotals();
    TOrdDescrPtr record(TDCL_DM::NewRecord());
    TOrdDescr &r = *record;
    const double designed = totals.Designed;
    const std::pair<const char *, int32_t> orderRows[] = {
        {"all", 1}, {"area", totals.Area}, {"self", totals.Self}, {"chrg", totals.Charge}};
    // Each flag gives a pair of rows: with 10 windows designed and Area 1, "ord_area" is 1 and
    // "win_area" 10; with Area 0 both are 0.
    for (const auto &[name, flag] : orderRows) {
        TDCL_DM::AddParam(r, QStringLiteral("ord_") + QLatin1String(name), 0, 0, flag);
        TDCL_DM::AddParam(r, QStringLiteral("win_") + QLatin1String(name), 0, 0, flag * designed);
    }
    if (perWorkshop) {
        std::vector<int32_t> workshops;
        QByteArray materials;
        CollectMaterialsAndWorkshops(workshops, materials);
        // Adds the full grid, zero counts included: 2 materials and 3 workshops give 2 * 3 * 15 =
        // 90 rows.
        for (const char material : materials)
            for (const int32_t workshop : workshops)
                for (int i = 0; i < 15; ++i)
                    TDCL_DM::AddParam(r, QLatin1String(MaterialParams[i]), material, workshop,
                                      MaterialParam(i, material, workshop));
        AddItemRows(r, true);
        return record;
    }
    // The counts are taken over all workshops with -1, while the rows are stored under workshop 0.
    // 'A' gets no rows here; its first two are added from the stage counts below.
    for (int i = 0; i < 15; ++i)
        for (const char material : {'P', 'W'})
            TDCL_DM::AddParam(r, QLatin1String(MaterialParams[i]), material, 0, MaterialParam(i, material, -1));
    AddItemRows(r, true);

    TRemaining remaining;
    for (const char material : RecordMaterials) {
        int32_t counts[2] = {0, 0}; // standard, non-standard
        // A material without stage counts gets no entry in the remaining list, and the averaging
        // below then skips its rows.
        if (!GetStageWindowCounts(QString(QLatin1Char(material)), counts[0], counts[1]))
            continue;
        for (int k = 0; k < 2; ++k) {
            const QString name = QLatin1String(MaterialParams[k]);
            const int32_t index = TDCL_DM::FindRecordParam(r, material, name);
            // With no designed row to compare against, the whole ordered count becomes the row's
            // value and is also what remains to be planned.
            if (index < 0) {
                TDCL_DM::AddParam(r, name, material, 0, counts[k]);
                remaining.Add(material, counts[k]);
                continue;
            }
            TOrdDescrRow &row = RecordRow(r, index);
            if (counts[k] > row.Val) {
                if (auto *entry = remaining.Find(material))
                    entry->second += counts[k];
                else
                    remaining.Add(material, counts[k] - int32_t(row.Val));
            }
            row.Val = row.Val + counts[k];
        }
    }
    for (int32_t i = 0; i < r.CntRows; ++i) {
        TOrdDescrRow &row = RecordRow(r, i);
        const QString name = OrdDescrRowName(row);
        const char material = row.Mat;
        // A value entered for the stage replaces the average. It can raise the row but not lower
        // it: a stored 4 with 6 entered becomes 6, with 3 entered it stays 4.
        if (DCL_DM && DCL_DM->FindParam(name, material) >= 0) {
            const int32_t entered = DCL_DM->StageParams[size_t(DCL_DM->FindParam(name, material))].Val;
            // The row is packed: its value is copied out, never bound by reference.
            const double stored = row.Val;
            row.Val = std::max(stored, double(entered));
            continue;
        }
        // Rows without a material are averaged over the whole order's remaining windows, rows with
        // one over that material's entry.
        int32_t count = totals.Remaining;
        if (material != 0) {
            const auto *entry = remaining.Find(material);
            if (!entry)
                continue;
            count = entry->second;
        }
        if (DCL_DM)
            row.Val = row.Val + DCL_DM->GetAverageParam(name, material, count);
    }
    return record;
}

// Describes only the windows still to be designed. The order of the steps matters: the first rows
// start as designed counts, are compared with the ordered ones to find what remains, then are
// overwritten with the difference, and last the other rows are filled from the averages.
TOrdDescrPtr TForm1::BuildRemainingCharacteristics() const
{
    const TOrderTotals totals = OrderTotals();
    TOrdDescrPtr record(TDCL_DM::NewRecord());
    TOrdDescr &r = *record;
    // Held as a double for the products below. With 7 windows left and Self 1, "win_self" is 7,
    // while the "ord_" rows stay 0.
    const double left = totals.Remaining;
    TDCL_DM::AddParam(r, QStringLiteral("ord_all"), 0, 0, 0);
    TDCL_DM::AddParam(r, QStringLiteral("win_all"), 0, 0, left);
    TDCL_DM::AddParam(r, QStringLiteral("ord_area"), 0, 0, 0);
    TDCL_DM::AddParam(r, QStringLiteral("win_area"), 0, 0, totals.Area * left);
    TDCL_DM::AddParam(r, QStringLiteral("ord_self"), 0, 0, 0);
    TDCL_DM::AddParam(r, QStringLiteral("win_self"), 0, 0, totals.Self * left);
    TDCL_DM::AddParam(r, QStringLiteral("ord_chrg"), 0, 0, 0);
    TDCL_DM::AddParam(r, QStringLiteral("win_chrg"), 0, 0, totals.Charge * left);
    // These rows hold the designed counts for now; the subtraction further down turns them into
    // remaining ones.
    for (int k = 0; k < 2; ++k) {
        for (const char material : {'P', 'W'})
            TDCL_DM::AddParam(r, QLatin1String(MaterialParams[k]), material, 0, MaterialParam(k, material, -1));
    }
    // Starting from 0, the 'A' rows end up with their whole ordered count after the subtraction.
    TDCL_DM::AddParam(r, QStringLiteral("stand"), 'A', 0, 0);
    TDCL_DM::AddParam(r, QStringLiteral("nstand"), 'A', 0, 0);
    // Marks where the averaged rows begin. The rows before it carry exact counts, so anything
    // added ahead of this line is kept out of the averaging at the end.
    const int32_t firstAveraged = r.CntRows;
    AddItemRows(r, false);
    for (int i = 2; i < 15; ++i)
        for (const char material : RecordMaterials)
            TDCL_DM::AddParam(r, QLatin1String(MaterialParams[i]), material, 0, 0);

    TRemaining remaining;
    for (const char material : RecordMaterials) {
        int32_t counts[2] = {0, 0};
        if (!GetStageWindowCounts(QString(QLatin1Char(material)), counts[0], counts[1]))
            continue;
        // Each kind is compared separately, so a surplus in one does not offset a shortage in the
        // other. Ordered 10 and 5 against designed 12 and 2 leaves 0 + 3 = 3 windows, not 1.
        for (int k = 0; k < 2; ++k) {
            const QString name = QLatin1String(MaterialParams[k]);
            const int32_t index = TDCL_DM::FindRecordParam(r, material, name);
            if (index < 0) {
                TDCL_DM::AddParam(r, name, material, 0, counts[k]);
                remaining.Add(material, counts[k]);
            } else if (counts[k] > RecordRow(r, index).Val) {
                remaining.Add(material, counts[k] - int32_t(RecordRow(r, index).Val));
            }
        }
    }
    // Has to run after the loop above, which still needs the designed counts that are replaced
    // here. Ordered 10 with 4 designed becomes 6; ordered 10 with 12 designed becomes 0.
    for (const char material : RecordMaterials) {
        int32_t counts[2] = {0, 0};
        // Without stage counts the zeros stand, and the row drops to 0 whatever has been designed.
        GetStageWindowCounts(QString(QLatin1Char(material)), counts[0], counts[1]);
        for (int k = 0; k < 2; ++k) {
            const int32_t index = TDCL_DM::FindRecordParam(r, material, QLatin1String(MaterialParams[k]));
            if (index >= 0)
                RecordRow(r, index).Val = std::max(0.0, counts[k] - RecordRow(r, index).Val);
        }
    }
    // These rows start at 0, so the average is their whole value. A material with no shortage has
    // no entry and keeps its zeros.
    for (int32_t i = firstAveraged; i < r.CntRows; ++i) {
        TOrdDescrRow &row = RecordRow(r, i);
        int32_t count = totals.Remaining;
        if (row.Mat != 0) {
            const auto *entry = remaining.Find(row.Mat);
            if (!entry)
                continue;
            count = entry->second;
        }
        if (DCL_DM)
            row.Val = row.Val + DCL_DM->GetAverageParam(OrdDescrRowName(row), row.Mat, count);
    }
    return record;
}
