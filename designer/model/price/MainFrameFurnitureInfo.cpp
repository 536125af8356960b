// The hardware information of a construction: the hardware system of the tree, the info lines of
// its sashes (nets, sub-kits and handle) and their lists in the design window.
#include "designer/model/AdditionalItems.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/frame/FurString.h"
#include "designer/model/frame/MainFrame.h"

#include <functional>

namespace {

// Every sash of the frame's tree, each before its own sashes.
void ForEachSash(const TMainFrame &frame, const std::function<void(TMainFrame &)> &visit)
{
    for (TMainFrame *sash : frame.Sashes) {
        visit(*sash);
        ForEachSash(*sash, visit);
    }
}

} // namespace

// Walks the whole tree and returns true if at least one frame in it had another system. The outer
// frame only stores the id, while a changed sash also takes the first common kit of the new system
// and drops its KitText. A call with the same id leaves the chosen kit alone.
bool TMainFrame::SetFurnitureSystem(int32_t furSysId)
{
    bool changed = FurSysId != furSysId;
    FurSysId = furSysId;
    if (changed && KindCode != TFrameKind::Outer) {
        const QString furString = MakeFurString(static_cast<int32_t>(OpeningType), GetFrameKindGroup(KindCode),
                                                OpeningShape, HandleMode, {}, 0, 0);
        KitName = FurDM ? FurDM->FirstCommonKit(furSysId, furString) : QString();
        KitText.clear();
    }
    // The recursive call has to stand left of ||. The other way round, the first change would
    // short-circuit it and the later sashes would keep the old system.
    for (TMainFrame *sash : Sashes)
        changed = sash->SetFurnitureSystem(furSysId) || changed;
    return changed;
}

void TMainFrame::GetFurnitureInfo(uint8_t mode, QList<TFurInfoLine> &lines, const TDataModuleSet *modules)
{
    TDesignWindow *window = GetActiveForm();
    if (!window)
        return;
    THardwareLookup *hardware = modules && modules->FurDM ? modules->FurDM : FurDM;
    const QString count = QLatin1Char(' ') + QString::number(window->Quantity()) + QStringLiteral("шт.");
    ForEachSash(*this, [&](TMainFrame &sash) {
        if (mode == 0) {
            if (sash.MosNetItemId != -1 && AdditionalItems)
                lines.append({AdditionalItems->GetItemText(sash.MosNetItemId) + count, &sash});
            return;
        }
        // KitText holds ids parted by spaces, so "12 40" gives two lines and an empty text gives
        // none.
        if (hardware)
            for (const QString &kitId : sash.KitText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                lines.append({hardware->GetDopKitName(kitId) + count, &sash});
        // InfoLineComponents runs parallel to InfoLines, so the index of the handle's id in one
        // finds its text in the other. An unlisted handle gives -1 and adds no line.
        const qsizetype handle = sash.InfoLineComponents.indexOf(sash.HandleId);
        if (handle >= 0 && handle < sash.InfoLines.size())
            lines.append({sash.InfoLines[handle], &sash});
    });
}

void TMainFrame::ShowFurnitureInfo()
{
    TDesignWindow *window = GetActiveForm();
    if (!window)
        return;
    QList<TFurInfoLine> nets;
    GetFurnitureInfo(0, nets, nullptr);
    window->SetFittingsLists(nets);
}

void TMainFrame::ListSashes()
{
    TDesignWindow *window = GetActiveForm();
    if (!window)
        return;
    ForEachSash(*this, [window](TMainFrame &sash) {
        for (const QString &line : sash.InfoLines)
            window->AddSashListItem(line, &sash);
    });
}
