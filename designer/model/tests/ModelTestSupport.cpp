/*
 * Supplies the working parts of the model tests: lookups that answer from tables a test fills in,
 * a window that keeps its rows in a vector, and ready-made frames with hand-set coordinates. The
 * compatibility queries share one cursor, Current: opening a list puts it at the first row, and
 * the read methods then take the row it stands on. Many of the fakes log their arguments before
 * answering, so a test can check what the model asked as well as what it did with the answer. The
 * frame builders install the lookup first, then create bars, place them and link them to their
 * neighbours. Y grows downwards throughout, so the top bar is the one with the smallest y.
 */
#include "designer/model/tests/ModelTestSupport.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/GeoStore.h"
#include "designer/geometry/Points.h"
#include "platform/binary/BinaryIO.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

// The arguments are logged but do not filter anything: the answer is true whenever CompatRows has
// a row. Resetting Current makes the following reads start at the first row again, even if an
// earlier query had moved on.
bool FakeProfileLookup::GetCompatProfile(int32_t profSys, int32_t profType, bool report, bool mainOnly,
                                         int32_t locateId, int32_t colorId, int32_t winType)
{
    CompatCalls.push_back({profSys, profType, report, mainOnly, locateId, colorId, winType});
    Current = 0;
    return !CompatRows.empty();
}

bool FakeProfileLookup::OpenCompatProfiles(int32_t profSys, int32_t profType, bool report, bool mainOnly,
                                           int32_t locateId, int32_t colorId, int32_t winType)
{
    OpenCompatCalls.push_back({profSys, profType, report, mainOnly, locateId, colorId, winType});
    Current = 0;
    return !CompatRows.empty();
}

bool FakeProfileLookup::CheckProfileCompat(int32_t profSys, int32_t profType, bool report, bool byParts,
                                           int32_t colorId, int32_t winType)
{
    CheckCompatCalls.push_back({profSys, profType, report, byParts, 0, colorId, winType});
    Current = 0;
    return !CompatRows.empty();
}

// With the cursor past the last row, or an empty list, the record keeps what the caller had in it.
void FakeProfileLookup::GetProfileParamsShort(TProfileRecord &record)
{
    if (Current < CompatRows.size())
        record = CompatRows[Current];
}

bool FakeProfileLookup::GetProfileParams(TProfileRecord &record, char zt, bool, int32_t colorId)
{
    // The search starts at the cursor, not at the first row, and stops on the match without
    // stepping past it, so the same question asked again gives the same row. A colorId of -1
    // accepts every colour. After a miss the cursor stands at the end, and GetCompatDescr then
    // gives an empty string.
    for (; Current < CompatRows.size(); ++Current) {
        const TProfileRecord &row = CompatRows[Current];
        if (row.ZT == zt && (colorId == -1 || row.COLOR_ID == colorId)) {
            record = row;
            return true;
        }
    }
    return false;
}

QString FakeProfileLookup::GetProfDescr(int32_t profId, TProfileRecord &record)
{
    // For -1 only ID is written; the other fields of the record keep their earlier values. An
    // unknown id below leaves the whole record alone and gives a null string.
    if (profId == -1) {
        record.ID = -1;
        return QStringLiteral("-");
    }
    const auto found = Profiles.find(profId);
    if (found == Profiles.end())
        return {};
    record = found->second;
    return QStringLiteral("Профиль %1").arg(profId);
}

int32_t FakeProfileLookup::GetSysConstruct(int32_t profSys)
{
    const auto found = SysConstruct.find(profSys);
    return found == SysConstruct.end() ? 0 : found->second;
}

double FakeProfileLookup::GetWeldDelta(int32_t profId, double angle)
{
    WeldCalls.emplace_back(profId, angle);
    return WeldDelta(profId, angle);
}

double FakeProfileLookup::GetGlassDelta(int32_t profSys, int32_t profId)
{
    GlassDeltaCalls.emplace_back(profSys, profId);
    const auto found = GlassDeltas.find({profSys, profId});
    return found == GlassDeltas.end() ? 0 : found->second;
}

// Only the pack type and the full flag are logged; the pane and spacer arrays have no influence on
// the text.
QString FakeProfileLookup::GlassDescription(int32_t packType, const int32_t (&)[3], const int32_t (&)[3],
                                            const int32_t (&)[2], const int32_t (&)[2], bool full)
{
    UnitCalls.emplace_back(packType, full);
    return UnitText;
}

QString FakeProfileLookup::GetSandwichDescr(int32_t profId, int32_t thickness, bool withSizes, int32_t size1,
                                            int32_t size2)
{
    SandwichCalls.push_back({profId, thickness, withSizes, size1, size2});
    return SandwichText;
}

std::optional<TShprosProfileRow> FakeProfileLookup::FindShprosProfile(int32_t profId)
{
    const auto it = ShprosProfiles.find(profId);
    return it == ShprosProfiles.end() ? std::nullopt : std::optional(it->second);
}

std::optional<TShprosProfileRow> FakeProfileLookup::FindSystemShprosProfile(int32_t shSys, int32_t profId)
{
    const std::optional<TShprosProfileRow> row = FindShprosProfile(profId);
    // A profile that exists but belongs to another system counts as not found.
    return row && row->SystemId == shSys ? row : std::nullopt;
}

std::vector<TShConnectorRow> FakeProfileLookup::ShprosConnectors(int32_t shSys)
{
    const auto it = ShprosConnectorRows.find(shSys);
    return it == ShprosConnectorRows.end() ? std::vector<TShConnectorRow>{} : it->second;
}

int32_t FakeProfileLookup::FindIron(int32_t id, const QString &purpose, const QString &variant)
{
    // An entry in Irons wins over the list even when its value is 0; the list is consulted only
    // when the key is absent.
    const auto it = Irons.find({id, purpose, variant});
    if (it != Irons.end())
        return it->second;
    const std::vector<TIronRow> rows = FindIronRows(id, purpose, variant);
    return rows.empty() ? 0 : rows.front().IronId;
}

std::vector<TIronRow> FakeProfileLookup::FindIronRows(int32_t id, const QString &purpose, const QString &variant)
{
    const auto it = IronLists.find({id, purpose, variant});
    return it == IronLists.end() ? std::vector<TIronRow>{} : it->second;
}

int32_t FakeProfileLookup::CountIron(int32_t articleId)
{
    const auto it = IronCounts.find(articleId);
    return it == IronCounts.end() ? 0 : it->second;
}

// Unlike the other tables, a missing colour is an error here: the call throws and innerRgb stays
// unset. A test whose code describes colours must therefore fill Colors first.
QString FakeProfileLookup::GetColorDescr(int32_t colorId, int32_t &innerRgb)
{
    const auto it = Colors.find(colorId);
    if (it == Colors.end())
        throw std::runtime_error("Не существующий цвет (" + std::to_string(colorId) + ")");
    innerRgb = it->second.second;
    return it->second.first;
}

QString FakeProfileLookup::GetCompatDescr()
{
    return Current < CompatRows.size() ? QStringLiteral("Описание %1").arg(CompatRows[Current].ID) : QString();
}

std::optional<TCompatRow> FakeProfileLookup::FindProfileCompatRow(int32_t profId)
{
    ProfileRowCalls.push_back(profId);
    for (const TProfileRecord &row : CompatRows)
        if (row.ID == profId)
            return TCompatRow{row, QStringLiteral("Описание %1").arg(row.ID)};
    return std::nullopt;
}

bool FakeHardwareLookup::SelectSandwich(int32_t profSys, int32_t colorId, QString &msg, int32_t &width,
                                        int32_t &innerCode, int32_t &outerCode, int32_t &flags, int32_t &sandProfId,
                                        char material, const TWoodColors &, int32_t panelWidth,
                                        const QString &colorText)
{
    SandwichCalls.push_back({profSys, colorId, material, panelWidth, colorText});
    // On refusal only msg is written; width, the codes, the flags and sandProfId keep the caller's
    // values. On success a panelWidth of 24 gives width 24 and profile 5024.
    if (panelWidth == NoSandwichWidth) {
        msg = QStringLiteral("Нет сэндвичей размера ") + QString::number(panelWidth);
        return false;
    }
    msg = SandwichMsg;
    width = panelWidth;
    innerCode = SandwichCodes[0];
    outerCode = SandwichCodes[1];
    flags = SandwichCodes[2];
    sandProfId = 5000 + panelWidth;
    return true;
}

// W1 and W3 follow from w2 so that the three widths differ: w2 = 10 gives W1 20, W2 10 and W3 30.
// Fields not set here keep the record's defaults.
TProfileRecord Profile(int32_t id, double gabar, double w2, char zt, int32_t colorId)
{
    TProfileRecord p;
    p.ID = id;
    p.GABAR = gabar;
    p.W1 = 2 * w2;
    p.W2 = w2;
    p.W3 = 3 * w2;
    p.ZT = zt;
    p.COLOR_ID = colorId;
    return p;
}

// The same record goes into both tables, so a search by compatibility and one by id agree.
// CompatRows is replaced as a whole, while Profiles and Colors keep their other entries. Colour 1
// is registered because GetColorDescr throws for an unknown one.
void UseWhiteProfile(FakeProfileLookup &lookup, char zt)
{
    TProfileRecord profile = Profile(101, 80, 10, zt, 1);
    profile.NotMilled = 1;
    lookup.CompatRows = {profile};
    lookup.Profiles[101] = profile;
    lookup.Colors[1] = {QStringLiteral("Белый"), 0};
}

void FakeDesignWindow::Item::Delete()
{
    auto &items = Window->Items;
    // The erase destroys this very item, so neither this function nor the caller may touch it
    // afterwards. The item must still be in its window's list.
    items.erase(std::find_if(items.begin(), items.end(), [this](const auto &item) { return item.get() == this; }));
}

// The window owns the row and the caller gets a plain pointer. Rows are held by unique_ptr, so
// that pointer stays valid when the vector grows, until the row is deleted. Window must be set for
// Delete to find the list.
TListItem *FakeDesignWindow::AddElementItem(TImpost *bar)
{
    auto item = std::make_unique<Item>();
    item->Window = this;
    item->Bar = bar;
    Items.push_back(std::move(item));
    return Items.back().get();
}

FakeDesignWindow::Item *FakeDesignWindow::ItemOf(const TImpost *bar) const
{
    for (const auto &item : Items)
        if (item->Bar == bar)
            return item.get();
    return nullptr;
}

// Compares bar midpoints only. In RectangleFrame the top bar's is (500, 30) and the bottom bar's
// (500, 570), while the mullion's (500, 300) is extreme in neither direction and is never picked.
// A frame without bars gives four null pointers.
FrameSides SidesOf(const TMainFrame &frame)
{
    const auto by = [](auto key) { return [key](const TImpost *a, const TImpost *b) { return key(a) < key(b); }; };
    const auto midX = [](const TImpost *bar) { return bar->Mid.X; };
    const auto midY = [](const TImpost *bar) { return bar->Mid.Y; };
    const auto &bars = frame.Bars;
    if (bars.isEmpty())
        return {};
    return {*std::min_element(bars.begin(), bars.end(), by(midY)), *std::max_element(bars.begin(), bars.end(), by(midY)),
            *std::min_element(bars.begin(), bars.end(), by(midX)), *std::max_element(bars.begin(), bars.end(), by(midX))};
}

void SetStraight(TImpost &bar, TGeoPoint b, TGeoPoint e, TGeoPoint b1, TGeoPoint b2, TGeoPoint e1, TGeoPoint e2)
{
    bar.b = b;
    bar.e = e;
    bar.Mid = {(b.X + e.X) / 2, (b.Y + e.Y) / 2};
    bar.b1 = b1;
    bar.b2 = b2;
    bar.e1 = e1;
    bar.e2 = e2;
}

RectangleFrame::RectangleFrame(BarMaker makeBar)
    : MakeBar(std::move(makeBar))
{
    Lookup.CompatRows = {Profile(101, 80, 10, 'T')};
    Frame.OVBase = &Lookup;
    Frame.Scale = 1;

    Left = AddBar(TBarKind::FrameBar);
    Bottom = AddBar(TBarKind::FrameBar);
    Right = AddBar(TBarKind::FrameBar);
    Top = AddBar(TBarKind::FrameBar);
    // Each bar ends where the next begins, and the mitre corners coincide: the left bar's e1 and
    // e2, (60, 540) and (0, 600), are the bottom bar's b2 and b1. Changing one bar's corners means
    // changing its neighbour's too.
    SetStraight(*Left, {30, 30}, {30, 570}, {0, 0}, {60, 60}, {60, 540}, {0, 600});
    SetStraight(*Bottom, {30, 570}, {970, 570}, {0, 600}, {60, 540}, {940, 540}, {1000, 600});
    SetStraight(*Right, {970, 570}, {970, 30}, {1000, 600}, {940, 540}, {940, 60}, {1000, 0});
    SetStraight(*Top, {970, 30}, {30, 30}, {1000, 0}, {940, 60}, {60, 60}, {0, 0});
    TImpost *ring[] = {Left, Bottom, Right, Top};
    LinkRing(ring);

    // The mullion is not part of the ring, so it is linked by hand in both directions: it names
    // its neighbours, and they list it as abutting. Its axis runs to the axes of the outer bars (y
    // = 30 and 570), but its outline stops at their inner sides (y = 60 and 540).
    Mullion = AddBar(TBarKind::Impost);
    SetStraight(*Mullion, {500, 30}, {500, 570}, {470, 60}, {530, 60}, {530, 540}, {470, 540});
    Mullion->Links.NeighbourB = Top;
    Mullion->Links.NeighbourE = Bottom;
    Top->Links.Abutting.append(Mullion);
    Bottom->Links.Abutting.append(Mullion);
}

// The frame takes ownership and the returned pointer only refers to the bar. An empty MakeBar
// falls back to TImpost::CreateByProfile. The new bar has no coordinates or links from here; the
// caller sets them.
TImpost *RectangleFrame::AddBar(TBarKind kind)
{
    const uint8_t profType = kind == TBarKind::Impost ? 4 : 1;
    TImpost *bar = (MakeBar ? MakeBar(&Frame, profType) : TImpost::CreateByProfile(&Frame, profType, 1, 0)).release();
    bar->Kind = kind;
    Frame.Bars.append(std::unique_ptr<TImpost>(bar));
    return bar;
}

// The corners go in by address and in the order given, so pass points that belong to bars, not
// temporaries.
TPlane *RectangleFrame::AddOpening(std::initializer_list<TGeoPoint *> corners)
{
    auto plane = std::make_unique<TPlane>(&Frame, TProfileRecord{});
    for (TGeoPoint *c : corners)
        plane->AddVertex(c, nullptr);
    return Frame.Planes.append(std::move(plane));
}

std::unique_ptr<TVentValve> UnmeasuredValve(const TVentValveArgs &args)
{
    auto valve = std::make_unique<TVentValve>(args.Bar, vh::gdi::TRect{});
    valve->AlignImpost = args.Carrier;
    valve->Offset = args.From;
    return valve;
}

TMainFrame *RectangleFrame::AddSashesOnTop()
{
    // The parent frame and the lookup are set before the bar is created with the sash as its
    // owner. These bars get flags but no coordinates.
    const auto sashBar = [this](TMainFrame *sash, uint8_t flags) {
        sash->ParentFrame = &Frame;
        sash->OVBase = &Lookup;
        TImpost *bar = sash->Bars.append(TImpost::CreateByProfile(sash, 3, 1, 0));
        bar->PosFlags = flags;
        return bar;
    };
    Top->PosFlags = 8 | 0x20;
    TMainFrame *first = Frame.Sashes.append(std::make_unique<TMainFrame>());
    TMainFrame *second = Frame.Sashes.append(std::make_unique<TMainFrame>());
    TImpost *firstTop = sashBar(first, 8 | 0x20);
    // Replaces the list instead of extending it: a second call would add two more sashes and drop
    // the earlier bars from SashBars.
    Top->SashBars = {sashBar(second, 4 | 0x20), firstTop};
    return first;
}

TMainFrame *RectangleFrame::FillWithSash(const TPlane *opening)
{
    auto sash = std::make_unique<TMainFrame>();
    sash->OwnPlane = TPlane::CreateCopy(*opening);
    sash->ParentFrame = &Frame;
    return Frame.Sashes.append(std::move(sash));
}

// The bar is 60 wide about its axis: y = 300 puts its sides at 270 and 330, with b1-e2 the lower
// one. Like the mullion, its axis reaches the neighbours' axes while its outline stops at their
// sides. The mullion is a neighbour in both variants, so it is registered there after the branch.
TImpost *RectangleFrame::AddTransom(double y, bool leftOfMullion)
{
    TImpost *bar = AddBar(TBarKind::Impost);
    if (leftOfMullion) {
        SetStraight(*bar, {30, y}, {500, y}, {60, y + 30}, {60, y - 30}, {470, y - 30}, {470, y + 30});
        bar->Links.NeighbourB = Left;
        bar->Links.NeighbourE = Mullion;
        Left->Links.Abutting.append(bar);
    } else {
        SetStraight(*bar, {500, y}, {970, y}, {530, y + 30}, {530, y - 30}, {940, y - 30}, {940, y + 30});
        bar->Links.NeighbourB = Mullion;
        bar->Links.NeighbourE = Right;
        Right->Links.Abutting.append(bar);
    }
    Mullion->Links.Abutting.append(bar);
    return bar;
}

std::unique_ptr<TGeoArc> ArcOf(TGeoPoint centre, Extended radius, TGeoPoint start, TGeoPoint end)
{
    auto arc = std::make_unique<TGeoArc>();
    arc->Centre = centre;
    arc->Radius = radius;
    ArcMakePolyline(&start, &end, *arc, false);
    return arc;
}

// Mid is the middle of the chord, not a point on the arc. The shape, the ends and a new arc object
// are stored before the circle is computed, so a false result leaves the bar already changed.
bool MakeArc(TImpost &bar, TGeoPoint b, TGeoPoint e, TGeoPoint through)
{
    bar.Shape = TBarShape::Arc;
    bar.b = b;
    bar.e = e;
    bar.Mid = PntMidpoint(b, e);
    bar.be = std::make_unique<TGeoArc>();
    return ArcBy3Points(&bar.b, &bar.e, through, *bar.be);
}

// Needs x within r of the centre; farther out the root is of a negative number and y becomes NaN.
// For centre (500, 700), r = 500 and x = 800, dx is 300, the root is 400 and y is 300.
TGeoPoint Upper(TGeoPoint c, double r, double x)
{
    const double dx = x - static_cast<double>(c.X);
    return {x, c.Y - std::sqrt(r * r - dx * dx)};
}

TShapeContour ArchOverSillContour()
{
    TShapeContour contour;
    vh::bin::BinaryWriter out(&contour.Points);
    // Both ends lie 500 to the side of the centre and 400 above it, which gives a radius of about
    // 640.3 and a crown at y of about 59.7. The values below form one sequential record, so the
    // order of the writes matters.
    const double r = std::hypot(500.0, 400.0);
    writeGeoPoint(out, {0, 300});
    writeGeoPoint(out, {500, 700});
    writeGeoPoint(out, {500, 700 - r});
    out.f64(r);
    out.i32(1);
    writeGeoPoint(out, {1000, 300});
    contour.Flags = {0, 1, 0};
    return contour;
}

ArchFrame::ArchFrame()
{
    Lookup.CompatRows = {Profile(101, 80, 10, 'T')};
    Frame.OVBase = &Lookup;
    Frame.Scale = 1;
    LeftPost = Add(TBarKind::FrameBar);
    Arch = Add(TBarKind::FrameBar);
    RightPost = Add(TBarKind::FrameBar);
    Sill = Add(TBarKind::FrameBar);
    SetStraight(*LeftPost, {30, 570}, {30, 300}, {60, 570}, {0, 570}, {0, 300}, {60, 300});
    SetStraight(*RightPost, {970, 300}, {970, 570}, {940, 300}, {1000, 300}, {1000, 570}, {940, 570});
    SetStraight(*Sill, {970, 570}, {30, 570}, {940, 540}, {1000, 600}, {0, 600}, {60, 540});
    // The post tops are 470 to either side of Centre and 400 above it, so R is about 617.2 and the
    // arch passes through about (500, 82.8).
    R = std::hypot(470.0, 400.0);
    MakeArc(*Arch, {30, 300}, {970, 300}, {500, 700 - R});
    TImpost *ring[] = {LeftPost, Arch, RightPost, Sill};
    for (int i = 0; i < 4; ++i) {
        // Adding 3 modulo 4 steps back one place without going negative: for the left post (0) the
        // previous bar is the sill (3) and the next is the arch (1).
        ring[i]->Links.NeighbourB = ring[(i + 3) % 4];
        ring[i]->Links.NeighbourE = ring[(i + 1) % 4];
    }
}

// Uses profile type 1 for every kind, where RectangleFrame::AddBar gives imposts type 4.
TImpost *ArchFrame::Add(TBarKind kind)
{
    TImpost *bar = PlainBar::Make(&Frame, 1).release();
    bar->Kind = kind;
    Frame.Bars.append(std::unique_ptr<TImpost>(bar));
    return bar;
}

// Kept out of the constructor, which sets no outline corners for the arch. The bars are checked in
// the order they were added, starting with the left post.
void ArchFrame::JoinAll()
{
    for (TImpost *bar : Frame.Bars)
        bar->CheckGeometry();
}

// Call after JoinAll, since the arcs start and end at the arch's corners. Half the bar width of 60
// on either side of the axis gives radii of about 587.2 and 647.2. The outer arc runs from e1 back
// to b2, against the direction of the inner one.
void ArchFrame::BuildArchOutline()
{
    Arch->b1e2 = ArcOf(Centre, R - 30, Arch->b1, Arch->e2);
    Arch->e1b2 = ArcOf(Centre, R + 30, Arch->e1, Arch->b2);
}
