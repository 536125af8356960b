// Locating, looking up, filtering and bookmarks.
#include "platform/dataset/DataSet.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/ValueOrder.h"
#include "platform/db/DbError.h"

#include <algorithm>

namespace vh::db {

// ---- search ----

int DataSet::findRow(const std::vector<int> &fields, const std::vector<Value> &values, LocateOptions options) const
{
    if (fields.size() != values.size())
        throw DbError(QStringLiteral("Число значений не совпадает с числом полей поиска"));
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Only the rows in m_view are scanned, in their current order, so a record left out by the
    // filter or range is not found and the first of several matches wins. With no key fields at
    // all, match stays true and row 0 is returned.
    for (int row = 0; row < recordCount(); ++row) {
        const Record &r = *m_view[row];
        bool match = true;
        for (size_t k = 0; k < fields.size() && match; ++k) {
            const Value &v = r.values[fields[k]];
            // Prefix matching applies per key: in a search by a text and a number, the text "Iva"
            // finds "Ivanov" while the number must still be equal. A null field never matches a
            // text prefix.
            if (options.partialKey && values[k].kind() == Value::Kind::Text)
                match = !v.isNull() && v.asString().startsWith(values[k].asString(), cs);
            else
                match = compareValues(v, values[k], options.caseInsensitive) == 0;
        }
        if (match)
            return row;
    }
    return -1;
}

bool DataSet::locate(const QString &keyFields, const std::vector<Value> &keyValues, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    // The row is found after checkBrowseMode because posting can change values and move rows. A
    // search that finds nothing has therefore still posted or cancelled the edit, but it fires no
    // scroll events.
    const int row = findRow(fieldIndexes(keyFields), keyValues, options);
    if (row < 0)
        return false;
    fire(beforeScroll);
    scrollTo(row, false, false);
    fire(afterScroll);
    return true;
}

bool DataSet::locate(const QString &keyFields, const Value &keyValue, LocateOptions options)
{
    return locate(keyFields, std::vector<Value>{keyValue}, options);
}

Value DataSet::lookup(const QString &keyFields, const std::vector<Value> &keyValues, const QString &resultField) const
{
    checkActive();
    const int result = fieldByName(resultField).index();
    // Unlike locate, this leaves an edit in progress alone. The keys are compared with the stored
    // records, not with the edit buffer, by whole value and with case respected.
    const int row = findRow(fieldIndexes(keyFields), keyValues, {});
    return row < 0 ? Value() : valueAt(row, result);
}

// ---- filter ----

void DataSet::setFilter(const QString &text)
{
    std::unique_ptr<FilterExpression> expr;
    // The expression is built before any member changes, so if its constructor throws, the
    // previous text and filter stay in force. Blank text leaves the pointer null.
    if (!text.trimmed().isEmpty())
        expr = std::make_unique<FilterExpression>(text);
    m_filterText = text;
    m_filterExpr = std::move(expr);
    if (active() && m_filtered) {
        checkBrowseMode();
        fire(beforeScroll);
        rebuildView(false);
        fire(afterScroll);
    }
}

void DataSet::setFiltered(bool filtered)
{
    if (m_filtered == filtered)
        return;
    // The edit is settled while the old flag still holds; if posting throws, the filtering stays
    // as it was.
    if (active())
        checkBrowseMode();
    m_filtered = filtered;
    if (active()) {
        fire(beforeScroll);
        rebuildView(false);
        fire(afterScroll);
    }
}

// ---- bookmarks ----

Bookmark DataSet::bookmark() const
{
    Bookmark b;
    if (m_current >= 0) {
        b.m_generation = m_generation;
        b.m_recordId = m_view[m_current]->id;
        b.m_row = m_current;
    }
    return b;
}

int DataSet::bookmarkRow(const Bookmark &bookmark) const
{
    if (bookmark.isNull() || !active())
        return -1;
    // Record ids are compared only within one opening. For an older bookmark the position decides:
    // one saved at row 7 resolves to row 7 if there are at least 8 rows, otherwise to -1.
    if (bookmark.m_generation != m_generation)
        return bookmark.m_row < recordCount() ? bookmark.m_row : -1;
    // The saved row is ignored here, since sorting or filtering may have moved the record; one no
    // longer in the view gives -1.
    auto it = std::find_if(m_view.begin(), m_view.end(), [&](const Record *r) { return r->id == bookmark.m_recordId; });
    return it == m_view.end() ? -1 : static_cast<int>(it - m_view.begin());
}

bool DataSet::bookmarkValid(const Bookmark &bookmark) const
{
    return bookmarkRow(bookmark) >= 0;
}

bool DataSet::gotoBookmark(const Bookmark &bookmark)
{
    checkActive();
    checkBrowseMode();
    const int row = bookmarkRow(bookmark);
    if (row < 0)
        return false;
    fire(beforeScroll);
    scrollTo(row, false, false);
    fire(afterScroll);
    return true;
}

} // namespace vh::db
