// What the wooden frame's recalculation keeps besides the bars: the flag word of hand-set
// extension bars, the non-standard production flags and the check of narrow impost shelves.
#include "designer/model/wood/WFrame.h"

#include "designer/core/SystemParams.h"
#include "designer/model/DebugLog.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/price/NonStdFlags.h"
#include "designer/model/wood/WImpost.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"

#include <QTimer>

namespace {

constexpr int YesNoWarning = 52;
constexpr int AnswerNo = 7;

} // namespace

TWFrame::TWFrame()
{
    QObject::disconnect(RecalcTimer.get(), &QTimer::timeout, nullptr, nullptr);
    QObject::connect(RecalcTimer.get(), &QTimer::timeout,
                     [this] { vh::ui::runGuarded([this] { RunOwnRecalcHandler(); }); });
}

void TWFrame::SelectImpostProfile(bool reselect, bool keepStored)
{
    for (TImpost *bar : Bars) {
        TWImpost *wood = AsWooden(bar);
        if (!wood)
            continue;
        if ((wood->MillSide1.Id == -1 && wood->MillSide2.Id == -1) || reselect || !keepStored)
            wood->SelectProfile(reselect);
        else
            wood->ReloadMilling();
    }
    // A sash is fitted to its opening; the outer frame's product type says nothing of that.
    if (ParentFrame) {
        FitSashToPlane();
    } else {
        for (TImpost *bar : Bars)
            if (bar->Kind != TBarKind::Impost)
                bar->AxisFromEdge();
        for (TImpost *bar : Bars)
            if (bar->Kind != TBarKind::Impost)
                bar->ExtendToNeighbours();
        for (TImpost *bar : Bars) {
            if (bar->Kind != TBarKind::Impost)
                continue;
            if (bar->ExtensionBar)
                bar->RestoreManualCorners();
            else
                bar->ExtendToNeighbours();
        }
    }
    UpdateBarOutlines();
    RebuildPlanes();
    for (TMainFrame *sash : Sashes)
        if (TWFrame *wood = AsWoodenFrame(sash))
            wood->SelectImpostProfile(reselect, keepStored);
    // Sides whose new milling needs an extension bar get one; the alignment adds bars, so it
    // walks a copy of the list.
    if (reselect && OwnerForm && OwnerForm->AutoUpdate) {
        const QList<TImpost *> bars(Bars.begin(), Bars.end());
        for (TImpost *bar : bars)
            if (TWImpost *wood = AsWooden(bar)) {
                if (wood->MillSide1.NeedsExt)
                    wood->AlignWithExtensionBar(true);
                if (wood->MillSide2.NeedsExt)
                    wood->AlignWithExtensionBar(false);
            }
    }
    RebuildPlanes();
    BuildSizeLines(0);
    SortImposts();
}

void TWFrame::TimerDefinePrice()
{
    const bool manual = (GetManualFlags() & ManualExtensionBars) != 0;
    const int64_t start = GetPerfCounter();
    if (!Building)
        SelectImpostProfile(!manual, false);
    LogPerfTime(QStringLiteral("SelectImpostProfile from TimerDefinePrice end"), start);
    const auto redraw = [this] {
        if (TDesignWindow *window = GetActiveForm(); window && WoodKind() != TWoodKind::WoodAluminium)
            window->RedrawConstruction();
    };
    redraw();
    SetManualFlags(0);
    OnRecalcTimer();
    if (!Building)
        BuildSizeLines(0);
    redraw();
}

TWFrame *TWFrame::RootWood()
{
    TWFrame *root = AsWoodenFrame(GetRootFrame(this));
    return root ? root : this;
}

void TWFrame::SetManualFlags(int32_t bits)
{
    TWFrame *root = RootWood();
    root->ManualFlags = bits == 0 ? 0 : root->ManualFlags | bits;
}

int32_t TWFrame::GetManualFlags() const { return RootWood()->ManualFlags; }

void TWFrame::GetNonStandardFlags(int32_t &flags)
{
    for (const TImpost *bar : Bars)
        flags |= NonStandardBarFlags(*bar) & ~NonStdFlag::SlantedOrArc;
    for (TMainFrame *sash : Sashes)
        sash->GetNonStandardFlags(flags);
}

bool TWFrame::CheckImpostShelfWidth()
{
    const QString question = QStringLiteral("В конструкции присутствуют импосты с шириной полки меньше ") +
                             vh::text::floatToStr(WD_IWIDTH) + QStringLiteral(".\nСохранить?");
    // The shelf is what the millings leave: a recalculation still waiting has not chosen them yet.
    if (RecalcTimer && RecalcTimer->isActive()) {
        RecalcTimer->stop();
        RunOwnRecalcHandler();
    }
    for (const TImpost *bar : Bars) {
        const TWImpost *wood = AsWooden(bar);
        if (!wood || wood->Kind != TBarKind::Impost || !(wood->Prof.GABAR < WD_IWIDTH))
            continue;
        if (ShowMsg(question, YesNoWarning, true) == AnswerNo) // asked for every impost
            return false;
    }
    return true;
}
