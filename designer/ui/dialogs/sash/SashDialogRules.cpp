/*
 * Works out how the sash dialog opens, as plain state that needs no widgets. ReadSashSystemRules
 * turns four profile system conditions into flags, and PrepareSashDialog combines them with the
 * sash's place in its parent, its bar letter, a door on the same cover strip and its own
 * threshold. Later steps overwrite earlier ones, so their order is part of the rules: the partner
 * door comes before the sash's own threshold, and the product kind has the last word on light or
 * entrance door.
 */
#include "designer/ui/dialogs/sash/SashDialogRules.h"

#include "designer/model/bar/Impost.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "platform/text/Numbers.h"

#include <QVariant>

namespace {

bool Forbids(int32_t profSys, const char *name)
{
    if (!ChkConds)
        return false;
    QVariant value;
    QString message;
    // Only a parameter that is found and equals 1 forbids; a missing one or another value allows.
    // The message is not used.
    return ChkConds->Get(profSys).GetParamValue(QLatin1String(name), value, message) && value.toInt() == 1;
}

// No bar gives a null character, which equals neither 'Z' nor 'T', so the comparisons on it simply
// fail.
QChar LetterOf(const TImpost *bar) { return bar ? QChar::fromLatin1(bar->ZT) : QChar(); }

bool IsDoorKind(TOpeningType kind) { return kind == TOpeningType::BalconyDoor || IsDoorOpening(kind); }

// "####0": whole millimetres.
QString GapText(double gap) { return vh::text::formatFloat(QStringLiteral("####0"), gap); }

// Every threshold button of both pages.
void EnableBoth(TSashDialogState &state, TThresholdChoice choice, bool enabled)
{
    state.BalconyThreshold.IsEnabled(choice) = enabled;
    state.DoorThreshold.IsEnabled(choice) = enabled;
}

void CheckBoth(TSashDialogState &state, TThresholdChoice choice)
{
    state.BalconyThreshold.Checked = choice;
    state.DoorThreshold.Checked = choice;
}

// The door beside a stulp sash: the other sash on the cover strip a bar of the sash lies on, when
// it is a balcony door or door.
TMainFrame *StulpPartnerDoor(const TMainFrame &sash)
{
    const TMainFrame *parent = sash.ParentFrame;
    TImpost *strip = nullptr;
    // Only the first parent of each sash bar is examined, and the first cover strip found is
    // taken.
    for (const TImpost *bar : sash.Bars)
        if (bar->Kind == TBarKind::SashBar && !bar->ParentBars.isEmpty() && bar->ParentBars.first()->IsCoverStrip()) {
            strip = bar->ParentBars.first();
            break;
        }
    if (!parent || !strip)
        return nullptr;
    for (TMainFrame *other : parent->Sashes) {
        if (other == &sash)
            continue;
        // Here the strip may stand anywhere among the parents. The first other sash lying on it
        // settles the answer: if it is no door, the result is null and the search does not go on.
        for (const TImpost *bar : other->Bars)
            if (bar->ParentBars.contains(strip))
                return IsDoorKind(other->OpeningType) ? other : nullptr;
    }
    return nullptr;
}

void TakePartner(TSashDialogState &state, const TMainFrame &sash, const TMainFrame &partner, bool isNew)
{
    TThresholdState threshold;
    GetThresholdState(partner, threshold);
    // The bar is tested before its letter is read, as a threshold may come without one; it then
    // counts as high.
    const bool low = threshold.Threshold && threshold.Bar && threshold.Bar->ZT == 'L';
    state.StulpPartner = true;
    const QChar letter = LetterOf(partner.Bars.value(0));
    // The partner fixes the opening direction: 'Z' checks and enables inward only, 'T' checks and
    // enables outward only, and another letter leaves both disabled.
    state.Inward = letter == QLatin1Char('Z');
    state.InwardEnabled = letter == QLatin1Char('Z');
    state.OutwardEnabled = letter == QLatin1Char('T');
    if (partner.OpeningType == TOpeningType::LightDoor) {
        state.Entrance = false;
        if (state.Door.Shown) {
            state.DoorKind = 3;
            state.DoorLetter = letter;
        }
    } else if (partner.OpeningType == TOpeningType::EntranceDoor)
        state.Entrance = true;
    // A gap takes precedence over a threshold; the frame is the choice when there is neither.
    if (threshold.Gap)
        CheckBoth(state, TThresholdChoice::Gap);
    else if (threshold.Threshold)
        CheckBoth(state, low ? TThresholdChoice::Low : TThresholdChoice::High);
    else
        CheckBoth(state, TThresholdChoice::Frame);
    if (isNew)
        state.PartnerKit = partner.KitName;
    if (threshold.Gap || threshold.Threshold)
        EnableBoth(state, TThresholdChoice::Frame, false);
    state.Window.Enabled = false;
    // A balcony door partner closes the door page, any other door closes the balcony page. With
    // the window page closed too, one page stays enabled, and it becomes the active one.
    const bool balcony = partner.OpeningType == TOpeningType::BalconyDoor;
    (balcony ? state.Door : state.Balcony).Enabled = false;
    state.ActivePage = balcony ? TSashPage::Balcony : TSashPage::Door;
    // In a wooden construction every choice is closed first and the partner's own is opened again
    // below, so exactly that one remains. Reversing the two steps would leave none. The parent
    // exists here, because a partner is found only through it.
    if (sash.ParentFrame->WoodKind() != TWoodKind::None)
        for (const TThresholdChoice choice :
             {TThresholdChoice::Frame, TThresholdChoice::Low, TThresholdChoice::High, TThresholdChoice::Gap})
            EnableBoth(state, choice, false);
    if (threshold.Gap) {
        // Unlike the other choices, a gap is opened only on the partner's page, where its size is
        // written as well.
        TThresholdButtons &page = balcony ? state.BalconyThreshold : state.DoorThreshold;
        page.IsEnabled(TThresholdChoice::Gap) = true;
        page.GapText = GapText(threshold.GapMm);
    } else if (threshold.Threshold)
        EnableBoth(state, low ? TThresholdChoice::Low : TThresholdChoice::High, true);
    else
        EnableBoth(state, TThresholdChoice::Frame, true);
}

} // namespace

TSashSystemRules ReadSashSystemRules(int32_t profSys)
{
    // The values fill the structure by position: window, balcony, light door, entrance door.
    return {Forbids(profSys, "TRNS_WIN"), Forbids(profSys, "TRNS_BDOOR"), Forbids(profSys, "TRNS_LDOOR"),
            Forbids(profSys, "TRNS_EDOOR")};
}

TSashDialogState PrepareSashDialog(TMainFrame &sash, uint8_t productKind, TFrameKind kind, bool isNew,
                                   const TSashSystemRules &rules)
{
    TSashDialogState state;
    TMainFrame *parent = sash.ParentFrame;
    TImpost *side1 = nullptr, *side2 = nullptr, *bottom = nullptr;
    if (parent) {
        // The sash's opening must be selected first, because the sides are then asked of the
        // selected plane.
        parent->FindSashPlane(&sash);
        parent->GetSelectedPlaneSides(side1, side2, bottom);
    }
    // Without a parent or a bottom bar this is false, and both door pages stay hidden.
    const bool onFrame = bottom && (bottom->Kind == TBarKind::FrameBar || bottom->Added);
    state.Balcony.Shown = state.Door.Shown = onFrame;
    if (kind == TFrameKind::Transom)
        state.Balcony.Shown = false;
    // Tilt-and-turn kinds lose only the door page; a transom loses the balcony page as well.
    if (kind == TFrameKind::TiltTurnL || kind == TFrameKind::TiltTurnR || kind == TFrameKind::Transom)
        state.Door.Shown = false;
    if (rules.NoWindow)
        state.Window.Shown = false;
    if (rules.NoBalcony)
        state.Balcony.Shown = false;
    const bool doorAllowed = !rules.NoLightDoor || !rules.NoEntranceDoor;
    if (!doorAllowed)
        state.Door.Shown = false;
    // When one door kind is forbidden, its button is disabled and the other is checked: with only
    // NoLightDoor set, LightEnabled becomes false and Entrance true.
    if (state.Door.Shown) {
        if (rules.NoLightDoor) {
            state.LightEnabled = false;
            if (!rules.NoEntranceDoor)
                state.Entrance = true;
        }
        if (rules.NoEntranceDoor) {
            state.EntranceEnabled = false;
            if (!rules.NoLightDoor)
                state.Entrance = false;
        }
    }

    const QChar first = LetterOf(sash.Bars.value(0));
    // Only the page of the sash's own product kind takes its letter. For kind 2 with 'T' the
    // letters are window 'Z', balcony 'T', door 'T'.
    state.WindowLetter = productKind == 1 ? first : QLatin1Char('Z');
    state.BalconyLetter = productKind == 2 ? first : QLatin1Char('Z');
    state.DoorLetter = productKind == 3 || productKind == 4 ? first : QLatin1Char('T');
    if (state.Door.Shown && doorAllowed) {
        if (state.DoorLetter == QLatin1Char('Z'))
            state.Inward = true;
        else if (state.DoorLetter == QLatin1Char('T'))
            state.Inward = false;
    }
    state.WoodAluminium = sash.WoodKind() == TWoodKind::WoodAluminium;

    const TMainFrame *partner = IsStulpKind(kind) ? StulpPartnerDoor(sash) : nullptr;
    if (partner)
        TakePartner(state, sash, *partner, isNew);

    TThresholdState own;
    // Runs after the partner step, so the sash's present choice is enabled and checked even if the
    // partner had closed it.
    if (GetThresholdState(sash, own)) {
        TThresholdButtons &page =
            sash.OpeningType == TOpeningType::BalconyDoor ? state.BalconyThreshold : state.DoorThreshold;
        // The order of the tests matters: the bar is read only when there is a threshold and no
        // gap.
        const TThresholdChoice choice = own.Gap              ? TThresholdChoice::Gap
                                        : !own.Threshold     ? TThresholdChoice::Frame
                                        : own.Bar->ZT == 'L' ? TThresholdChoice::Low
                                                             : TThresholdChoice::High;
        // A high threshold is offered through the low one's button.
        page.IsEnabled(choice == TThresholdChoice::High ? TThresholdChoice::Low : choice) = true;
        page.Checked = choice;
        if (own.Gap)
            page.GapText = GapText(own.GapMm);
    }

    if (!partner)
        state.ActivePage = productKind == 1   ? TSashPage::Window
                           : productKind == 2 ? TSashPage::Balcony
                                              : TSashPage::Door;
    // Overrides what the rules or the partner chose, so an existing door opens as the kind it is.
    if (productKind == 3) {
        state.Entrance = false;
        if (state.Door.Shown) {
            state.DoorKind = 3;
            state.DoorLetter = first;
        }
    } else if (productKind == 4)
        state.Entrance = true;
    return state;
}
