// The summary of all materials of a document (cdsAll): work elements by purpose and element.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/reports/DocsDM.h"
#include "designer/reports/documents/DocumentBuilders.h"
#include "platform/binary/Types.h"
#include "platform/dataset/Field.h"

#include <cmath>

namespace {

// The list of the materials summary leaves out (the construction keeps it open).
constexpr int SkippedSlot = 4;
// The list whose paint elements take the wood colours.
constexpr int PaintedSlot = TMainFrame::GasketSlot;

// The paint rows of cdsAll share this PURP: paint elements are keyed by their ElemId, paint
// components by their type.
const QString PaintPurpose = QStringLiteral("KRAS");

vh::db::Field &FieldOf(vh::db::DataSet &rows, const char *name) { return rows.fieldByName(QLatin1String(name)); }

// Reads the current row's value and writes the sum back, so the row must already be in edit or
// insert state; EditRow sees to that.
void Add(vh::db::DataSet &rows, const char *field, double amount)
{
    vh::db::Field &f = FieldOf(rows, field);
    f.setValue(f.asFloat() + amount);
}

// The sum goes back as Currency on each call, so a row fed by many elements is converted after
// each addition, not once at the end.
void AddMoney(vh::db::DataSet &rows, const char *field, double amount)
{
    vh::db::Field &f = FieldOf(rows, field);
    f.setValue(vh::Currency::fromDouble(f.asFloat() + amount));
}

// A default TUnit has no text and divides by 1, which leaves a quantity as it is.
struct TUnit {
    QString Text;
    double Divisor = 1;
};

// Pairs the unit's text with the divisor that turns an element's quantity into that unit: 2500
// with 'M' becomes 2.5 м, 1500000 with 'S' becomes 1.5 м2. An unknown letter gives the default, so
// the divisor is never 0.
TUnit UnitOf(QChar letter)
{
    if (letter == QLatin1Char('1'))
        return {QStringLiteral("шт"), 1};
    if (letter == QLatin1Char('M'))
        return {QStringLiteral("м"), 1000};
    if (letter == QLatin1Char('S'))
        return {QStringLiteral("м2"), 1000000};
    return {};
}

// Up to whole hundredths; a difference below a billionth is the binary fraction's, not money.
double CeilToHundredths(double value) { return std::ceil(value * 100 - 1e-9) / 100; }

// Makes the cdsAll row of purpose and id current, in edit; a new row gets its texts from make.
template <class Make>
void EditRow(vh::db::DataSet &all, const QString &purpose, int32_t id, Make &&make)
{
    // Purpose and id form the key. A row that is found keeps the texts and the unit price of the
    // element that created it; make is not called again and only the sums grow.
    if (all.locate(QStringLiteral("PURP;ID"), std::vector<vh::db::Value>{purpose, id})) {
        all.edit();
        return;
    }
    all.append();
    FieldOf(all, "PURP").setValue(purpose);
    FieldOf(all, "ID").setValue(id);
    // Add and AddMoney read a field before they write it, so the sums start from an explicit zero.
    FieldOf(all, "COUNT").setValue(0.0);
    FieldOf(all, "COST_PROD").setValue(vh::Currency());
    FieldOf(all, "COST_ZCUP").setValue(vh::Currency());
    // The row stays open after this; the caller adds its amounts and must post.
    make();
}

// Covers the lists of this one frame; the sashes are reached by the recursion in FillMaterialRows.
void AddFrameElements(TDocumentContext &context, const TMainFrame &frame, int32_t copies)
{
    // The hardware flag files these lines under FURN, whatever purpose they carry themselves.
    AddWorkElemsToAll(context, frame.FurLines, copies, true);
    const bool wooden = frame.WoodKind() != TWoodKind::None;
    for (int slot = 0; slot < 7; ++slot) {
        if (slot == SkippedSlot)
            continue;
        if (slot != PaintedSlot || !wooden) {
            AddWorkElemsToAll(context, frame.Materials[slot], copies, false);
            continue;
        }
        // The first paint element in the first colour of the set, the others in the second.
        std::vector<TWorkLine> elements = frame.Materials[slot];
        // The colours go into the copy made above, so the frame's own elements keep their ids.
        const TWoodColors colors = frame.GetWoodColors();
        bool first = true;
        for (TWorkLine &element : elements)
            if (element.Purpose == PaintPurpose) {
                // The colour id becomes the row's ID, so paint of the same colour from different
                // frames adds up in one row.
                element.ElemId = first ? colors.Inside.ColorId : colors.Outside.ColorId;
                first = false;
            }
        AddWorkElemsToAll(context, elements, copies, false);
    }
}

// Builds an element for each bar that counts as a profile, prices it, and hands the whole list to
// AddWorkElemsToAll, where bars of the same profile merge into one row.
void AddBars(TDocumentContext &context, const TMainFrame &frame, int32_t copies)
{
    std::vector<TWorkLine> bars;
    const char material = frame.GetMaterialCode();
    for (const TImpost *bar : frame.Bars) {
        // Bars left out here reach neither the count nor the costs.
        if (bar->ProfType == 2 || bar->IsCoverStrip() || bar->DrawAsLineOnly() || bar->Excluded)
            continue;
        TWorkLine element;
        element.Purpose = QStringLiteral("PROF");
        element.ElemId = frame.MaterialProfileOf(*bar);
        // The length loses its fraction, 1234.9 becoming 1234, and the same whole number is then
        // priced, so that quantity and cost describe one and the same piece.
        element.Quantity = static_cast<int32_t>(std::trunc(bar->GetStoredLength()));
        // The costing prices the piece of that length.
        const double length = element.Quantity;
        // Without a FurDM the bar is still listed and counted, with the Sale and Purchase a new
        // TWorkLine starts with.
        if (frame.FurDM)
            frame.FurDM->CalcProfileCost(1, &element.ElemId, 0, QStringLiteral("основной профиль"), false, 0, material,
                                         element.Sale, element.Purchase, &length);
        bars.push_back(element);
    }
    AddWorkElemsToAll(context, bars, copies, false);
}

// Adds to COUNT and COST_ZCUP only, so a row created here keeps the COST_PROD of 0 that EditRow
// gave it. FillMaterialRows calls this for wooden frames alone.
void AddPaintComponents(TDocumentContext &context, const TMainFrame &frame, int32_t copies)
{
    TPaintComponents components;
    frame.CalcPaintCost(components);
    vh::db::DataSet &all = context.DM.cdsAll;
    for (const TPaintComponent &component : components) {
        EditRow(all, PaintPurpose, component.Type, [&] {
            FieldOf(all, "Descr").setValue(context.Lookup.PaintComponentName(component.Type));
        });
        // The component's quantity goes in undivided; no unit is looked up for it.
        Add(all, "COUNT", copies * component.Quantity);
        AddMoney(all, "COST_ZCUP", copies * component.Cost);
        all.post();
    }
}

} // namespace

// Adds each element to the row of its purpose and id, creating the row when needed. With unit 'M',
// a quantity of 2500, a Purchase of 1000 and 3 copies, the unit price is 1000 / 2.5 = 400, COUNT
// grows by 7.5 and COST_ZCUP by 3000.
void AddWorkElemsToAll(TDocumentContext &context, const std::vector<TWorkLine> &elements, int32_t copies,
                       bool hardware)
{
    vh::db::DataSet &all = context.DM.cdsAll;
    TDocumentLookup &lookup = context.Lookup;
    for (const TWorkLine &element : elements) {
        // Settled before the unit is looked up, because both the unit and the row key depend on
        // it.
        const QString purpose = hardware ? QStringLiteral("FURN") : element.Purpose;
        const TUnit unit = UnitOf(lookup.PurposeUnit(purpose));
        const double quantity = element.Quantity / unit.Divisor;
        // The lambda runs for a new row only, so ZCUP_ED comes from the first element of that key.
        // It is rounded up: 1000 for 3 pieces gives 333.34.
        EditRow(all, purpose, element.ElemId, [&] {
            FieldOf(all, "ED_IZM").setValue(unit.Text);
            // A quantity of 0 has no unit price.
            FieldOf(all, "ZCUP_ED").setValue(quantity != 0 ? CeilToHundredths(element.Purchase / quantity) : 0.0);
            QString descr, article;
            if (hardware) {
                descr = lookup.FurDescr(element.ElemId);
                article = lookup.FurArt(element.ElemId);
            } else if (purpose == PaintPurpose) {
                descr = QStringLiteral("краска");
            } else {
                descr = lookup.ProfDescr(element.ElemId);
                article = lookup.ProfArticle(element.ElemId);
            }
            FieldOf(all, "Descr").setValue(descr);
            FieldOf(all, "ART").setValue(article);
        });
        // Element costs cover one construction, so the copies are multiplied in here and must not
        // be multiplied in by the callers.
        AddMoney(all, "COST_PROD", copies * element.Sale);
        AddMoney(all, "COST_ZCUP", copies * element.Purchase);
        Add(all, "COUNT", copies * quantity);
        all.post();
    }
}

// Goes down the sash tree with the same copies at every level. Each frame tests its own WoodKind,
// so a wooden sash adds its own paint components beside those of its parent.
void FillMaterialRows(TDocumentContext &context, const TMainFrame &frame, int32_t copies)
{
    AddFrameElements(context, frame, copies);
    AddBars(context, frame, copies);
    for (const TMainFrame *sash : frame.Sashes)
        FillMaterialRows(context, *sash, copies);
    if (frame.WoodKind() != TWoodKind::None)
        AddPaintComponents(context, frame, copies);
}
