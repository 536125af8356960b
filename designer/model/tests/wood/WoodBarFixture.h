#pragma once
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/WoodFakes.h"
#include "designer/model/wood/WImpost.h"

#include <memory>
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
