#pragma once
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/tests/JointTestSupport.h"

#include <array>
#include <vector>

// A frame that counts how often its openings are found again.
class TrialFrame : public TMainFrame {
public:
    void RebuildPlanes() override { ++Rebuilds; }
    int Rebuilds = 0;
};

// The plain rectangle as a placed construction that the moves may edit: call Place() once all
// bars are added. The bars then belong to a recording frame, are placed (Bound 1) and have their
// outlines, end regions and dimension points set.
struct TrialRectangle : PlainRectangle {
    FakeDesignWindow Window;
    TrialFrame Recording;

    void Place()
    {
        Recording.Scale = Frame.Scale;
        Recording.OVBase = Frame.OVBase;
        Recording.Bars.swap(Frame.Bars);
        for (TImpost *bar : Recording.Bars) {
            bar->Owner = &Recording;
            bar->Bound = 1;
        }
        for (TImpost *bar : Recording.Bars)
            bar->SetAxis(bar->b, bar->e);
    }
    // A sash right of the mullion, its axes 60 inside the opening's edges: its left bar SashLeft
    // (x = 560) rests on the mullion; a ring like the frame's, all bars placed. Call after Place().
    void AddSash()
    {
        Sash = new TMainFrame;
        Sash->Scale = 1;
        Sash->OVBase = &Lookup;
        Sash->KindCode = TFrameKind::TurnL;
        Sash->ParentFrame = &Recording;
        Recording.Sashes.append(std::unique_ptr<TMainFrame>(Sash));
        const auto make = [this] {
            TImpost *bar = PlainBar::Make(Sash, 3).release();
            bar->Kind = TBarKind::SashBar;
            bar->Bound = 1;
            Sash->Bars.append(std::unique_ptr<TImpost>(bar));
            return bar;
        };
        SashLeft = make();
        SashBottom = make();
        SashRight = make();
        SashTop = make();
        SetStraight(*SashLeft, {560, 90}, {560, 510}, {}, {}, {}, {});
        SetStraight(*SashBottom, {560, 510}, {910, 510}, {}, {}, {}, {});
        SetStraight(*SashRight, {910, 510}, {910, 90}, {}, {}, {}, {});
        SetStraight(*SashTop, {910, 90}, {560, 90}, {}, {}, {}, {});
        TImpost *ring[] = {SashLeft, SashBottom, SashRight, SashTop};
        LinkRing(ring);
        for (TImpost *bar : ring)
            bar->SetAxis(bar->b, bar->e);
        Mullion->SashBars.append(SashLeft);
        SashLeft->ParentBars.append(Mullion);
    }
    TMainFrame *Sash = nullptr; // owned by the frame
    TImpost *SashLeft = nullptr;
    TImpost *SashBottom = nullptr;
    TImpost *SashRight = nullptr;
    TImpost *SashTop = nullptr;

    // The active design window shows the frame with its move tools on.
    void ShowInWindow()
    {
        Recording.OwnerForm = &Window;
        Window.ArcToolsEnabled = true;
    }
    // Neither the frame nor the window marked modified, as before an edit.
    void ClearModified()
    {
        Recording.Modified = 0;
        Window.Modified = false;
    }
};

// The points b .. DimPntE of a bar.
inline std::array<TGeoPoint, 11> PointsOf(TImpost *bar)
{
    std::array<TGeoPoint, 11> points;
    for (int i = 0; i < 11; ++i)
        points[i] = *bar->PointByIndex(i);
    return points;
}

// The points of several bars, taken now, compared with the bars later.
class PointsRecord {
public:
    explicit PointsRecord(std::vector<TImpost *> bars) : Bars(std::move(bars))
    {
        for (TImpost *bar : Bars)
            Before.push_back(PointsOf(bar));
    }
    // Every point of every bar is where it was.
    ::testing::AssertionResult Unchanged() const
    {
        for (size_t i = 0; i < Bars.size(); ++i)
            for (int k = 0; k < 11; ++k)
                if (!PointNear(*Bars[i]->PointByIndex(k), Before[i][k], 1e-9L))
                    return ::testing::AssertionFailure() << "bar " << i << " point " << k << " moved";
        return ::testing::AssertionSuccess();
    }

private:
    std::vector<TImpost *> Bars;
    std::vector<std::array<TGeoPoint, 11>> Before;
};

