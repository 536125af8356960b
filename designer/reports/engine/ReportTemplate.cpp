/*
 * Keeps the segments of text objects in step with their source text, and walks the tree of bands
 * in a template. ForEachBand carries the walk through two helpers that call each other, one for
 * bands and one for sections, and both Find methods are built on it. Its visiting order therefore
 * decides which of several equal names is found.
 */
#include "designer/reports/engine/ReportTemplate.h"

void TReportText::SetText(const QString &text)
{
    FText = text;
    FSegments.clear();
    // An empty text leaves no segments at all, not one empty segment.
    if (!text.isEmpty())
        FSegments.push_back({text, nullptr});
}

void TReportText::SetSegments(const QString &source, std::vector<TTextSegment> segments)
{
    FText = source;
    FSegments = std::move(segments);
}

// Goes down through nested groups to the innermost data band; a section with neither Data nor
// Group would dereference null.
TReportBand &TReportSection::DataBand() const { return Data ? *Data : Group->Inner.DataBand(); }

namespace {

void visitBand(TReportBand *band, const std::function<void(TReportBand &)> &visit);

void visitSection(const TReportSection &section, const std::function<void(TReportBand &)> &visit)
{
    if (section.Data) {
        visitBand(section.Data.get(), visit);
        return;
    }
    visitBand(section.Group->Header.get(), visit);
    visitSection(section.Group->Inner, visit);
    visitBand(section.Group->Footer.get(), visit);
}

void visitBand(TReportBand *band, const std::function<void(TReportBand &)> &visit)
{
    // Absent bands arrive here as null, so callers need no check of their own.
    if (!band)
        return;
    visit(*band);
    visitBand(band->Child.get(), visit);
    for (const TReportSection &section : band->Sections)
        visitSection(section, visit);
}

} // namespace

void TReportTemplate::ForEachBand(const std::function<void(TReportBand &)> &visit) const
{
    for (TReportBand *band : {Title.get(), PageHeader.get(), ColumnHeader.get()})
        visitBand(band, visit);
    for (const TReportSection &section : Body)
        visitSection(section, visit);
    for (TReportBand *band : {PageFooter.get(), Summary.get()})
        visitBand(band, visit);
}

TReportBand *TReportTemplate::FindBand(const QString &name) const
{
    TReportBand *found = nullptr;
    if (!name.isEmpty())
        ForEachBand([&](TReportBand &band) {
            // The first match in visiting order wins, ignoring case; the walk still runs to its
            // end. An empty name finds nothing, even where bands are unnamed.
            if (!found && band.Name.compare(name, Qt::CaseInsensitive) == 0)
                found = &band;
        });
    return found;
}

TReportObject *TReportTemplate::FindObject(const QString &name) const
{
    TReportObject *found = nullptr;
    if (!name.isEmpty())
        ForEachBand([&](TReportBand &band) {
            for (const auto &object : band.Objects)
                if (!found && object->Name.compare(name, Qt::CaseInsensitive) == 0)
                    found = object.get();
        });
    return found;
}
