#pragma once
#include <QString>

namespace vh::db::detail {

// Names that must go into SQL text (generators, procedures) are plain identifiers only;
// anything else raises DbError.
QString checkedIdentifier(const QString &name);

} // namespace vh::db::detail
