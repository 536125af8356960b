// Decor editing of an opening: the decor lines through the decorative bars, the state that tells
// whether the editing changed the design, the false-bar dialog and the design window's decor
// layout mode.
#include "designer/model/muntin/DImpost.h"
#include "designer/model/muntin/DecorDialog.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/dimension/SizeLineLayout.h"
#include "platform/text/Numbers.h"

#include <cmath>

namespace {

// The application holds one dialog at most, made on demand and destroyed when editing closes.
TDecorDialogFactory &DialogFactory()
{
    static TDecorDialogFactory factory;
    return factory;
}

std::unique_ptr<TDecorDialog> &Dialog()
{
    static std::unique_ptr<TDecorDialog> dialog;
    return dialog;
}

// Decor lines start 40 units away from the anchors, one row every 40 units.
constexpr int DecorLineOffset = 40;

} // namespace

void SetDecorDialogFactory(TDecorDialogFactory factory) { DialogFactory() = std::move(factory); }

TDecorDialog *CurrentDecorDialog() { return Dialog().get(); }

bool TPlane::DecorSizeLines()
{
    ResetDecorAnchors();
    if (!DecorBars || DecorBars->isEmpty() || !DecorLines)
        return false;
    // The anchors of the last layout may point at the old corner copies: both go together.
    ClearAnchorPoints();
    std::vector<DecorAnchor> &anchors = DecorAnchors.emplace();
    for (TImpost *bar : *DecorBars) {
        if (auto *decor = dynamic_cast<TDImpost *>(bar))
            decor->CalcOverlayEnds();
        anchors.push_back({&bar->DimPntB, bar, 0});
        anchors.push_back({&bar->DimPntE, bar, 0});
        if (bar->IsArc() && bar->be)
            anchors.push_back({&bar->be->Middle, bar, 0});
    }
    for (const TPrimInf &segment : LightContour(0))
        anchors.push_back({AddAnchorPoint(segment.Start), nullptr, 0});
    DecorAnchorsWork = anchors;

    TDesignWindow *window = Owner ? Owner->GetActiveForm() : nullptr;
    const double scale = Owner ? Owner->Scale : 1;
    TSizeLineTarget target{*DecorLines, 0, scale, Owner, window, MakeDekorSizeLine};
    std::vector<DecorAnchor> byX = anchors;
    BuildDecorSizeChains(byX, *DecorAnchorsWork, target, {DecorLineOffset, DecorLineOffset});
    // Lines left over from a larger layout stay reset (inactive) for later reuse.
    for (qsizetype i = 0; i < target.LineIndex; ++i) {
        auto *line = static_cast<TSizeLineDekor *>((*DecorLines)[i]);
        line->Active = 1;
        line->Bind(false, false, this);
        line->HasValue = 1;
        line->Value = std::fabs(line->X2 - line->X1) * line->Scale;
    }
    return true;
}

QString TPlane::DecorStateSummary() const
{
    if (!DecorLines)
        return QStringLiteral("0");
    QString text = QString::number(DecorLines->size());
    for (const TSizeLine *line : *DecorLines)
        text += vh::text::floatToStr(line->Value) + QString::number(line->Flags);
    return text;
}

void TPlane::SetDecorEditing(bool open)
{
    TDesignWindow *window = Owner ? Owner->GetActiveForm() : nullptr;
    if (open) {
        DecorBars.emplace();
        DecorLines.emplace();
        CollectInnerBars(nullptr, *DecorBars);
        HasDecor = DecorSizeLines() ? 1 : 0;
        DecorStateText = DecorStateSummary();
        // A window busy with another layout keeps it: the lines are there, the dialog is not.
        if (HasDecor && window && window->GetEditMode() == TEditMode::Main) {
            window->DecorPlane = this;
            window->SetEditMode(TEditMode::DecorLayout);
            if (!Dialog() && DialogFactory())
                Dialog() = DialogFactory()();
            if (Dialog() && !DecorBars->isEmpty()) {
                Dialog()->Init(dynamic_cast<TDImpost *>(DecorBars->first()), &*DecorBars);
                Dialog()->Show();
            }
            window->ShowDecorToolBar(true);
        } else if (Dialog() && window && window->DecorPlane == this) {
            // Reopened on the opening that replaced the edited one: the dialog stays as filled
            // and works on this opening's bars from now on.
            Dialog()->SetBarList(&*DecorBars);
        }
    } else {
        const QString state = DecorStateSummary();
        // The lines refer to the anchor points: they go first.
        DecorLines.reset();
        DecorBars.reset();
        DecorAnchorsWork.reset();
        DecorAnchors.reset();
        AnchorPoints.reset();
        if (window) {
            window->DecorPlane = nullptr;
            window->SetEditMode(TEditMode::Main);
            Owner->SetEditMode(TToolMode::None);
            window->ShowDecorToolBar(false);
        }
        Dialog().reset();
        HasDecor = 0;
        if (MainWindow)
            MainWindow->BringPricePanelToTop();
        if (state != DecorStateText && Owner)
            GetRootFrame(Owner)->SetModified(true);
    }
    if (window && !QuietDecorReopen)
        window->RedrawConstruction();
}

int32_t TPlane::DecorFaceCount() const
{
    QList<TImpost *> bars;
    CollectInnerBars(nullptr, bars);
    int32_t count = 0;
    for (const TImpost *bar : bars)
        if (const TDImpost *decor = AsDecor(bar))
            count += decor->FaceCount();
    return count;
}

void TPlane::CollectDecorReportRows(vh::bin::BinaryWriter &rows) const
{
    QList<TImpost *> bars;
    CollectInnerBars(nullptr, bars);
    for (const TImpost *bar : bars)
        if (const TDImpost *decor = AsDecor(bar))
            decor->WriteReportRows(rows);
}
