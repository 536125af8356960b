/*
 * Keeps the hardware choice of one sash in step with the hardware module. A choice works
 * downwards: the system gives the kits, the kit the sub-kits, and these the hardware groups that
 * decide the handles and overlay colours. SetSash fixes the profile, then LoadFromSash replays the
 * sash's saved values through the same methods the clicks use. The module's datasets are shared
 * and reopened at each step, so their rows are read right after opening. Notify tells the owner
 * after each change, also halfway through a longer one.
 */
#include "designer/hardware/forms/SetFurChoice.h"

#include "designer/core/ProfileLookup.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/forms/FurSystemList.h"
#include "designer/model/frame/FurString.h"
#include "designer/model/frame/MainFrame.h"

// Both hooks are tested before use: without the first, Button3Click opens no chooser; without the
// second, no wood colours are handed to the sash.
THandleSelectFactory NewHandleSelect;
TWoodColorsHook ApplySashWoodColors;

namespace {

// Climbs to the outermost frame, whose profile system decides the allowed hardware systems. The
// frame must not be null.
const TMainFrame *RootOf(const TMainFrame *frame)
{
    while (frame->ParentFrame)
        frame = frame->ParentFrame;
    return frame;
}

// Ids are compared as text, so numeric ones must be in plain decimal form, as QString::number
// gives. The -1 for a missing id serves directly as "nothing selected".
int IndexOfId(const std::vector<TFurChoiceItem> &items, const QString &id)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Id == id)
            return static_cast<int>(i);
    return -1;
}

// Null counts as not wooden, so the parent of a sash can be asked without a test first.
bool IsWooden(const TMainFrame *frame) { return frame && frame->WoodKind() != TWoodKind::None; }

} // namespace

TSetFurChoice::TSetFurChoice(TFurDM &furDM) : FFurDM(furDM) {}

void TSetFurChoice::Notify()
{
    if (Changed)
        Changed();
}

void TSetFurChoice::SetSash(TMainFrame *sash, int32_t productKind, QChar openingLetter)
{
    FProductKind = productKind;
    SystemChoiceVisible = productKind != 3 && productKind != 4;
    FLetter = openingLetter;
    int32_t kind = productKind;
    // Product kind 4 on a sash that opens as a light door is looked up as kind 3; FProductKind
    // still keeps the 4.
    if (productKind == 4 && sash->OpeningType == TOpeningType::LightDoor)
        kind = 3;
    FProfId = sash->FrameProf.ID;
    FProfColor = sash->FrameColorId;
    if (static_cast<int32_t>(sash->OpeningType) != kind && sash->OVBase) {
        // The profile the sash would have as that kind of product, in its parent's colour.
        const int32_t color = (sash->ParentFrame ? sash->ParentFrame : sash)->FrameColorId;
        const char letter = openingLetter.toLatin1();
        TProfileRecord found;
        // Both calls must succeed; otherwise the sash's own profile and colour, set above, stay in
        // force.
        if (sash->OVBase->CheckProfileCompat(sash->ProfSysId, 3, false, letter == 'T', color, kind) &&
            sash->OVBase->GetProfileParams(found, letter, false, color)) {
            FProfId = found.ID;
            FProfColor = found.COLOR_ID;
        }
    }
    // Last, because the queries it makes depend on FProductKind, FProfId, FProfColor and FLetter.
    LoadFromSash(sash);
}

void TSetFurChoice::LoadFromSash(TMainFrame *sash)
{
    RevHandleChecked = false;
    FSash = sash;
    const char material = IsWooden(sash) ? 'W' : 'P';
    Systems = ListFurSystems(FFurDM, material, AllowedFurSystems(RootOf(sash)->ProfSysId));
    SystemIndex = -1;
    // The order matters: the system lists the kits, the kit lists its sub-kits, and only then can
    // the saved sub-kits be checked. The first kit, which SelectFurSystem picks by itself, gives
    // way to the saved one if that is listed.
    SelectFurSystem(sash->FurSysId);
    SelectKit(sash->KitName);
    // Clears the checks first; a saved text of "-1" would leave them as they are.
    SetSubKits(QString());
    SetSubKits(sash->KitText);
    StoreGroupRecord(SashGroups(CheckedSubKits() + FFurDM.GetHandleType(sash->HandleId)));
    RefreshOverlayColors();
    FFurDM.OpenHandles(FGroup, FProfId);
    vh::db::QueryDataSet &handles = FFurDM.Handles;
    // The refreshes above may have settled on the first handle offered; the sash's own handle
    // takes over when it is among the rows.
    if (handles.locate(QStringLiteral("COMPON_ID"), vh::db::Value(sash->HandleId))) {
        SetHandle(sash->HandleId);
        ShowHandleRow();
    }
    // Must follow SetHandle, which decides whether the handle can be reversed. A saved 1 checks
    // the box; 0 and other values leave it clear.
    if (sash->ReverseHandle != 0 && RevHandleEnabled)
        RevHandleChecked = sash->ReverseHandle == 1;
    Notify();
}

QString TSetFurChoice::FurString() const
{
    return MakeFurString(FProductKind, GetFrameKindGroup(FSash->KindCode), FSash->OpeningShape, FSash->HandleMode, {},
                         0, 0);
}

const TFurGrpHE *TSetFurChoice::SashGroups(const QString &subKitText) const
{
    return FFurDM.GetSashFurGroups(FFurSystem, FSash->OpeningShape, FProductKind, GetFrameKindGroup(FSash->KindCode),
                                   GetKit(), FSash->HandleMode, subKitText, FSash->GetRebateLength(),
                                   FSash->GetMinRebateLength());
}

// Each id is followed by a space, as in "3 8 ", so callers can append a handle type directly.
QString TSetFurChoice::CheckedSubKits() const
{
    QString text;
    for (const TFurChoiceItem &item : SubKits)
        if (item.Checked)
            text += item.Id + QLatin1Char(' ');
    return text;
}

// Reads whichever dataset the caller has just opened. Ids are trimmed because they are compared
// exactly and joined with spaces into conditions.
std::vector<TFurChoiceItem> TSetFurChoice::KitRows(TFurDM &furDM, bool common)
{
    vh::db::QueryDataSet &kits = common ? furDM.FurComnCompl : furDM.FurDopCompl;
    std::vector<TFurChoiceItem> items;
    for (kits.first(); !kits.eof(); kits.next())
        items.push_back({kits.fieldByName(QStringLiteral("DESCR")).asString(),
                         kits.fieldByName(QStringLiteral("ID")).asString().trimmed()});
    return items;
}

void TSetFurChoice::ListSubKits(const QString &condition)
{
    FFurDM.OpenDopKits(FFurSystem, condition);
    SubKits = KitRows(FFurDM, false);
}

void TSetFurChoice::SelectFurSystem(int32_t systemId)
{
    QString cond = FurString();
    FFurDM.OpenCommonKits(systemId, cond);
    Kits = KitRows(FFurDM, true);
    KitIndex = -1;
    SubKits.clear();
    if (!Kits.empty())
        cond += QLatin1Char(' ') + Kits.front().Id;
    // Set before ListSubKits and the SelectKit call below, which query by it.
    FFurSystem = systemId;
    ListSubKits(cond);
    if (!Kits.empty()) {
        KitIndex = 0;
        SelectKit(Kits.front().Id);
    }
    // Becomes -1 for a system that is not in Systems, although its kits have been loaded.
    SystemIndex = IndexOfId(Systems, QString::number(systemId));
    RefreshHandle();
    RefreshOverlayColors();
    Notify();
}

// An id that is not listed keeps the present kit but still relists the sub-kits. Relisting makes
// new items, so all checks are lost; a caller that needs them saves them first, as Button3Click
// does.
void TSetFurChoice::SelectKit(const QString &kitId)
{
    QString cond = FurString();
    const int found = IndexOfId(Kits, kitId);
    if (found >= 0) {
        // The frame shows the selection without running the kit click.
        KitClickSwitch = 0;
        KitIndex = found;
        Notify();
        KitClickSwitch = 1;
    }
    if (!Kits.empty())
        cond += QLatin1Char(' ') + GetKit();
    cond += QLatin1Char(' ') + FFurDM.GetHandleType(FHandle);
    ListSubKits(cond);
    // Off only while Button3Click restores the kit: with the checks just lost, a refresh could
    // replace the newly chosen handle.
    if (FRefreshHandle == 1)
        RefreshHandle();
    RefreshOverlayColors();
    Notify();
}

// Checks exactly the sub-kits named in the text, so an empty text clears all. "-1" leaves the
// checks alone and only refreshes what depends on them.
void TSetFurChoice::SetSubKits(const QString &text)
{
    if (text != QLatin1String("-1")) {
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (TFurChoiceItem &item : SubKits)
            item.Checked = words.contains(item.Id);
        UpdateSubKitStates();
    }
    RefreshHandle();
    RefreshOverlayColors();
    Notify();
}

// Asks for the sub-kits that go with the kit, the handle type and all present checks, then
// disables and unchecks those not returned. With A and B checked and only A returned, B loses its
// check. The query is not repeated after that.
void TSetFurChoice::UpdateSubKitStates()
{
    QString cond = FurString();
    if (KitIndex >= 0)
        cond += QLatin1Char(' ') + GetKit();
    cond += QLatin1Char(' ') + FFurDM.GetHandleType(FHandle);
    for (TFurChoiceItem &item : SubKits) {
        item.Enabled = true;
        if (item.Checked)
            cond += QLatin1Char(' ') + item.Id;
    }
    FFurDM.OpenDopKits(FFurSystem, cond);
    const std::vector<TFurChoiceItem> allowed = KitRows(FFurDM, false);
    for (TFurChoiceItem &item : SubKits)
        if (IndexOfId(allowed, item.Id) < 0) {
            item.Enabled = false;
            item.Checked = false;
        }
    Notify();
}

// Uses the current row of Handles, so the caller must have placed it on the handle.
void TSetFurChoice::ShowHandleRow()
{
    vh::db::QueryDataSet &handles = FFurDM.Handles;
    HandleText = handles.fieldByName(QStringLiteral("DESCR")).asString() + QStringLiteral(" (") +
                 handles.fieldByName(QStringLiteral("COLOR_DESCR")).asString() + QLatin1Char(')');
}

void TSetFurChoice::RefreshHandle()
{
    StoreGroupRecord(SashGroups(CheckedSubKits()));
    FFurDM.OpenHandles(FGroup, FProfId);
    vh::db::QueryDataSet &handles = FFurDM.Handles;
    handles.first();
    // With no handle offered, the previous handle and its text remain.
    if (handles.eof())
        return;
    // Keeps the present handle as long as the new groups still offer it, else takes the first row.
    if (!handles.locate(QStringLiteral("COMPON_ID"), vh::db::Value(FHandle)))
        handles.first();
    SetHandle(handles.fieldByName(QStringLiteral("COMPON_ID")).asInteger());
    ShowHandleRow();
    Notify();
}

void TSetFurChoice::SetHandle(int32_t handleId)
{
    FHandle = handleId;
    int32_t dblSide = 0;
    // Called for its second result: a value of 1 rules out reversing, and GetRevHandle then
    // answers 2.
    FFurDM.GetHandleType(handleId, &dblSide);
    RevHandleEnabled = dblSide != 1;
    Notify();
}

void TSetFurChoice::RefreshOverlayColors()
{
    StoreGroupRecord(SashGroups(CheckedSubKits() + FFurDM.GetHandleType(FSash->HandleId)));
    FFurDM.OpenOverlayColors(FGroup);
    vh::db::QueryDataSet &colors = FFurDM.NaklColors;
    OverlayColors.clear();
    for (colors.first(); !colors.eof(); colors.next())
        OverlayColors.push_back({colors.fieldByName(QStringLiteral("COLOR")).asString(),
                                 QString::number(colors.fieldByName(QStringLiteral("COLOR_ID")).asInteger())});
    const bool wooden = IsWooden(FSash);
    // Done before the sash's wood colours are read for GetOverlayColor below.
    if (wooden && IsWooden(FSash->ParentFrame) && ApplySashWoodColors)
        ApplySashWoodColors(*FSash, FSash->ParentFrame->GetWoodColors());
    // Only for its warnings: the hardware module tells when the colour has no default overlay.
    FFurDM.GetOverlayColor(FGroup, FProfColor, wooden ? 'W' : 'P', wooden ? FSash->GetWoodColors() : TWoodColors{},
                           FLetter.toLatin1(), FSash->PaintText);
    // A saved colour that is not offered gives -1, but the sash keeps its value.
    OverlayIndex = IndexOfId(OverlayColors, QString::number(FSash->OverlayColorId));
    Notify();
}

// FGroup points at this object's own copy, so it does not depend on how long the module keeps its
// record. A null record leaves the previous groups in force.
void TSetFurChoice::StoreGroupRecord(const TFurGrpHE *record)
{
    if (record && !(*record == FGroupCopy)) {
        FGroupCopy = *record;
        FGroup = &FGroupCopy;
    }
}

void TSetFurChoice::FurSysClick(int index)
{
    if (index >= 0 && size_t(index) < Systems.size())
        SelectFurSystem(Systems[index].Id.toInt());
}

void TSetFurChoice::KomplClick(int index)
{
    // The switch is 0 while SelectKit notifies, so an owner that answers by setting its kit list
    // does not start a second selection.
    if (KitClickSwitch == 1 && index >= 0 && size_t(index) < Kits.size()) {
        KitIndex = index;
        SelectKit(Kits[index].Id);
    }
}

void TSetFurChoice::SubKomplClick(int index)
{
    if (index < 0 || size_t(index) >= SubKits.size() || !SubKits[index].Enabled)
        return;
    SubKits[index].Checked = !SubKits[index].Checked;
    // The handle is refreshed for the new checks first, since UpdateSubKitStates puts the type of
    // that handle into its condition.
    SetSubKits(QStringLiteral("-1"));
    UpdateSubKitStates();
}

void TSetFurChoice::NaklColorsClick(int index)
{
    if (index < 0 || size_t(index) >= OverlayColors.size())
        return;
    OverlayIndex = index;
    // Written to the sash at once, while the kit, sub-kit and handle choices stay in this object
    // until read.
    FSash->OverlayColorId = OverlayColors[index].Id.toInt();
    Notify();
}

void TSetFurChoice::Button3Click()
{
    // The handle type is left out, so the present handle does not narrow what the chooser is
    // given.
    StoreGroupRecord(SashGroups(CheckedSubKits()));
    if (!NewHandleSelect)
        return;
    const std::optional<THandleChoice> choice = NewHandleSelect(FSash->HandleId, FProfId, 0, FGroup);
    if (!choice)
        return;
    SetHandle(choice->HandleId);
    HandleText = choice->Descr + QStringLiteral(" (") + choice->Color + QLatin1Char(')');
    // SelectKit below relists the sub-kits unchecked; the text saved here brings the checks back
    // in SetSubKits.
    const QString checked = CheckedSubKits();
    FRefreshHandle = 0;
    SelectKit(GetKit());
    FRefreshHandle = 1;
    SetSubKits(checked);
}

QString TSetFurChoice::GetKit() const
{
    return KitIndex >= 0 && size_t(KitIndex) < Kits.size() ? Kits[KitIndex].Id : QString();
}

QString TSetFurChoice::GetSubKits() const { return CheckedSubKits(); }

// 0 is not reversed, 1 reversed, and 2 a handle for which there is no such choice, whatever the
// box holds.
int32_t TSetFurChoice::GetRevHandle() const
{
    if (!RevHandleEnabled)
        return 2;
    return RevHandleChecked ? 1 : 0;
}

int32_t TSetFurChoice::GetOverlayColor() const
{
    // 0 stands for no colour selected, also when the saved one is not offered.
    return OverlayIndex >= 0 && size_t(OverlayIndex) < OverlayColors.size() ? OverlayColors[OverlayIndex].Id.toInt()
                                                                            : 0;
}
