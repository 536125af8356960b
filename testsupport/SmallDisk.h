#pragma once
#include <QString>
#include <QTemporaryDir>

// Fault injection: a small tmpfs of its own, whose room a filler file takes and gives back.
// Mounting needs root: without it the disk is not there and the test skips.
namespace vh::test {

class SmallDisk {
public:
    explicit SmallDisk(int megabytes = 48);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Empty when mounted; otherwise why not.
    const QString &failure() const { return m_failure; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Leaves about megabytes free; false when the filler could not be made.
    bool fill(int megabytesLeft = 4);
    void unfill();
    // The same on a small disk another process of the test mounted at this folder.
    static bool fill(const QString &folder, int megabytesLeft);
    static void unfill(const QString &folder);

private:
    QTemporaryDir m_dir;
    QString m_failure;
    bool m_mounted = false;
};

} // namespace vh::test
