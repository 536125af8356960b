#pragma once
#include <QString>

namespace vh::win {

// Makes sure path is a folder only the current user can reach: creates it (one level, mode 0700)
// when missing; an existing entry must be a real folder, not a symbolic link, owned by this user
// and closed to the group and others. Returns an empty text when the folder is usable, otherwise
// the reason it is refused.
QString ensurePrivateFolder(const QString &path);

} // namespace vh::win
