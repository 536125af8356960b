/*
 * Turns the choices made in the false-bar dialog into changes of decorative bars. Init fills View
 * from one bar while Ready is 0; after that a handler reads View, picks its bars, writes side,
 * profile ids, colour or width into them and ends in Finish, which marks the frame and the window.
 * The profile and width handlers also set the axes again before that. The choice has to be in View
 * before its handler is called, since the handlers take no other input except the colours.
 */
#include "designer/model/forms/FalshConstrLogic.h"

#include "designer/core/ProfileLookup.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/util/DescrUtils.h"
#include "platform/text/Numbers.h"

#include <exception>

namespace {

// Gives an empty name when the bar has no lookup or the lookup throws, so one bad colour does not
// stop the filling of the view.
QString ColorName(const TDImpost &bar, int32_t colorId)
{
    if (!bar.OVBase)
        return {};
    try {
        int32_t rgb = 0;
        return bar.OVBase->GetColorDescr(colorId, rgb);
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

// Reverse of ItemOfSide for items 0 to 2. Any other index, such as the -1 of no chosen item, gives
// None.
TDecorSide TFalshConstrLogic::SideOfItem(int index)
{
    switch (index) {
    case 0:
        return TDecorSide::Both;
    case 1:
        return TDecorSide::Outside;
    case 2:
        return TDecorSide::Inside;
    default:
        return TDecorSide::None;
    }
}

// Has to stay in step with SideOfItem: Init stores this number in the view and SdsClick turns it
// back into a side.
int TFalshConstrLogic::ItemOfSide(TDecorSide side)
{
    switch (side) {
    case TDecorSide::Both:
        return 0;
    case TDecorSide::Outside:
        return 1;
    case TDecorSide::Inside:
        return 2;
    default:
        return -1;
    }
}

// Null before Init, after Init with a null bar and for a bar without an owner, so callers test the
// result before use.
TDesignWindow *TFalshConstrLogic::Window() const
{
    return CurrentBar && CurrentBar->Owner ? GetRootFrame(CurrentBar->Owner)->GetActiveForm() : nullptr;
}

// Keeps the order of the opening's list and passes over entries that are not TDImpost; empty when
// Init was given no list.
QList<TDImpost *> TFalshConstrLogic::OpeningDecorBars() const
{
    QList<TDImpost *> bars;
    if (OpeningBars)
        for (TImpost *bar : *OpeningBars)
            if (auto *decor = dynamic_cast<TDImpost *>(bar))
                bars.append(decor);
    return bars;
}

// SelectedBars is rebuilt on each call, so the selection counts as it stands when a handler runs.
// A selection without a single TDImpost counts as none.
QList<TDImpost *> TFalshConstrLogic::TargetBars()
{
    SelectedBars.clear();
    if (TDesignWindow *window = Window())
        for (TImpost *bar : window->SelectedElements())
            if (auto *decor = dynamic_cast<TDImpost *>(bar))
                SelectedBars.append(decor);
    return SelectedBars.isEmpty() ? OpeningDecorBars() : SelectedBars;
}

QList<TDImpost *> TFalshConstrLogic::EditedBars() { return WoodMode ? OpeningDecorBars() : TargetBars(); }

// Items and Ids grow in pairs, so one index serves both; the handlers rely on this when they turn
// the chosen item into a profile id.
TProfileCombo TFalshConstrLogic::CompatCombo(const TDImpost &bar, int32_t profType, int32_t colorId) const
{
    TProfileCombo combo;
    TProfileLookup *lookup = bar.OVBase;
    if (!lookup || !bar.Owner)
        return combo;
    // An empty list is reported to the user by the lookup; the combo stays empty.
    if (!lookup->OpenCompatProfiles(bar.Owner->ProfSysId, profType, true, false, 0, colorId,
                                    static_cast<int32_t>(bar.Owner->OpeningType)))
        return combo;
    // A successful open already stands on the first row, so the row is read before moving on;
    // testing NextCompatRow first would lose it.
    do {
        TProfileRecord row;
        lookup->GetProfileParamsShort(row);
        combo.Items.append(lookup->GetCompatDescr());
        combo.Ids.append(row.ID);
    } while (lookup->NextCompatRow());
    return combo;
}

void TFalshConstrLogic::Init(TDImpost *bar, QList<TImpost *> *bars)
{
    Ready = 0;
    OpeningBars = bars;
    CurrentBar = bar;
    WoodMode = 0;
    if (!bar)
        return;
    // Each face has its list by its own colour. Both calls open the same lookup, which works
    // because each list is copied out before the next is opened.
    View.In = CompatCombo(*bar, bar->ProfType, bar->InProf.COLOR_ID);
    View.Out =
        CompatCombo(*bar, bar->OnWoodAluFrame ? TDImpost::WoodAluOutsideType : bar->ProfType, bar->OutProf.COLOR_ID);
    // indexOf gives -1 for a profile missing from its list, which is also the mark for no choice.
    // With ids 302 and 303, a bar holding 303 gets index 1.
    View.In.Index = int(View.In.Ids.indexOf(bar->InProf.ID));
    View.Out.Index = int(View.Out.Ids.indexOf(bar->OutProf.ID));
    if (bar->Side == TDecorSide::None || ItemOfSide(bar->Side) >= 0)
        View.SdsIndex = ItemOfSide(bar->Side);
    // Has to run before Ready is set: with Ready at 1 it would write this bar's side into the
    // whole opening.
    SdsClick();
    ShowBarColours(*bar);
    // Cleared first, so a position from an earlier Init does not survive when there is no window
    // now.
    View.BottomRight.reset();
    if (TDesignWindow *window = Window()) {
        const vh::gdi::TRect props = window->PropsPanelScreenRect();
        View.BottomRight = vh::gdi::TPoint{props.Left, props.Bottom - 20};
    }
    if (bar->Owner && bar->Owner->WoodKind() != TWoodKind::None) {
        View.UseWidthChecked = bar->WidthFixed != 0;
        View.WidthText = vh::text::floatToStr(bar->DecorWidth);
        View.WidthEnabled = View.UseWidthChecked;
        WoodMode = 1;
    }
    Ready = 1;
}

// The colour text names the outside first: "Белый@Дуб@" puts "Белый" in OutKrs and "Дуб" in InKrs.
// A third part is dropped.
void TFalshConstrLogic::ShowBarColours(const TDImpost &bar)
{
    View.InCol = ColorName(bar, bar.InProf.COLOR_ID);
    View.OutCol = ColorName(bar, bar.OutProf.COLOR_ID);
    QString third;
    SplitDescr3(bar.ColorText, View.OutKrs, View.InKrs, third);
}

// The first half only arranges the view for the chosen side; the second half, behind the Ready
// test, changes bars.
void TFalshConstrLogic::SdsClick()
{
    if (View.SdsIndex < 0 || View.SdsIndex > 2)
        return;
    const bool woodAlu = CurrentBar && CurrentBar->OnWoodAluFrame;
    View.LblIn = QStringLiteral("Внутри");
    View.LblOut = QStringLiteral("Снаружи");
    const auto noWidth = [this] {
        View.UseWidthEnabled = false;
        View.UseWidthChecked = false;
    };
    switch (View.SdsIndex) {
    case 0:
        View.InRowVisible = View.OutRowVisible = true;
        View.In.Enabled = true;
        // Only a bar on a wood-aluminium frame has a separate outside choice when both faces are
        // covered; otherwise ProfTpInClick sets the outside profile as well.
        View.Out.Enabled = woodAlu;
        if (woodAlu) {
            noWidth();
        } else {
            // One profile covers both faces.
            View.LblIn = QStringLiteral("Профиль");
            View.LblOut.clear();
        }
        break;
    case 1:
        View.InRowVisible = false;
        View.OutRowVisible = true;
        View.In.Enabled = false;
        View.Out.Enabled = true;
        if (woodAlu)
            noWidth();
        break;
    default:
        View.InRowVisible = true;
        View.OutRowVisible = false;
        View.In.Enabled = true;
        View.Out.Enabled = false;
        // On a wood-aluminium frame the inside is the one side that allows a fixed width; the
        // other two sides switch it off.
        if (woodAlu)
            View.UseWidthEnabled = true;
        break;
    }
    if (!Ready)
        return;
    // The side is the opening's: every decorative bar of it takes it, selected or not.
    const TDecorSide side = SideOfItem(View.SdsIndex);
    for (TDImpost *bar : OpeningDecorBars())
        bar->SetSide(side);
    const QList<TDImpost *> targets = TargetBars();
    if (targets.isEmpty())
        return;
    ShowBarColours(*targets.first());
    Finish(targets);
}

void TFalshConstrLogic::ProfTpInClick()
{
    if (View.In.Index < 0 || View.In.Index >= View.In.Ids.size() || !Ready)
        return;
    const QList<TDImpost *> bars = EditedBars();
    const int32_t chosen = View.In.Ids[View.In.Index];
    // A two-sided bar takes the outside overlay of the same description, else the same profile.
    const qsizetype same = View.Out.Items.indexOf(View.In.Items[View.In.Index]);
    const int32_t outside = same >= 0 && same < View.Out.Ids.size() ? View.Out.Ids[same] : chosen;
    for (TDImpost *bar : bars) {
        // An id of -1 is left alone, so a face without a profile does not gain one here.
        if (!bar->OnWoodAluFrame && View.SdsIndex == 0 && bar->OutProf.ID != -1)
            bar->OutProf.ID = outside;
        if (bar->InProf.ID != -1)
            bar->InProf.ID = chosen;
        bar->ReloadProfiles();
    }
    ResetAxesAndRepaint();
    if (bars.isEmpty())
        return;
    ShowBarColours(*bars.first());
    Finish(bars);
}

void TFalshConstrLogic::ProfTpOutClick()
{
    if (View.Out.Index < 0 || View.Out.Index >= View.Out.Ids.size() || !Ready)
        return;
    const QList<TDImpost *> bars = EditedBars();
    const int32_t chosen = View.Out.Ids[View.Out.Index];
    // Bars whose outside id is -1 are neither changed nor reloaded.
    for (TDImpost *bar : bars)
        if (bar->OutProf.ID != -1) {
            bar->OutProf.ID = chosen;
            bar->ReloadProfiles();
        }
    ResetAxesAndRepaint();
    Finish(bars);
}

// The view takes the new colour names from the text itself, not from the bars, so they show even
// when there is no bar to change.
void TFalshConstrLogic::ApplyColors(const TOverlayColors &colors)
{
    QString third;
    SplitDescr3(colors.Text, View.OutKrs, View.InKrs, third);
    const QList<TDImpost *> bars = EditedBars();
    for (TDImpost *bar : bars)
        bar->ApplyParamString(colors.Text, colors.PaintFlags);
    Finish(bars);
}

void TFalshConstrLogic::UseWidthClick()
{
    if (!Ready)
        return;
    const QList<TDImpost *> targets = TargetBars();
    if (targets.isEmpty())
        return;
    View.WidthEnabled = View.UseWidthChecked;
    // Ticking the box changes no bar; unticking gives the bars their own width back.
    if (View.UseWidthChecked)
        return;
    // The first bar is reloaded ahead of the others to learn its width with WidthFixed at 0. That
    // width goes into the text, which WidthExit then reads back.
    TDImpost *first = targets.first();
    first->WidthFixed = 0;
    first->ReloadProfiles();
    View.WidthText = vh::text::floatToStr(first->DecorWidth);
    for (TDImpost *bar : targets) {
        bar->WidthFixed = 0;
        bar->ReloadProfiles();
    }
    WidthExit();
}

// Works on TargetBars in wood mode too, so a selection limits the width change while profiles and
// colours go to the whole opening.
void TFalshConstrLogic::WidthExit()
{
    if (!Ready)
        return;
    // Typed text: its leading number, 0 when it has none.
    const double width = vh::text::leadingFloat(View.WidthText);
    const QList<TDImpost *> targets = TargetBars();
    for (TDImpost *bar : targets) {
        // Both width fields are set before the reload, so that it runs with the new values.
        bar->WidthFixed = View.UseWidthChecked ? 1 : 0;
        bar->DecorWidth = width;
        bar->ReloadProfiles();
    }
    ResetAxesAndRepaint();
    Finish(targets);
}

// Gives each bar the axis ends it already has, so no bar is moved; called after ReloadProfiles so
// that SetAxis runs with the new profiles in place.
void TFalshConstrLogic::ResetAxesAndRepaint()
{
    for (TDImpost *bar : OpeningDecorBars())
        bar->SetAxis(bar->b, bar->e);
    if (TDesignWindow *window = Window())
        window->RedrawConstruction();
}

// Only the first bar's frame is marked. An empty list marks nothing, and without a window the
// frame is still marked.
void TFalshConstrLogic::Finish(const QList<TDImpost *> &bars)
{
    if (bars.isEmpty())
        return;
    if (bars.first()->Owner)
        bars.first()->Owner->SetModified(true);
    if (TDesignWindow *window = Window()) {
        window->SetModified(true);
        window->RequestBlockRedraw();
    }
}
