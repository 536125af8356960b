// Deleting additional items and taking quantities away from the order's own lines.
#include "designer/orders/OrderHost.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/items/SelDopsStore.h"

namespace {

// Deleting a line handed over to production needs this right of a user who confirms it.
constexpr int32_t RightDeleteStoredItems = 57;

bool IsComposite(const vh::db::DataSet &rows) { return FieldInt(rows, "CONSTRUCT") == 1; }

} // namespace

// A line that is not there counts as deleted, so a caller may repeat the call. With force the row
// goes at once, without the checks of IsRemovable and without a copy in DelInf. Otherwise trace
// becomes the record argument of DeleteCurrentItem and the user's right is checked.
bool TSelDopsStore::DeleteItemByLocId(int32_t locId, bool force, bool trace)
{
    if (!LocateItem(locId))
        return true;
    if (force) {
        DopInf.deleteRecord();
        return true;
    }
    return DeleteCurrentItem(trace, true);
}

// Copies the current DopInf line into DelInf by field name; a DelInf field without a namesake in
// DopInf is left as append made it. It reads the current row, so it has to run before that row is
// deleted or its count lowered.
void TSelDopsStore::RecordDeleted(int32_t count)
{
    DelInf.append();
    for (int i = 0; i < DelInf.fieldCount(); ++i) {
        vh::db::Field &target = DelInf.field(i);
        if (const vh::db::Field *source = DopInf.findField(target.fieldName()))
            target.setValue(source->value());
    }
    // Set after the loop, which has just copied the line's full count: taking 2 from a line of 5
    // records 2, not 5.
    DelInf.fieldByName(QStringLiteral("CNT")).setAsInteger(count);
    DelInf.post();
}

// The tests go from free to strict. A line with TRANS 0, or a deletion that is not recorded,
// passes at once; a stored line whose purpose contains GLS is refused whatever the user's right;
// the right is asked for last, and only with checkRight.
bool TSelDopsStore::IsRemovable(bool record, bool checkRight)
{
    if (FieldInt(DopInf, "TRANS") == 0 || !record)
        return true;
    if (DopInf.fieldByName(QStringLiteral("PURP")).asString().contains(QLatin1String("GLS")))
        return false;
    return !checkRight || FHost.CheckUserRight(RightDeleteStoredItems);
}

bool TSelDopsStore::DeleteCurrentItem(bool record, bool checkRight)
{
    if (!IsRemovable(record, checkRight))
        return false;
    // The copy and the removal of the parts come before deleteRecord, while DopInf still stands on
    // the line they belong to.
    if (FieldInt(DopInf, "TRANS") != 0 && record) {
        RecordDeleted(FieldInt(DopInf, "CNT"));
        if (IsComposite(DopInf))
            while (!ConstrInf.isEmpty()) {
                // Each deletion shortens the set, so the loop goes back to the first row until
                // none is left. It relies on ConstrInf showing just the parts of the current line.
                ConstrInf.first();
                ConstrInf.deleteRecord();
            }
    }
    DopInf.deleteRecord();
    return true;
}

// A trial run of ReduceItem that changes no line, though it clears the filter and moves the
// cursor. Only lines with POS 0 and TRANS 0 give quantity: with lines of 3 and 4 and a count of 5,
// 2 remain after the first and 0 after the second, so the answer is true.
bool TSelDopsStore::CanReduceItem(int32_t articleId, int32_t length, int32_t count)
{
    DopInf.setFiltered(false);
    DopInf.setFilter(QString());
    bool any = false;
    for (DopInf.first(); !DopInf.eof(); DopInf.next()) {
        if (FieldInt(DopInf, "ID") != articleId || FieldInt(DopInf, "L") != length)
            continue;
        any = true;
        if (count > 0 && FieldInt(DopInf, "POS") == 0 && FieldInt(DopInf, "TRANS") == 0) {
            const int32_t cnt = FieldInt(DopInf, "CNT");
            count = count <= cnt ? 0 : count - cnt;
        }
    }
    // Without a single line of this article and length there is nothing to hold the reduction
    // back, so that is true as well.
    return count <= 0 || !any;
}

// Takes the count from the matching lines with POS 0 in row order, deleting whole lines and
// cutting down the last one. Lines of 3 and 4 with a count of 5 leave one line of 2. False means
// that some of the count is left over; what was taken by then stays taken.
bool TSelDopsStore::ReduceItem(int32_t articleId, int32_t length, bool checkRight, bool record, int32_t count)
{
    DopInf.setFiltered(false);
    DopInf.setFilter(QString());
    // The row moves on only past a line that stays, and recordCount is read anew each time because
    // deletions shrink the set. Record numbers start at 1, hence row + 1.
    for (int row = 0; row < DopInf.recordCount() && count > 0;) {
        DopInf.setRecNo(row + 1);
        if (FieldInt(DopInf, "ID") != articleId || FieldInt(DopInf, "L") != length || FieldInt(DopInf, "POS") != 0) {
            ++row;
            continue;
        }
        const int32_t cnt = FieldInt(DopInf, "CNT");
        // An equal count goes to the deletion below, so no line is left with a count of 0.
        if (count < cnt) {
            const bool stored = record && FieldInt(DopInf, "TRANS") != 0;
            if (stored && DopInf.fieldByName(QStringLiteral("PURP")).asString().contains(QLatin1String("GLS"))) {
                ++row;
                continue;
            }
            if (stored) {
                RecordDeleted(count);
                if (IsComposite(DopInf))
                    for (ConstrInf.first(); !ConstrInf.eof(); ConstrInf.next()) {
                        // Taken from the line's old count, before it is lowered below. With 8
                        // parts in a line of 4, taking 1 gives 2 per item and leaves 3 x 2 = 6.
                        // The count is above 0 and below cnt here, so cnt is never 0.
                        const int32_t perItem = FieldInt(ConstrInf, "CNT") / cnt;
                        ConstrInf.edit();
                        ConstrInf.fieldByName(QStringLiteral("CNT")).setAsInteger((cnt - count) * perItem);
                        ConstrInf.post();
                    }
            }
            DopInf.edit();
            DopInf.fieldByName(QStringLiteral("CNT")).setAsInteger(cnt - count);
            DopInf.post();
            count = 0;
            ++row;
        } else if (DeleteCurrentItem(record, checkRight)) {
            // The next line now stands at this row.
            count -= cnt;
        } else
            ++row;
    }
    return count <= 0;
}
