#include "designer/model/wood/SashChoice.h"

#include "designer/model/frame/MainFrame.h"
#include "platform/text/Numbers.h"

namespace {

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
