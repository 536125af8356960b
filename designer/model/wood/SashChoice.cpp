/*
 * Settles which sash bar an impost follows when several candidates lie against it. The first
 * candidate is the default, and an installed dialog is asked when the widths differ noticeably.
 * One process-wide slot holds that dialog, so it must be filled before a question is to reach the
 * user.
 */
#include "designer/model/wood/SashChoice.h"

#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "platform/text/Numbers.h"

#include <algorithm>

namespace {

// Sashes whose widths differ by no more than this need no choice.
constexpr double WidthSpread = 0.01;

// The function-local static is built on first use, so installing a dialog works even during static
// initialisation.
TSashChoiceDialog &InstalledDialog()
{
    static TSashChoiceDialog dialog;
    return dialog;
}

} // namespace

void SetSashChoiceDialog(TSashChoiceDialog dialog) { InstalledDialog() = std::move(dialog); }

int ChooseAlignmentSash(const QList<TMainFrame *> &sashes, const std::vector<double> &widths)
{
    return InstalledDialog() ? InstalledDialog()(sashes, widths) : -1;
}

QStringList SashChoiceRows(const QList<TMainFrame *> &sashes, const std::vector<double> &widths)
{
    QStringList rows;
    for (qsizetype i = 0; i < sashes.size() && size_t(i) < widths.size(); ++i)
        rows << sashes[i]->GetOpeningTypeName() + QStringLiteral("  ") + vh::text::floatToStr(widths[size_t(i)]);
    return rows;
}

const TImpost *PickAlignmentSashBar(const std::vector<TImpost *> &candidates)
{
    if (candidates.empty())
        return nullptr;
    QList<TMainFrame *> sashes;
    std::vector<double> widths;
    for (const TImpost *c : candidates) {
        sashes.append(c->Owner);
        widths.push_back(c->Prof.GABAR);
    }
    // Dereferencing both iterators relies on the empty case having returned above. Widths 78 and
    // 78.005 take the first bar; 78 and 90 ask.
    const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
    if (*widest - *narrowest <= WidthSpread)
        return candidates.front();
    const int picked = ChooseAlignmentSash(sashes, widths);
    // The answer is range-checked: -1, or 2 for two candidates, falls back to the first.
    return picked >= 0 && size_t(picked) < candidates.size() ? candidates[size_t(picked)] : candidates.front();
}
