#pragma once
#include "platform/zip/EntryName.h"
#include "platform/zip/ZipError.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

struct zip;
struct zip_source;

namespace vh::zip {

// Deflate levels of an added entry; Stored keeps its bytes uncompressed.
inline constexpr int Stored = 0;
inline constexpr int Fastest = 1;
inline constexpr int Best = 9;

// All the entries taken out of one archive together: an archive is one blob of a position,
// and more than this from one blob can only come from a damaged or hostile archive.
inline constexpr qint64 MaxExtracted = 64 * 1024 * 1024;

struct EntryInfo {
    int index = 0;
    QString name;
    qint64 size = 0;           // uncompressed
    qint64 compressedSize = 0; // as written; before that, plain or as deflated here (RawDeflate.h)
    QDateTime modified;        // invalid when the entry carries no date
    bool encrypted = false;    // as read from the archive's bytes
};

// A ZIP archive held in memory. Entries are written with the DOS archive attribute and a fixed
// date (1980-01-01 00:00), so the same entries always give the same bytes. Every failure throws
// vh::zip::Error.
// With a password every entry added is encrypted with the traditional PKWARE (ZIP 2.0) scheme
// and entries so encrypted are read; a wrong password fails the extraction (WrongPassword, unless
// the scheme's one-byte check lets it pass and the data's checksum fails). Encrypted entries carry
// the time they were written: libzip checks the password against the entry's own time, and their
// bytes differ from run to run anyway. Other encryption,
// and any encryption without a password, is refused when the archive is opened.
// Extraction trusts no size field: an entry larger than its compressed bytes can unpack to, or
// beyond MaxExtracted with the entries taken before it, is refused as damaged.
class Archive {
public:
    explicit Archive(NameCodePage names, const QByteArray &password = {}); // new, without entries
    // No bytes open as an empty archive.
    Archive(const QByteArray &bytes, NameCodePage names, const QByteArray &password = {});
    ~Archive();
    Archive(Archive &&other) noexcept;
    Archive &operator=(Archive &&other) noexcept;
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    int count() const;
    QList<EntryInfo> entries() const; // in archive order; index is the position in this list
    int indexOf(const QString &name) const; // -1 when there is no such entry
    bool contains(const QString &name) const { return indexOf(name) >= 0; }

    QByteArray extract(const QString &name) const;
    QByteArray extract(int index) const;

    // level: Stored or a deflate level 1..9.
    void add(const QString &name, const QByteArray &data, int level = Fastest); // refuses a name in use
    void replace(const QString &name, const QByteArray &data, int level = Fastest); // adds when missing
    void remove(const QString &name);
    void remove(int index);
    void rename(const QString &name, const QString &newName);

    // Writes the pending changes and gives the whole archive; no bytes when it has no entries.
    QByteArray bytes();

private:
    void start(const QByteArray &bytes, int flags);
    void open(int flags);
    QByteArray rewrite();
    QByteArray sourceBytes() const;
    void refuseEncrypted() const;
    int locate(const QString &name) const;
    void checkIndex(int index) const;
    void insert(const QString &name, const QByteArray &data, int level, bool overwrite);
    [[noreturn]] void fail(const QString &what) const;

    NameCodePage m_names;
    QByteArray m_password; // empty: no encryption
    mutable qint64 m_extracted = 0; // towards MaxExtracted
    zip_source *m_source = nullptr;
    ::zip *m_zip = nullptr;
};

} // namespace vh::zip
