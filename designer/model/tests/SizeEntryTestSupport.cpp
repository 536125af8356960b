/*
 * Gives size entry tests a frame whose operations are logged, and drives typing through the fake
 * editors. Bars are taken over from a ready rectangle and dimension lines are added by hand, so a
 * test controls exactly which values and reference points exist. Text typed here reaches the line
 * through ApplySize, and whatever frame operations follow land in Calls.
 */
#include "designer/model/tests/SizeEntryTestSupport.h"

#include "designer/model/bar/Impost.h"

// Logged only; the base class work is skipped, and RecalcBars below does the same.
void RecordingFrame::UpdateFrameBarJoints(int type) { Calls << QStringLiteral("joints %1").arg(type); }

void RecordingFrame::RecalcBars() { Calls << QStringLiteral("recalc"); }

void RecordingFrame::BuildSizeLines(int spacing)
{
    Calls << QStringLiteral("build %1").arg(spacing);
    for (TSizeLine *line : SizeLines)
        line->SavedValue = TSizeLine::NoSavedValue;
    // Other bars keep the dimension points the test gave them.
    for (TImpost *bar : Bars)
        if (bar->Kind == TBarKind::Impost) {
            bar->DimPntB = bar->b;
            bar->DimPntE = bar->e;
        }
}

void RecordingFrame::ApplyDimensionChange(uint8_t rows)
{
    // Logged before the base call, so any operations it triggers appear after it in the list.
    Calls << QStringLiteral("dimensions %1").arg(rows);
    if (!StubDimensionChange)
        TMainFrame::ApplyDimensionChange(rows);
}

SizeEntryFixture::SizeEntryFixture()
{
    Frame.Scale = 1;
    Frame.OVBase = &Rect.Lookup;
    Frame.OwnerForm = &Window;
    // The swap moves the bars without recreating them, so pointers such as Rect.Mullion stay
    // valid. Each bar must then be bound to its new frame.
    Frame.Bars.swap(Rect.Frame.Bars);
    for (TImpost *bar : Frame.Bars)
        bar->BindOwner(&Frame);
    Window.SizeEntryMode = 1;
}

QList<TSizeLine *> SizeEntryFixture::AddHorizontalRow(const std::vector<double> &values)
{
    QList<TSizeLine *> lines;
    double x = 0;
    for (double value : values) {
        lines << Add(TSizeLine::Horizontal, x, x + value, value);
        x += value;
    }
    lines << Add(TSizeLine::Horizontal | TSizeLine::Overall, 0, x, x);
    return lines;
}

void SizeEntryFixture::Type(TSizeLine *line, const QString &text, uint16_t key)
{
    // One unit inside the text rectangle's corner, so the click falls on the value.
    line->HitEdit(line->TextRect.Left + 1, line->TextRect.Top + 1);
    Press(line, text, key);
}

void SizeEntryFixture::Press(TSizeLine *line, const QString &text, uint16_t key)
{
    EditOf(line).SetText(text);
    line->ApplySize(key, {});
}

BarRowFixture::BarRowFixture()
{
    Mullion = Rect.Mullion;
    Right = Rect.Right;
    Mullion2 = TImpost::CreateByProfile(&Frame, 4, 1, 0).release();
    Mullion2->Kind = TBarKind::Impost;
    Frame.Bars.append(std::unique_ptr<TImpost>(Mullion2));
    // The axis at x = 750 has 30 on either side, and the outline runs between y = 60 and 540.
    SetStraight(*Mullion2, {750, 30}, {750, 570}, {720, 60}, {780, 60}, {780, 540}, {720, 540});
    Mullion2->Links.NeighbourB = Rect.Top;
    Mullion2->Links.NeighbourE = Rect.Bottom;
    Rect.Top->Links.Abutting.append(Mullion2);
    Rect.Bottom->Links.Abutting.append(Mullion2);

    // Set by hand because no relayout runs here. The mullions use their axis ends, the right bar
    // the outer edge at x = 1000.
    Mullion->DimPntB = {500, 30};
    Mullion->DimPntE = {500, 570};
    Mullion2->DimPntB = {750, 30};
    Mullion2->DimPntE = {750, 570};
    Right->DimPntB = {1000, 600};
    Right->DimPntE = {1000, 0};

    H1 = Add(TSizeLine::Horizontal, 0, 500, 500);
    H2 = Add(TSizeLine::Horizontal, 500, 750, 250);
    H3 = Add(TSizeLine::Horizontal, 750, 1000, 250);
    Overall = Add(TSizeLine::Horizontal | TSizeLine::Overall, 0, 1000, 1000);
    const auto refer = [](TSizeLine *line, TImpost *bar) {
        for (TGeoPoint *point : {&bar->DimPntB, &bar->DimPntE}) {
            // The reference holds the address of the bar's point, not its coordinates.
            const TSizeRef ref{point, bar, 0};
            line->AddRefPoint(&ref, false);
        }
    };
    refer(H1, Mullion);
    refer(H2, Mullion2);
    refer(H3, Right);
    refer(Overall, Right);
}
