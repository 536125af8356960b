#pragma once
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/WoodFakes.h"
#include "designer/model/wood/WImpost.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

// The rectangle of the model tests made of wooden bars of system 2 on the fake wood data: frame,
// sash and impost profile 101 of 78 mm, drawn at 1 mm per unit. The ring runs left, bottom,
// right, top, each bar's b1-e2 side outside; the mullion at x = 500 has side 1 on the left.
struct WoodRectangle {
    static constexpr int32_t System = 2;

    FakeWoodLookup Wood;
    // Destroyed after the rectangle, whose bars list them, and before their frames.
    std::vector<std::unique_ptr<TMainFrame>> SashFrames;
    std::vector<std::unique_ptr<TImpost>> SashBarsMade;
    RectangleFrame R{[this](TMainFrame *owner, uint8_t profType) -> std::unique_ptr<TImpost> {
        owner->WoodDM = &Wood;
        return TWImpost::CreateByProfile(owner, profType, System, 0);
    }};

    WoodRectangle()
    {
        R.Lookup.Profiles[101] = Profile(101, 78, 0, 0);
        R.Left->PosFlags = PosFlag::Left | PosFlag::Vertical;
        R.Bottom->PosFlags = PosFlag::Bottom | PosFlag::Horizontal;
        R.Right->PosFlags = PosFlag::Right | PosFlag::Vertical;
        R.Top->PosFlags = PosFlag::Top | PosFlag::Horizontal;
        R.Mullion->PosFlags = PosFlag::Vertical;
    }
    static TWImpost &W(TImpost *bar) { return *AsWooden(bar); }
    // A sash bar of a sash of that opening type, its begin at p, lying against the bar.
    TImpost *SashAgainst(TImpost *bar, TGeoPoint p, TOpeningType type = TOpeningType::WindowSash)
    {
        TMainFrame *sash = SashFrames.emplace_back(std::make_unique<TMainFrame>()).get();
        sash->OpeningType = type;
        TImpost *s = SashBarsMade.emplace_back(PlainBar::Make(nullptr, 3)).get();
        s->Kind = TBarKind::SashBar;
        s->Owner = sash;
        s->b = p;
        bar->SashBars.append(s);
        return s;
    }
};

// An arched wooden frame bar on the wooden rectangle's frame, drawn at 1 mm per unit: the arc
// about (500, 700) from 60 degrees left of its top to 60 degrees right, its b1-e2 side outside at
// radius 500, its b2-e1 side at 440, its ends along the radii. Profile 101 is 78 wide; the blank
// profile 220 of type 22 is 120 wide and cut from timber 221.
struct WoodArch {
    static constexpr double CentreX = 500, CentreY = 700, OuterRadius = 500, InnerRadius = 440;
    static constexpr double HalfSpan = std::numbers::pi / 3;
    static constexpr int32_t BlankId = 220, BlankTimber = 221;

    WoodRectangle T;
    TWImpost &Bar = WoodRectangle::W(T.R.AddBar(TBarKind::FrameBar));

    static TGeoPoint At(double radius, double fromTop)
    {
        return {CentreX + radius * std::sin(fromTop), CentreY - radius * std::cos(fromTop)};
    }
    WoodArch()
    {
        TProfileRecord blank = Profile(BlankId, 120, 0, 0);
        blank.WD_PROF_BRUS = BlankTimber;
        T.R.Lookup.Profiles[BlankId] = blank;
        const TGeoPoint centre{CentreX, CentreY};
        Bar.Shape = TBarShape::Arc;
        Bar.b = At(470, -HalfSpan);
        Bar.e = At(470, HalfSpan);
        Bar.b1 = At(OuterRadius, -HalfSpan);
        Bar.b2 = At(InnerRadius, -HalfSpan);
        Bar.e1 = At(InnerRadius, HalfSpan);
        Bar.e2 = At(OuterRadius, HalfSpan);
        Bar.be = ArcOf(centre, 470, Bar.b, Bar.e);
        Bar.b1e2 = ArcOf(centre, OuterRadius, Bar.b1, Bar.e2);
        Bar.e1b2 = ArcOf(centre, InnerRadius, Bar.e1, Bar.b2);
        Bar.Scale = 1;
        Bar.PosFlags = PosFlag::Top;
    }
};
