#pragma once
#include "designer/core/CutRecord.h"
#include "designer/core/SystemParams.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A plain bar whose outer end points lie 30 beyond its axis ends, as an impost's do past the
// axes of the bars it ends on.
class OuterEndBar : public PlainBar {
public:
    using PlainBar::PlainBar;
    static std::unique_ptr<TImpost> Make(TMainFrame *owner, uint8_t profType)
    {
        return std::make_unique<OuterEndBar>(owner, profType);
    }
    TGeoPoint GetEndExtent(bool atBegin) override
    {
        const TGeoPoint u = UnitVector(b, e);
        return atBegin ? TGeoPoint{b.X - 30 * u.X, b.Y - 30 * u.Y} : TGeoPoint{e.X + 30 * u.X, e.Y + 30 * u.Y};
    }
};

// Keeps the reinforcement parameters for one test.
struct CutParamGuard {
    double Soed = MECH_SOED;
    int32_t Step = LN_IRSTEP, Ram = LN_IRN_RAM;
    CutParamGuard()
    {
        MECH_SOED = 5;
        LN_IRSTEP = 0;
        LN_IRN_RAM = 20;
    }
    ~CutParamGuard()
    {
        MECH_SOED = Soed;
        LN_IRSTEP = Step;
        LN_IRN_RAM = Ram;
    }
};

// The rectangle at 1 mm per unit, measured from the left (hinge sign +1), its profiles 80 wide
// with an overlap of 10: frame bars of section L welded with an allowance of 2 each, burn-off 3; the mullion and a
// transom left of it at y = 300 butt-jointed with chosen connectors. A light-door sash fills the right opening; its bar
// resting on the mullion carries a fixed handle at (540, 250). A vent valve stands on the top bar; the bottom bar
// carries manual operations.
struct CutFixture : RectangleFrame {
    CutParamGuard Params;
    TImpost *Transom = nullptr;
    TPlane *LeftTop = nullptr, *LeftBottom = nullptr, *RightOpening = nullptr;
    TMainFrame *Sash = nullptr;
    TImpost *SashBar = nullptr;

    CutFixture() : RectangleFrame(&OuterEndBar::Make)
    {
        Frame.HingeSign = 1;
        Frame.DrainageMode = 1;
        Lookup.WeldDelta = [](int32_t, double) { return 2.0; };
        Lookup.Profiles[601] = Profile(601, 6, 0, 'T');
        Lookup.Profiles[602] = Profile(602, 0, 0, 'T');
        Lookup.Profiles[801] = Profile(801, 8, 0, 'T');
        Transom = AddTransom(300, true);
        const std::pair<TImpost *, uint8_t> positions[] = {{Left, 1 | 0x10},   {Right, 2 | 0x10}, {Top, 8 | 0x20},
                                                           {Bottom, 4 | 0x20}, {Mullion, 0x10},   {Transom, 0x20}};
        int32_t profId = 111;
        for (auto [bar, flags] : positions) {
            bar->PosFlags = flags;
            bar->Scale = 1;
            bar->Prof.GABAR = 80;
            bar->Prof.W2 = 10;
            bar->Prof.BURN = 3;
            bar->Prof.TECHN = 2;
            bar->Prof.ID = profId++;
            if (bar->Kind == TBarKind::FrameBar)
                bar->ZT = bar->Prof.ZT = 'L';
        }
        for (TImpost *bar : {Mullion, Transom})
            bar->Ends.JointKindB = bar->Ends.JointKindE = TJointKind::Mechanical;
        Mullion->Ends.JointB = {601, JointFlag::ConnectorChosen};
        Mullion->Ends.JointE = {602, JointFlag::ConnectorChosen};
        Transom->Ends.JointE = {802, JointFlag::ConnectorChosen};
        Top->Ends.JointE = {801, JointFlag::ConnectorChosen};
        Bottom->Ends.JointE = {803, JointFlag::ConnectorChosen};
        Mullion->StoredLength = 600;

        LeftTop = AddOpening({&Left->b2, &Mullion->b1, &Transom->e1, &Transom->b2});
        LeftBottom = AddOpening({&Transom->b1, &Transom->e2, &Mullion->e2, &Left->e1});
        RightOpening = AddOpening({&Mullion->b2, &Right->e1, &Right->b2, &Mullion->e1});
        Sash = AddSash(RightOpening, TOpeningType::LightDoor);
        SashBar = AddSashBar(Sash, Mullion, TFittings::ModeFixed, {540, 250});

        auto valve = std::make_unique<TVentValve>(Top, vh::gdi::TRect{});
        valve->ProfId = 900;
        valve->Scale = 1;
        valve->Corners[0] = {200, 10};
        valve->Corners[2] = {240, 20};
        Frame.VentValves.append(std::move(valve));

        Bottom->AddManualOperation({0, 100, QStringLiteral("OP1")});
        Bottom->AddManualOperation({1, 2000, QStringLiteral("OP2")}); // beyond the left end
        Bottom->AddManualOperation({1, 40, QStringLiteral("OP3")});
    }
    ~CutFixture()
    {
        for (TImpost *bar : Frame.Bars)
            bar->Fittings.clear();
        for (TMainFrame *sash : Frame.Sashes)
            for (TImpost *bar : sash->Bars)
                bar->Fittings.clear();
    }
    TMainFrame *AddSash(const TPlane *opening, TOpeningType type)
    {
        TMainFrame *sash = FillWithSash(opening);
        sash->OVBase = Frame.OVBase;
        sash->Scale = 1;
        sash->KindCode = TFrameKind::TurnL;
        sash->OpeningType = type;
        return sash;
    }
    // A sash bar lying on the bar from b to its edge points, with one handle marker.
    TImpost *AddSashBar(TMainFrame *sash, TImpost *on, uint8_t mode, TGeoPoint handle, TGeoPoint b = {540, 60},
                        TGeoPoint edge1 = {540, 100}, TGeoPoint edge2 = {540, 500})
    {
        auto bar = std::make_unique<PlainBar>(sash, 3);
        bar->Kind = TBarKind::SashBar;
        bar->b = b;
        bar->DimPntB = edge1;
        bar->DimPntE = edge2;
        bar->ParentBars = {on};
        AddMarker(*bar, mode, handle);
        return sash->Bars.append(std::move(bar));
    }
    void AddMarker(TImpost &bar, uint8_t mode, TGeoPoint centre)
    {
        TFittings &marker = *bar.Fittings.append(std::make_unique<TFittings>(&bar));
        marker.PosMode = mode;
        marker.Centre = centre;
    }
    TCutBar Fill(TImpost *bar, bool expected = true)
    {
        TCutBar out;
        EXPECT_EQ(bar->FillCutRecord(out), expected);
        return out;
    }
};
