#pragma once
#include <QString>

namespace vh::win {

// A process-wide named mutex kept as a lock file in the user's runtime folder: the owner holds
// an exclusive lock on "<name>.lock", which the system drops when the owner's process ends.
class NamedMutex {
public:
    // Takes the mutex when nobody holds it; isOwned() tells whether that worked.
    explicit NamedMutex(const QString &name);
    ~NamedMutex();
    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;

    bool isOwned() const { return m_fd >= 0; }

    // Whether some holder, in this or another process, owns the mutex now.
    static bool exists(const QString &name);
    static QString lockFilePath(const QString &name);

private:
    int m_fd = -1;
};

} // namespace vh::win
