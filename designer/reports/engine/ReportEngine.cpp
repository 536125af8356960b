/*
 * Turns a template and the report's datasets into finished pages of positioned items. Run goes
 * from title to summary; sections lead to data bands, whose records print through PrintBand, where
 * a band is laid out, moved to a new page if it does not fit, and placed at FY. Expressions in the
 * bands come back to the engine as TExpressionContext, which answers from the current records,
 * FPage, FLines and the running aggregates. These are read at the moment of layout, so the order
 * of printing, accumulating and resetting decides what a total or a page number shows.
 */
#include "designer/reports/engine/ReportEngine.h"

#include "designer/reports/engine/Report.h"
#include "designer/reports/engine/ReportPainter.h"
#include "platform/dataset/DataSet.h"

#include <QDate>

namespace {

// Positions are sums of doubles; without this slack a band that exactly fills the page could be
// pushed to the next one by a rounding error.
constexpr double Epsilon = 1e-6;

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (IsReportNumber(a) && IsReportNumber(b))
        return a.toDouble() == b.toDouble();
    // A null and an empty string both display as empty text, so the null test is what keeps them
    // apart as group or key values.
    return a.isNull() == b.isNull() && ReportDisplayText(a, {}) == ReportDisplayText(b, {});
}

// The picture of a picture object: image bytes (a graphic field), an image, or what code set.
QImage pictureOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QImage)
        return value.value<QImage>();
    // Bytes that cannot be decoded give a null image, which Layout treats like a missing picture.
    if (value.typeId() == QMetaType::QByteArray)
        return QImage::fromData(value.toByteArray());
    return QImage();
}

// Where a picture of that size goes in its box.
QRectF placePicture(const TReportPicture &picture, const QSize &size)
{
    const QRectF box = picture.Rect;
    if (!picture.KeepAspect || size.isEmpty())
        return box;
    // A 100 x 50 picture in a 40 x 40 box becomes 40 x 20; centred, it starts 10 below the top of
    // the box.
    QSizeF fitted = QSizeF(size).scaled(box.size(), Qt::KeepAspectRatio);
    QRectF placed(box.topLeft(), fitted);
    if (picture.Center)
        placed.moveCenter(box.center());
    return placed;
}

} // namespace

TReportEngine::TReportEngine(const TReportTemplate &reportTemplate, TReport &report, EventLookup events)
    : FTemplate(reportTemplate), FReport(report), FEvents(std::move(events))
{}

// Can run again for another pass: pages, aggregates, line numbers and the page counter start
// afresh here.
TPreparedReport TReportEngine::Run(int totalPages)
{
    FResult = TPreparedReport();
    FAggregates.assign(FTemplate.Aggregates.size(), Aggregate());
    FLines.clear();
    FPage = 0;
    FTotalPages = totalPages;
    for (const auto &expression : FTemplate.OnStart)
        EvaluateExpression(*expression, *this);
    // The start expressions go first because they can call functions that connect the databases; a
    // query whose database is not connected by now stays closed.
    FReport.OpenQueries();
    StartPage(true);
    for (const TReportSection &section : FTemplate.Body)
        PrintSection(section);
    PrintBand(FTemplate.Summary.get());
    EndPage(true);
    return std::move(FResult);
}

void TReportEngine::StartPage(bool first)
{
    TPreparedPage page;
    page.Width = FTemplate.Page.PaperWidth();
    page.Height = FTemplate.Page.PaperHeight();
    FResult.Pages.push_back(std::move(page));
    ++FPage;
    FY = FTemplate.Page.TopMargin;
    FContentTop = FY;
    if (first)
        PrintBand(FTemplate.Title.get());
    if (FTemplate.PageHeader && (!first || FTemplate.PageHeader->OnFirstPage))
        PrintFurniture(FTemplate.PageHeader.get());
    PrintFurniture(FTemplate.ColumnHeader.get());
    // Set again below the headers, so that a page holding nothing but its headers counts as empty
    // in PrintBand's page break tests.
    FContentTop = FY;
}

void TReportEngine::EndPage(bool last)
{
    TReportBand *footer = FTemplate.PageFooter.get();
    if (!footer)
        return;
    const bool print = last ? footer->OnLastPage : (FPage > 1 || footer->OnFirstPage);
    if (print) {
        FY = FTemplate.Page.PaperHeight() - FTemplate.Page.BottomMargin - footer->Height;
        PrintFurniture(footer);
    }
    // Totals owned by the page footer start again for the next page, even if this page did not
    // print the footer.
    ResetAggregates(*footer);
}

void TReportEngine::NewPage()
{
    EndPage(false);
    StartPage(false);
}

// The footer's height stays free on pages that skip the footer too. Paper 297 high with a bottom
// margin of 10 and a footer of 15 gives 272.
double TReportEngine::BodyBottom() const
{
    const double footer = FTemplate.PageFooter ? FTemplate.PageFooter->Height : 0;
    return FTemplate.Page.PaperHeight() - FTemplate.Page.BottomMargin - footer;
}

// Prints with page breaks switched off. The footer lies below BodyBottom, so with breaks on
// PrintBand would call NewPage, which prints the footer again, without end.
void TReportEngine::PrintFurniture(TReportBand *band)
{
    const bool outer = FInFurniture;
    FInFurniture = true;
    PrintBand(band);
    FInFurniture = outer;
}

// Returns false for a missing or hidden band. Such a band takes no space, adds nothing to the
// aggregates, and neither its AfterPrint nor its child runs.
bool TReportEngine::PrintBand(TReportBand *band)
{
    if (!band)
        return false;
    const TBandEvents *events = FEvents(band->Name);
    if (events && events->BeforePrint)
        events->BeforePrint(*band);
    if (band->OnBeforePrint)
        EvaluateExpression(*band->OnBeforePrint, *this);
    if (!band->Visible)
        return false;
    // Skipped at the top of the content, where a break would leave an empty page behind.
    if (!FInFurniture && band->StartNewPage && FY > FContentTop + Epsilon)
        NewPage();
    double height = 0;
    std::vector<TPreparedItem> items = Layout(*band, height);
    // A band higher than the body prints at the top of a page and runs over, since another page
    // would give it no more room.
    if (!FInFurniture && FY + height > BodyBottom() + Epsilon && FY > FContentTop + Epsilon) {
        NewPage();
        items = Layout(*band, height); // page numbers and the like belong to the new page
    }
    const QPointF offset(FTemplate.Page.LeftMargin, FY);
    TPreparedPage &page = FResult.Pages.back();
    for (TPreparedItem &item : items) {
        item.Rect.translate(offset);
        if (item.ItemKind == TPreparedItem::Kind::Line)
            item.Line.translate(offset);
        page.Items.push_back(std::move(item));
    }
    FY += height;
    // Adding up follows the layout: COUNT inside the data band shows 2 on the third record, while
    // a footer printed later includes that record.
    if (band->IsData())
        Accumulate(*band);
    if (events && events->AfterPrint)
        events->AfterPrint(*band);
    // Reset after layout and AfterPrint, so both still see the group's totals and the next group
    // starts from zero.
    if (band->Kind == TBandKind::GroupFooter)
        ResetAggregates(*band);
    PrintBand(band->Child.get());
    return true;
}

// Builds the items relative to the band's own corner; PrintBand moves them to their place on the
// page. height comes back larger than the band's own if a stretched text reaches below it.
std::vector<TPreparedItem> TReportEngine::Layout(TReportBand &band, double &height)
{
    std::vector<TPreparedItem> items;
    height = band.Height;
    for (const auto &object : band.Objects) {
        if (!object->Visible)
            continue;
        TPreparedItem item;
        item.Rect = object->Rect;
        switch (object->ObjectKind) {
        case TReportObject::Kind::Text: {
            const auto &text = static_cast<const TReportText &>(*object);
            item.ItemKind = TPreparedItem::Kind::Text;
            for (const TTextSegment &segment : text.Segments())
                item.Text += segment.Expression
                                 ? ReportDisplayText(EvaluateExpression(*segment.Expression, *this), text.Format)
                                 : segment.Literal;
            item.Font = text.Font;
            item.Align = static_cast<int>(text.Align);
            item.WordWrap = text.WordWrap;
            item.Border = text.Border;
            item.BorderWidth = text.BorderWidth;
            item.BorderColor = text.BorderColor;
            item.Fill = text.Fill;
            if (text.Stretch) {
                const double needed = ReportTextHeight(item.Font, item.Rect.width(), item.Text, item.WordWrap);
                // A text at top 2 that needs 12 ends at 14, so a band 10 high grows to 14.
                if (needed > item.Rect.height()) {
                    item.Rect.setHeight(needed);
                    height = std::max(height, item.Rect.bottom());
                }
            }
            break;
        }
        case TReportObject::Kind::Picture: {
            const auto &picture = static_cast<const TReportPicture &>(*object);
            item.ItemKind = TPreparedItem::Kind::Image;
            item.Image = picture.Source ? pictureOf(EvaluateExpression(*picture.Source, *this)) : picture.Picture;
            item.Rect = placePicture(picture, item.Image.size());
            item.Border = picture.Border;
            item.BorderWidth = picture.BorderWidth;
            item.BorderColor = picture.BorderColor;
            // This continue goes on with the next object, so a picture with neither image nor
            // border adds no item.
            if (item.Image.isNull() && !item.Border)
                continue;
            break;
        }
        case TReportObject::Kind::Line: {
            const auto &line = static_cast<const TReportLine &>(*object);
            item.ItemKind = TPreparedItem::Kind::Line;
            item.Line = line.Line;
            item.BorderWidth = line.Width;
            item.BorderColor = line.Color;
            break;
        }
        case TReportObject::Kind::Frame: {
            const auto &frame = static_cast<const TReportFrame &>(*object);
            item.ItemKind = TPreparedItem::Kind::Frame;
            item.Border = BorderSide::All;
            item.BorderWidth = frame.Width;
            item.BorderColor = frame.Color;
            item.Fill = frame.Fill;
            break;
        }
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Flattens nested groups into a list, outermost first. The innermost section must have its data
// band set.
void TReportEngine::PrintSection(const TReportSection &section)
{
    std::vector<const TReportGroup *> groups;
    const TReportSection *inner = &section;
    while (inner->Group) {
        groups.push_back(inner->Group.get());
        inner = &inner->Group->Inner;
    }
    PrintData(*inner->Data, groups);
}

bool TReportEngine::KeysMatch(const TReportBand &band)
{
    for (const auto &[detail, master] : band.KeyFields)
        if (!sameValue(FieldValue(band.DataSet, detail), FieldValue(band.MasterDataSet, master)))
            return false;
    return true;
}

void TReportEngine::PrintData(TReportBand &band, const std::vector<const TReportGroup *> &groups)
{
    vh::db::DataSet *dataSet = band.DataSet.isEmpty() ? nullptr : FReport.DataSet(band.DataSet);
    const TBandEvents *events = FEvents(band.Name);
    if (!band.DataSet.isEmpty() && (!dataSet || !dataSet->active()))
        return;
    int line = 0;
    // The next record: the dataset's next one that matches the master's keys, or what the
    // need-data event or the row count allows.
    auto fetch = [&]() -> bool {
        if (dataSet) {
            // The first fetch rewinds, so a detail band starts from the top again under the next
            // master record.
            line == 0 ? dataSet->first() : dataSet->next();
            while (!dataSet->eof() && !KeysMatch(band))
                dataSet->next();
            return !dataSet->eof();
        }
        if (events && events->NeedData)
            return events->NeedData(band);
        return line < band.Rows;
    };
    auto conditions = [&] {
        std::vector<QVariant> values;
        for (const TReportGroup *group : groups)
            values.push_back(EvaluateExpression(*group->Condition, *this));
        return values;
    };
    // Footers print with the last record of their group current.
    vh::db::Bookmark printed;
    // When a group change is noticed the dataset already stands on the next group's record, so the
    // footers step back to the last printed one and return afterwards. At the end of the data
    // there is nothing to return to, and the dataset stays on that last record.
    auto printFooters = [&](size_t from) {
        vh::db::Bookmark current;
        const bool back = dataSet && !printed.isNull();
        if (back) {
            if (!dataSet->eof())
                current = dataSet->bookmark();
            dataSet->gotoBookmark(printed);
        }
        for (size_t g = groups.size(); g-- > from;)
            PrintBand(groups[g]->Footer.get());
        if (back && !current.isNull())
            dataSet->gotoBookmark(current);
    };

    std::vector<QVariant> previous;
    while (fetch()) {
        ++line;
        const std::vector<QVariant> current = conditions();
        size_t level = 0;
        if (line > 1) {
            // level becomes the outermost group whose condition changed; it and the groups inside
            // it close and reopen. Grouped by region and city, a new city gives level 1, a new
            // region level 0 even if the city keeps its name.
            while (level < groups.size() && sameValue(previous[level], current[level]))
                ++level;
            if (level < groups.size())
                printFooters(level);
        }
        for (size_t g = level; g < groups.size(); ++g)
            PrintBand(groups[g]->Header.get());
        if (dataSet)
            printed = dataSet->bookmark();
        PrintRecord(band, line);
        previous = current;
    }
    if (line > 0)
        printFooters(0);
}

// The number stays on the stack while nested sections print, so Line means the innermost data band
// and falls back to the outer one afterwards.
void TReportEngine::PrintRecord(TReportBand &band, int line)
{
    FLines.push_back(line);
    PrintBand(&band);
    for (const TReportSection &section : band.Sections)
        PrintSection(section);
    FLines.pop_back();
}

void TReportEngine::Accumulate(const TReportBand &band)
{
    for (size_t i = 0; i < FTemplate.Aggregates.size(); ++i) {
        const TReportAggregate &aggregate = FTemplate.Aggregates[i];
        if (aggregate.BandName.compare(band.Name, Qt::CaseInsensitive) != 0)
            continue;
        ++FAggregates[i].Count;
        if (aggregate.IsSum) {
            // Evaluated on the record just printed. A value that is not a number adds nothing to
            // the sum, though the record is still counted.
            const QVariant value = EvaluateExpression(*aggregate.Expression, *this);
            if (IsReportNumber(value))
                FAggregates[i].Sum += value.toDouble();
        }
    }
}

void TReportEngine::ResetAggregates(const TReportBand &band)
{
    for (size_t i = 0; i < FTemplate.Aggregates.size(); ++i)
        if (FTemplate.Aggregates[i].Owner == &band)
            FAggregates[i] = Aggregate();
}

QVariant TReportEngine::FieldValue(const QString &alias, const QString &field)
{
    vh::db::DataSet *dataSet = FReport.DataSet(alias);
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return QVariant();
    vh::db::Field *found = dataSet->findField(field);
    return found ? found->value().toVariant() : QVariant();
}

// The order decides which meaning wins: a report variable can replace even Page, then come the
// system names, then template objects, datasets and databases as references, and OnGetValue last.
QVariant TReportEngine::VariableValue(const QString &name)
{
    const QVariant value = FReport.Variable(name);
    if (value.isValid())
        return value;
    const QString upper = name.toUpper();
    if (upper == u"PAGE")
        return FPage;
    // While the total is unknown the current page number stands in for it.
    if (upper == u"TOTALPAGES")
        return FTotalPages < 0 ? FPage : FTotalPages;
    if (upper == u"LINE")
        return FLines.empty() ? 0 : FLines.back();
    if (upper == u"DATE")
        return QDate::currentDate();
    if (upper == u"TIME")
        return QDateTime::currentDateTime();
    if (FTemplate.FindObject(name))
        return QVariant::fromValue(TReportReference{TReportReference::Kind::Object, name});
    if (FReport.DataSet(name))
        return QVariant::fromValue(TReportReference{TReportReference::Kind::DataSet, name});
    if (FReport.FindDatabase(name))
        return QVariant::fromValue(TReportReference{TReportReference::Kind::Database, name});
    return FReport.OnGetValue ? FReport.OnGetValue(name) : QVariant();
}

QVariant TReportEngine::CallFunction(const QString &name, const QVariantList &args)
{
    const TReportFunction *function = FReport.FindFunction(name);
    return function ? function->Call(args) : QVariant(0);
}

QVariant TReportEngine::AggregateValue(int index)
{
    if (index < 0 || index >= static_cast<int>(FAggregates.size()))
        return 0;
    return FTemplate.Aggregates[index].IsSum ? QVariant(FAggregates[index].Sum) : QVariant(FAggregates[index].Count);
}
