#pragma once
#include "platform/db/Statement.h"

#include <utility>
#include <vector>

// Runs one statement of the paint editors in tr with its named parameters.
inline void ExecWith(vh::db::Transaction &tr, const QString &sql,
                     const std::vector<std::pair<const char *, vh::db::Value>> &params)
{
    vh::db::Statement st(tr, sql);
    for (const auto &[name, value] : params)
        st.setParam(QLatin1String(name), value);
    st.execute();
}
