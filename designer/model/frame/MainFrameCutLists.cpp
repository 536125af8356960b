// The cutting lists of a frame tree, the bars by number and the joint of a sash in its parent.
#include "designer/core/CutRecord.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WSepImpost.h"

namespace {

// A bar the cutting lists take: numbered and neither excluded by its own flag nor switched off.
bool IsCutBar(const TImpost &bar) { return TMainFrame::IsNumberedBar(bar) && !bar.IsExcluded(); }

// The fill of one bar: the first pass, or the second where the first refuses it (always the second
// with secondOnly), with the bar's colour text, its number in the tree and the frame number.
TCutBar FillOne(TImpost &bar, const TMainFrame &root, int32_t frameNumber, bool secondOnly)
{
    TCutBar cut;
    if (secondOnly || !bar.FillCutRecord(cut))
        bar.FillCutRecordAlt(cut);
    // A bar without its own colours keeps the separators alone.
    cut.Kras = bar.ColorText == QStringLiteral("@@") ? QString() : bar.ColorText;
    int32_t counter = 0;
    cut.Record.Number = root.GetImpostNumber(&bar, counter);
    cut.Transom = frameNumber;
    return cut;
}

// The records of the frame's own bars, in list order.
void FillOwnBars(TMainFrame &frame, QVector<TCutBar> &bars, int32_t frameNumber, bool secondOnly)
{
    const TMainFrame &root = *GetRootFrame(&frame);
    for (TImpost *bar : frame.Bars)
        if (IsCutBar(*bar))
            bars.append(FillOne(*bar, root, frameNumber, secondOnly));
}

} // namespace

int32_t TMainFrame::CountCutRecords() const { return CountCutRecordsOfKind(TBarKind::Impost, true); }

int32_t TMainFrame::CountCutRecordsOfKind(TBarKind kind, bool allKinds) const
{
    // Counted by the fill's own test: a record for every bar counted, none left empty. A split
    // impost is cut as its two parts and cuts the two frame bars it ends on in two.
    int32_t count = 0;
    for (const TImpost *bar : Bars)
        if (IsCutBar(*bar) && (allKinds || bar->Kind == kind))
            count += AsSplit(bar) ? 4 : 1;
    for (const TMainFrame *sash : Sashes)
        count += sash->CountCutRecordsOfKind(kind, allKinds);
    return count;
}

bool TMainFrame::FillCutRecords(QVector<TCutBar> &bars, int32_t frameNumber)
{
    FillOwnBars(*this, bars, frameNumber, false);
    for (TMainFrame *sash : Sashes)
        if (!sash->FillCutRecords(bars, ++frameNumber))
            return false;
    return true;
}

bool TMainFrame::FillCutRecordsAlt(QVector<TCutBar> &bars, int32_t frameNumber)
{
    FillOwnBars(*this, bars, frameNumber, true);
    for (TMainFrame *sash : Sashes)
        sash->FillCutRecordsAlt(bars, ++frameNumber);
    return true;
}

TImpost *TMainFrame::GetImpostByNumber(int32_t number, int32_t &counter) const
{
    for (TImpost *bar : NumberingBars()) {
        if (!IsNumberedBar(*bar))
            continue;
        if (counter == number)
            return bar;
        ++counter;
    }
    for (const TMainFrame *sash : Sashes)
        if (TImpost *bar = sash->GetImpostByNumber(number, counter))
            return bar;
    return nullptr;
}

void TMainFrame::FindParentJoint(const TGeoPoint *point, int32_t &barIndex, int32_t &pointIndex) const
{
    if (!ParentFrame)
        return;
    for (qsizetype i = 0; i < ParentFrame->Bars.size(); ++i) {
        const int index = ParentFrame->Bars[i]->IndexOfPoint(point);
        if (index != -1) {
            barIndex = static_cast<int32_t>(i);
            pointIndex = index;
            return;
        }
    }
}
