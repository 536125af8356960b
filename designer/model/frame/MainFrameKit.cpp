// The hardware kit of a sash as far as the frame model chooses it: the common kit of its
// hardware string, the settings from the kit description, the first handle; and a new hardware
// system for a whole tree.
#include "designer/model/frame/FurString.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/MainFrame.h"

void TMainFrame::ChooseCommonKit()
{
    KitName = QStringLiteral("Общий комплект");
    KitText.clear();
    if (!FurDM)
        return;
    const int32_t handleMode = FurDM->GetDefaultHandle(FurSysId);
    if (handleMode != -1)
        HandleMode = static_cast<uint8_t>(handleMode);
    const QString furString = MakeFurString(static_cast<int32_t>(OpeningType), GetFrameKindGroup(KindCode),
                                            OpeningShape, HandleMode, {}, 0, 0);
    const QString commonKit = FurDM->FirstCommonKit(FurSysId, furString);
    if (!commonKit.isEmpty())
        KitName = commonKit;
}

void TMainFrame::TakeKitSettings() { TakeKitSettings(HandleMode); }

void TMainFrame::TakeKitSettings(uint8_t handleMode)
{
    if (!FurDM)
        return;
    // The sub-kits and the handle's type; the kit text itself stays as it is.
    const QString text = KitText + QLatin1Char(' ') + FurDM->GetHandleType(HandleId);
    SetSettingsBlock(FurDM->GetSashFurGroups(FurSysId, OpeningShape, static_cast<int32_t>(OpeningType),
                                             GetFrameKindGroup(KindCode), KitName, handleMode, text, GetRebateLength(),
                                             GetMinRebateLength()));
}

void TMainFrame::ApplyKitDescription()
{
    if (!FurDM)
        return;
    TakeKitSettings();
    HandleId = FurDM->FirstHandle(&SettingsBlock, FrameProf.ID);
}

void TMainFrame::ApplyFittingsSystem(int32_t furSysId, int32_t subFurId)
{
    for (TMainFrame *sash : Sashes)
        sash->ApplyFittingsSystem(furSysId, subFurId);
    if (KindCode != TFrameKind::Outer) {
        HandleMode = 0;
        FurSysId = furSysId;
        SubFurId = subFurId;
        ChooseCommonKit();
        ApplyKitDescription();
        BuildFurniture();
    }
    if (!ParentFrame)
        OnRecalcTimer();
}
