#include "designer/model/dimension/SizeLine.h"
#include "designer/model/tests/PointerToolSupport.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The rectangle frame with a sash whose bar rests on the mullion, and everything else that can
// point at a bar: corner links and pinned points of a transom, a link of the sash bar, handle
// markers anchored on bars, a dimension line through bar points and a vent valve.
struct LinkedFrame {
    ToolFixture F;
    TImpost *Transom = nullptr;
    TImpost *SashBar = nullptr;
    TSizeLine *Line = nullptr;
    TVentValve *Valve = nullptr;

    LinkedFrame()
    {
        PlainRectangle &r = F.Rf;
        Transom = r.AddTransom(300, true); // from the left bar to the mullion
        Transom->Links.NeighbourB1 = r.Top;
        Transom->Links.NeighbourE2 = r.Mullion;
        Transom->Links.CornerPnt[0] = &r.Left->b2;
        Transom->Links.CornerPnt[3] = &r.Mullion->e1;
        Transom->Links.StopB = &r.Left->e2;
        Transom->Links.StopE = &r.Mullion->b1;
        Transom->Links.CornerFlags = CornerFlag::PinB1 | CornerFlag::PinE2 | CornerFlag::StopB | CornerFlag::StopE;
        r.Left->Links.Abutting.append(Transom);
        r.Mullion->Links.Abutting.append(Transom);

        TMainFrame *sash = F.AddSash();
        SashBar = ToolFixture::AddBar(sash, TBarKind::SashBar, {520, 100}, {520, 500});
        SashBar->ParentBars.append(r.Mullion);
        SashBar->Links.LinkB = &r.Mullion->b2;
        SashBar->Links.LinkE = &r.Mullion->e1;
        r.Mullion->SashBars.append(SashBar);

        for (TImpost *bar : {r.Left, r.Mullion, Transom, SashBar})
            AddMarker(bar, bar, &bar->HandlePnt);
        AddMarker(r.Top, r.Mullion, &r.Mullion->e2); // anchored on another bar

        auto line = std::make_unique<TSizeLine>(30, 0, TSizeLine::Horizontal, 1, &r.Frame, &F.Window);
        Line = line.get();
        r.Frame.SizeLines.append(std::move(line));
        for (TImpost *bar : {r.Left, r.Mullion, r.Right, Transom})
            Line->Refs.push_back({&bar->DimPntB, bar, TSizeRef::Ordinary});
        Valve = ToolFixture::AddValve(&r.Frame, r.Mullion, {480, 100, 520, 200});
    }

    void AddMarker(TImpost *holder, TImpost *bar, TGeoPoint *anchor)
    {
        holder->Fittings.append(std::make_unique<TFittings>(bar))->Anchor = anchor;
    }

    std::vector<TImpost *> AllBars() const
    {
        std::vector<TImpost *> bars(F.Rf.Frame.Bars.begin(), F.Rf.Frame.Bars.end());
        for (TMainFrame *sash : F.Rf.Frame.Sashes)
            bars.insert(bars.end(), sash->Bars.begin(), sash->Bars.end());
        return bars;
    }
};

// Every place in the frame tree that still names the bar or one of its points, as text.
QStringList PointersTo(const LinkedFrame &f, const TImpost *gone, const std::function<bool(const void *)> &pointOf)
{
    QStringList found;
    const auto check = [&](bool hit, const QString &what) {
        if (hit)
            found << what;
    };
    for (TImpost *x : f.AllBars()) {
        const TBarLinks &l = x->Links;
        const QString name = x->GetCaption() + QStringLiteral(" ");
        for (TImpost *nb : {l.NeighbourB, l.NeighbourE, l.NeighbourB1, l.NeighbourB2, l.NeighbourE1, l.NeighbourE2})
            check(nb == gone, name + "neighbour");
        check(l.Abutting.contains(gone), name + "abutting");
        check(x->SashBars.contains(gone), name + "sash bars");
        check(x->ParentBars.contains(gone), name + "parent bars");
        for (TGeoPoint *p : l.CornerPnt)
            check(pointOf(p), name + "corner point");
        check(pointOf(l.StopB) || pointOf(l.StopE), name + "stop point");
        check(pointOf(l.LinkB) || pointOf(l.LinkE), name + "link point");
        for (const TFittings *m : x->Fittings)
            check(m->Bar == gone || pointOf(m->Anchor), name + "marker");
    }
    for (const TSizeRef &ref : f.Line->Refs)
        check(ref.Bar == gone || pointOf(ref.Pnt), QStringLiteral("dimension line"));
    check(f.Valve->Impost == gone, QStringLiteral("vent valve"));
    return found;
}

} // namespace

// Whichever bar goes, nothing in the frame, its sash, the markers, the dimension line or the
// valve points at it or at its points any more, and the links between the other bars stay.
TEST(ImpostUnlink, ADestroyedBarLeavesNoPointerToIt)
{
    const std::vector<std::pair<const char *, std::function<TImpost *(LinkedFrame &)>>> cases = {
        {"left frame bar", [](LinkedFrame &f) { return f.F.Rf.Left; }},
        {"top frame bar", [](LinkedFrame &f) { return f.F.Rf.Top; }},
        {"mullion", [](LinkedFrame &f) { return f.F.Rf.Mullion; }},
        {"transom", [](LinkedFrame &f) { return f.Transom; }},
        {"sash bar", [](LinkedFrame &f) { return f.SashBar; }},
    };
    for (const auto &[name, pick] : cases) {
        SCOPED_TRACE(name);
        LinkedFrame f;
        TImpost *gone = pick(f);
        const char *first = reinterpret_cast<const char *>(gone);
        const char *last = first + sizeof(TImpost);
        const auto pointOf = [first, last](const void *p) {
            const std::less<const void *> before;
            return p && !before(p, first) && before(p, last);
        };
        ASSERT_FALSE(PointersTo(f, gone, pointOf).isEmpty()) << "the fixture links every bar";
        const TImpost *bottomNext = f.F.Rf.Bottom->Links.NeighbourE;
        const qsizetype refsBefore = qsizetype(f.Line->Refs.size());

        TMainFrame *frame = gone->Owner;
        frame->Bars.removeAt(frame->Bars.indexOf(gone));

        EXPECT_EQ(PointersTo(f, gone, pointOf), QStringList{});
        EXPECT_EQ(f.F.Rf.Bottom->Links.NeighbourE, bottomNext);
        const bool onLine = gone != f.F.Rf.Top && gone != f.SashBar;
        EXPECT_EQ(qsizetype(f.Line->Refs.size()), refsBefore - (onLine ? 1 : 0));
    }
}

// A copy takes the source's neighbours and markers of its own, placed like the source's and
// anchored to the copy's points; each bar frees its own markers once.
TEST(ImpostUnlink, ACopyHasItsOwnMarkers)
{
    LinkedFrame f;
    TImpost &source = *f.F.Rf.Mullion;
    source.HandlePnt = {500, 320};
    source.Fittings.first()->Setup(TFittings::Handle, {0, -1}, &source.HandlePnt, TFittings::AtCentre, 1);
    source.Fittings.first()->PosMode = TFittings::ModeFree;
    const std::vector<TFittings *> markers(source.Fittings.begin(), source.Fittings.end());
    ASSERT_FALSE(markers.empty());
    {
        auto copy = TImpost::CreateCopy(source);
        EXPECT_EQ(copy->Links.NeighbourB, source.Links.NeighbourB);
        ASSERT_EQ(copy->Fittings.size(), source.Fittings.size());
        for (qsizetype i = 0; i < copy->Fittings.size(); ++i) {
            const TFittings *mine = copy->Fittings[i];
            EXPECT_TRUE(std::find(markers.begin(), markers.end(), mine) == markers.end());
            EXPECT_EQ(mine->Bar, copy.get());
            EXPECT_EQ(mine->MarkerKind, markers[size_t(i)]->MarkerKind);
            EXPECT_EQ(mine->PosMode, markers[size_t(i)]->PosMode);
        }
        EXPECT_EQ(copy->Fittings.first()->Anchor, &copy->HandlePnt);
        EXPECT_POINT(copy->Fittings.first()->Centre, markers.front()->Centre);
    }
    EXPECT_TRUE(std::equal(markers.begin(), markers.end(), source.Fittings.begin(), source.Fittings.end()));
    for (TFittings *m : markers)
        EXPECT_EQ(m->Bar, &source);
    EXPECT_EQ(markers.front()->Anchor, &source.HandlePnt);
}

// A marker anchored on another bar keeps that anchor in the copy.
TEST(ImpostUnlink, ACopiedMarkerAnchoredElsewhereKeepsItsAnchor)
{
    LinkedFrame f;
    TImpost &top = *f.F.Rf.Top;
    auto copy = TImpost::CreateCopy(top);
    ASSERT_EQ(copy->Fittings.size(), 1);
    EXPECT_NE(copy->Fittings.first(), top.Fittings.first());
    EXPECT_EQ(copy->Fittings.first()->Anchor, &f.F.Rf.Mullion->e2);
}
