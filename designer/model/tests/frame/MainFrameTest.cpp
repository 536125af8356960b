#include "designer/core/SystemParams.h"
#include "designer/geometry/GeoStore.h"
#include "designer/geometry/Points.h"
#include "designer/model/AdditionalItems.h"
#include "designer/model/DebugLog.h"
#include "designer/model/tests/JointTestSupport.h"
#include "platform/binary/BinaryIO.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// A root frame with the sashes a tree of numbers asks for: 1 holding 5, and 2.
struct SashTree {
    TMainFrame Root;
    TMainFrame *First, *Second, *Inner;
    SashTree()
    {
        First = AddSash(Root, 1);
        Second = AddSash(Root, 2);
        Inner = AddSash(*First, 5);
    }
    static TMainFrame *AddSash(TMainFrame &parent, int32_t number)
    {
        TMainFrame *sash = parent.Sashes.append(TMainFrame::CreateEmpty());
        sash->ParentFrame = &parent;
        sash->SashNumber = number;
        sash->KindCode = TFrameKind::TurnL;
        return sash;
    }
};

// A shape plug-in's contour: each entry a corner or the arc after one.
struct PluginContour {
    TShapeContour C;
    QByteArray &Buffer = C.Points;
    std::vector<int32_t> &Kinds = C.Flags;
    vh::bin::BinaryWriter Out{&C.Points};

    void Vertex(TGeoPoint p)
    {
        writeGeoPoint(Out, p);
        Kinds.push_back(0);
    }
    void Arc(TGeoPoint centre, TGeoPoint middle, double radius)
    {
        writeGeoPoint(Out, centre);
        writeGeoPoint(Out, middle);
        Out.f64(radius);
        Out.i32(1);
        Kinds.push_back(1);
    }
    // The flag array as the plug-in hands it over.
    QByteArray FlagBytes() const
    {
        QByteArray bytes;
        vh::bin::BinaryWriter out(&bytes);
        for (const int32_t flag : C.Flags)
            out.i32(flag);
        return bytes;
    }
};

// An arch-topped contour: up the left side, over an arc about (500, 700) from (0, 300) to
// (1000, 300), down the right side and back along the bottom.
void ArchContour(PluginContour &c)
{
    const double r = std::hypot(500.0, 400.0);
    c.Vertex({0, 600});
    c.Vertex({0, 300});
    c.Arc({500, 700}, {500, 700 - r}, r);
    c.Vertex({1000, 300});
    c.Vertex({1000, 600});
}

// The additional-items dialog of a test, installed while it lives: it records what it deletes.
} // namespace

// The next sash number is one above every number in the root's tree, asked from any frame of
// it; the first sash of a root gets 1.
TEST(MainFrameNumbers, NextSashNumber)
{
    SashTree t;
    EXPECT_EQ(t.Root.GetMaxSashNumber() + 1, 6);
    EXPECT_EQ(t.Inner->GetMaxSashNumber() + 1, 6);
    TMainFrame lone;
    EXPECT_EQ(lone.GetMaxSashNumber() + 1, 1);
}

// A sash under a sash of T section turns the hinge sign; in the outer frame it keeps it, T or
// not.
TEST(MainFrameNumbers, HingeSignOfANewSash)
{
    struct Row {
        const char *Name;
        char ParentZT;
        bool ParentIsSash;
        int32_t Expected;
    };
    const Row rows[] = {
        {"in a T sash", 'T', true, 1},
        {"in a T outer frame", 'T', false, -1},
        {"in an L sash", 'L', true, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        SashTree t;
        TMainFrame &parent = row.ParentIsSash ? *t.First : t.Root;
        parent.FrameProf.ZT = row.ParentZT;
        parent.HingeSign = -1;
        EXPECT_EQ(TMainFrame::SashHingeSign(parent), row.Expected);
    }
}

// The bars of a rectangle come before the mullion, and the mullion before the transom that ends
// on it; equal bars keep their list order.
TEST(MainFrameNumbers, BarsInNumberingOrder)
{
    RectangleFrame r;
    TImpost *transom = r.AddTransom(300, true);
    EXPECT_LT(CompareBarsForNumbering(r.Mullion, transom), 0);
    EXPECT_GT(CompareBarsForNumbering(transom, r.Mullion), 0);
    EXPECT_EQ(CompareBarsForNumbering(r.Left, r.Top), 0);
    EXPECT_LT(CompareBarsForNumbering(r.Top, r.Mullion), 0);
    // The list order put upside down: the sort restores the weights, the rectangle's order stays.
    r.Frame.Bars.insert(0, r.Frame.Bars.takeAt(5));
    r.Frame.SortImposts();
    const QList<TImpost *> expected{r.Left, r.Bottom, r.Right, r.Top, r.Mullion, transom};
    EXPECT_EQ(r.Frame.SortedBars, expected);
}

// The bar whose ends lie nearest the two points, in either direction; none without bars.
TEST(MainFrameNumbers, FindNearestBar)
{
    RectangleFrame r;
    EXPECT_EQ(r.Frame.FindNearestBar({969, 31}, {31, 31}), 3);
    EXPECT_EQ(r.Frame.FindNearestBar({31, 569}, {31, 31}), 0);
    TMainFrame empty;
    EXPECT_EQ(empty.FindNearestBar({0, 0}, {1, 1}), -1);
}

// Marking a sash modified marks the root: the root's timer restarts, never the sash's, and its
// byte becomes 1 whatever flag was passed; the windows and their block managers are marked
// unless the root is being built. A frame being destroyed ignores the mark.
TEST(MainFrameModified, SashMarksTheRoot)
{
    struct Row {
        const char *Name;
        uint8_t Building, Destroying;
        bool WindowsMarked, TimerRuns;
    };
    const Row rows[] = {
        {"built", 0, 0, true, true},
        {"being built", 1, 0, false, true},
        {"being destroyed", 0, 1, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        FakeDesignWindow owner, block; // outlive the frames
        SashTree t;
        t.Root.OwnerForm = &owner;
        t.Root.OwnerWindow = &block;
        t.Root.ShownInOwnerWindow = 1;
        t.Root.Building = row.Building;
        t.Root.Destroying = row.Destroying;
        t.Inner->SetModified(false);
        EXPECT_EQ(t.Root.RecalcTimer->isActive(), row.TimerRuns);
        EXPECT_EQ(t.Root.Modified, row.TimerRuns ? 1 : 0);
        EXPECT_FALSE(t.Inner->RecalcTimer->isActive());
        EXPECT_FALSE(t.First->RecalcTimer->isActive());
        EXPECT_EQ(t.Inner->Modified, 0);
        for (FakeDesignWindow *w : {&owner, &block}) {
            EXPECT_EQ(w->Modified, row.WindowsMarked);
            EXPECT_EQ(w->BlockModified, row.WindowsMarked);
        }
    }
}

// Several marks in a row fire the recalculation once, 500 ms after the last of them.
TEST(MainFrameModified, TimerFiresOnceAfterTheLastMark)
{
    SashTree t;
    QElapsedTimer clock;
    qint64 lastMark = 0;
    std::vector<qint64> fired;
    QObject::connect(t.Root.RecalcTimer.get(), &QTimer::timeout, [&] { fired.push_back(clock.elapsed()); });
    clock.start();
    for (const int at : {0, 150, 300})
        QTimer::singleShot(at, [&] {
            lastMark = clock.elapsed();
            t.Inner->SetModified(true);
        });
    QEventLoop loop;
    QTimer::singleShot(1800, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GE(fired[0] - lastMark, 450);
    EXPECT_FALSE(t.Root.RecalcTimer->isActive());
}

// The settings take a copy of a kit description that differs from the frame's block; an equal
// one, or none, changes nothing, so the settings stay unset.
TEST(MainFrameSettings, SetSettingsBlock)
{
    TMainFrame f;
    const TFurGrpHE empty;
    f.SetSettingsBlock(&empty);
    EXPECT_EQ(f.FurGroup, nullptr);
    TFurGrpHE block{QStringLiteral("cond"), 7, QStringLiteral("1,2")};
    f.SetSettingsBlock(&block);
    EXPECT_EQ(f.FurGroup, &f.SettingsBlock);
    EXPECT_EQ(f.SettingsBlock, block);
    block.FurSystem = 8;
    EXPECT_NE(f.SettingsBlock, block);
    f.SetSettingsBlock(nullptr);
    EXPECT_EQ(f.SettingsBlock.FurSystem, 7);
    EXPECT_EQ(ClearSettingsBlock(&block), &block);
    EXPECT_EQ(block, TFurGrpHE{});
}

// A new rectangular window 1260 x 900 mm with the scale derived: the frame profile narrowed by
// W2 is 70 wide, so the scale is (1260 - 70 + 10) / 300 = 4. Its four welded frame bars close a
// ring, each axis end on the bisector of its outline corner, half a bar's width from both sides.
TEST(MainFrameCreate, RectangleFromContour)
{
    GlobalProfiles profiles;
    TGlassDescr glass;
    glass.IdProv = 3;
    const std::unique_ptr<TMainFrame> f =
        TMainFrame::CreateFromContour(1260, 900, -1, 10, 20, 0, nullptr, 1, 0, glass, 1);
    EXPECT_EQ(f->Scale, 4);
    EXPECT_EQ(f->FrameProf.GABAR, 70);
    EXPECT_EQ(f->Building, 0);
    EXPECT_EQ(f->CommonGlass.IsSet, 1);
    EXPECT_EQ(f->CommonGlass.IdProv, 3);
    EXPECT_FALSE(f->RecalcTimer->isActive());
    ASSERT_EQ(f->Bars.size(), 4);
    const Extended w = 315, h = 225;
    const TGeoPoint corners[4] = {{10, 20}, {10 + w, 20}, {10 + w, 20 + h}, {10, 20 + h}};
    const TGeoPoint inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TImpost &bar = *f->Bars[i];
        TImpost *next = f->Bars[(i + 1) % 4];
        const Extended half = bar.Width / 2;
        EXPECT_EQ(bar.Kind, TBarKind::FrameBar);
        EXPECT_EQ(bar.Links.NeighbourE, next);
        EXPECT_EQ(next->Links.NeighbourB, &bar);
        EXPECT_TRUE(next->Links.Abutting.contains(&bar));
        EXPECT_TRUE(bar.Links.Abutting.contains(next));
        EXPECT_POINT(bar.b, PntAdd(corners[i], PntScale(inward[i], half)));
        EXPECT_POINT(bar.e, next->b);
    }
    EXPECT_NEAR(double(PntDistance(f->Bars[0]->b, corners[0])), double(f->Bars[0]->Width / 2 * std::sqrt(2.0L)), 1e-9);
}

// A plug-in contour with an arc, as the plug-in host checked it: four frame bars, the arched one
// concentric with the contour's arc half a bar's width (30: the T profile 80 less its overlap strip
// on both sides) inside it, the straight ones 30 inside their sides, as a rectangle's are. The frame takes the window's glass and position parameters, spends
// its new-frame values and becomes its current frame.
TEST(MainFrameCreate, FromPluginContourWithAnArc)
{
    GlobalProfiles profiles;
    PluginContour c;
    ArchContour(c);
    const std::optional<TShapeContour> checked = ReadShapeContour(c.FlagBytes(), c.Buffer, int32_t(c.Kinds.size()));
    ASSERT_TRUE(checked);
    FakeDesignWindow owner;
    owner.Params = {.IdShtp = 4, .IdShtpStyle = 5, .IdShtpRes = 6, .IdFurSys = 7, .IdSubFur = 8};
    owner.Glass.IdProv = 3;
    const std::unique_ptr<TMainFrame> f = TMainFrame::CreateFromPoints(*checked, 1, 0, &owner, 1, 0);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Bars.size(), 4);
    EXPECT_EQ(f->Building, 0);
    EXPECT_TRUE(owner.BlockModified);
    EXPECT_EQ(owner.CurrentFrame, f.get());
    EXPECT_EQ(owner.NewFrameValuesCleared, 1);
    EXPECT_EQ(f->CommonGlass.IdProv, 3);
    EXPECT_EQ(f->CommonGlass.IsSet, 1);
    EXPECT_EQ((std::array{f->BeadId, f->BeadStyleId, f->BeadResId, f->FurSysId, f->SubFurId}),
              (std::array<int32_t, 5>{4, 5, 6, 7, 8}));
    EXPECT_EQ(f->HorzSizesKnown + f->VertSizesKnown, 2);
    EXPECT_TRUE(f->DisplayFlags & 2);
    const TImpost &arch = *f->Bars[1];
    ASSERT_TRUE(arch.IsArc());
    EXPECT_POINT(arch.be->Centre, (TGeoPoint{500, 700}));
    EXPECT_NEAR(double(arch.be->Radius), std::hypot(500.0, 400.0) - 30, 1e-6);
    EXPECT_NEAR(double(arch.b.X), 30, 1e-6);
    EXPECT_NEAR(double(arch.e.X), 970, 1e-6);
    for (const int i : {0, 2, 3})
        EXPECT_FALSE(f->Bars[i]->IsArc()) << i;
    EXPECT_POINT(f->Bars[0]->b, (TGeoPoint{30, 570}));
    EXPECT_POINT(f->Bars[3]->b, (TGeoPoint{970, 570}));
}

// Damaged contours give no frame and read nothing past the buffer.
TEST(MainFrameCreate, DamagedPluginContour)
{
    struct Row {
        const char *Name;
        std::function<void(PluginContour &)> Build;
    };
    const auto damaged = [](std::function<void(PluginContour &)> damage) {
        return [damage](PluginContour &c) {
            ArchContour(c);
            damage(c);
        };
    };
    const Row rows[] = {
        {"short buffer", damaged([](PluginContour &c) { c.Buffer.chop(5); })},
        {"bytes after the last entry", damaged([](PluginContour &c) { c.Buffer.append(4, '\0'); })},
        {"radius zero", damaged([](PluginContour &c) {
             c.Arc({1000, 600}, {900, 700}, 0);
         })},
        {"kinds beyond the buffer", damaged([](PluginContour &c) { c.Kinds.push_back(0); })},
        {"arc data first", damaged([](PluginContour &c) { c.Kinds.insert(c.Kinds.begin(), 1); })},
        {"two arc entries in a row", damaged([](PluginContour &c) {
             c.Arc({1000, 600}, {900, 700}, 100);
             c.Arc({1000, 600}, {900, 700}, 100);
         })},
        {"unknown kind", damaged([](PluginContour &c) { c.Kinds[0] = 2; })},
        {"coordinate not a number", damaged([](PluginContour &c) {
             c.Vertex({std::numeric_limits<double>::quiet_NaN(), 0});
         })},
        {"two straight segments",
         [](PluginContour &c) {
             c.Vertex({0, 0});
             c.Vertex({100, 0});
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        GlobalProfiles profiles;
        PluginContour c;
        row.Build(c);
        EXPECT_EQ(TMainFrame::CreateFromPoints(c.C, 1, 0, nullptr, 1, 0), nullptr);
    }
}

// Freeing a frame tree deletes none of the position's additional items: a frame is freed also
// when a snapshot replaces it (undo, reopening, pictures). The explicit removal deletes the
// net, sub-profile and vent-valve items of the frame and its sashes, once.
TEST(MainFrameAdditionalItems, DeletedOnlyWhenRemovedForGood)
{
    FakeAdditionalItems items;
    auto tree = std::make_unique<SashTree>();
    tree->Root.SubProfItemId = 11;
    tree->First->MosNetItemId = 21;
    tree->Inner->MosNetItemId = 51;
    tree->First->VentValves.append(std::make_unique<TVentValve>(nullptr, vh::gdi::TRect{}))->DopId = 22;
    tree->First->VentValves.append(std::make_unique<TVentValve>(nullptr, vh::gdi::TRect{}));
    tree->First->RemoveAdditionalItems();
    EXPECT_EQ(items.Deleted, (std::vector<int32_t>{51, 21, 22}));
    EXPECT_EQ(tree->First->MosNetItemId, -1);
    tree->First->RemoveAdditionalItems();
    EXPECT_EQ(items.Deleted.size(), 3u);

    items.Deleted.clear();
    tree->Root.RemoveAdditionalItems();
    EXPECT_EQ(items.Deleted, (std::vector<int32_t>{11}));

    items.Deleted.clear();
    auto other = std::make_unique<SashTree>();
    other->Root.SubProfItemId = 12;
    other->Second->MosNetItemId = 31;
    other.reset();
    tree.reset();
    EXPECT_TRUE(items.Deleted.empty());
}

// A sash in the left opening of the rectangle: each of its bars is tied to the parent bar its
// side of the opening lies on, once however often the links are made; an opening of fewer than
// three vertices ties nothing.
TEST(MainFrameSashLinks, SashBarsOnTheirParentBars)
{
    RectangleFrame r;
    TMainFrame *sash = r.Frame.Sashes.append(TMainFrame::CreateEmpty());
    sash->ParentFrame = &r.Frame;
    sash->OVBase = &r.Lookup;
    sash->OwnPlane = std::make_unique<TPlane>(sash, TProfileRecord{});
    TGeoPoint *corners[4] = {&r.Left->b2, &r.Mullion->b1, &r.Mullion->e2, &r.Left->e1};
    TImpost *parents[4] = {r.Top, r.Mullion, r.Bottom, r.Left};
    const TGeoPoint inset[4] = {{20, 20}, {-20, 20}, {-20, -20}, {20, -20}};
    for (int i = 0; i < 4; ++i) {
        sash->OwnPlane->AddVertex(corners[i], parents[i]);
        TImpost *bar = sash->Bars.append(PlainBar::Make(sash, 3));
        bar->Kind = TBarKind::SashBar;
        SetStraight(*bar, PntAdd(*corners[i], inset[i]), PntAdd(*corners[(i + 1) % 4], inset[(i + 1) % 4]), {}, {}, {},
                    {});
    }
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        r.Frame.LinkSashesToBars();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(parents[i]->SashBars, QList<TImpost *>{sash->Bars[i]}) << i;
            EXPECT_EQ(sash->Bars[i]->ParentBars, QList<TImpost *>{parents[i]}) << i;
        }
    }

    for (TImpost *parent : parents)
        parent->SashBars.clear();
    sash->OwnPlane->Vertices.removeLast();
    sash->OwnPlane->Vertices.removeLast();
    r.Frame.LinkSashesToBars();
    for (TImpost *parent : parents)
        EXPECT_TRUE(parent->SashBars.isEmpty());
}

// The frame profile of an id: narrowed by W2 for an L section, by twice W2 otherwise; a sash takes
// the hinge sign from its parent again.
TEST(MainFrameProfile, SetFrameProfile)
{
    struct Row {
        char ZT;
        double Gabar;
    };
    for (const Row row : {Row{'L', 70}, Row{'T', 60}}) {
        SCOPED_TRACE(row.ZT);
        SashTree t;
        FakeProfileLookup lookup;
        lookup.Profiles[9] = Profile(9, 80, 10, row.ZT, 4);
        t.First->FrameProf.ZT = 'T';
        t.First->HingeSign = -1;
        t.Inner->OVBase = &lookup;
        t.Inner->HingeSign = 5;
        t.Inner->SetFrameProfile(9, 3);
        EXPECT_EQ(t.Inner->FrameProf.ID, 9);
        EXPECT_EQ(t.Inner->FrameProf.GABAR, row.Gabar);
        EXPECT_EQ(t.Inner->FrameColorId, 4);
        EXPECT_EQ(t.Inner->WindowType, 3);
        EXPECT_EQ(t.Inner->HingeSign, 1);
    }
}

// The data modules of a set; a null set or member means the global one, and a null set tag 0.
TEST(MainFrameProfile, SetDataModules)
{
    GlobalProfiles global;
    FakeProfileLookup own;
    TMainFrame f;
    EXPECT_EQ(f.OVBase, &global.Lookup);
    TDataModuleSet set;
    set.OVBase = &own;
    set.Tag = 7;
    f.SetDataModules(&set);
    EXPECT_EQ(f.OVBase, &own);
    EXPECT_EQ(f.ModuleTag, 7);
    f.SetDataModules(nullptr);
    EXPECT_EQ(f.OVBase, &global.Lookup);
    EXPECT_EQ(f.ModuleTag, 0);
}

// Another owning window takes the dimension lines, each with a hidden editor of its own there;
// the same window changes nothing.
TEST(MainFrameProfile, SetOwnerForm)
{
    FakeDesignWindow first, second;
    TMainFrame f;
    f.SetOwnerForm(&first);
    f.SizeLines.append(std::make_unique<TSizeLine>(0, 10, TSizeLine::Horizontal, 1, &f, &first));
    TSizeLine *line = f.SizeLines[0];
    const TSizeEdit *edit = line->Edit.get();
    f.SetOwnerForm(&first);
    EXPECT_EQ(line->Edit.get(), edit);
    f.SetOwnerForm(&second);
    EXPECT_EQ(f.GetOwnerForm(), &second);
    EXPECT_EQ(line->Form, &second);
    ASSERT_NE(line->Edit, nullptr);
    EXPECT_EQ(second.EditOf(line), line->Edit.get());
    f.SetOwnerForm(nullptr);
    EXPECT_EQ(line->Edit, nullptr);
}

// The debug log says nothing until a hook is set; the time of a run goes as text, blank,
// milliseconds and a carriage return.
TEST(MainFrameDebugLog, HookAndPerfTime)
{
    WriteDebugLog(QStringLiteral("silent"));
    QStringList lines;
    DebugLogHook = [&](const QString &text, const QString &, const QString &) { lines.append(text); };
    LogPerfTime(QStringLiteral("пересчёт"), GetPerfCounter() - 2'000'000);
    DebugLogHook = nullptr;
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("пересчёт ")));
    EXPECT_TRUE(lines[0].endsWith(QLatin1Char('\r')));
    EXPECT_GE(lines[0].mid(9).chopped(1).toDouble(), 2.0);
}

// What a new frame starts from: no tool, hinge sign -1, sashes shown, the timer stopped at 500 ms,
// no settings, no additional items or net values, no sub-profile; its own net unless the system
// parameter MN_SHTULP asks for nets across stulp pairs.
TEST(MainFrameInit, StartValues)
{
    for (const int32_t stulpNets : {0, 1}) {
        SCOPED_TRACE(stulpNets);
        MN_SHTULP = stulpNets;
        const TMainFrame f;
        MN_SHTULP = 0;
        EXPECT_EQ(f.OwnNet, stulpNets == 0 ? 1 : 0);
        EXPECT_EQ(f.EditMode, TToolMode::None);
        EXPECT_EQ(f.PrevEditMode, TToolMode::None);
        EXPECT_EQ(f.HingeSign, -1);
        EXPECT_EQ(f.DisplayFlags, 4);
        EXPECT_EQ(f.SideFlag, 1);
        EXPECT_EQ(f.WindowFlag, 1);
        EXPECT_EQ(f.ExtraPriceFlag, 1);
        EXPECT_EQ(f.Building, 0);
        EXPECT_EQ(f.RecalcTimer->interval(), 500);
        EXPECT_FALSE(f.RecalcTimer->isActive());
        EXPECT_EQ(f.FurGroup, nullptr);
        EXPECT_EQ(f.MosNetItemId, -1);
        EXPECT_EQ(f.SubProfItemId, -1);
        EXPECT_EQ(f.MosNetType, -1);
        EXPECT_EQ(f.NetType, -1);
        EXPECT_EQ(f.NetValues[2], -1);
        EXPECT_EQ(f.SubProf.ID, -1);
    }
}

namespace {

// A sash whose offset contour is the test's, as the frame geometry would build it.
struct OffsetSash : TMainFrame {
    std::vector<TOffsetSide> Sides;
    int32_t Orientation = 0;
    std::vector<TOffsetSide> BuildOffsetContour(TPlane *, int32_t &orientation) override
    {
        orientation = Orientation;
        return Sides;
    }
};

// The left opening of the rectangle with the offset sides of a sash in it, 20 in from its
// vertices, and the sash about to be made there.
struct LeftOpeningSash {
    GlobalProfiles Profiles;
    RectangleFrame R;
    TPlane Opening{&R.Frame, TProfileRecord{}};
    TGeoPoint *Corners[4] = {&R.Left->b2, &R.Mullion->b1, &R.Mullion->e2, &R.Left->e1};
    TImpost *Parents[4] = {R.Top, R.Mullion, R.Bottom, R.Left};
    OffsetSash Sash;

    LeftOpeningSash()
    {
        const TGeoPoint inset[4] = {{20, 20}, {-20, 20}, {-20, -20}, {20, -20}};
        for (int i = 0; i < 4; ++i) {
            Opening.AddVertex(Corners[i], Parents[(i + 3) % 4]);
            TOffsetSide side;
            side.Start = PntAdd(*Corners[i], inset[i]);
            side.End = PntAdd(*Corners[(i + 1) % 4], inset[(i + 1) % 4]);
            Sash.Sides.push_back(side);
        }
    }
    void Make(TDesignWindow *owner, TFrameKind kind = TFrameKind::TurnL,
              TOpeningType openingType = TOpeningType::WindowSash)
    {
        Sash.InitSash(kind, &Opening, owner, &R.Frame, 1, 1, 0, openingType, QStringLiteral("T"));
    }
};

} // namespace

// A T sash in the left opening of the rectangle: a closed ring of sash bars along the offset
// sides, each tied to its source vertices and to the parent bar its side lies on; the sash
// profile narrowed by twice W2, the outer frame's hinge sign, the first sash number. Orientation 1
// reverses the bars.
TEST(MainFrameSash, FromTheOffsetContourOfTheOpening)
{
    for (const int32_t orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        LeftOpeningSash f;
        OffsetSash &sash = f.Sash;
        sash.Orientation = orientation;
        f.Make(nullptr);

        EXPECT_EQ(sash.Building, 0);
        EXPECT_EQ(sash.SashNumber, 1);
        EXPECT_EQ(sash.HingeSign, -1);
        EXPECT_EQ(sash.WindowType, 3);
        EXPECT_EQ(sash.KindCode, TFrameKind::TurnL);
        EXPECT_EQ(sash.FrameProf.GABAR, 60);
        const auto &checks = f.Profiles.Lookup.CheckCompatCalls;
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].ProfType, 3);
        EXPECT_TRUE(checks[0].MainOnly); // by parts: a T letter
        ASSERT_TRUE(sash.OwnPlane);
        EXPECT_EQ(sash.OwnPlane->Vertices.size(), 4);
        ASSERT_EQ(sash.Bars.size(), 4);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const int i = orientation == 1 ? 3 - k : k; // the side the bar was made from
            TImpost &bar = *sash.Bars[k];
            EXPECT_EQ(bar.Kind, TBarKind::SashBar);
            EXPECT_EQ(bar.Links.NeighbourE, sash.Bars[(k + 1) % 4]);
            EXPECT_EQ(bar.Links.LinkB, f.Corners[i]);
            EXPECT_EQ(bar.Links.LinkE, f.Corners[(i + 1) % 4]);
            EXPECT_EQ(bar.ParentBars, QList<TImpost *>{f.Parents[i]});
            EXPECT_TRUE(f.Parents[i]->SashBars.contains(&bar));
            EXPECT_POINT(bar.b, sash.Sides[i].Start);
            EXPECT_POINT(bar.e, sash.Sides[i].End);
        }
    }
}

// In a window the sash takes the parent's bead and hardware ids, the hardware system's default
// handle mode and the first common kit of its hardware string as kit name ("Общий комплект"
// while there is none). Without a window it asks the hardware nothing. The rectangular opening
// gives the box shape.
TEST(MainFrameSash, KitOfASashInAWindow)
{
    struct Row {
        const char *Name;
        bool InWindow;
        int32_t DefaultHandle;
        const char *CommonKit;
        uint8_t HandleMode;
        const char *KitName;
        const char *FurString;
    };
    const Row rows[] = {
        {"kit and default handle", true, 2, "17", 2, "17", "WIN ROT MID BOX  WD=1500 HD=1500"},
        {"no default handle, no kit", true, -1, "", 0, "Общий комплект", "WIN ROT CNS BOX  WD=1500 HD=1500"},
        {"no window", false, 2, "17", 2, "", ""}, // the markers take the default handle mode
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        FakeDesignWindow window;
        FakeHardwareLookup hardware;
        LeftOpeningSash f;
        hardware.DefaultHandle = row.DefaultHandle;
        hardware.CommonKit = QString::fromUtf8(row.CommonKit);
        f.Sash.FurDM = &hardware;
        f.R.Frame.FurSysId = 9;
        f.R.Frame.BeadId = 4;
        f.Make(row.InWindow ? &window : nullptr);
        EXPECT_EQ(f.Sash.HandleMode, row.HandleMode);
        EXPECT_EQ(f.Sash.KitName, QString::fromUtf8(row.KitName));
        EXPECT_EQ(f.Sash.FurSysId, row.InWindow ? 9 : 0);
        EXPECT_EQ(f.Sash.BeadId, row.InWindow ? 4 : 0);
        if (!row.InWindow) {
            EXPECT_TRUE(hardware.KitCalls.empty());
            continue;
        }
        ASSERT_EQ(hardware.KitCalls.size(), 1u);
        EXPECT_EQ(hardware.KitCalls[0].first, 9);
        EXPECT_EQ(hardware.KitCalls[0].second, QString::fromLatin1(row.FurString));
    }
}

// A tilt-turn balcony-door sash: its own plane a detached copy of the opening and its shape class;
// the hardware string leads with the product, then the kind group; the settings are the kit
// description of the sash's kit name, sub-kits and handle type; the handle is the first the
// settings offer for the sash profile; the overlay colour comes for the frame colour, the PVC
// letter, the profile letter and the paint text; each bar's list entry shows the sash profile.
TEST(MainFrameSash, SettingsHandleAndOverlayColour)
{
    FakeDesignWindow window;
    FakeHardwareLookup hardware;
    LeftOpeningSash f;
    f.Profiles.Lookup.Profiles[101] = Profile(101, 80, 10, 'T');
    hardware.HandleTypes[0] = QStringLiteral("ROTO");
    hardware.HandleTypes[77] = QStringLiteral("ROTO"); // the handle marker takes the settings again
    hardware.Handle = 77;
    hardware.OverlayColor = 12;
    f.Sash.FurDM = &hardware;
    f.R.Frame.FurSysId = 9;
    f.R.Frame.PaintText = QStringLiteral("1@2@3@");
    f.Make(&window, TFrameKind::TiltTurnL, TOpeningType::BalconyDoor);

    TMainFrame &sash = f.Sash;
    ASSERT_TRUE(sash.OwnPlane);
    EXPECT_EQ(sash.OwnPlane->Owner, nullptr);
    ASSERT_EQ(sash.OwnPlane->Vertices.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sash.OwnPlane->Vertices[i].Corner, f.Corners[i]);
    EXPECT_EQ(sash.OpeningShape, f.Opening.ShapeKind());
    ASSERT_EQ(hardware.KitCalls.size(), 1u);
    EXPECT_EQ(hardware.KitCalls[0].second, QStringLiteral("BDOR RTFL CNS BOX  WD=1500 HD=1500"));
    EXPECT_EQ(sash.FurGroup, &sash.SettingsBlock);
    EXPECT_EQ(sash.SettingsBlock.FurSystem, 9);
    EXPECT_EQ(sash.SettingsBlock.Condition, QStringLiteral("1 2 3 0 Общий комплект| ROTO|%1 %2")
                                                .arg(sash.GetRebateLength())
                                                .arg(sash.GetMinRebateLength()));
    EXPECT_TRUE(sash.KitText.isEmpty());
    ASSERT_EQ(hardware.HandleCalls.size(), 1u);
    EXPECT_EQ(hardware.HandleCalls[0].first, &sash.SettingsBlock);
    EXPECT_EQ(hardware.HandleCalls[0].second, 101);
    EXPECT_EQ(sash.HandleId, 77);
    EXPECT_EQ(sash.GetMaterialCode(), 'P');
    EXPECT_EQ(hardware.OverlayCall, QStringLiteral("9 0 P T 1@2@3@"));
    EXPECT_EQ(sash.OverlayColorId, 12);
    for (TImpost *bar : sash.Bars) {
        const FakeDesignWindow::Item *item = window.ItemOf(bar);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Caption, bar->GetCaption());
        EXPECT_EQ(item->Sub.value(0), QStringLiteral("Профиль 101"));
    }
}

// A new hardware system for a tree: every sash, the sash of a sash too, takes it with handle mode
// 0 and chooses its kit again; the outer frame keeps its own and its kit untouched.
TEST(MainFrameKit, ApplyFittingsSystem)
{
    FakeHardwareLookup hardware;
    hardware.CommonKit = QStringLiteral("21");
    hardware.Handle = 5;
    SashTree t;
    for (TMainFrame *frame : {&t.Root, t.First, t.Second, t.Inner}) {
        frame->FurDM = &hardware;
        frame->HandleMode = 3;
        frame->KitText = QStringLiteral("4 ");
    }
    t.Root.FurSysId = 1;
    t.Root.ApplyFittingsSystem(8, 2);
    for (TMainFrame *sash : {t.First, t.Second, t.Inner}) {
        EXPECT_EQ(sash->FurSysId, 8);
        EXPECT_EQ(sash->SubFurId, 2);
        EXPECT_EQ(sash->HandleMode, 0);
        EXPECT_EQ(sash->KitName, QStringLiteral("21"));
        EXPECT_TRUE(sash->KitText.isEmpty());
        EXPECT_EQ(sash->SettingsBlock.FurSystem, 8);
        EXPECT_EQ(sash->HandleId, 5);
    }
    EXPECT_EQ(t.Root.FurSysId, 1);
    EXPECT_EQ(t.Root.KitText, QStringLiteral("4 "));
    EXPECT_EQ(hardware.KitCalls.size(), 3u);
    EXPECT_EQ(hardware.HandleCalls.size(), 3u);
}

// A frame that goes leaves its owning window's lists, unless the main window is closing.
TEST(MainFrameDestroy, LeavesTheWindowsLists)
{
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing);
        FakeMainWindow main;
        main.IsClosing = closing;
        FakeDesignWindow window;
        auto frame = TMainFrame::CreateEmpty();
        TMainFrame *gone = frame.get();
        frame->SetOwnerForm(&window);
        frame.reset();
        EXPECT_EQ(window.RemovedFrames, closing ? std::vector<TMainFrame *>{} : std::vector{gone});
    }
}

// The non-standard flags of a frame and all its sashes, or-ed into what the caller holds.
TEST(MainFrameSlots, NonStandardFlagsOfTheTree)
{
    SashTree t;
    t.Root.NonStdFlags = 1;
    t.Inner->NonStdFlags = 4;
    int32_t flags = 16;
    t.Root.GetNonStandardFlags(flags);
    EXPECT_EQ(flags, 21);
    flags = 0;
    t.First->GetNonStandardFlags(flags);
    EXPECT_EQ(flags, 4);
}
