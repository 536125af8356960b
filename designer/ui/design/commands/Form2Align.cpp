// The alignment commands of the context menus: bars on the axis or a side of the first selected
// bar, and the selected openings to equal light widths.
#include "designer/model/edit/BarAlignment.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

namespace {

const QString NotAlignableText = QStringLiteral("Выбранные области не могут быть выравненны по свету!");

// The selected bars in click order when the selection holds two elements or more and begins
// with a bar; else none.
QList<TImpost *> BarsToAlign(const QList<TForm2::TSelectedElement> &selection)
{
    QList<TImpost *> bars;
    if (selection.size() < 2 || !std::holds_alternative<TImpost *>(selection.front()))
        return bars;
    for (const TForm2::TSelectedElement &element : selection)
        if (const auto *bar = std::get_if<TImpost *>(&element); bar && *bar)
            bars.append(*bar);
    return bars;
}

} // namespace

void TForm2::N23Click()
{
    const QList<TImpost *> bars = BarsToAlign(Selection);
    if (bars.isEmpty())
        return;
    AlignBarsOnAxis(bars);
    // The decor layout keeps its openings: only its size lines follow.
    const bool decorLayout = GetEditMode() == TEditMode::DecorLayout;
    TMainFrame *last = SettleAlignedBars(bars, !decorLayout, false);
    if (decorLayout) {
        if (DecorPlane)
            DecorPlane->DecorSizeLines();
    } else if (TMainFrame *frame = last ? last : bars.front()->Owner) {
        GetRootFrame(frame)->BuildSizeLines(0);
    }
    SetModified(true);
    RedrawConstruction();
}

void TForm2::AlignBarsBySide(TGeoPoint d, TImpost *reference)
{
    QList<TImpost *> bars = BarsToAlign(Selection);
    if (bars.isEmpty())
        return;
    bars.front() = reference;
    AlignBarsOnSide(bars, d);
    SettleAlignedBars(bars, true, true);
}

namespace {

void AlignSelectionBySide(TForm2 &window, TGeoPoint d)
{
    const QList<TImpost *> bars = BarsToAlign(window.Selection);
    if (bars.isEmpty())
        return;
    TImpost *reference = bars.front();
    window.AlignBarsBySide(d, reference);
    if (reference->Owner)
        GetRootFrame(reference->Owner)->BuildSizeLines(0);
    window.SetModified(true);
    window.RedrawConstruction();
}

} // namespace

void TForm2::N24Click()
{
    AlignSelectionBySide(*this, {-1, 0});
}

void TForm2::N25Click()
{
    AlignSelectionBySide(*this, {1, 0});
}

void TForm2::N31Click()
{
    AlignSelectionBySide(*this, {0, -1});
}

void TForm2::N32Click()
{
    AlignSelectionBySide(*this, {0, 1});
}

void TForm2::N26Click()
{
    if (Selection.isEmpty() || !std::holds_alternative<TPlane *>(Selection.front()))
        return;
    switch (AlignPlanesByLight(SelectedPlanes())) {
    case TLightAlignResult::Refused:
        ShowMsg(NotAlignableText, vh::ui::MbOk);
        return;
    case TLightAlignResult::NoSeparator:
        ShowMsg(NotAlignableText, vh::ui::MbOk);
        break;
    case TLightAlignResult::Aligned:
        break;
    }
    SetModified(true);
    if (TMainFrame *frame = BlockManager->FindFrameAt(nullptr)) {
        frame->RecalcBars();
        frame->BuildSizeLines(0);
        RedrawConstruction();
    }
}
