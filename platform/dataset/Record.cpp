/*
 * Copies row values cell by cell and keeps, for a changed record, the values it had before.
 * markAssigned has keepOriginal copy the leading values into m_change on the first write; later
 * writes only add marks. revert copies that original back and settle drops m_change, after which
 * the current values serve as the original.
 */
#include "platform/dataset/Record.h"

#include <algorithm>

namespace vh::db {

RecordValues::RecordValues(const RecordValues &other)
{
    *this = other;
}

RecordValues &RecordValues::operator=(const RecordValues &other)
{
    // head builds the whole copy before the move assignment takes it over, so a failed allocation
    // leaves this row unchanged.
    if (this != &other)
        *this = other.head(other.size());
    return *this;
}

const Value &RecordValues::at(size_t index) const
{
    // Empty cells share this one null, so the reference stays valid but does not follow a later
    // set.
    static const Value null;
    const std::unique_ptr<Value> &cell = m_cells.at(index);
    return cell ? *cell : null;
}

void RecordValues::set(size_t index, const Value &value)
{
    std::unique_ptr<Value> &cell = m_cells.at(index);
    if (value.isNull())
        cell.reset();
    else if (cell)
        *cell = value;
    else
        cell = std::make_unique<Value>(value);
}

void RecordValues::set(size_t index, Value &&value)
{
    std::unique_ptr<Value> &cell = m_cells.at(index);
    if (value.isNull())
        cell.reset();
    else if (cell)
        *cell = std::move(value);
    else
        cell = std::make_unique<Value>(std::move(value));
}

void RecordValues::clearFrom(size_t from)
{
    for (size_t i = from; i < m_cells.size(); ++i)
        m_cells[i].reset();
}

RecordValues RecordValues::head(size_t count) const
{
    RecordValues result;
    result.m_cells.resize(std::min(count, m_cells.size()));
    for (size_t i = 0; i < result.m_cells.size(); ++i)
        if (m_cells[i])
            result.m_cells[i] = std::make_unique<Value>(*m_cells[i]);
    return result;
}

std::vector<Value> RecordValues::toVector(size_t count) const
{
    std::vector<Value> result;
    result.reserve(std::min(count, m_cells.size()));
    for (size_t i = 0; i < count && i < m_cells.size(); ++i)
        result.push_back(at(i));
    return result;
}

Record::Record(const Record &other)
    : id(other.id), values(other.values), status(other.status), deleteApplied(other.deleteApplied),
      applied(other.applied ? std::make_unique<AppliedChange>(*other.applied) : nullptr),
      m_change(other.m_change ? std::make_unique<Change>(*other.m_change) : nullptr)
{
}

void Record::keepOriginal(size_t count)
{
    // Must run before the value changes; a second call would otherwise keep an already changed
    // value as the original.
    if (!m_change)
        m_change = std::make_unique<Change>(Change{values.head(count), {}});
}

void Record::setOriginal(const RecordValues &original)
{
    if (m_change)
        m_change->original = original;
    else
        m_change = std::make_unique<Change>(Change{original, {}});
}

void Record::revert()
{
    if (!m_change)
        return;
    // Only the kept cells are restored; values past the original's size, the calculated ones, stay
    // as they are.
    for (size_t i = 0; i < m_change->original.size(); ++i)
        values.set(i, m_change->original[i]);
    settle();
}

bool Record::isAssigned(size_t index) const
{
    return m_change && index < m_change->assigned.size() && m_change->assigned[index];
}

void Record::markAssigned(size_t index, size_t count)
{
    keepOriginal(count);
    std::vector<bool> &assigned = m_change->assigned;
    // A new Change has no marks, so the first write sizes them.
    if (assigned.empty())
        assigned.assign(count, false);
    assigned.at(index) = true;
}

std::vector<bool> Record::marks(size_t count) const
{
    // count sizes only the all-false answer; kept marks are returned whole.
    return m_change && !m_change->assigned.empty() ? m_change->assigned : std::vector<bool>(count, false);
}

} // namespace vh::db
