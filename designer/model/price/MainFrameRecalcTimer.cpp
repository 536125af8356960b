// The recalculation after an edit, 500 ms later: what the design window shows of the construction
// (the non-standard box, the hardware lists, the net, sub-profile and vent-valve items, the
// article text and the size texts), under the main window's calculation token.
#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/model/AdditionalItems.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/price/NonStdFlags.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/VentValve.h"

#include <QScopeGuard>

namespace {

constexpr int32_t BottomSide = 4;

// The lines joined with blanks; a line holding a blank or a control character is wrapped in
// blanks with its own blanks doubled, as a list's delimited text quotes it.
QString JoinWithBlanks(const QStringList &lines)
{
    QStringList parts;
    for (const QString &line : lines) {
        const bool quoted = std::any_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= ' '; });
        if (!quoted) {
            parts.append(line);
            continue;
        }
        // For example "рам=A B" becomes " рам=A  B ", so its inner blank can be told from the
        // single blank that separates lines.
        QString doubled = line;
        doubled.replace(QLatin1Char(' '), QStringLiteral("  "));
        parts.append(QLatin1Char(' ') + doubled + QLatin1Char(' '));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Recomputes the flags of the tree and brings the window's non-standard box in line with them:
// forced on and locked, left as the user set it, or derived.
void TMainFrame::RefreshNonStandard(TDesignWindow &window)
{
    // GetNonStandardFlags starts by merging this very field into its result, so flags that no
    // longer apply would stay for good without the reset.
    NonStdFlags = 0;
    GetNonStandardFlags(NonStdFlags);
    // Raised while the code itself changes the box and lowered at the end; an early return in
    // between would leave it raised.
    window.HandlersSuppressed = 1;
    const int32_t flags = NonStdFlags;
    // These two flags force the box on, lock it and drop the manual choice. MilledC alone does
    // not.
    if (flags & (NonStdFlag::MilledM | NonStdFlag::SlantedOrArc)) {
        window.SetNonStandardChecked(true);
        window.SetNonStandardEnabled(false);
        window.ManualNonStandard = 0;
    } else {
        // Without a manual choice the box is on for a length out of range, or for a painted
        // construction of no wood kind when NSTND_KRS is 1. An empty paint text and "@@" both
        // count as unpainted.
        if (!window.ManualNonStandard) {
            const bool painted = !PaintText.isEmpty() && PaintText != QLatin1String("@@");
            window.SetNonStandardChecked((WoodKind() == TWoodKind::None && painted && NSTND_KRS == 1) ||
                                         (flags & NonStdFlag::LengthOutOfRange));
        }
        window.SetNonStandardEnabled(true);
    }
    window.HandlersSuppressed = 0;
}

// Works in three stages: give up if nothing can be shown, wait if the token is taken, otherwise
// refresh the window step by step while holding the token. The price itself is not recalculated
// here.
void TMainFrame::OnRecalcTimer()
{
    TDesignWindow *window = GetActiveForm();
    // Here the timer is stopped and not restarted: a failed drawing, no active form or another
    // edit mode ends this round.
    if (DrawFailed || !window || (OwnerForm && OwnerForm->GetEditMode() != TEditMode::Main)) {
        RecalcTimer->stop();
        return;
    }
    // Without a main window no price calculation can hold the token.
    if (MainWindow && !MainWindow->TakeCalcToken()) {
        RecalcTimer->start(); // again in 500 ms
        return;
    }
    RecalcTimer->stop();
    // Set up only after the token is taken, so the early returns above never give back one they do
    // not hold. From here it is returned on every way out, an exception included.
    const auto giveBack = qScopeGuard([] {
        if (MainWindow)
            MainWindow->ReturnCalcToken();
    });

    RefreshNonStandard(*window);
    // A sub-profile goes along the bottom edge, so it is removed together with its check mark once
    // that edge is gone.
    if (!HasBottomEdge()) {
        window->DeleteSubProfile(this);
        window->UncheckSubProfile();
    }
    window->RefreshBlock();
    if (!CheckFurniture(false, false))
        window->ClearSashList();
    // Also rewrites the net items with their current size and quantity, as CalcNetPrices does that
    // on its way.
    UpdateNetAndReservedSums();
    Modified = 0;
    // Tested after the hardware check and cleared only further down, so a change flagged up to
    // this point is still listed, and once.
    if (FurListChanged) {
        window->ClearSashList();
        window->RepaintSashList();
        ListSashes();
    }
    // Kind 0 fills the nets and kind 1 the kits, while the window takes the kits first.
    QList<TFurInfoLine> nets, subKits;
    GetFurnitureInfo(0, nets, nullptr);
    GetFurnitureInfo(1, subKits, nullptr);
    window->SetKitAndNetLists(subKits, nets);

    const int32_t quantity = window->Quantity();
    UpdateSubProfileItem(quantity);
    // The valves' items follow the order quantity; only their count is set here, not their price.
    if (AdditionalItems)
        for (const TVentValve *valve : VentValves)
            AdditionalItems->SetItemCount(valve->GetDopId(), quantity);
    if (SHOW_ART == 1) {
        QStringList articles;
        CollectArticles(articles);
        BlockText = JoinWithBlanks(articles);
        window->RedrawConstruction();
    }
    FurListChanged = 0;
    RefreshBarSizeTexts();
    if (OwnerForm) {
        OwnerForm->Loading = 0;
        OwnerForm->SetBlockFlags(1);
    }
}

// Builds one line per bar kind for the whole tree, since sashes append to the same list. Frame
// bars with articles A1, A1 and A2 give "рам=A1,A2". Door frame bars share the "рам" line, and
// without OVBase the article is empty.
void TMainFrame::CollectArticles(QStringList &list) const
{
    for (const TImpost *bar : Bars) {
        const QString key = bar->Kind == TBarKind::Impost    ? QStringLiteral("имп")
                            : bar->Kind == TBarKind::SashBar ? QStringLiteral("ств")
                                                             : QStringLiteral("рам");
        const QString article = OVBase ? OVBase->GetProfArticle(bar->ProfId) : QString();
        const QString prefix = key + QLatin1Char('=');
        const auto line =
            std::find_if(list.begin(), list.end(), [&](const QString &l) { return l.startsWith(prefix); });
        if (line == list.end())
            list.append(prefix + article);
        else if (!line->mid(prefix.size()).contains(article))
            line->append(QLatin1Char(',') + article);
    }
    for (const TMainFrame *sash : Sashes)
        sash->CollectArticles(list);
}

// Each frame catches for itself: a failing bar skips the remaining bars and sashes of its own
// frame, but the parent goes on with the next sash.
void TMainFrame::RefreshBarSizeTexts()
{
    try {
        for (TImpost *bar : Bars)
            bar->FormatSizeTexts();
        for (TMainFrame *sash : Sashes)
            sash->RefreshBarSizeTexts();
    } catch (...) {
        // Size texts are only shown; the construction is not hurt by stale ones.
    }
}

// Only the first outer plane is asked; no plane or a bottom length of 0 means no bottom edge.
bool TMainFrame::HasBottomEdge() const
{
    return !OuterPlanes.isEmpty() && OuterPlanes.first()->BottomLength(BottomSide, nullptr, nullptr) != 0;
}

// An item id of -1 means there is no sub-profile item, and nothing is done. Otherwise the item is
// priced by the bottom length, cut to a whole number, and that same number is stored as its size.
// Without an outer plane the length is 0.
void TMainFrame::UpdateSubProfileItem(int32_t quantity)
{
    if (SubProfItemId == -1 || !AdditionalItems)
        return;
    const double bottom =
        OuterPlanes.isEmpty() ? 0 : double(OuterPlanes.first()->BottomLength(BottomSide, nullptr, nullptr));
    double sale = 0, purchase = 0;
    AdditionalItems->PriceSubProfile(SubProf.ID, quantity, static_cast<int32_t>(bottom), sale, purchase);
    AdditionalItems->UpdateItem(SubProfItemId, quantity, sale, purchase, static_cast<int32_t>(bottom), 0);
}
