/*
 * Prices the parts of a frame into work lines and checks which lines appear, in what order and
 * with what amounts. Fake look-ups say which items belong to a profile or an element, a formula
 * gives the price, and the frame appends the lines while adding their amounts to the caller's
 * sums. Entries in the frame's Overrides switch single elements off by owner, element, kind and
 * extra number, unless a call ignores switches. Lines are compared as text: purpose, element,
 * quantity and, after a slash, the group when there is one. A separate part reads and writes the
 * stored hardware lines of a sash as bytes.
 */
#include "designer/model/tests/WorkLineTestSupport.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// A wooden frame only in its material letter.
class WoodLetterFrame : public TMainFrame {
public:
    // The plain frame prices with 'P' in these tests, so a different letter in the price shows
    // that pricing asks this virtual method.
    char GetMaterialCode() const override { return 'W'; }
};

// A frame with one bar, priced by formula; a connector 700 with two linked items, 701 (two of
// them) and 702.
struct AppendFixture : ::testing::Test {
    AppendFixture()
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'T')};
        Frame.OVBase = &Lookup;
        Frame.FurDM = &Prices;
        Frame.Scale = 1;
        // Linked items are priced with these flags. The value differs from the flags 2 that the
        // switch test passes for the element itself, so the two sources can be told apart.
        Frame.PaintParam = 6;
        Bar = Frame.Bars.append(PlainBar::Make(&Frame, 4));
        // The first purpose has five characters on purpose: the expected lines show it cut to
        // KREP, so linked items go through the same shortening as the element.
        Lookup.IronLists[{700, "ALL", ""}] = {{.IronId = 701, .Cnt = 2, .Purp = "KREPX"},
                                              {.IronId = 702, .Cnt = 1, .Purp = "SCRW"}};
    }
    // With excluded 0 the entry is still stored under its key but must leave the element on, so
    // finding a key is not enough to drop a line.
    void SwitchOff(int32_t elemId, int32_t kind, int32_t extra, const void *owner, uint8_t excluded = 1)
    {
        Frame.Overrides.push_back(
            {.Frame = &Frame, .Owner = owner, .ElemId = elemId, .Kind = kind, .Extra = extra, .Excluded = excluded});
    }

    // The frame receives the addresses of both fakes, so they are declared before it: members are
    // destroyed in reverse order, and the fakes outlive the frame.
    FakeProfileLookup Lookup;
    FormulaPrices Prices;
    TMainFrame Frame;
    TImpost *Bar = nullptr;
};

} // namespace

TEST_F(AppendFixture, AnAppendedLineIsPricedAndItsAmountsJoinTheSums)
{
    std::vector<TWorkLine> lines;
    // Sums that start above 0 show that the amounts are added to what the caller already has, not
    // assigned.
    double sale = 10, purchase = 20;
    Frame.AddWorkElem(lines, 700, "FERBX", 3, 5, sale, purchase, Bar, 2, WorkElemKind::Reinforcement, false);
    ASSERT_EQ(lines.size(), 1u);
    const TWorkLine &line = lines[0];
    EXPECT_EQ(Describe(lines), Lines{"FERB 700 x3 /2"}) << "the purpose keeps four characters";
    EXPECT_EQ(line.Owner, Bar);
    EXPECT_DOUBLE_EQ(line.Sale, FormulaPrices::Sale(700, 3, 5));
    // The price formula's purchase amount is half its sale amount, so swapping the two would be
    // noticed.
    EXPECT_DOUBLE_EQ(line.Purchase, FormulaPrices::Sale(700, 3, 5) / 2);
    EXPECT_DOUBLE_EQ(sale, 10 + line.Sale);
    EXPECT_DOUBLE_EQ(purchase, 20 + line.Purchase);
    ASSERT_EQ(Prices.PriceCalls.size(), 1u);
    const FormulaPrices::Call &call = Prices.PriceCalls[0];
    EXPECT_EQ(call.Pos, 0);
    // The price call gets the whole five-character name; only the purpose kept in the line is cut
    // to four.
    EXPECT_EQ(call.Name, "FERBX");
    EXPECT_FALSE(call.Additional);
    EXPECT_EQ(call.Material, 'P');

    // An element without a price stays with amounts of 0; a wooden frame prices with its letter.
    Prices.Missing = {703};
    Frame.AddWorkElem(lines, 703, "IRON", 5, 0, sale, purchase, Bar, 0, WorkElemKind::Reinforcement, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].Sale, 0);
    EXPECT_EQ(lines[1].Purchase, 0);
    WoodLetterFrame wood;
    wood.FurDM = &Prices;
    // The line has no owning bar here and comes from another frame, but goes into the same vector,
    // which makes it the third one.
    wood.AddWorkElem(lines, 704, "IRON", 1000, 0, sale, purchase, nullptr, 0, WorkElemKind::Reinforcement, false);
    EXPECT_DOUBLE_EQ(lines[2].Sale, FormulaPrices::Sale(704, 1000, 0, 'W'));
}

// The element and each linked item are tested against their own keys: an element switched off
// still brings its linked items, and an item switched off leaves the later ones.
TEST_F(AppendFixture, SwitchesOfAnElementAndOfItsLinkedItems)
{
    // An elemId of 0 stores no switch. Otherwise owner, element, kind and extra must all match:
    // kind 5 with extra 1 on Bar removes the connector, while extra 2, kind 8 or another owner
    // leaves all three lines. Linked items are looked up with the connector's kind and group,
    // which is why 701 is switched off with 5 and 1 as well.
    struct Case {
        const char *name;
        int32_t elemId, kind, extra;
        bool otherOwner;
        uint8_t excluded;
        bool ignore;
        Lines expected;
    };
    const Lines all{"FERB 700 x1 /1", "KREP 701 x2 /1", "SCRW 702 x1 /1"};
    const Case cases[] = {
        {"none", 0, 0, 0, false, 0, false, all},
        {"connector off", 700, 5, 1, false, 1, false, {"KREP 701 x2 /1", "SCRW 702 x1 /1"}},
        {"connector off at the other end", 700, 5, 2, false, 1, false, all},
        {"connector off as another kind", 700, 8, 1, false, 1, false, all},
        {"connector of another bar off", 700, 5, 1, true, 1, false, all},
        {"connector stored switched on", 700, 5, 1, false, 0, false, all},
        {"first linked item off", 701, 5, 1, false, 1, false, {"FERB 700 x1 /1", "SCRW 702 x1 /1"}},
        {"connector off, switches ignored", 700, 5, 1, false, 1, true, all},
    };
    TImpost *other = Frame.Bars.append(PlainBar::Make(&Frame, 4));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one frame, so a switch left from the previous case would also remove
        // lines here. The recorded price calls are not cleared, and the checks after the loop read
        // the last of them.
        Frame.Overrides.clear();
        if (c.elemId)
            SwitchOff(c.elemId, c.kind, c.extra, c.otherOwner ? other : Bar, c.excluded);
        std::vector<TWorkLine> lines;
        double sale = 0, purchase = 0;
        Frame.AddWorkElemWithLinked(lines, 700, "FERB", 1, 2, sale, purchase, Bar, 1, WorkElemKind::Reinforcement,
                                    c.ignore);
        EXPECT_EQ(Describe(lines), c.expected);
        double lineSale = 0, linePurchase = 0;
        for (const TWorkLine &line : lines) {
            lineSale += line.Sale;
            linePurchase += line.Purchase;
            EXPECT_EQ(line.Owner, Bar);
        }
        // An element that is switched off must add nothing to the sums, so they equal the total of
        // the lines that remain.
        EXPECT_DOUBLE_EQ(sale, lineSale);
        EXPECT_DOUBLE_EQ(purchase, linePurchase);
    }
    // A linked item is priced under its own name with the frame's paint flags and its count.
    const FormulaPrices::Call &linked = Prices.PriceCalls.back();
    EXPECT_EQ(linked.Name, "связанные элементы");
    EXPECT_EQ(linked.Flags, 6);
    EXPECT_EQ(linked.Amount, 1);
    // The last case ignores switches and so prices 700, 701 and 702 in that order: the third call
    // from the end is the element, the last one item 702. A new final case with fewer lines would
    // shift both positions.
    EXPECT_EQ(Prices.PriceCalls[Prices.PriceCalls.size() - 3].Flags, 2) << "the element keeps the flags given";
}

TEST_F(AppendFixture, ElementZeroHasNoLinkedItems)
{
    // The list for element 0 is filled on purpose: the empty result then comes from the element
    // number and not from a look-up that finds nothing.
    Lookup.IronLists[{0, "ALL", ""}] = {{.IronId = 705, .Cnt = 1}};
    std::vector<TWorkLine> lines;
    double sale = 0, purchase = 0;
    // Purchase is passed before sale here, the other way round than in AddWorkElem and
    // AddWorkElemWithLinked. Both are doubles, so the compiler does not notice a mix-up.
    Frame.AddLinkedElems(lines, 0, purchase, sale, Bar, 0, WorkElemKind::OtherElement, false);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AppendFixture, TheFrameSwitchAndWhetherAnySlotHoldsLines)
{
    EXPECT_FALSE(Frame.IsExcludedFromWork());
    // The frame's own switch has element 0, kind Frame and no owner. The entries pile up during
    // this test: this one stays in the list, and the next one is the entry that is later flipped
    // through back().
    SwitchOff(0, WorkElemKind::Frame, 0, Bar);
    EXPECT_FALSE(Frame.IsExcludedFromWork()) << "a key with an owner is not the frame's";
    SwitchOff(0, WorkElemKind::Frame, 0, nullptr, 0);
    EXPECT_FALSE(Frame.IsExcludedFromWork()) << "stored switched on";
    Frame.Overrides.back().Excluded = 1;
    EXPECT_TRUE(Frame.IsExcludedFromWork());

    EXPECT_FALSE(Frame.HasWorkElems());
    for (const int slot : {0, 4, 6}) {
        SCOPED_TRACE(slot);
        Frame.Materials[slot].push_back({});
        EXPECT_TRUE(Frame.HasWorkElems());
        // Emptying the slot again makes the next one the only slot with a line, so each slot is
        // shown to count by itself.
        Frame.Materials[slot].clear();
    }
}

// ---- Stored hardware lines.

namespace {

// The count in the header and the number of records written are independent, so a block can claim
// more than it holds. The header takes 4 bytes and a record 4 + 8 + 8 + 4 + 4 = 28; one record cut
// by 24 therefore leaves 8 bytes, just the count and the element.
QByteArray FurnitureBlob(int32_t count, int records, int cut = 0)
{
    vh::bin::BinaryWriter w;
    w.i32(count);
    // The fields are element, sale, purchase, quantity and zone, in that order. Each value grows
    // with i, so record 1 holds 501, 11.5, 8.25, 4 and 21, and a mixed-up field or record shows at
    // once.
    for (int i = 0; i < records; ++i) {
        w.i32(500 + i);
        w.f64(10.5 + i);
        w.f64(7.25 + i);
        w.i32(3 + i);
        w.i32(20 + i);
    }
    QByteArray bytes = w.take();
    bytes.chop(cut);
    return bytes;
}

} // namespace

TEST(ReadFurnitureLinesTest, StoredLinesReplaceTheSashsLinesAndZones)
{
    TMainFrame sash;
    // The old line and zone must disappear; if reading appended instead, the sizes below would be
    // 3.
    sash.FurLines = {TWorkLine{.ElemId = 1}};
    sash.FurLineZones = {9};
    ASSERT_TRUE(sash.ReadFurnitureLines(FurnitureBlob(2, 2)));
    ASSERT_EQ(sash.FurLines.size(), 2u);
    EXPECT_EQ(sash.FurLineZones, (std::vector<int32_t>{20, 21}));
    const TWorkLine &second = sash.FurLines[1];
    EXPECT_EQ(second.ElemId, 501);
    EXPECT_EQ(second.Sale, 11.5);
    EXPECT_EQ(second.Purchase, 8.25);
    EXPECT_EQ(second.Quantity, 4);
    // Purpose and group are not part of a stored record, so they keep their defaults after
    // reading.
    EXPECT_TRUE(second.Purpose.isEmpty());
    EXPECT_EQ(second.Group, 0);
    EXPECT_EQ(sash.WriteFurnitureLines(), FurnitureBlob(2, 2)) << "the writer gives back what was read";

    // A count of 0 is a valid block that clears both lists, unlike a block without any bytes,
    // which is refused in the next test.
    ASSERT_TRUE(sash.ReadFurnitureLines(FurnitureBlob(0, 0)));
    EXPECT_TRUE(sash.FurLines.empty());
    EXPECT_TRUE(sash.FurLineZones.empty());
}

TEST(ReadFurnitureLinesTest, ADamagedBlockLeavesTheLinesAsTheyWere)
{
    struct Case {
        const char *name;
        QByteArray blob;
    };
    // Three claimed records need 4 + 3 * 28 = 88 bytes, but two written ones give only 60. The
    // count 0x7fffffff would need more bytes than a 32-bit size can express, so it has to be
    // refused without a wrapped multiplication letting it through.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"short count", QByteArray("\x01\x00", 2)},
        {"negative count", FurnitureBlob(-1, 1)},
        {"more lines than bytes", FurnitureBlob(3, 2)},
        {"a count no input can hold", FurnitureBlob(0x7fffffff, 1)},
        {"short last record", FurnitureBlob(2, 2, 1)},
        {"record cut after its element", FurnitureBlob(1, 1, 24)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMainFrame sash;
        sash.FurLines = {TWorkLine{.ElemId = 42}};
        sash.FurLineZones = {9};
        // Reading is all or nothing. With the short last record the first record is complete, yet
        // it must not reach the sash either, and lines and zones must stay in step.
        EXPECT_FALSE(sash.ReadFurnitureLines(c.blob));
        ASSERT_EQ(sash.FurLines.size(), 1u);
        EXPECT_EQ(sash.FurLines[0].ElemId, 42);
        EXPECT_EQ(sash.FurLineZones, std::vector<int32_t>{9});
    }
}

// ---- Reinforcement and connectors, other elements: the rectangle frame priced by formula. The
// frame bars (profile 101) take reinforcement 9, fixed with screws 99; the mullion (profile 5)
// connector 700 at both mechanical ends, with two pieces of 701 linked to it, and reinforcement
// 19 without screws.

namespace {

struct BarSlots {
    BarSlots()
    {
        r.Frame.FurDM = &Prices;
        TImpost &m = *r.Mullion;
        m.ProfId = 5;
        m.Ends.JointKindB = m.Ends.JointKindE = TJointKind::Mechanical;
        m.Ends.JointB.Flags = m.Ends.JointE.Flags = JointFlag::ConnectorWanted | JointFlag::ConnectorChosen;
        // The look-up key is the profile or element, the purpose and a side, which is empty here.
        // Screws are found under the reinforcement they fix, not under the profile: 9 has an entry
        // and 19 has none, so the mullion gets no screws.
        r.Lookup.Irons[{5, "FERB", ""}] = 700;
        r.Lookup.Irons[{101, "IRON", ""}] = 9;
        r.Lookup.Irons[{5, "IRON", ""}] = 19;
        r.Lookup.Irons[{9, "SCRW", ""}] = 99;
        r.Lookup.IronLists[{700, "ALL", ""}] = {{.IronId = 701, .Cnt = 2, .Purp = "KREP"}};
    }
    // The expected length comes from the bar itself, cut to a whole number. The tests thus check
    // which bars give lines and in what order, not how the length is computed.
    std::string Iron(TImpost *bar, int32_t id) const
    {
        return QStringLiteral("IRON %1 x%2")
            .arg(id)
            .arg(static_cast<int32_t>(bar->ReinforcementLength()))
            .toStdString();
    }
    std::string Screws(TImpost *bar) const
    {
        return QStringLiteral("SCRW 99 x%1").arg(bar->ReinforcementScrewCount()).toStdString();
    }
    void SwitchOff(const void *owner, int32_t elemId, int32_t kind, int32_t extra = 0)
    {
        r.Frame.Overrides.push_back(
            {.Frame = &r.Frame, .Owner = owner, .ElemId = elemId, .Kind = kind, .Extra = extra, .Excluded = 1});
    }

    RectangleFrame r;
    FormulaPrices Prices;
};

// Each case of a table builds a frame of its own.
struct BarSlotsFixture : ::testing::Test, BarSlots {};

} // namespace

TEST_F(BarSlotsFixture, ReinforcementAndConnectorsOfEveryBar)
{
    struct Case {
        const char *name;
        std::function<void(BarSlots &)> setup;
        bool ignore;
        bool mullionLines;
        bool startConnector;
        bool screws = true;
    };
    const Case cases[] = {
        {"all", [](BarSlots &) {}, false, true, true},
        {"start connector off", [](BarSlots &f) { f.SwitchOff(f.r.Mullion, 700, WorkElemKind::Reinforcement, 1); },
         false, true, false},
        {"mullion excluded", [](BarSlots &f) { f.r.Mullion->Excluded = 1; }, false, false, false},
        {"mullion excluded, switches ignored", [](BarSlots &f) { f.r.Mullion->Excluded = 1; }, true, true, true},
        {"screws switched off, the reinforcement not",
         [](BarSlots &f) {
             // The screws have a key of their own under each bar, so switching off 99 leaves
             // reinforcement 9 in place.
             for (TImpost *bar : {f.r.Left, f.r.Bottom, f.r.Right, f.r.Top})
                 f.SwitchOff(bar, 99, WorkElemKind::Reinforcement);
         },
         false, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BarSlots f;
        c.setup(f);
        // A leftover line in the slot must be gone afterwards: the calculation replaces the slot's
        // content instead of adding to it.
        f.r.Frame.Materials[TMainFrame::ReinforcementSlot] = {TWorkLine{.ElemId = 1}};
        double purchase = 0, sale = 0;
        // CalcReinforcement takes purchase before sale; the comparison of sale with the lines'
        // total below depends on this order.
        f.r.Frame.CalcReinforcement(purchase, sale, c.ignore);
        Lines expected;
        for (TImpost *bar : {f.r.Left, f.r.Bottom, f.r.Right, f.r.Top}) {
            expected.push_back(f.Iron(bar, 9));
            if (c.screws)
                expected.push_back(f.Screws(bar));
        }
        if (c.mullionLines) {
            // Only the connector's own line depends on its switch. The linked pieces of the start
            // remain, and the mullion's connectors come before its reinforcement.
            if (c.startConnector)
                expected.push_back("FERB 700 x1 /1");
            expected.insert(expected.end(), {"KREP 701 x2 /1", "FERB 700 x1 /2", "KREP 701 x2 /2"});
            expected.push_back(f.Iron(f.r.Mullion, 19));
        }
        const std::vector<TWorkLine> &lines = f.r.Frame.Materials[TMainFrame::ReinforcementSlot];
        EXPECT_EQ(Describe(lines), expected);
        EXPECT_GT(lines.front().Quantity, 0) << "the reinforcement's length";
        double lineSale = 0;
        for (const TWorkLine &line : lines)
            lineSale += line.Sale;
        EXPECT_DOUBLE_EQ(sale, lineSale);
        // The connectors were chosen again for every bar, the excluded one too.
        EXPECT_EQ(f.r.Mullion->Ends.JointB.ConnectorId, 700);
    }
}

TEST_F(BarSlotsFixture, ACoverStripTakesItsSecondReinforcementAndItsOwnConnectors)
{
    TImpost &strip = *r.Mullion;
    // With this profile type the bar takes IRN2 instead of IRON, so 29 replaces 19, and its
    // connectors come from the sides L and R, so 710 and 711 replace 700.
    strip.ProfType = 12;
    r.Lookup.Irons[{5, "IRN2", ""}] = 29;
    r.Lookup.Irons[{5, "FERB", "L"}] = 710;
    r.Lookup.Irons[{5, "FERB", "R"}] = 711;
    r.Lookup.IronLists[{710, "ALL", ""}] = {{.IronId = 712, .Cnt = 1, .Purp = "KREP"}};
    double purchase = 0, sale = 0;
    r.Frame.CalcReinforcement(purchase, sale, false);
    const std::vector<TWorkLine> &lines = r.Frame.Materials[TMainFrame::ReinforcementSlot];
    // The four frame bars give a reinforcement and a screw line each, which makes 8. The strip
    // adds 4, and here the reinforcement comes before the connectors, the reverse of the ordinary
    // mullion. Connector 711 has no linked list and stands alone.
    ASSERT_EQ(lines.size(), 8u + 4u);
    EXPECT_EQ(Describe({lines.begin() + 8, lines.end()}),
              (Lines{Iron(&strip, 29), "FERB 710 x1 /1", "KREP 712 x1 /1", "FERB 711 x1 /2"}));
}

TEST_F(BarSlotsFixture, OtherElementsByItemWithTheirLinkedItems)
{
    // Item 931 twice: the later count wins; the items go by id, not in list order.
    r.Lookup.IronLists[{101, "OTH1", ""}] = {
        {.IronId = 931, .Cnt = 3}, {.IronId = 930, .Cnt = 1}, {.IronId = 931, .Cnt = 5}};
    r.Lookup.IronLists[{5, "OTH1", ""}] = {{.IronId = 950, .Cnt = 1}};
    r.Lookup.IronLists[{930, "ALL", ""}] = {{.IronId = 940, .Cnt = 2, .Purp = "KREP"}};
    const Lines perBar{"OTH1 930 x1", "KREP 940 x2", "OTH1 931 x5"};
    struct Case {
        const char *name;
        std::function<void(BarSlots &)> setup;
        bool ignore;
        Lines left, mullion;
    };
    // A switch on item 930 removes only its own line, while a bar that is switched off or excluded
    // loses its linked items too. Ignoring the switches also overrides the bar's Excluded flag.
    const Case cases[] = {
        {"all", [](BarSlots &) {}, false, perBar, {"OTH1 950 x1"}},
        {"an item off keeps its linked items",
         [](BarSlots &f) { f.SwitchOff(f.r.Left, 930, WorkElemKind::OtherElement); },
         false,
         {"KREP 940 x2", "OTH1 931 x5"},
         {"OTH1 950 x1"}},
        {"bar switched off",
         [](BarSlots &f) { f.SwitchOff(f.r.Left, 0, WorkElemKind::Bar); },
         false,
         {},
         {"OTH1 950 x1"}},
        {"bar excluded", [](BarSlots &f) { f.r.Left->Excluded = 1; }, false, {}, {"OTH1 950 x1"}},
        {"bar excluded, switches ignored", [](BarSlots &f) { f.r.Left->Excluded = 1; }, true, perBar, {"OTH1 950 x1"}},
        {"mullion drawn as a line", [](BarSlots &f) { f.r.Mullion->LineOnly = 1; }, false, perBar, {}},
        {"decorative mullion", [](BarSlots &f) { f.r.Mullion->IsDecor = 1; }, false, perBar, {}},
        {"cover strip drawn as a line",
         [](BarSlots &f) {
             // Drawing a bar as a line normally leaves it out, but profile type 6 is kept in spite
             // of it, so the mullion still brings its item 950.
             f.r.Mullion->LineOnly = 1;
             f.r.Mullion->ProfType = 6;
         },
         false,
         perBar,
         {"OTH1 950 x1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BarSlots f;
        // The fixture's own frame only holds the lists; each case calculates on a new frame that
        // gets a copy of them.
        f.r.Lookup.IronLists = r.Lookup.IronLists;
        c.setup(f);
        double purchase = 0, sale = 0;
        f.r.Frame.CalcOtherElements(purchase, sale, c.ignore);
        Lines expected = c.left;
        // Bottom, right and top share profile 101 with the left bar but are not touched by any
        // case, so they bring the full set three times.
        for (int i = 0; i < 3; ++i)
            expected.insert(expected.end(), perBar.begin(), perBar.end());
        expected.insert(expected.end(), c.mullion.begin(), c.mullion.end());
        const std::vector<TWorkLine> &lines = f.r.Frame.Materials[TMainFrame::OtherSlot];
        EXPECT_EQ(Describe(lines), expected);
        for (const FormulaPrices::Call &call : f.Prices.PriceCalls)
            if (call.Id == 931) {
                // The repeated item is merged before pricing: no call may carry the earlier count
                // 3. The element itself is priced with flags 0 and its purpose as the name.
                EXPECT_EQ(call.Flags, 0);
                EXPECT_EQ(call.Name, "OTH1");
                EXPECT_EQ(call.Amount, 5);
            }
    }
}

// The switches as the work-elements dialog sets them: stored and cleared in the store mode, read
// back in the read mode, found without change in the look-up mode; a bar switched off takes
// everything priced from it along.
TEST_F(BarSlotsFixture, SwitchesSetThroughTheThreeOverrideModes)
{
    // Recalculates on every call and drops the lines of the frame bars by their beginnings. The
    // mullion's reinforcement survives the filter because "IRON 19" does not begin with "IRON 9".
    const auto mullionLines = [this] {
        double purchase = 0, sale = 0;
        r.Frame.CalcReinforcement(purchase, sale, false);
        Lines lines;
        for (const std::string &line : Describe(r.Frame.Materials[TMainFrame::ReinforcementSlot]))
            if (line.rfind("IRON 9", 0) != 0 && line.rfind("SCRW", 0) != 0)
                lines.push_back(line);
        return lines;
    };
    const Lines all{"FERB 700 x1 /1", "KREP 701 x2 /1", "FERB 700 x1 /2", "KREP 701 x2 /2", Iron(r.Mullion, 19)};
    TWorkElem connector{.Frame = &r.Frame,
                        .Owner = r.Mullion,
                        .ElemId = 700,
                        .Kind = WorkElemKind::Reinforcement,
                        .Extra = 1,
                        .Excluded = 1};
    ASSERT_NE(r.Frame.WorkElemOverride(&connector, TOverrideMode::Store), nullptr);
    EXPECT_EQ(mullionLines(), (Lines{"KREP 701 x2 /1", "FERB 700 x1 /2", "KREP 701 x2 /2", Iron(r.Mullion, 19)}));

    TWorkElem probe = connector;
    probe.Excluded = 0;
    // Looking up returns the stored entry but leaves the caller's copy alone; only the read mode
    // below carries the stored state over to it.
    ASSERT_NE(r.Frame.WorkElemOverride(&probe, TOverrideMode::Look), nullptr);
    EXPECT_EQ(probe.Excluded, 0) << "the look-up changes nothing";
    r.Frame.WorkElemOverride(&probe, TOverrideMode::Read);
    EXPECT_EQ(probe.Excluded, 1);

    probe.Excluded = 0;
    // Storing with Excluded 0 drops the switch, so there is no entry to return and the connector
    // is back in the next calculation.
    EXPECT_EQ(r.Frame.WorkElemOverride(&probe, TOverrideMode::Store), nullptr) << "switched on again";
    EXPECT_EQ(mullionLines(), all);

    // A bar's own switch uses the bar's position in Frame.Bars as its element, so it must be built
    // from the current order of the list.
    TWorkElem bar{.Frame = &r.Frame,
                  .Owner = r.Mullion,
                  .ElemId = static_cast<int32_t>(r.Frame.Bars.indexOf(r.Mullion)),
                  .Kind = WorkElemKind::Bar,
                  .Extra = 0,
                  .Excluded = 1};
    r.Frame.WorkElemOverride(&bar, TOverrideMode::Store);
    // One entry of kind Bar is enough to remove connectors, linked pieces and reinforcement,
    // although these have keys of another kind.
    EXPECT_TRUE(mullionLines().empty());
    double purchase = 0, sale = 0;
    r.Frame.CalcReinforcement(purchase, sale, true);
    // Eight lines of the four frame bars and the mullion's five make 13: the stored bar switch is
    // still there but has no effect.
    EXPECT_EQ(r.Frame.Materials[TMainFrame::ReinforcementSlot].size(), 8u + all.size()) << "switches ignored";
}
