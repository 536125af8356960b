// The decorative-bar table of the order documents, the profile the materials count a bar as, and
// the yes/no tests of a frame tree's shapes.
#include "designer/model/muntin/DImpost.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"
#include "platform/binary/BinaryIO.h"

#include <cstring>
#include <vector>

namespace {

// A document row of a decorative bar: its key, then a live byte, then the float32 quantity.
constexpr int KeySize = 1280;
constexpr int QuantityOffset = KeySize + 1;
static_assert(QuantityOffset + 4 == TDImpost::ReportRowSize);

// Appends the rows of the decorative bars in the openings of the frame that hold no sash, then
// those of the sashes.
void CollectRows(const TMainFrame &frame, vh::bin::BinaryWriter &rows)
{
    for (const TPlane *plane : frame.Planes)
        if (!frame.IsPlaneOccupied(plane) && plane->HasInnerBars())
            plane->CollectDecorReportRows(rows);
    for (const TMainFrame *sash : frame.Sashes)
        CollectRows(*sash, rows);
}

float QuantityOf(const char *row)
{
    float quantity = 0;
    std::memcpy(&quantity, row + QuantityOffset, sizeof quantity);
    return quantity;
}

template <typename Test>
bool AnyBar(const TMainFrame &frame, const Test &test)
{
    for (const TImpost *bar : frame.Bars)
        if (test(*bar))
            return true;
    for (const TMainFrame *sash : frame.Sashes)
        if (AnyBar(*sash, test))
            return true;
    return false;
}

} // namespace

void TMainFrame::BuildBarTable(QByteArray &records, int32_t &count) const
{
    QByteArray rows;
    vh::bin::BinaryWriter writer(&rows);
    CollectRows(*this, writer);
    const qsizetype n = rows.size() / TDImpost::ReportRowSize;
    std::vector<bool> live(static_cast<size_t>(n), true);

    records.clear();
    vh::bin::BinaryWriter out(&records);
    count = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!live[static_cast<size_t>(i)])
            continue;
        const char *key = rows.constData() + i * TDImpost::ReportRowSize;
        float quantity = 0;
        for (qsizetype j = i; j < n; ++j) {
            const char *other = rows.constData() + j * TDImpost::ReportRowSize;
            if (live[static_cast<size_t>(j)] && std::memcmp(key, other, KeySize) == 0) {
                live[static_cast<size_t>(j)] = false;
                quantity += QuantityOf(other);
            }
        }
        out.bytes(key, KeySize);
        out.u8(0);
        out.f32(quantity);
        ++count;
    }
}

bool TMainFrame::HasArcImpost() const
{
    return AnyBar(*this, [](const TImpost &bar) {
        return bar.Kind == TBarKind::Impost && bar.IsArc() && !bar.IsDecor && !AsDecor(&bar);
    });
}

bool TMainFrame::HasSlantedDecor() const
{
    return AnyBar(*this, [](const TImpost &bar) {
        return AsDecor(&bar) &&
               (bar.IsArc() || (bar.PosFlags != PosFlag::Vertical && bar.PosFlags != PosFlag::Horizontal));
    });
}

bool TMainFrame::HasShapedMuntins() const
{
    for (const TPlane *plane : Planes)
        if (const TShpros *muntins = plane->FindMuntinSet(); muntins && muntins->HasNonOrthogonal())
            return true;
    for (const TMainFrame *sash : Sashes)
        if (sash->HasShapedMuntins())
            return true;
    return false;
}

int32_t TMainFrame::MaterialProfileOf(const TImpost &bar) const { return bar.ProfId; }
