// The lists of a document: the order's additional items, the glass of every free opening, the
// positions' overall sizes, the lower bars of wooden constructions, and the decor and muntin
// lists that name the openings carrying them.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/reports/DocsDM.h"
#include "designer/reports/documents/DocumentBuilders.h"
#include "designer/reports/documents/HardwareSummary.h"
#include "platform/binary/Types.h"
#include "platform/dataset/Field.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves go away from zero: 1200.5 gives 1201.
int32_t Whole(double value) { return static_cast<int32_t>(std::lround(value)); }

// The group of an additional item by its purpose, tested in this order.
QString GroupCode(const QString &purpose)
{
    // The first code found wins, so a purpose containing both "PDK" and "OTL" goes to PDK. The
    // search is case-sensitive, and a purpose with none of the codes falls to PROF.
    for (const char *code : {"MSK", "PDK", "OTL", "GLS", "SAND", "OTKS"})
        if (purpose.contains(QLatin1String(code)))
            return QLatin1String(code);
    return QStringLiteral("PROF");
}

void FillDops(TDocumentContext &context)
{
    // Holds pointers into context.Items, which must not change until the rows are written.
    std::vector<std::pair<QString, const TDocAdditionalItem *>> sorted;
    for (const TDocAdditionalItem &item : context.Items)
        sorted.emplace_back(GroupCode(item.Purpose), &item);
    // Only the group code is compared; the stable sort keeps the items of one group in their order
    // in the list.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &a, const auto &b) { return CompareTexts(a.first, b.first) < 0; });
    vh::db::DataSet &dops = context.DM.DopsCDS;
    TDocumentLookup &lookup = context.Lookup;
    const bool pictures = lookup.DripPictures();
    for (const auto &[group, item] : sorted) {
        dops.append();
        SetField(dops, "DESCR", item->Charact);
        SetField(dops, "PURP", group);
        SetField(dops, "PURP_DESCR", lookup.PurposeDescr(item->Purpose));
        SetField(dops, "COST", MoneyValue(item->SalePrice * context.Factor));
        SetField(dops, "CNT", item->Count);
        SetField(dops, "KRAS", item->Kras);
        SetField(dops, "POS", QString::number(item->Pos));
        // The selector has three cases: 0 asks for no picture, -1 looks up the drip group with the
        // item's Id as the profile, and any other value is itself the id of a picture.
        if (pictures && item->PictureSelector != 0) {
            const std::optional<TDocPicture> picture = item->PictureSelector == -1
                                                           ? lookup.DripGroupPicture(item->Id)
                                                           : lookup.DripPicture(item->PictureSelector);
            // When the lookup finds no row, both picture fields are simply left unset.
            if (picture) {
                SetField(dops, "PIC", picture->Picture);
                SetField(dops, "PIC_DESCR", picture->Descr);
            }
        }
        dops.post();
    }
}

// Adds items to the same dataset as the openings' glass, but with POS 0 and no GLASSNUM. NUM is
// the item's own count here, whereas an opening row takes the position's copies.
void FillGlassItems(TDocumentContext &context)
{
    vh::db::DataSet &glass = context.DM.LstPckCDS;
    for (const TDocAdditionalItem &item : context.Items) {
        if (!item.Purpose.contains(QLatin1String("GLS")))
            continue;
        glass.append();
        SetField(glass, "W", item.Width);
        SetField(glass, "H", item.Length);
        SetField(glass, "POS", 0);
        SetField(glass, "FORMULA", item.Descr);
        SetField(glass, "FORMULA_FULL", item.DescrFull);
        SetField(glass, "DECOR", 0);
        SetField(glass, "NUM", item.Count);
        SetField(glass, "COST", MoneyValue(item.SalePrice * context.Factor));
        if (!item.PictureStream.isEmpty())
            SetField(glass, "PICT", DocumentStreamPicture(item.PictureStream));
        glass.post();
    }
}

// A null frame means a position without a construction, whose sizes come from the typed values.
// Number, copies and price come from the position in both cases.
void FillWindowRow(TDocumentContext &context, TDocumentPosition &position, const TMainFrame *frame)
{
    vh::db::DataSet &windows = context.DM.LstWinCDS;
    windows.append();
    if (frame) {
        double width = 0, height = 0, perimeter = 0;
        // Without an outer opening the width, height and perimeter stay 0, while the area is still
        // the frame's.
        if (const TPlane *outer = FirstOuterPlane(*frame)) {
            outer->GlassSize(width, height, 0);
            // Millimetres to metres: 5200 gives 5.2.
            perimeter = double(outer->Perimeter()) / 1000;
        }
        SetField(windows, "W", Whole(width));
        SetField(windows, "H", Whole(height));
        SetField(windows, "S", frame->GetArea());
        SetField(windows, "PERIM", perimeter);
    } else {
        SetField(windows, "W", Whole(position.TypedWidth()));
        SetField(windows, "H", Whole(position.TypedHeight()));
        SetField(windows, "S", TypedArea(position));
        SetField(windows, "PERIM", TypedPerimeter(position));
    }
    SetField(windows, "POS", position.Number());
    SetField(windows, "CNT", position.Copies());
    SetField(windows, "COST", MoneyValue(position.Price() * context.Factor));
    windows.post();
}

// A lower horizontal bar of a wooden construction's opening, with the opening's light width.
struct TBarLine {
    // Borrowed from the construction, so a line must not outlive it.
    const TImpost *Bar;
    // Kept unrounded; FillBarLines rounds it when it builds the row.
    double Width;
};

// Appends to lines, so one list can gather the bars of several openings. A bar that serves two
// openings is entered once for each, with that opening's width.
void SelectLowerBars(const TPlane &plane, std::vector<TBarLine> &lines)
{
    const TMainFrame *owner = plane.Owner;
    if (!owner)
        return;
    TGeoPoint min, max;
    ContourSegmentsBounds(plane.LightContour(0), min, max);
    // The light contour's extent in X is brought to real size by the owner's scale: an extent of
    // 300 at scale 4 gives 1200.
    const double width = double(max.X - min.X) * owner->Scale;
    TGeoPoint minX{1e8L, 1e8L}, maxX, minY{1e8L, 1e8L}, maxY;
    // Only minY, the opening's topmost point, is used below.
    plane.GetBoundsEx(minX, maxX, minY, maxY);
    for (TImpost *bar : owner->Bars) {
        if (!bar || bar->Excluded || bar->DrawAsLineOnly() || bar->ProfType == 2 || bar->IsArc() ||
            !(bar->PosFlags & PosFlag::Horizontal))
            continue;
        double edge = 0;
        // Keeps only bars that this opening has an edge on; the length itself is not used.
        if (!plane.EdgeLengthOnBar(bar, edge))
            continue;
        // Side bars are judged by their Bottom flag. An impost can lie below one opening and above
        // the next, so for it the place relative to this opening decides.
        const bool lowerSide = bar->Kind != TBarKind::Impost && (bar->PosFlags & PosFlag::Bottom);
        const auto outlineTop = std::min({bar->b1.Y, bar->b2.Y, bar->e1.Y, bar->e2.Y});
        // Y grows downwards. With the opening's top at 100, an impost spanning 900 to 980 lies
        // below it and counts, while one spanning 40 to 100 lies above it and does not.
        const bool lowerImpost = bar->Kind == TBarKind::Impost && outlineTop > minY.Y;
        if (lowerSide || lowerImpost)
            lines.push_back({bar, width});
    }
}

QString BarKindText(TBarKind kind)
{
    switch (kind) {
    case TBarKind::Impost:
        return QStringLiteral("импост");
    case TBarKind::SashBar:
        return QStringLiteral("створка");
    default:
        return QStringLiteral("рама");
    }
}

// Merges equal bars into one row with a count. The position number is part of the key, so bars of
// different positions stay apart.
void FillBarLines(TDocumentContext &context, TDocumentPosition &position, const std::vector<TBarLine> &lines)
{
    vh::db::DataSet &rows = context.DM.WinsLineCDS;
    const QString color = context.Lookup.WoodColorDescr(position.DripRailColorId());
    for (const TBarLine &line : lines) {
        const QString descr = BarKindText(line.Bar->Kind);
        // Rounded before the key is built, so widths of 1199.6 and 1200.4 share the row for 1200.
        const int32_t width = Whole(line.Width);
        const std::vector<vh::db::Value> key{position.Number(), descr, width, color};
        // A successful locate leaves the cursor on the matching row, which is the one then edited.
        // In a position of 3 copies the first bar writes CNT 3 and an equal second one raises it
        // to 6.
        if (rows.locate(QStringLiteral("POS;DESCR;WIDTH;COLOR"), key)) {
            rows.edit();
            SetField(rows, "CNT", rows.fieldByName(QStringLiteral("CNT")).asInteger() + position.Copies());
        } else {
            rows.append();
            SetField(rows, "POS", position.Number());
            SetField(rows, "DESCR", descr);
            SetField(rows, "WIDTH", width);
            SetField(rows, "COLOR", color);
            SetField(rows, "CNT", position.Copies());
        }
        rows.post();
    }
}

void FillOpeningRow(TDocumentContext &context, TDocumentPosition &position, const TPlane &plane, int32_t number)
{
    vh::db::DataSet &glass = context.DM.LstPckCDS;
    TDocumentLookup &lookup = context.Lookup;
    glass.append();
    SetField(glass, "GLASSNUM", number);
    double width = 0, height = 0;
    plane.GlassSizeByDelta(width, height);
    SetField(glass, "W", Whole(width));
    SetField(glass, "H", Whole(height));
    SetField(glass, "POS", position.Number());

    const TGlassDescr *found = plane.GetGlassDescr();
    // A copy, or a default description when the opening has none, so the code below needs no null
    // test.
    const TGlassDescr descr = found ? *found : TGlassDescr();
    if (descr.IsSandwich()) {
        std::array<QString, 4> parts;
        // A sandwich has one text only, so it fills both formula fields; the four parts go to the
        // SN_ fields in the order the lookup returns them.
        const QString text = lookup.SandwichText(descr, &parts);
        SetField(glass, "FORMULA", text);
        SetField(glass, "FORMULA_FULL", text);
        SetField(glass, "SANDWICH", 1);
        SetField(glass, "SN_SIZE", descr.GlsSz[0]);
        SetField(glass, "SN_PROF", parts[0]);
        SetField(glass, "SN_COLOR", parts[1]);
        SetField(glass, "SN_KRS_OUT", parts[2]);
        SetField(glass, "SN_KRS_IN", parts[3]);
    } else {
        SetField(glass, "FORMULA", lookup.GlassText(descr, false));
        SetField(glass, "FORMULA_FULL", lookup.GlassText(descr, true));
        SetField(glass, "SANDWICH", 0);
    }
    SetField(glass, "NOTE", descr.Comment);

    if (TShpros *muntins = plane.FindMuntinSet()) {
        QString profile, system;
        // The answer is ignored on purpose of the empty start values: names that are not found
        // stay empty and drop out of the joined name, leaving no stray comma.
        lookup.ShprosNames(muntins->GetProfile(), profile, system);
        QStringList name;
        for (const QString &part : {system, profile})
            if (!part.isEmpty())
                name << part;
        SetField(glass, "SHPROS", 1);
        SetField(glass, "SHCAM", muntins->Chamber);
        SetField(glass, "SHPROF", profile);
        SetField(glass, "SHSYS", system);
        SetField(glass, "SHNAME", name.join(QStringLiteral(", ")));
    } else {
        SetField(glass, "SHPROS", 0);
    }

    QList<TImpost *> decor;
    plane.CollectInnerBars(nullptr, decor);
    // This flag and SHPROS above are what FillDecorAndMuntinLists later tests to decide which rows
    // to list.
    SetField(glass, "DECOR", decor.isEmpty() ? 0 : 1);
    if (!decor.isEmpty()) {
        // The first inner bar speaks for the whole opening; profiles or paints of further bars are
        // not shown.
        const TImpost *first = decor.first();
        SetField(glass, "DK_PROF", lookup.ProfDescr(first->ProfId));
        SetField(glass, "DK_CLR", lookup.ProfColorName(first->ProfId));
        SetField(glass, "DK_KRAS", first->GetPaintText());
    }
    SetField(glass, "NUM", position.Copies());
    // The cost is not multiplied by the copies, which stand in NUM.
    SetField(glass, "COST", MoneyValue(descr.CostProd * context.Factor));
    // Only openings whose shape kind is not 1 get a picture of their contour.
    if (plane.ShapeKind() != 1)
        SetField(glass, "PICT", DocumentStreamPicture(plane.WriteGlassContourPlain()));
    glass.post();
}

// The decor or muntin list of the current position: one row per text, the glass numbers that
// carry it after the first joined by ",", each once.
void AddListRow(vh::db::DataSet &list, const QString &text, int32_t glassNumber)
{
    const QString number = QString::number(glassNumber);
    if (list.locate(QStringLiteral("INFO"), text)) {
        const QString glasses = list.fieldByName(QStringLiteral("Glasses")).asString();
        // Compares whole numbers, not characters: "1" is not found in "11,12". The return comes
        // before edit(), so the row is not left open for editing.
        if (glasses.split(QLatin1Char(',')).contains(number))
            return;
        list.edit();
        SetField(list, "Glasses", glasses + QLatin1Char(',') + number);
    } else {
        list.append();
        SetField(list, "INFO", text);
        SetField(list, "Glasses", number);
    }
    list.post();
}

// Reads back the rows of LstPckCDS, so the opening rows must be posted first. It goes through the
// entire dataset and leaves its cursor at the end.
void FillDecorAndMuntinLists(TDocumentContext &context)
{
    vh::db::DataSet &glass = context.DM.LstPckCDS;
    vh::db::DataSet &wins = context.DM.WinsCDS;
    for (glass.first(); !glass.eof(); glass.next()) {
        const int32_t pos = glass.fieldByName(QStringLiteral("POS")).asInteger();
        // Rows whose position is not in WinsCDS are passed over; this is what limits the lists to
        // the current position's glass.
        if (!wins.locate(QStringLiteral("WNUM_POS"), pos))
            continue;
        const int32_t number = glass.fieldByName(QStringLiteral("GLASSNUM")).asInteger();
        const auto text = [&](const char *field) { return glass.fieldByName(QLatin1String(field)).asString(); };
        // The text is also the merge key, so openings share a row only if profile, colour and
        // paint all agree, as in "profile (colour,paint)".
        if (glass.fieldByName(QStringLiteral("DECOR")).asInteger() == 1)
            AddListRow(context.DM.DekorCDS,
                       text("DK_PROF") + QStringLiteral(" (") + text("DK_CLR") + QLatin1Char(',') + text("DK_KRAS") +
                           QLatin1Char(')'),
                       number);
        // Muntins are keyed by profile name alone; the system is not part of the text.
        if (glass.fieldByName(QStringLiteral("SHPROS")).asInteger() == 1)
            AddListRow(context.DM.ShprosCDS, text("SHPROF"), number);
    }
}

} // namespace

void FillAdditionalItemLists(TDocumentContext &context)
{
    FillDops(context);
    if (context.Lookup.PrintGlassItems())
        FillGlassItems(context);
}

// A position that is not constructed, or has no construction, gets its LstWinCDS row and nothing
// else.
void FillPositionLists(TDocumentContext &context, TDocumentPosition &position, bool constructed)
{
    TMainFrame *frame = constructed ? position.FirstConstruction() : nullptr;
    FillWindowRow(context, position, frame);
    if (!frame)
        return;
    QList<TPlane *> planes;
    frame->CollectFreePlanes(planes);
    context.Lookup.ReopenShprosQueries();
    const bool wooden = frame->WoodKind() == TWoodKind::Wood;
    std::vector<TBarLine> lines;
    // Restarts for every position, so a glass number identifies an opening only together with POS.
    int32_t number = 0;
    for (const TPlane *plane : std::as_const(planes)) {
        FillOpeningRow(context, position, *plane, ++number);
        if (wooden)
            SelectLowerBars(*plane, lines);
    }
    // Runs once after all openings, so equal bars of different openings meet in one row. For other
    // than wooden constructions the list is empty and no rows are added.
    FillBarLines(context, position, lines);
    FillDecorAndMuntinLists(context);
}
