// The milling rows of a wooden bar's properties and what choosing one does to the bar.
#include "designer/ui/dialogs/wood/PropImpRules.h"

#include "designer/model/DesignWindow.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WImpost.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<int32_t> IdOf(const TIdTextList &items, const QString &text)
{
    const auto it = std::find_if(items.begin(), items.end(), [&text](const TIdText &item) { return item.Text == text; });
    return it == items.end() ? std::nullopt : std::optional<int32_t>(it->Id);
}

} // namespace

TPropImpRules::TPropImpRules(TWImpost &bar) : Bar(bar) {}

void TPropImpRules::LoadSide(TSide &side, bool side1)
{
    const TBarFrez &mill = side1 ? Bar.MillSide1 : Bar.MillSide2;
    side.Oper = Bar.GetSideOper(side1);
    side.Items.clear();
    side.Choice = Bar.WoodDM && Bar.WoodDM->ListFrezForOper(side.Oper, Bar.ProfSys, side.Items);
    side.Description = Bar.WoodDM ? Bar.WoodDM->GetOperDescr(side.Oper) : QString();
    side.Milling.clear();
    if (side.Items.isEmpty())
        return;
    // A milling chosen by hand shows itself; otherwise the list's first, the default.
    const auto kept = std::find_if(side.Items.begin(), side.Items.end(),
                                   [&mill](const TIdText &item) { return item.Id == mill.Id; });
    side.Milling = mill.Kept && kept != side.Items.end() ? kept->Text : side.Items.front().Text;
}

void TPropImpRules::Load()
{
    LoadSide(Side1, true);
    LoadSide(Side2, false);
    Outer = vh::text::floatToStr(Bar.BaseSize);
    Inner = vh::text::floatToStr(Bar.Width * Bar.Scale);
}

void TPropImpRules::Apply()
{
    for (const bool side1 : {true, false}) {
        const TSide &side = side1 ? Side1 : Side2;
        TBarFrez &mill = side1 ? Bar.MillSide1 : Bar.MillSide2;
        if (const std::optional<int32_t> id = IdOf(side.Items, side.Milling)) {
            mill.Kept = !(Bar.WoodDM && Bar.WoodDM->IsDefaultFrez(side.Oper, Bar.ProfSys, *id));
            mill.Id = *id;
        }
    }
    TMainFrame *frame = Bar.Owner;
    if (!frame)
        return;
    frame->RunOwnRecalcHandler();
    if (TDesignWindow *window = GetRootFrame(frame)->GetOwnerForm()) {
        window->SetModified(true);
        window->RedrawConstruction();
    }
}

bool TPropImpRules::ChooseMilling(bool side1, const QString &text)
{
    TSide &side = side1 ? Side1 : Side2;
    const std::optional<int32_t> id = IdOf(side.Items, text);
    if (!id)
        return false;
    const QString previous = side.Milling;
    side.Milling = text;
    Apply();
    if ((side1 ? Bar.MillSide1 : Bar.MillSide2).Id == *id) {
        Outer = vh::text::floatToStr(Bar.BaseSize);
        Inner = vh::text::floatToStr(Bar.Width * Bar.Scale);
        return true;
    }
    side.Milling = previous;
    Apply();
    return false;
}
