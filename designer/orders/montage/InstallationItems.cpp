/*
 * Walks the order's additional items once and folds the installable ones into the caller's element
 * records, matched by article, length and width. The montage store decides which articles count.
 * Matching records already in the list are added to, so a second call with the same list counts
 * the items twice.
 */
#include "designer/orders/montage/InstallationItems.h"

#include "platform/dataset/DataSet.h"

#include <algorithm>

void CollectInstallationItems(vh::db::DataSet &items, TMntgStore &montage, std::vector<MontageInputRec> &records)
{
    const vh::db::Bookmark at = items.bookmark();
    const auto field = [&items](const char *name) -> const vh::db::Field & {
        return items.fieldByName(QLatin1String(name));
    };
    for (items.first(); !items.eof(); items.next()) {
        const QString purp = field("PURP").asString();
        if (purp.contains(QLatin1String("GLS")))
            continue;
        const int32_t table = purp.contains(QLatin1String("MSK")) ? 2 : 1;
        const int32_t article = field("ID").asInteger();
        if (!montage.IsInstallationMaterial(article, table))
            continue;
        const double width = field("W").asFloat();
        const double length = field("L").asFloat();
        // Sizes are compared exactly: widths 1000 and 1000.4 give two records, although both
        // descriptions show the truncated 1000.
        auto found = std::find_if(records.begin(), records.end(), [&](const MontageInputRec &r) {
            return r.MON_GROUP == 3 && r.ELEM_ID == article && r.L == length && r.W == width;
        });
        if (found == records.end()) {
            MontageInputRec r;
            r.W = width;
            r.L = length;
            r.ELEM_ID = article;
            r.DESCR = field("DESCR").asString() + QLatin1Char(' ') + QString::number(int64_t(width)) +
                      QLatin1Char('x') + QString::number(int64_t(length));
            r.MON_GROUP = 3;
            r.TABLE_ID = table;
            records.push_back(r);
            // Adding a record may move the vector's storage, so the iterator is taken afresh
            // before the count is added.
            found = records.end() - 1;
        }
        found->WinCnt += field("CNT").asInteger();
    }
    if (items.bookmarkValid(at))
        items.gotoBookmark(at);
}
