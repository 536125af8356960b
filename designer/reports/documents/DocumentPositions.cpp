// The position rows of a document (WinsCDS) with their glass units (WinsPackCDS) and
// decorative bars (WinsDekCDS).
#include "designer/reports/documents/DocumentPositions.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/Plane.h"
#include "designer/reports/DocsDM.h"
#include "platform/binary/BinaryIO.h"
#include "platform/dataset/Field.h"

#include <cmath>

namespace {

// The record's texts as the construction lays them out: article, description, inside colour,
// outside colour, sides, then the price.
constexpr int DecorTextSize = 256;
// One longer than the other texts, so it can't share their constant.
constexpr int DecorSidesSize = 257;
// The four texts, the sides and the 4 bytes of the price make 4 * 256 + 257 + 4 = 1285. A change
// of the layout on either side stops the build here instead of shifting each field that
// ReadDecorRecords reads.
static_assert(4 * DecorTextSize + DecorSidesSize + 4 == TDImpost::ReportRowSize);

// An opening type not listed here leaves WTYPE empty.
QString ProductTypeText(TOpeningType type)
{
    switch (type) {
    case TOpeningType::WindowSash:
        return QStringLiteral("Окно");
    case TOpeningType::BalconyDoor:
        return QStringLiteral("Балконная дверь");
    case TOpeningType::LightDoor:
        return QStringLiteral("Легкая дверь");
    case TOpeningType::EntranceDoor:
        return QStringLiteral("Входная дверь");
    default:
        return {};
    }
}

// Outside, inside and rebate colour; a missing part repeats the one before it.
std::array<QString, 3> ColorParts(const QString &paintText)
{
    // "A@B" gives A, B, B and "A" gives A three times. An empty part that is present counts as
    // given: "A@@C" gives A, an empty colour and C. An empty text splits into one empty part, so
    // all three colours are empty.
    const QStringList parts = paintText.split(QLatin1Char('@'));
    std::array<QString, 3> colors;
    QString last;
    for (int i = 0; i < 3; ++i) {
        if (i < parts.size())
            last = parts[i];
        colors[size_t(i)] = last;
    }
    return colors;
}

// Writes the fields that constructed and unprojected positions have in common. It neither opens
// nor posts the row: FillPositionRow appends it, and the two callers post.
void FillCommonFields(TDocumentContext &context, TDocumentPosition &position)
{
    vh::db::DataSet &wins = context.DM.WinsCDS;
    SetField(wins, "WNUM_POS", position.Number());
    SetField(wins, "WCOUNT", position.Copies());
    SetField(wins, "WCOST", position.Price() * context.Factor);
    SetField(wins, "WPROF", position.ProfileCaption());
    SetField(wins, "WFUR", position.FurCaption());
    SetField(wins, "WCOLOR", position.ColorCaption());
    SetField(wins, "STAGE_ID", 1);
}

void FillDecorRows(TDocumentContext &context, const std::vector<TDocDecorRecord> &records, int32_t copies)
{
    vh::db::DataSet &rows = context.DM.WinsDekCDS;
    for (const TDocDecorRecord &record : records) {
        rows.append();
        SetField(rows, "ART", record.Article);
        SetField(rows, "DESCR", record.Descr);
        SetField(rows, "SIDES", record.Sides);
        SetField(rows, "OUT_COLOR", record.OutColor);
        SetField(rows, "IN_COLOR", record.InColor);
        SetField(rows, "PRICE", copies * double(record.Price) * context.Factor);
        rows.post();
    }
}

// Fills and posts the row that FillPositionRow appended, adds the detail rows, and opens the row
// once more for the bead fields. Besides WinsCDS it feeds the materials summary and the hardware
// summary, both of which go on growing from position to position.
void FillConstructedRow(TDocumentContext &context, TDocumentPosition &position, TMainFrame &frame,
                        const TDocDecorTables &decor, QSize pictureSize, THardwareSummary &hardware)
{
    vh::db::DataSet &wins = context.DM.WinsCDS;
    const int32_t copies = position.Copies();
    // Materials are summed over the whole document in cdsAll, so the copies are passed along to be
    // multiplied in there.
    FillMaterialRows(context, frame, copies);

    QImage picture(pictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    frame.DrawToBitmap(picture);
    SetField(wins, "PIC", BitmapStream(picture));
    SetField(wins, "WTYPE", ProductTypeText(frame.OpeningType));
    FillCommonFields(context, position);
    SetField(wins, "WART", CleanProfileText(frame.BlockText));
    // ColorParts returns outside, inside and rebate in this order; the three fields below depend
    // on it.
    const std::array<QString, 3> colors = ColorParts(frame.PaintText);
    SetField(wins, "KRAS_N", colors[0]);
    SetField(wins, "KRAS_V", colors[1]);
    SetField(wins, "KRAS_F", colors[2]);
    // Can be null; the perimeter and the stand length are then 0.
    const TPlane *outer = FirstOuterPlane(frame);
    SetField(wins, "WPERIM", outer ? double(outer->Perimeter()) / 1000 : 0.0);
    SetField(wins, "WAREA", frame.GetArea());
    // The bottom length counts only when a stand profile is set, an ID of -1 meaning none, and
    // there is an outer plane to measure.
    const long double stand =
        frame.SubProf.ID != -1 && outer ? outer->BottomLength(4, nullptr, nullptr) : 0.0L;
    // Rounded to the nearest whole number, halves away from zero: 1234.5 becomes 1235.
    SetField(wins, "WPODSTAV", int(std::lround(double(stand))));
    // The count comes back through the reference, so it starts at 0 for each position.
    int32_t sashes = 0;
    frame.CountAllSashes(sashes);
    SetField(wins, "TRNS_CNT", sashes);
    // The colour captions are refreshed before the gasket caption is read; FillUnprojectedRow
    // keeps the same order.
    position.RefreshColorCaptions();
    // The caption is cut to its first 30 characters, as are the bead texts below.
    SetField(wins, "CLR_UPLT", position.GasketColorCaption().left(30));
    QString threshold;
    // Three outcomes: no door threshold leaves the field empty, a line-only one gives the fixed
    // text, and any other gives its profile's description.
    if (const std::optional<TDocThreshold> door = position.DoorThreshold())
        threshold = door->LineOnly ? QStringLiteral("Без порога") : context.Lookup.ProfDescr(door->ProfileId);
    SetField(wins, "WPOROG", threshold);

    // Posted first, so that the detail rows take the position's number.
    wins.post();
    // The tables are keyed by the position's address, so they must have been built from these same
    // position objects. A position without an entry adds no decor rows.
    if (const auto found = decor.Records.find(&position); found != decor.Records.end())
        FillDecorRows(context, found->second, copies);
    // Starts empty, so that FillGlassUnitRows fills it in. The bead colour is known only after the
    // glass units are written, which is why the row is edited and posted a second time.
    QString beadColor;
    FillGlassUnitRows(context, frame, beadColor);
    wins.edit();
    SetField(wins, "CLR_SHTP", beadColor.left(30));
    SetField(wins, "SHTP_STYLE", position.BeadStyleText().left(30));
    wins.post();

    int32_t sashNumber = 0;
    FillComplRows(context, frame, sashNumber);
    // Both fills take the counter by reference, so it goes back to 0 before the second one.
    sashNumber = 0;
    FillSashRows(context, frame, sashNumber);
    TDocumentLookup &lookup = context.Lookup;
    // Only collects; Run hands the finished summary to FillFurRows after the last position.
    CollectFrameHardware(
        frame, hardware, copies, [&](int32_t item) { return lookup.FurDescr(item); },
        [&](int32_t system) { return lookup.FurSystemDescr(system); });
}

// A position without a construction gets the crossed picture and its typed sizes. It has no detail
// rows and adds nothing to the materials or the hardware, so a single post is enough.
void FillUnprojectedRow(TDocumentContext &context, TDocumentPosition &position, QSize pictureSize)
{
    vh::db::DataSet &wins = context.DM.WinsCDS;
    SetField(wins, "PIC", BitmapStream(CrossedPicture(pictureSize.width(), pictureSize.height())));
    FillCommonFields(context, position);
    SetField(wins, "WPERIM", TypedPerimeter(position));
    SetField(wins, "WAREA", TypedArea(position));
    position.RefreshColorCaptions();
    SetField(wins, "CLR_UPLT", position.GasketColorCaption().left(30));
    // There are no glass units to take a bead colour from.
    SetField(wins, "CLR_SHTP", QString());
    SetField(wins, "SHTP_STYLE", position.BeadStyleText().left(30));
    wins.post();
}

} // namespace

// Takes the smaller of count and the number of whole rows in the table: 3000 bytes at 1285 a row
// hold 2 records, even if count says 3. A negative count gives none.
std::vector<TDocDecorRecord> ReadDecorRecords(const QByteArray &table, int32_t count)
{
    std::vector<TDocDecorRecord> records;
    const qsizetype whole = std::min<qsizetype>(std::max(count, 0), table.size() / TDImpost::ReportRowSize);
    vh::bin::BinaryReader in(table);
    for (qsizetype i = 0; i < whole; ++i) {
        TDocDecorRecord record;
        // Each read moves the reader on by its own size, so the order of the reads is the record's
        // layout: the inside colour comes before the outside one.
        record.Article = in.fixedText(DecorTextSize);
        record.Descr = in.fixedText(DecorTextSize);
        record.InColor = in.fixedText(DecorTextSize);
        record.OutColor = in.fixedText(DecorTextSize);
        record.Sides = in.fixedText(DecorSidesSize);
        record.Price = in.f32();
        records.push_back(record);
    }
    return records;
}

// Built once, ahead of the header, which needs the total; the position rows later use the same
// records. A position without a construction gets no entry.
TDocDecorTables BuildDecorTables(TDocumentSource &source)
{
    TDocDecorTables tables;
    for (TDocumentPosition *position : source.Positions()) {
        const TMainFrame *frame = position->FirstConstruction();
        if (!frame)
            continue;
        QByteArray table;
        int32_t count = 0;
        frame->BuildBarTable(table, count);
        std::vector<TDocDecorRecord> records = ReadDecorRecords(table, count);
        // Summed before the records are moved into the map. The price factor is not in this total;
        // FillHeader applies it.
        for (const TDocDecorRecord &record : records)
            tables.Total += position->Copies() * double(record.Price);
        tables.Records.emplace(position, std::move(records));
    }
    return tables;
}

// Writes a WinsPackCDS row for each collected unit. With grouping, the texts also tell how many
// units of the construction equal the row's unit and, if asked for, which ones.
void FillGlassUnitRows(TDocumentContext &context, const TMainFrame &frame, QString &beadColor)
{
    vh::db::DataSet &packs = context.DM.WinsPackCDS;
    TDocumentLookup &lookup = context.Lookup;
    QList<TGlassDescr *> rows, all;
    // With grouping the second list is asked for as well, since the counting and numbering below
    // run over it.
    frame.CollectGlassDescrs(rows, context.Grouping ? &all : nullptr, context.Grouping);
    int32_t number = 0;
    for (const TGlassDescr *glass : std::as_const(rows)) {
        // Tried for each unit until a name is found: a bead with an empty colour name leaves the
        // choice to the next unit, and a colour passed in by the caller stays.
        if (beadColor.isEmpty())
            beadColor = lookup.BeadColorName(glass->IdShtp);
        packs.append();
        SetField(packs, "PACK_TYPE", glass->PckTp);
        QString formula, full;
        // A sandwich has one text, used for both the short and the full formula.
        if (glass->IsSandwich()) {
            formula = full = lookup.SandwichText(*glass);
        } else {
            formula = lookup.GlassText(*glass, false);
            full = lookup.GlassText(*glass, true);
        }
        if (context.Grouping) {
            QString numbers;
            int count = 0;
            // The numbers are places in the second list, counted from 1. If its first and third
            // units equal this one, the tail is " : 1,3 (2 шт.)". With opening numbers off, only
            // the count is filled in.
            for (qsizetype i = 0; i < all.size(); ++i) {
                if (!TGlassDescr::Equals(*all[i], *glass))
                    continue;
                ++count;
                if (context.OpeningNumbers)
                    numbers += (numbers.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(i + 1);
            }
            const QString tail = QStringLiteral(" : ") + numbers + QStringLiteral(" (") + QString::number(count) +
                                 QStringLiteral(" шт.)");
            formula += tail;
            full += tail;
        }
        SetField(packs, "FORMULA", formula);
        SetField(packs, "FORMULA_FULL", full);
        // Numbering starts again at 1 with each construction.
        SetField(packs, "PACK_NUM", ++number);
        packs.post();
    }
}

// Appends the WinsCDS row and leaves the posting to the branch taken. A missing first
// construction, not a flag of the position, decides that the row is filled as unprojected.
void FillPositionRow(TDocumentContext &context, TDocumentPosition &position, const TDocDecorTables &decor,
                     QSize pictureSize, THardwareSummary &hardware)
{
    vh::db::DataSet &wins = context.DM.WinsCDS;
    wins.append();
    SetField(wins, "WPOS_NOTE", position.Note());
    if (TMainFrame *frame = position.FirstConstruction())
        FillConstructedRow(context, position, *frame, decor, pictureSize, hardware);
    else
        FillUnprojectedRow(context, position, pictureSize);
}
