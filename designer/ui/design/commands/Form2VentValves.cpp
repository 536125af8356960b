// The vent valves of the bar menu: a valve added to a bar or edited through the valve dialog, and
// a valve removed. Each valve is also a line of the position's additional items, which keeps it in
// the prices and the stored order; the valve keeps the line's LOC_ID.
#include "designer/core/StartupFlags.h"
#include "designer/model/bar/BarKinds.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/ValvePlacement.h"
#include "designer/model/opening/VentValve.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/util/MessageUtils.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <cmath>
#include <exception>

namespace {

// Adds, edits and deletes vent valves while keeping two records in step: the valve in the
// construction's list and its row in the additional items, tied by LOC_ID. The input comes from
// FPopupMenu1: its tag is the bar, and the data of its VentValveMI item is the valve's index, a
// negative one meaning a new valve. ValveBarsOf and AlignmentLength turn the bar into a carrying
// bar and a span, the dialog returns a choice, and the valve is placed before its row is filled
// and posted. A refusal or an exception cancels the row and restores or removes the valve.
const QString ValvePurpose = QStringLiteral("VEVA");
const QString NotListedText = QStringLiteral("Такой вентиляционный клапан не найден в списке допов");
const QString OverlapText =
    QStringLiteral("Такой вентиляционный клапан не может быть размещен. Он перекрывает другие клапаны");
const QString PlacementText = QStringLiteral("ВНИМАНИЕ! Запрещается ставить вентиляционнные клапаны на или между "
                                             "\"глухими\" створками и напротив ручки на створке");
constexpr int ErrorBox = vh::ui::MbOk | vh::ui::MbIconError;

// The bar that carries the valve and the sash bar it is measured along (none: the bar itself).
// A sash bar resting on frame or impost bars hands the valve to the first of them.
struct TValveBars {
    TImpost *Placement = nullptr;
    TImpost *Alignment = nullptr;
};

TValveBars ValveBarsOf(TImpost &bar)
{
    // The bar must have an owner; both slots test that before they call this.
    if (bar.Owner->KindCode != TFrameKind::Outer && !bar.ParentBars.isEmpty())
        return {bar.ParentBars.front(), &bar};
    return {&bar, nullptr};
}

// The span the valve may take, whole mm: the sash bar's overlap edge, or the bar's b1-e2 side.
int32_t AlignmentLength(const TImpost &placement, const TImpost *alignment, bool horizontal)
{
    // Measures along one coordinate only: the X difference for a horizontal bar, the Y difference
    // for any other.
    const auto along = [horizontal](TGeoPoint p, TGeoPoint q) { return std::fabs(horizontal ? p.X - q.X : p.Y - q.Y); };
    // The scale is applied before the cut to whole units: ends at X 100 and 350.6 with a scale of
    // 4 give 250.6 * 4 = 1002.4, so 1002. Cutting first would give 1000.
    if (alignment)
        return static_cast<int32_t>(std::trunc(along(alignment->OverlapB2, alignment->OverlapE1) * alignment->Scale));
    return static_cast<int32_t>(std::trunc(along(placement.b1, placement.e2) * placement.Scale));
}

// The menu's valve: the index the bar menu stored, -1 for none.
int ValveIndex(const TActionMenu &menu)
{
    const QAction *item = menu.Item(QStringLiteral("VentValveMI"));
    return item ? item->data().toInt() : -1;
}

void SetField(vh::db::DataSet &rows, const char *name, const vh::db::Value &value)
{
    rows.fieldByName(QLatin1String(name)).setValue(value);
}

// True while a row is open for editing or insertion, the two states in which there is something to
// cancel.
bool Pending(const vh::db::DataSet &rows)
{
    return rows.state() == vh::db::DataSetState::Edit || rows.state() == vh::db::DataSetState::Insert;
}

} // namespace

void TForm2::BuildVentValveCommands()
{
    // This item must already be in the menu, since it is looked up here and not added.
    QAction *valve = FPopupMenu1->Item(QStringLiteral("VentValveMI"));
    connect(valve, &QAction::triggered, this, &TForm2::VentValveMIClick);
    QAction *remove =
        FPopupMenu1->AddItem(QStringLiteral("DeleteVentValveMI"), QStringLiteral("Удалить вентиляционный клапан"));
    remove->setVisible(false);
    connect(remove, &QAction::triggered, this, &TForm2::DeleteVentValveMIClick);

    // The second menu shares both slots, and they read the bar and the valve index from
    // FPopupMenu1. That menu's tag and item data must therefore be set before a command of this
    // one runs.
    QAction *valve2 = pmVentValve.addAction(QStringLiteral("VentValve2MI"), QStringLiteral("Вентиляционный клапан"));
    connect(valve2, &QAction::triggered, this, &TForm2::VentValveMIClick);
    QAction *remove2 =
        pmVentValve.addAction(QStringLiteral("DeleteVentValve2MI"), QStringLiteral("Удалить вентиляционный клапан"));
    connect(remove2, &QAction::triggered, this, &TForm2::DeleteVentValveMIClick);
}

void TForm2::VentValveMIClick()
{
    TImpost *bar = TagOf<TImpost>(FPopupMenu1->Tag);
    vh::db::DataSet *rows = SelDopsFrm ? SelDopsFrm->ItemRows() : nullptr;
    if (!bar || !bar->Owner || !rows || !Dialogs)
        return;
    // A. The bars and the span.
    auto [placement, alignment] = ValveBarsOf(*bar);
    TMainFrame *construction = placement->Owner;
    if (!construction)
        return;
    // The direction comes from the carrying bar, even when the length is measured along a sash
    // bar.
    const bool horizontal = (placement->PosFlags & PosFlag::Horizontal) != 0;
    int32_t span = AlignmentLength(*placement, alignment, horizontal);

    // B. The dialog, preset for an edited valve.
    const int index = ValveIndex(*FPopupMenu1);
    TVentValve *valve = index >= 0 ? construction->VentValves.value(index) : nullptr;
    // An index that finds no valve ends the command; going on would add a new valve in place of
    // the edit.
    if (index >= 0 && !valve)
        return;
    TVentValveSetup setup;
    if (valve) {
        // An edited valve may have been placed along a sash bar although the menu was opened on
        // the carrying bar, so the valve's own alignment bar is asked for. If there is one, the
        // carrying bar's first sash bar replaces it, and in a construction that is not the outer
        // one the carrying bar itself does. The span is then measured again to match.
        if (!alignment)
            alignment = valve->GetAlignImpost();
        if (alignment) {
            if (!placement->SashBars.isEmpty())
                alignment = placement->SashBars.front();
            if (construction->KindCode != TFrameKind::Outer)
                alignment = placement;
            span = AlignmentLength(*placement, alignment, horizontal);
        }
        setup.ProfileId = valve->ProfId;
        // A zero offset leaves the setup's default alignment. Otherwise a non-zero end distance
        // means the valve was set from the end, and that distance is shown; failing that,
        // GetCentreDistance supplies the number for a start alignment.
        if (valve->Offset != 0) {
            const double fromEnd = valve->GetEndDistance();
            setup.Align = fromEnd != 0 ? TValveAlign::FromEnd : TValveAlign::FromStart;
            setup.Offset = static_cast<int32_t>(std::lround(fromEnd != 0 ? fromEnd : valve->GetCentreDistance()));
        }
    }
    setup.OnSash = alignment != nullptr;
    setup.AvailableLength = span;
    setup.BarProfId = placement->ProfId;
    setup.Horizontal = horizontal;
    // An empty result ends the command before a row is opened or the valve touched.
    const std::optional<TVentValveChoice> choice = Dialogs->ChooseVentValve(this, setup);
    if (!choice)
        return;

    // C. The line, opened for the edited valve or appended for a new one.
    if (valve && !rows->locate(QStringLiteral("LOC_ID"), valve->GetDopId())) {
        // locate also moves the row cursor, and the edit below opens the row it found. Without a
        // match, edit would change some other line.
        ShowMsg(NotListedText, ErrorBox);
        return;
    }
    // A refused or failed change leaves the valve and its line as they were.
    const std::optional<TVentValve> before = valve ? std::optional<TVentValve>(*valve) : std::nullopt;
    // Stays null until the list has taken the new valve, so the handler below knows whether there
    // is one to take out again.
    TVentValve *added = nullptr;
    try {
        if (valve)
            rows->edit();
        else
            rows->append();
        // Turns the chosen alignment and offset into a start position on the span; the placement
        // test, the valve and the row all use this one value.
        const int32_t d = ValveStartOffset(choice->Align, choice->Offset, choice->Length, span);
        bool placed = true;
        if (VentValveRestricted && !ValvePlacementAllowed(*placement, alignment, d, choice->Length)) {
            ShowMsg(PlacementText, vh::ui::MbOk | vh::ui::MbIconWarning);
            placed = false;
        } else if (!valve) {
            // D. A new valve.
            bool valid = false;
            // The constructor reports through valid whether the valve fits. Until it is appended
            // the unique_ptr owns it, so a refused one is destroyed without having entered the
            // list.
            auto made = std::make_unique<TVentValve>(placement, 0, &construction->VentValves, horizontal,
                                                     choice->Length, choice->Width, d, valid, choice->CostProd,
                                                     choice->CostZkup, alignment, span);
            if (valid) {
                made->SetProfile(choice->ProfileId);
                made->OnImpost = placement->Kind == TBarKind::Impost;
                // The list takes ownership and hands back the plain pointer used for the row.
                added = construction->VentValves.append(std::move(made));
            } else {
                ShowMsg(OverlapText, ErrorBox);
                placed = false;
            }
        } else {
            // D. The edited valve.
            valve->Offset = d;
            valve->Length = choice->Length;
            valve->Width = choice->Width;
            valve->CostProd = choice->CostProd;
            valve->CostZkup = choice->CostZkup;
            valve->SetProfile(choice->ProfileId);
            if (!valve->CalcRect()) {
                ShowMsg(OverlapText, ErrorBox);
                placed = false;
            }
        }
        if (!placed) {
            // Closes the row opened above, so a refused new valve leaves no appended line and a
            // refused edit leaves the old values.
            rows->cancel();
            if (valve)
                *valve = *before;
        } else {
            // E. The line.
            TVentValve *placedValve = added ? added : valve;
            SetField(*rows, "CNT", CSpinEdit1->value());
            SetField(*rows, "CNT_SUMM", CSpinEdit1->value());
            SetField(*rows, "COST_PROD", choice->CostProd);
            SetField(*rows, "COST_ZCUP", choice->CostZkup);
            SetField(*rows, "W", choice->Width);
            // The row gets the length cut to a whole number while the valve keeps the exact one:
            // 400.7 is stored here as 400.
            SetField(*rows, "L", static_cast<int32_t>(std::trunc(choice->Length)));
            SetField(*rows, "ID", choice->ProfileId);
            SetField(*rows, "PURP", ValvePurpose);
            SetField(*rows, "GROUP", SelDopsFrm->GetGroupName(ValvePurpose));
            SetField(*rows, "POS", PosNumber);
            SetField(*rows, "DESCR", choice->ProfileText);
            SetField(*rows, "CHARACT", choice->ProfileText);
            SetField(*rows, "COLOR", choice->ColorText);
            // The carrying bar is stored as its position in the construction's bar list, so the
            // number holds only while the order of that list does.
            SetField(*rows, "VENT_VALVE_INSTALLED_PROFILE_ID",
                     static_cast<int32_t>(construction->Bars.indexOf(placement)));
            SetField(*rows, "VENT_VALVE_FROM", d);
            SetField(*rows, "UNITS", 1);
            // Stored one higher than the valve's own number: 0 goes into the row as 1.
            SetField(*rows, "VENT_VALVE_TRNS", placedValve->GetSashNumber() + 1);
            rows->post();
            // Read back after the post from the stored row. This id is what later lets an edit or
            // a removal find the line.
            placedValve->SetDopId(rows->fieldByName(QStringLiteral("LOC_ID")).asInteger());
        }
    } catch (const std::exception &error) {
        // The exception may come from opening the row, from placing the valve or after the post,
        // so the state is checked before cancelling.
        if (Pending(*rows))
            rows->cancel();
        // At most one of the two repairs applies: added is set only for a new valve, before only
        // for an edited one.
        if (added)
            construction->VentValves.removeAt(construction->VentValves.indexOf(added));
        if (valve)
            *valve = *before;
        ShowMsg(QString::fromUtf8(error.what()), ErrorBox);
    }

    // F.
    construction->SetModified(true);
    SetModified(true);
    ApplyZoom(QPoint(0, 0));
}

void TForm2::DeleteVentValveMIClick()
{
    if (ShowMsg(QStringLiteral("Удалить вентиляционный клапан?"), vh::ui::MbYesNo | vh::ui::MbIconQuestion) !=
        vh::ui::IdYes)
        return;
    TImpost *bar = TagOf<TImpost>(FPopupMenu1->Tag);
    if (!bar || !bar->Owner)
        return;
    // The same choice of carrying bar as when adding, so that the stored index is looked up in the
    // same construction's list.
    TMainFrame *construction = ValveBarsOf(*bar).Placement->Owner;
    QAction *item = FPopupMenu1->Item(QStringLiteral("VentValveMI"));
    TVentValve *valve = construction ? construction->VentValves.value(ValveIndex(*FPopupMenu1)) : nullptr;
    if (!valve)
        return;
    // The id is taken before the removal, since the list owns the valve and the pointer must not
    // be used after removeAt.
    const int32_t locId = valve->GetDopId();
    vh::db::DataSet *rows = SelDopsFrm ? SelDopsFrm->ItemRows() : nullptr;
    const bool listed = rows && rows->locate(QStringLiteral("LOC_ID"), locId);
    construction->VentValves.removeAt(construction->VentValves.indexOf(valve));
    // The valve goes in either case; a missing line only brings the message.
    if (listed)
        SelDopsFrm->DeleteItemByLocId(locId, true, false);
    else
        ShowMsg(NotListedText, ErrorBox);
    // The index named the removed valve. Left as it was, the menu item could open a neighbour that
    // moved into its place; -1 makes it add a new one.
    item->setData(-1);
    construction->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}
