#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "libs/capacitygate/OrderCharacteristics.h"

namespace vh::test {

// An order-characteristics record for tests, owning its rows and names. record() lays out the
// header and rows as the designer hands them over; change the header there to spoil it.
class OrdDescrRecord {
public:
    OrdDescrRecord &add(const char *name, char mat, double val, std::int32_t ws = 0)
    {
        m_names.emplace_back(name);
        m_rows.push_back(TOrdDescrRow{nullptr, mat, ws, 0, val});
        return *this;
    }

    TOrdDescr *record()
    {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            m_rows[i].Name = m_names[i].data();
        m_header.rows = m_rows.empty() ? nullptr : m_rows.data();
        m_header.CntRows = static_cast<std::int32_t>(m_rows.size());
        return &m_header;
    }

private:
    TOrdDescr m_header{OrdDescrHeaderSize, OrdDescrRowSize, nullptr, 0};
    std::vector<std::string> m_names;
    std::vector<TOrdDescrRow> m_rows;
};

} // namespace vh::test
