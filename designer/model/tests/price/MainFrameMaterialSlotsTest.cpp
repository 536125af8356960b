/*
 * Checks the material lines a frame writes into its Materials slots for beads, sash gaskets, extra
 * profiles and drainage caps. Each test sets up a fixture frame backed by fake price, surcharge
 * and lookup objects, runs one Calc method and examines the slot it filled, often as short text
 * such as "UPLT 801 x3700", along with owners, colours and sums. Expected prices come from a
 * formula of element, amount and paint flags, so a wrong flag or a wrong rounding shows as a wrong
 * sum. In the fixtures the fakes are declared before the frame that points at them, so they are
 * destroyed after it.
 */
#include "designer/model/tests/DImpostTestSupport.h"
#include "designer/model/tests/WorkLineTestSupport.h"
#include "designer/util/DescrUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Lines = std::vector<std::string>;

// ---- Beads and bead gaskets: the rectangle frame's openings rebuilt, the left one glazed with
// bead 7 and bead gasket 8 (480 by 410 inside), the right one excluded.
struct Glazed {
    Glazed()
    {
        R.Frame.RebuildPlanes();
        R.Frame.FurDM = &Prices;
        for (TPlane *plane : R.Frame.Planes) {
            // The openings are told apart by their centres, so one must lie on each side of x =
            // 500. With both on one side, Left or Right would stay null and be dereferenced
            // further down.
            const TGeoPoint c = plane->GetBoxCentre();
            (c.X < 500 ? Left : Right) = plane;
        }
        TGlassDescr glass;
        glass.IdShtp = 7;
        glass.IdShtpRes = 8;
        Left->SetGlassDescr(glass);
        // Overrides and line owners are matched by address, so the tests need the descriptor the
        // frame itself hands out, not the local one above, which is gone when the constructor
        // ends.
        Glass = R.Frame.GetPlaneGlass(Left->Vertices.first().Corner);
        Right->Excluded = 1; // the left opening alone
    }
    void SwitchOff(const void *owner, int32_t elemId, int32_t kind)
    {
        // An override names its target by frame, owner, element and kind together; Excluded = 1 is
        // what switches the target off.
        R.Frame.Overrides.push_back(
            {.Frame = &R.Frame, .Owner = owner, .ElemId = elemId, .Kind = kind, .Extra = 0, .Excluded = 1});
    }
    // The bead lines of the left opening's sides in order, then its gasket.
    Lines Expected(int32_t group, bool gasket) const
    {
        Lines lines;
        // Each side is rounded on its own, so a 480 mm side in group 3 reads "SHTP 7 x480 g3". The
        // order of the lines must follow that of ComputeSideLengths.
        for (const double side : Left->ComputeSideLengths())
            lines.push_back(QStringLiteral("SHTP 7 x%1 g%2").arg(std::lround(side)).arg(group).toStdString());
        // The gasket is a single line for the whole perimeter: 2 * (480 + 410) = 1780.
        if (gasket)
            lines.push_back("UPLS 8 x1780");
        return lines;
    }

    FormulaPrices Prices;
    FakePaintSurcharge Surcharges;
    RectangleFrame R;
    TPlane *Left = nullptr;
    TPlane *Right = nullptr;
    TGlassDescr *Glass = nullptr;
};

} // namespace

// An opening can be counted and still give no lines. With its bead switched off the counter goes
// up but the slot stays empty, whereas an opening that is switched off, excluded or filled with a
// sash is not counted at all.
TEST(BeadLinesTest, EverySideOfAGlazedOpeningAndItsGasket)
{
    struct Case {
        const char *name;
        std::function<void(Glazed &)> setup;
        bool ignore;
        bool counted;
        // Called after setup with the fixture, because the side lengths are read from its
        // geometry. The lambdas capture nothing, so a plain function pointer can hold them.
        Lines (*expected)(const Glazed &);
    };
    const Case cases[] = {
        {"all", [](Glazed &) {}, false, true, [](const Glazed &g) { return g.Expected(3, true); }},
        {"opening switched off", [](Glazed &g) { g.SwitchOff(g.Glass, 0, WorkElemKind::Opening); }, false, false,
         [](const Glazed &) { return Lines{}; }},
        {"bead and gasket switched off, switches ignored",
         [](Glazed &g) {
             // Bead and gasket are switched off under the same kind, Bead, and differ just in the
             // element id: 7 for the bead, 8 for the gasket.
             g.SwitchOff(g.Glass, 7, WorkElemKind::Bead);
             g.SwitchOff(g.Glass, 8, WorkElemKind::Bead);
         },
         true, true, [](const Glazed &g) { return g.Expected(3, true); }},
        {"bead switched off: no side, so no gasket", [](Glazed &g) { g.SwitchOff(g.Glass, 7, WorkElemKind::Bead); },
         false, true, [](const Glazed &) { return Lines{}; }},
        {"gasket switched off", [](Glazed &g) { g.SwitchOff(g.Glass, 8, WorkElemKind::Bead); }, false, true,
         [](const Glazed &g) { return g.Expected(3, false); }},
        {"opening excluded", [](Glazed &g) { g.Left->Excluded = 1; }, false, false,
         [](const Glazed &) { return Lines{}; }},
        {"opening holds a sash", [](Glazed &g) { g.R.FillWithSash(g.Left); }, false, false,
         [](const Glazed &) { return Lines{}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Glazed g;
        c.setup(g);
        double purchase = 0, sale = 0;
        // Starting at 2 shows that the method adds to the caller's counter and does not set it:
        // one counted opening makes 3, which is also the group number expected on the bead lines.
        int32_t counter = 2;
        g.R.Frame.CalcBeadsAndGaskets(purchase, sale, counter, c.ignore);
        EXPECT_EQ(counter, c.counted ? 3 : 2);
        const std::vector<TWorkLine> &lines = g.R.Frame.Materials[TMainFrame::BeadSlot];
        EXPECT_EQ(Describe(lines), c.expected(g));
        // The totals must equal the sum over the lines, so nothing may be added to a total without
        // also being put on a line.
        double lineSale = 0, linePurchase = 0;
        for (const TWorkLine &line : lines) {
            lineSale += line.Sale;
            linePurchase += line.Purchase;
            EXPECT_EQ(line.Owner, g.Glass);
        }
        EXPECT_DOUBLE_EQ(sale, lineSale);
        EXPECT_DOUBLE_EQ(purchase, linePurchase);
    }
}

// The bead colour is the frame's paint text for the opening side: a paint number of up to four
// characters is painting, a longer name lamination; the surcharge is loaded once per bead while
// it answers, and again after a failure.
TEST(BeadLinesTest, ColourFlagsAndPaintSurcharge)
{
    struct Case {
        const char *paintText;
        uint8_t flags;
    };
    // "9016" has four characters and gives flag 1, "Дуб золотой" is longer and gives 4, and an
    // empty text gives 0. PaintParam is set to 9 below so that flags taken from the frame by
    // mistake would be noticed on the beads.
    for (const Case &c : {Case{"9016@9016@", 1}, Case{"Дуб золотой@Дуб золотой@", 4}, Case{"", 0}}) {
        SCOPED_TRACE(c.paintText);
        Glazed g;
        g.R.Frame.PaintText = QString::fromUtf8(c.paintText);
        g.R.Frame.PaintParam = 9;
        g.Prices.PricePart = 3;
        int call = 0;
        // The second side's surcharge fails after adding what it had.
        g.Surcharges.Surcharge = [&call](const FakePaintSurcharge::Call &, double &purchase, double &sale) {
            purchase += 1;
            sale += 2;
            return ++call != 2;
        };
        double purchase = 0, sale = 0;
        int32_t counter = 0;
        g.R.Frame.CalcBeadsAndGaskets(purchase, sale, counter, false);
        const std::vector<TWorkLine> &lines = g.R.Frame.Materials[TMainFrame::BeadSlot];
        ASSERT_EQ(lines.size(), 5u);
        const std::vector<double> sides = g.Left->ComputeSideLengths();
        for (size_t i = 0; i < 4; ++i) {
            // The extra is expected on all four sides, the second included: what a failing
            // surcharge call added before returning false still counts for a bead. The drainage
            // caps below behave differently.
            const double extra = c.flags ? 1 : 0;
            // The formula's purchase price is half its sale price, and the surcharge comes on top
            // of that, 1 to purchase and 2 to sale.
            EXPECT_DOUBLE_EQ(lines[i].Purchase, FormulaPrices::Sale(7, sides[i], c.flags) / 2 + extra);
            EXPECT_DOUBLE_EQ(lines[i].Sale, FormulaPrices::Sale(7, sides[i], c.flags) + 2 * extra);
            EXPECT_EQ(lines[i].Color.isEmpty(), c.flags == 0);
        }
        EXPECT_EQ(g.Prices.PriceCalls[0].Name, "штапик");
        EXPECT_EQ(g.Prices.PriceCalls[4].Name, "уплотнительная резинка");
        EXPECT_EQ(g.Prices.PriceCalls[4].Flags, 9) << "the gasket takes the frame's paint flags";
        // With flags 0 the surcharge must not be asked for at all, so there are no calls left to
        // check.
        if (!c.flags) {
            EXPECT_TRUE(g.Surcharges.Calls.empty());
            continue;
        }
        ASSERT_EQ(g.Surcharges.Calls.size(), 4u);
        std::vector<bool> loads;
        for (const FakePaintSurcharge::Call &s : g.Surcharges.Calls) {
            loads.push_back(s.Load);
            EXPECT_EQ(s.ElemId, 7);
            EXPECT_EQ(s.Flags, c.flags);
            EXPECT_EQ(s.Kind, 'M');
            EXPECT_EQ(s.PricePart, 3);
        }
        // The first call loads and succeeds, so the second does not load. The second fails, so the
        // third loads again, and the fourth can rely on the third.
        EXPECT_EQ(loads, (std::vector<bool>{true, false, true, false}));
    }
}

// ---- Sash gaskets: a sash of four sash-side bars with inner lengths 200 (on the frame's
// additional profile 60), 100 (on cover strip 70), 1000 and 2700.4, of sash profile 30.

namespace {

// The frame behind a sash bar decides which gasket rows that bar uses. A bar with a parent bar in
// ParentBars takes the rows of the parent's profile; the length left over takes the rows of the
// sash's own profile 30.
struct GasketSash {
    GasketSash()
    {
        Lookup.CompatRows = {Profile(30, 70, 8, 'Z')};
        Parent.OVBase = Sash.OVBase = &Lookup;
        Sash.FurDM = &Prices;
        Sash.Scale = 1;
        Sash.ParentFrame = &Parent;
        Sash.KindCode = TFrameKind::TurnL;
        // The additional profile and the cover strip belong to the parent frame and have an inner
        // length of 0, so the lengths that count are those of the sash bars in front of them.
        Additional = AddBar(Parent, TBarKind::FrameBar, 2, 60, 0);
        Strip = AddBar(Parent, TBarKind::Impost, 6, 70, 0);
        for (const double length : {200.0, 100.0, 1000.0, 2700.4})
            SashBars.push_back(AddBar(Sash, TBarKind::SashBar, 3, 30, length));
        // Only the first two sash bars get a parent bar, so 200 mm go to profile 60, 100 mm to
        // profile 70 and the rest to profile 30.
        SashBars[0]->ParentBars = {Additional};
        SashBars[1]->ParentBars = {Strip};
        Lookup.IronLists[{60, "UPLT", ""}] = {{.IronId = 811, .Cnt = 1}};
        Lookup.IronLists[{70, "UPLT", ""}] = {{.IronId = 821, .Cnt = 2}};
        // Row 802 carries colour 5 and the others carry none, so with the default gasket colour
        // 801 and 803 are chosen, and with colour 5 just 802.
        Lookup.IronLists[{30, "UPLT", ""}] = {
            {.IronId = 801, .Cnt = 1}, {.IronId = 802, .Cnt = 2, .Purp = "", .ColorId = 5}, {.IronId = 803, .Cnt = 2}};
    }
    TImpost *AddBar(TMainFrame &frame, TBarKind kind, uint8_t role, int32_t profId, double innerLength)
    {
        TImpost *bar = frame.Bars.append(PlainBar::Make(&frame, role));
        bar->Kind = kind;
        bar->ProfType = role;
        bar->ProfId = profId;
        // The inner length is the distance between these two points, so a bar of 200 runs from x =
        // 10 to x = 210 at the same height.
        bar->OverlapB2 = {10, 10};
        bar->OverlapE1 = {10 + innerLength, 10};
        return bar;
    }
    void SwitchOff(const void *owner, int32_t elemId, int32_t kind)
    {
        Sash.Overrides.push_back(
            {.Frame = &Sash, .Owner = owner, .ElemId = elemId, .Kind = kind, .Extra = 0, .Excluded = 1});
    }

    FakeProfileLookup Lookup;
    FormulaPrices Prices;
    // Declared before Sash, which keeps a pointer to it as its parent frame.
    TMainFrame Parent;
    TMainFrame Sash;
    TImpost *Additional = nullptr;
    TImpost *Strip = nullptr;
    std::vector<TImpost *> SashBars;
};

// A design window that keeps the gasket colour it was given.
class GasketWindow final : public FakeDesignWindow {
public:
    void SetGasketColor(int32_t colorId, const QString &name) override { Shown = {colorId, name}; }
    // Stays empty until the colour is set, which lets a test tell "never called" from "called with
    // an empty name".
    std::optional<std::pair<int32_t, QString>> Shown;
};

} // namespace

// Lines come in the order additional profile, cover strip, sash profile. A length is rounded first
// and multiplied by the row's count afterwards: 200 * 1, 100 * 2, then 3700 * 1 and 3700 * 2 =
// 7400, where 3700.4 * 2 rounded at the end would give 7401.
TEST(SashGasketLinesTest, TheGroupsOfRowsByLengthAndColour)
{
    struct Case {
        const char *name;
        std::function<void(GasketSash &)> setup;
        bool ignore;
        Lines expected;
    };
    // The overrides for rows name the fourth sash bar as owner even for row 811, whose line
    // belongs to the additional profile. Switching off the 1000 mm bar leaves 3000.4 - 300 =
    // 2700.4, hence 2700 and 5400. With gasket colour 5 the rows of profiles 60 and 70 drop out as
    // well, since they have no such colour.
    const Case cases[] = {
        // L2 + L6 = 300 and Ls = 4000.4: Floor(3700.9) of the sash profile's rows.
        {"all", [](GasketSash &) {}, false, {"UPLT 811 x200", "UPLT 821 x200", "UPLT 801 x3700", "UPLT 803 x7400"}},
        {"a row switched off, the next one goes on",
         [](GasketSash &s) { s.SwitchOff(s.SashBars[3], 801, WorkElemKind::SashGasket); },
         false,
         {"UPLT 811 x200", "UPLT 821 x200", "UPLT 803 x7400"}},
        {"a row switched off for the first group too",
         [](GasketSash &s) { s.SwitchOff(s.SashBars[3], 811, WorkElemKind::SashGasket); },
         false,
         {"UPLT 821 x200", "UPLT 801 x3700", "UPLT 803 x7400"}},
        {"rows switched off, switches ignored",
         [](GasketSash &s) { s.SwitchOff(s.SashBars[3], 801, WorkElemKind::SashGasket); },
         true,
         {"UPLT 811 x200", "UPLT 821 x200", "UPLT 801 x3700", "UPLT 803 x7400"}},
        {"nothing in front: the whole length",
         [](GasketSash &s) { s.SashBars[0]->ParentBars.clear(), s.SashBars[1]->ParentBars.clear(); },
         false,
         {"UPLT 801 x4000", "UPLT 803 x8000"}},
        {"gasket colour 5", [](GasketSash &s) { s.Sash.PaintIds[3] = 5; }, false, {"UPLT 802 x7400"}},
        {"a sash bar switched off",
         [](GasketSash &s) { s.SwitchOff(s.SashBars[2], 2, WorkElemKind::Bar); },
         false,
         {"UPLT 811 x200", "UPLT 821 x200", "UPLT 801 x2700", "UPLT 803 x5400"}},
        {"the outer frame", [](GasketSash &s) { s.Sash.KindCode = TFrameKind::Outer; }, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GasketSash s;
        c.setup(s);
        // A leftover line shows that the slot is emptied before it is filled, and emptied too for
        // an outer frame, which gets no sash gaskets.
        s.Sash.Materials[TMainFrame::GasketSlot] = {TWorkLine{.ElemId = 1}};
        double purchase = 0, sale = 0;
        s.Sash.CalcGaskets(purchase, sale, c.ignore);
        const std::vector<TWorkLine> &lines = s.Sash.Materials[TMainFrame::GasketSlot];
        EXPECT_EQ(Describe(lines), c.expected);
        double lineSale = 0;
        for (const TWorkLine &line : lines)
            lineSale += line.Sale;
        EXPECT_DOUBLE_EQ(sale, lineSale);
    }
}

// The owner of a line is the bar whose profile supplied the row: the parent's bars for the first
// two lines, the fourth sash bar for the rows of the sash's own profile.
TEST(SashGasketLinesTest, OwnersPricingAndTheGasketColourShown)
{
    GasketWindow window; // outlives the sash
    GasketSash s;
    s.Sash.OwnerForm = &window;
    // Colour 0 is the gasket colour a sash has unless PaintIds[3] is set, so this is the name the
    // window must be given.
    s.Lookup.Colors[0] = {QStringLiteral("Чёрный"), 0};
    double purchase = 0, sale = 0;
    s.Sash.CalcGaskets(purchase, sale, false);
    const std::vector<TWorkLine> &lines = s.Sash.Materials[TMainFrame::GasketSlot];
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Owner, s.Additional);
    EXPECT_EQ(lines[1].Owner, s.Strip);
    EXPECT_EQ(lines[2].Owner, s.SashBars[3]);
    // The third call belongs to row 801, with a count of 1, so its amount is the rounded length
    // 3700 itself.
    const FormulaPrices::Call &call = s.Prices.PriceCalls[2];
    EXPECT_EQ(call.Name, "UPLT");
    EXPECT_EQ(call.Flags, 0);
    EXPECT_EQ(call.Amount, 3700);
    ASSERT_TRUE(window.Shown);
    EXPECT_EQ(window.Shown->second, "Чёрный");
}

// ---- Extra profiles.

namespace {

// A cover strip whose strip length is given.
class StripBar : public PlainBar {
public:
    using PlainBar::PlainBar;
    double Strip = 0;
    // Returns the given strip length and no end allowances, so the connector's quantity depends on
    // Strip alone and not on the bar's geometry or its stored length of 500.
    double EndCutAllowances(double &stripLength, double &allowanceB, double &allowanceE) override
    {
        stripLength = Strip;
        allowanceB = allowanceE = 0;
        return Strip;
    }
};

// A frame bar, two additional profiles (60 of 1000 mm, 61 of 999.4), a cover strip (70, strip
// connector 950) and a decorative bar on both faces (overlays 301 and 302, "DECO" and "DECI").
struct ExtraProfiles {
    // Each kind of bar gets a length of its own, so a quantity in the slot can be traced to its
    // bar. The strip has two: 500 stored for the strip itself and 640.2 for its connector.
    ExtraProfiles()
    {
        Modules.Bind(Frame);
        for (const int32_t role : {1, 2, 6})
            Lookup.Rows[{role, 0}] = {Profile(101, 80, 10, 'T')};
        Lookup.Purposes = {{301, QStringLiteral("DECO")}, {302, QStringLiteral("DECI")}};
        Frame.FurDM = &Prices;
        Frame.Scale = 1;
        Frame.PaintText = QStringLiteral("RAL1@RAL2@");
        Frame.PaintParam = 7;
        Main = Add(std::make_unique<PlainBar>(&Frame, 1), 1, 101, 800);
        Stil = Add(std::make_unique<PlainBar>(&Frame, 2), 2, 60, 1000);
        Stil2 = Add(std::make_unique<PlainBar>(&Frame, 2), 2, 61, 999.4);
        auto strip = std::make_unique<StripBar>(&Frame, 6);
        strip->Strip = 640.2;
        Strip = Add(std::move(strip), 6, 70, 500);
        // Replaces the empty "@@" and the mode 0 that Add gave the bar, so it has to follow the
        // Add call. The strip thereby becomes the painted bar among those added through Add.
        Strip->ColorText = QStringLiteral("RAL1@RAL2@");
        Strip->ColorMode = 3;
        auto decor = TDImpost::Create(&Frame, TDImpost::DecorRole, 7, 50, TDecorSide::Both);
        Decor = decor.get();
        Frame.Bars.append(std::move(decor));
        Decor->StoredLength = 300;
        Lookup.Irons[{70, "CRCK", ""}] = 950;
    }
    TImpost *Add(std::unique_ptr<TImpost> bar, int32_t role, int32_t profId, double stored)
    {
        bar->ProfType = role;
        bar->ProfId = profId;
        bar->StoredLength = stored;
        bar->ColorText = QStringLiteral("@@");
        bar->ColorMode = 0;
        return Frame.Bars.append(std::move(bar));
    }

    DecorModules Modules;
    // A shorthand for the lookup inside Modules, which must be declared first for the reference to
    // bind to a constructed object.
    DecorLookup &Lookup = Modules.Lookup;
    FormulaPrices Prices;
    FakePaintSurcharge Surcharges;
    TMainFrame Frame;
    TImpost *Main, *Stil, *Stil2, *Strip;
    TDImpost *Decor;
};

// The lines of the slot without the decorative bar's, which come last, one per face.
Lines WithoutDecorLines(const std::vector<TWorkLine> &lines)
{
    // ASSERT cannot be used in a function that returns a value, and EXPECT carries on after a
    // failure. The check below therefore keeps size() - 2 from wrapping round on a short list.
    EXPECT_GE(lines.size(), 2u);
    if (lines.size() < 2)
        return Describe(lines);
    EXPECT_EQ(lines[lines.size() - 2].Purpose, "DECO");
    EXPECT_EQ(lines.back().Purpose, "DECI");
    return Describe({lines.begin(), lines.end() - 2});
}

} // namespace

// A piece's quantity is its stored length plus half a millimetre, rounded up.
TEST(ExtraProfileLinesTest, WhichBarsGiveLinesAndTheirQuantities)
{
    struct Case {
        const char *name;
        std::function<void(ExtraProfiles &)> setup;
        bool onlyExtra;
        bool ignore;
        Lines expected;
    };
    // Worked out by that rule: 1000 + 0.5 gives 1001, 999.4 + 0.5 = 999.9 gives 1000, 500 gives
    // 501 and 640.2 gives 641.
    const Lines extra{"STIL 60 x1001", "STIL 61 x1000", "SHUP 70 x501", "CRCK 950 x641"};
    const Case cases[] = {
        {"only extra", [](ExtraProfiles &) {}, true, false, extra},
        {"main profiles too",
         [](ExtraProfiles &) {},
         false,
         false,
         {" 101 x801", "STIL 60 x1001", "STIL 61 x1000", "SHUP 70 x501", "CRCK 950 x641"}},
        {"strip connector switched off",
         [](ExtraProfiles &e) {
             // The connector is switched off through the strip as owner and its own element id
             // 950, which leaves the strip's line in place.
             e.Frame.Overrides.push_back({.Frame = &e.Frame,
                                          .Owner = e.Strip,
                                          .ElemId = 950,
                                          .Kind = WorkElemKind::StripConnector,
                                          .Extra = 0,
                                          .Excluded = 1});
         },
         true,
         false,
         {"STIL 60 x1001", "STIL 61 x1000", "SHUP 70 x501"}},
        {"no strip connector",
         [](ExtraProfiles &e) { e.Lookup.Irons.clear(); },
         true,
         false,
         {"STIL 60 x1001", "STIL 61 x1000", "SHUP 70 x501"}},
        {"a bar drawn as a line",
         [](ExtraProfiles &e) { e.Stil->LineOnly = 1; },
         true,
         false,
         {"STIL 61 x1000", "SHUP 70 x501", "CRCK 950 x641"}},
        {"a bar excluded",
         [](ExtraProfiles &e) { e.Stil->Excluded = 1; },
         true,
         false,
         {"STIL 61 x1000", "SHUP 70 x501", "CRCK 950 x641"}},
        {"a bar excluded, switches ignored", [](ExtraProfiles &e) { e.Stil->Excluded = 1; }, true, true, extra},
        {"whole and half millimetres",
         [](ExtraProfiles &e) {
             // Exactly half a millimetre adds nothing more, 1000.5 + 0.5 = 1001, but just above it
             // the quantity jumps: 1000.6 + 0.5 = 1001.1 becomes 1002.
             e.Stil->StoredLength = 1000.5;
             e.Stil2->StoredLength = 1000.6;
         },
         true,
         false,
         {"STIL 60 x1001", "STIL 61 x1002", "SHUP 70 x501", "CRCK 950 x641"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExtraProfiles e;
        c.setup(e);
        double purchase = 0, sale = 0;
        e.Frame.CalcExtraProfiles(purchase, sale, c.onlyExtra, c.ignore);
        const std::vector<TWorkLine> &lines = e.Frame.Materials[TMainFrame::ExtraProfileSlot];
        EXPECT_EQ(WithoutDecorLines(lines), c.expected);
        double lineSale = 0;
        for (const TWorkLine &line : lines)
            lineSale += line.Sale;
        EXPECT_DOUBLE_EQ(sale, lineSale);
    }
}

// A line keeps the unrounded length beside the quantity it is priced by: the second profile has
// 999.4 exact and 1000 priced, the connector 640.2 exact and 641 priced.
TEST(ExtraProfileLinesTest, ExactLengthsColoursAndSurcharges)
{
    ExtraProfiles e;
    e.Prices.PricePart = 2;
    // The amounts depend on the element id so that each sum shows whose surcharge it holds: 70 and
    // 140 for the strip, 950 and 1900 for the connector.
    e.Surcharges.Surcharge = [](const FakePaintSurcharge::Call &call, double &purchase, double &sale) {
        purchase += call.ElemId;
        sale += 2 * call.ElemId;
        return call.ElemId != 950; // the connector's fails: its results count all the same
    };
    double purchase = 0, sale = 0;
    e.Frame.CalcExtraProfiles(purchase, sale, true, false);
    const std::vector<TWorkLine> &lines = e.Frame.Materials[TMainFrame::ExtraProfileSlot];
    // Two additional profiles, the strip, its connector and the two faces of the decorative bar;
    // the main profile is left out because only extra profiles are asked for.
    ASSERT_EQ(lines.size(), 6u);
    const TWorkLine &stil = lines[0], &strip = lines[2], &connector = lines[3];
    EXPECT_EQ(stil.ExactLength, 1000);
    EXPECT_EQ(lines[1].ExactLength, 999.4);
    EXPECT_TRUE(stil.Color.isEmpty()) << "an additional profile is not surcharged";
    EXPECT_DOUBLE_EQ(stil.Sale, FormulaPrices::Sale(60, 1001, 0));

    EXPECT_EQ(strip.Color, "RAL1@RAL2@");
    EXPECT_DOUBLE_EQ(strip.Sale, FormulaPrices::Sale(70, 501, 3) + 140);
    EXPECT_DOUBLE_EQ(strip.Purchase, FormulaPrices::Sale(70, 501, 3) / 2 + 70);
    // The connector is priced with flags 3, the strip's ColorMode, but its colour text and its
    // surcharge flags come from the frame for the hinge side.
    EXPECT_EQ(connector.ExactLength, 640.2);
    EXPECT_EQ(connector.Owner, e.Strip);
    EXPECT_DOUBLE_EQ(connector.Sale, FormulaPrices::Sale(950, 641, 3) + 1900);
    const uint8_t hinge = e.Frame.GetHingeSideFlag();
    EXPECT_EQ(connector.Color, GetDescrVariant(e.Frame.PaintText, hinge));

    ASSERT_GE(e.Surcharges.Calls.size(), 2u) << "then the decorative bar's faces";
    const FakePaintSurcharge::Call &s = e.Surcharges.Calls[0];
    EXPECT_EQ(s.ElemId, 70);
    EXPECT_EQ(s.Amount, 501);
    EXPECT_EQ(s.Flags, 3);
    EXPECT_EQ(s.Kind, 'M');
    EXPECT_TRUE(s.Load);
    EXPECT_EQ(s.PricePart, 2);
    // The frame's PaintParam is 7, so the mask leaves 5 & 7 = 5 for one hinge side and 10 & 7 = 2
    // for the other.
    EXPECT_EQ(e.Surcharges.Calls[1].Flags, (hinge ? 5 : 10) & 7) << "the hinge side's faces of the frame";
    EXPECT_EQ(e.Prices.PriceCalls[0].Name, "не основной профиль");
    EXPECT_EQ(e.Prices.PriceCalls[3].Name, "нащельник");
}

// ---- Drainage caps: the rectangle frame's left bar (profile 101) is the first frame bar.

namespace {

struct Drained {
    Drained()
    {
        R.Frame.FurDM = &Prices;
        R.Lookup.Irons[{101, "DRNG", ""}] = 960;
    }
    FormulaPrices Prices;
    FakePaintSurcharge Surcharges;
    RectangleFrame R;
};

} // namespace

// The mode picks the face, 0 the outside and 1 the inside, and 2 means no caps. The cap's flags
// then follow from the code that is finally used: a short one such as "RAL9" gives 1, a lamination
// name 4, an empty one 0. A single additional profile among the bars is enough to leave the caps
// out.
TEST(DrainageLinesTest, CapsInTheColourOfTheFaceTheWaterLeavesBy)
{
    struct Case {
        const char *name;
        int32_t mode;
        const char *colorText;
        int32_t barFlags;
        std::function<void(Drained &)> setup;
        const char *expectedColor; // none: no line
        uint8_t capFlags;
    };
    const auto none = [](Drained &) {};
    const Case cases[] = {
        {"normal: the outside face", 0, "RAL1@RAL2@", 3, none, "RAL1", 1},
        {"reverse: the inside face", 1, "RAL1@9016@", 2, none, "9016", 1},
        {"reverse without an inside colour", 1, "RAL1@@", 1, none, "", 0},
        {"laminated outside", 0, "Дуб золотой@@", 4, none, "Дуб золотой", 4},
        {"no drainage", 2, "RAL1@RAL2@", 3, none, nullptr, 0},
        {"an additional profile in the frame", 0, "RAL1@RAL2@", 3, [](Drained &d) { d.R.Bottom->ProfType = 2; },
         nullptr, 0},
        {"a code the caps take in another colour", 0, "RAL1@RAL2@", 3,
         [](Drained &d) { d.Prices.PaintCodes[QStringLiteral("RAL1")] = QStringLiteral("RAL9"); }, "RAL9", 1},
        {"a code the caps cannot take", 0, "RAL1@RAL2@", 3,
         [](Drained &d) { d.Prices.PaintCodes[QStringLiteral("RAL1")] = QString(); }, "", 0},
        {"the first frame bar switched off: the next one's colour", 0, "RAL1@RAL2@", 3,
         [](Drained &d) {
             d.R.Frame.Overrides.push_back({.Frame = &d.R.Frame,
                                            .Owner = d.R.Left,
                                            .ElemId = 0,
                                            .Kind = WorkElemKind::Bar,
                                            .Extra = 0,
                                            .Excluded = 1});
             d.R.Bottom->ColorText = QStringLiteral("RAL3@@");
         },
         "RAL3", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Drained d;
        d.R.Frame.DrainageMode = c.mode;
        for (TImpost *bar : d.R.Frame.Bars) {
            bar->ColorText = QString::fromUtf8(c.colorText);
            bar->ColorMode = c.barFlags;
        }
        // Has to run after the loop, which would otherwise overwrite the "RAL3@@" that one case
        // gives the bottom bar.
        c.setup(d);
        // Must be gone afterwards even in the cases without drainage, where an empty slot is
        // expected.
        d.R.Frame.Materials[TMainFrame::DrainageSlot] = {TWorkLine{.ElemId = 1}};
        double purchase = 0, sale = 0;
        d.R.Frame.CalcDrainage(purchase, sale, false);
        const std::vector<TWorkLine> &lines = d.R.Frame.Materials[TMainFrame::DrainageSlot];
        if (!c.expectedColor) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(Describe(lines), Lines{"DRNG 960 x2"});
        EXPECT_EQ(lines[0].Color, QString::fromUtf8(c.expectedColor));
        // The price module is asked to translate a colour code just when there is one; an empty
        // code must not reach it.
        for (const auto &[sides, code, material] : d.Prices.PaintCodeCalls) {
            EXPECT_EQ(sides, 18);
            EXPECT_FALSE(code.isEmpty());
            EXPECT_EQ(material, 'P');
        }
        ASSERT_EQ(d.Prices.PriceCalls.size(), 1u);
        EXPECT_EQ(d.Prices.PriceCalls[0].Flags, c.capFlags);
        EXPECT_EQ(d.Prices.PriceCalls[0].Amount, 2);
        EXPECT_EQ(d.Prices.PriceCalls[0].Name, "дренажные колпачки");
        // A cap without colour has flags 0 and gets no surcharge call, whether the face had no
        // colour or the caps cannot take its code.
        ASSERT_EQ(d.Surcharges.Calls.size(), c.capFlags ? 1u : 0u);
        if (c.capFlags) {
            // The caps are surcharged by number of pieces under kind 'N', whereas the beads and
            // the cover strip use 'M', the strip with its length as the amount.
            EXPECT_EQ(d.Surcharges.Calls[0].Kind, 'N');
            EXPECT_EQ(d.Surcharges.Calls[0].Amount, 2);
        }
        EXPECT_DOUBLE_EQ(sale, lines[0].Sale);
    }
}

// Without an element the line is kept with id 0 and its quantity of 2, but it is neither priced
// nor surcharged.
TEST(DrainageLinesTest, ACapWithoutElementStaysAndAFailedSurchargeAddsNothing)
{
    Drained d;
    d.R.Lookup.Irons.clear();
    d.R.Frame.PaintText = QStringLiteral("RAL1@@");
    for (TImpost *bar : d.R.Frame.Bars)
        bar->ColorText = QStringLiteral("RAL1@@"), bar->ColorMode = 1;
    double purchase = 0, sale = 0;
    d.R.Frame.CalcDrainage(purchase, sale, false);
    EXPECT_EQ(Describe(d.R.Frame.Materials[TMainFrame::DrainageSlot]), Lines{"DRNG 0 x2"});
    EXPECT_TRUE(d.Prices.PriceCalls.empty());
    EXPECT_TRUE(d.Surcharges.Calls.empty());

    Drained failing;
    for (TImpost *bar : failing.R.Frame.Bars)
        bar->ColorText = QStringLiteral("RAL1@@"), bar->ColorMode = 1;
    // Adds 100 to both sums before failing. For the caps these are dropped and the line keeps its
    // plain price, unlike the beads and the strip connector, where such amounts count.
    failing.Surcharges.Surcharge = [](const FakePaintSurcharge::Call &, double &p, double &s) {
        p += 100;
        s += 100;
        return false;
    };
    failing.R.Frame.CalcDrainage(purchase, sale, false);
    // The line's own sum is compared because the purchase and sale totals are shared with the
    // first call above.
    EXPECT_DOUBLE_EQ(failing.R.Frame.Materials[TMainFrame::DrainageSlot][0].Sale, FormulaPrices::Sale(960, 2, 1));
}

TEST(DrainageLinesTest, ASashHasNone)
{
    // The outer frame is declared first and so destroyed last, which keeps the sash's parent
    // pointer valid throughout.
    Drained outer, sash;
    sash.R.Frame.ParentFrame = &outer.R.Frame;
    sash.R.Frame.Materials[TMainFrame::DrainageSlot] = {TWorkLine{.ElemId = 1}};
    double purchase = 0, sale = 0;
    sash.R.Frame.CalcDrainage(purchase, sale, false);
    // The text is that of the leftover line itself: no purpose, element 1, quantity 0. Unlike an
    // outer frame without drainage, a sash returns before its slot is emptied.
    EXPECT_EQ(Describe(sash.R.Frame.Materials[TMainFrame::DrainageSlot]), Lines{" 1 x0"}) << "left alone";
    EXPECT_TRUE(sash.Prices.PriceCalls.empty());
    EXPECT_EQ(sale, 0);
}
