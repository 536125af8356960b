#pragma once
#include <ibase.h>

#include <QString>

// The status vector of one client call, turned into DbError when it reports a failure.
namespace vh::db::detail {

struct Status {
    ISC_STATUS_ARRAY vector{};
    bool failed() const { return vector[0] == 1 && vector[1] != 0; }
    // Throws DbError with the server's message (decoded from Windows-1251, the connection's
    // character set) when the call failed.
    void check() const;
};

} // namespace vh::db::detail
