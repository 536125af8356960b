/*
 * Reads, changes and writes a ZIP archive in memory through libzip. start() wraps a copy of the
 * bytes in a libzip source and open() puts an archive handle over it; the object keeps its own
 * reference to the source, so the bytes outlast the handle. Added, replaced and renamed entries
 * stay pending in the handle until rewrite() closes it, reads the source back and opens it again;
 * removing rewrites at once. insert() either deflates the data itself and feeds it through a
 * callback source or passes it on as a plain buffer. Extraction counts its bytes in m_extracted
 * towards one limit per object.
 */
#include "platform/zip/Archive.h"

#include "platform/zip/LibzipText.h"
#include "platform/zip/RawDeflate.h"

#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace vh::zip {
namespace {

constexpr zip_uint8_t kDosHost = ZIP_OPSYS_DOS;
constexpr zip_uint32_t kArchiveAttribute = 0x20;
constexpr zip_uint16_t kFixedDosTime = 0;         // 00:00:00
// DOS packs the day into bits 0-4, the month into bits 5-8 and the years since 1980 above them: 33
// is day 1, month 1, year 0.
constexpr zip_uint16_t kFixedDosDate = (1 << 5) | 1; // 1980-01-01, the first date DOS can hold
// Deflate cannot unpack one byte into more than about 1032; zlib's own bound.
constexpr zip_uint64_t kDeflateRatio = 1032;
constexpr size_t kReadPiece = 65536;

// A malloc'ed copy that libzip frees; none for no bytes.
void *copyOf(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    // Must be malloc, since libzip releases the buffer with free().
    void *copy = std::malloc(static_cast<size_t>(bytes.size()));
    if (!copy)
        throw Error(QStringLiteral("Недостаточно памяти для архива").toStdString());
    std::memcpy(copy, bytes.constData(), static_cast<size_t>(bytes.size()));
    return copy;
}

// Reads the error at once, so it has to be called before zip_error_fini and before the handle that
// holds the error is closed.
std::string describe(const QString &what, const zip_error_t *error)
{
    return (what + QStringLiteral(": ") + libzipText(error)).toStdString();
}

// The raw name bytes are stored untouched; CP437 only keeps libzip from marking them UTF-8.
zip_flags_t nameFlags(NameCodePage codePage)
{
    return codePage == NameCodePage::Utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437;
}

// The most the entry's compressed bytes can unpack to; methods this layer never writes are
// held to the overall limit alone.
zip_uint64_t possibleSize(const zip_stat_t &stat)
{
    // Without both fields no bound can be worked out, and only MaxExtracted limits the claim.
    if (!(stat.valid & ZIP_STAT_COMP_SIZE) || !(stat.valid & ZIP_STAT_COMP_METHOD))
        return std::numeric_limits<zip_uint64_t>::max();
    if (stat.comp_method == ZIP_CM_STORE)
        return stat.comp_size;
    // Dividing first keeps the product from overflowing. 1000 compressed bytes give a bound of
    // 1032000.
    if (stat.comp_method == ZIP_CM_DEFLATE)
        return stat.comp_size > std::numeric_limits<zip_uint64_t>::max() / kDeflateRatio
            ? std::numeric_limits<zip_uint64_t>::max()
            : stat.comp_size * kDeflateRatio;
    return std::numeric_limits<zip_uint64_t>::max();
}

// The size the archive claims, checked against what its bytes can hold and against what
// the archive may still give; nothing is allocated for it.
void checkClaimedSize(int index, const zip_stat_t &stat, qint64 extractedBefore)
{
    // An entry without a stated size is refused too, so extract() can rely on stat.size
    // afterwards.
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > possibleSize(stat))
        throw Error(QStringLiteral("Файл №%1 архива не извлекается: его размер не соответствует сжатым данным")
                        .arg(index).toStdString());
    // extract() never lets its total pass MaxExtracted, so the difference is not negative and the
    // cast keeps its value. With 60 MiB taken out 4 MiB are left, and an entry claiming 5 MiB is
    // refused.
    if (stat.size > static_cast<zip_uint64_t>(MaxExtracted - extractedBefore))
        throw Error(QStringLiteral("Файл №%1 архива не извлекается: архив дал бы больше %2 байт")
                        .arg(index).arg(MaxExtracted).toStdString());
}

// An entry deflated here, handed to libzip as it is: libzip writes data whose method is the
// entry's without compressing it again.
struct DeflatedEntry {
    QByteArray deflated;
    // Size and checksum describe the data before deflating, as a ZIP entry records them.
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
    // The next byte to hand out, from 0 up to deflated.size().
    qsizetype offset = 0;
    // Kept between calls, because libzip asks for the reason of a failure in a separate
    // ZIP_SOURCE_ERROR command.
    zip_error_t error;
};

// The callback through which libzip opens, reads, closes and finally frees the entry. A command
// that fails stores its reason in entry->error and returns -1.
zip_int64_t readDeflatedEntry(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *entry = static_cast<DeflatedEntry *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Going back to the start lets the same source be opened and read again.
        entry->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const auto left = static_cast<zip_uint64_t>(entry->deflated.size() - entry->offset);
        // Ten deflated bytes read into a buffer of four come as 4, 4, 2 and then 0, which means
        // the end.
        const zip_uint64_t n = length < left ? length : left;
        std::memcpy(data, entry->deflated.constData() + entry->offset, static_cast<size_t>(n));
        entry->offset += static_cast<qsizetype>(n);
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        if (length < sizeof(zip_stat_t)) {
            zip_error_set(&entry->error, ZIP_ER_INVAL, 0);
            return -1;
        }
        auto *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        // libzip relies only on the fields marked here. The method says that the bytes are
        // deflated already; without it they would be taken for plain data and compressed once
        // more.
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC
            | ZIP_STAT_ENCRYPTION_METHOD;
        stat->size = entry->size;
        stat->comp_size = static_cast<zip_uint64_t>(entry->deflated.size());
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->crc = entry->crc;
        stat->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&entry->error, data, length);
    // Sent when the last reference to the source goes. The source owns the entry once it is
    // created, so nothing else may delete it.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&entry->error);
        delete entry;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list ends with -1. Seeking is not offered, so the data is read only forward from the
        // start.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&entry->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

zip_source_t *deflatedSource(::zip *archive, const QByteArray &data, int level)
{
    auto *entry = new DeflatedEntry;
    entry->deflated = rawDeflate(data, level);
    entry->size = static_cast<zip_uint64_t>(data.size());
    // Taken over data and not over the deflated bytes, because ZIP checksums the unpacked content.
    // The inner call gives zlib's starting value.
    entry->crc = static_cast<zip_uint32_t>(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(data.constData()), static_cast<uInt>(data.size())));
    zip_error_init(&entry->error);
    zip_source_t *source = zip_source_function(archive, readDeflatedEntry, entry);
    // Without a source ZIP_SOURCE_FREE will never come, so the entry is released by hand.
    if (!source) {
        zip_error_fini(&entry->error);
        delete entry;
    }
    return source;
}

zip_source_t *plainSource(::zip *archive, const QByteArray &data)
{
    // libzip reads the buffer when the archive is written, and by then the caller's array may be
    // gone.
    void *copy = copyOf(data);
    // The final 1 hands the copy over to the source. When no source is made, the copy is still
    // ours to free.
    zip_source_t *source = zip_source_buffer(archive, copy, static_cast<zip_uint64_t>(data.size()), 1);
    if (!source)
        std::free(copy);
    return source;
}

} // namespace

Archive::Archive(NameCodePage names, const QByteArray &password) : m_names(names), m_password(password)
{
    // ZIP_TRUNCATE begins an empty archive whatever the source holds.
    start(QByteArray(), ZIP_TRUNCATE);
}

Archive::Archive(const QByteArray &bytes, NameCodePage names, const QByteArray &password)
    : m_names(names), m_password(password)
{
    start(bytes, 0);
}

// The source holds its own copy of the bytes, so the archive outlives the caller's array.
void Archive::start(const QByteArray &bytes, int flags)
{
    void *copy = copyOf(bytes);
    zip_error_t error;
    zip_error_init(&error);
    m_source = zip_source_buffer_create(copy, static_cast<zip_uint64_t>(bytes.size()), 1, &error);
    if (!m_source) {
        std::free(copy);
        std::string message = describe(QStringLiteral("Архив не открывается"), &error);
        zip_error_fini(&error);
        throw Error(message);
    }
    // A constructor that throws gets no destructor call, so both handles are released here. They
    // are also set to null, because rewrite() calls start() on a living object whose destructor
    // still runs later.
    try {
        open(flags);
        refuseEncrypted();
    } catch (...) {
        if (m_zip)
            zip_discard(std::exchange(m_zip, nullptr));
        zip_source_free(std::exchange(m_source, nullptr));
        throw;
    }
}

// Changes still pending in the handle are dropped; only rewrite() writes them.
Archive::~Archive()
{
    if (m_zip)
        zip_discard(m_zip);
    if (m_source)
        zip_source_free(m_source);
}

// The null handles left in other give its destructor nothing to release.
Archive::Archive(Archive &&other) noexcept
    : m_names(other.m_names),
      m_password(other.m_password),
      m_extracted(other.m_extracted),
      m_source(std::exchange(other.m_source, nullptr)),
      m_zip(std::exchange(other.m_zip, nullptr))
{
}

// The old handles pass to other and are released when it is destroyed.
Archive &Archive::operator=(Archive &&other) noexcept
{
    if (this != &other) {
        std::swap(m_names, other.m_names);
        std::swap(m_password, other.m_password);
        std::swap(m_extracted, other.m_extracted);
        std::swap(m_source, other.m_source);
        std::swap(m_zip, other.m_zip);
    }
    return *this;
}

// The archive takes its own reference to the source; ours keeps the source, and so the written
// bytes, alive when the archive is closed.
void Archive::open(int flags)
{
    zip_error_t error;
    zip_error_init(&error);
    // zip_open_from_source takes over one reference, and only when it succeeds. This extra one is
    // meant for it; on failure it is given back below and the one in m_source remains.
    zip_source_keep(m_source);
    m_zip = zip_open_from_source(m_source, flags, &error);
    if (!m_zip) {
        zip_source_free(m_source);
        std::string message = describe(QStringLiteral("Архив не открывается"), &error);
        zip_error_fini(&error);
        throw Error(message);
    }
    if (!m_password.isEmpty() && zip_set_default_password(m_zip, m_password.constData()) < 0)
        fail(QStringLiteral("Пароль архива не устанавливается"));
}

// Reads the source from start to end. rewrite() calls it once zip_close has put the new archive
// there.
QByteArray Archive::sourceBytes() const
{
    auto failure = [this] {
        return Error(describe(QStringLiteral("Архив не читается"), zip_source_error(m_source)));
    };
    if (zip_source_open(m_source) < 0)
        throw failure();
    QByteArray result;
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_source_read(m_source, buffer, sizeof buffer);
        if (n < 0) {
            // Built before the source is closed, so that it tells of the read that failed.
            Error error = failure();
            zip_source_close(m_source);
            throw error;
        }
        if (n == 0)
            break;
        result.append(buffer, static_cast<int>(n));
    }
    zip_source_close(m_source);
    return result;
}

void Archive::refuseEncrypted() const
{
    for (const EntryInfo &entry : entries()) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(entry.index), 0, &stat) < 0)
            fail(QStringLiteral("Файл \"%1\" архива не читается").arg(entry.name));
        // An entry that states no encryption method counts as not encrypted, as in entries().
        if (!(stat.valid & ZIP_STAT_ENCRYPTION_METHOD) || stat.encryption_method == ZIP_EM_NONE)
            continue;
        // A password does not require encrypted entries: plain ones passed above, and here PKWARE
        // is let through while AES is refused.
        if (stat.encryption_method != ZIP_EM_TRAD_PKWARE || m_password.isEmpty())
            throw Error(QStringLiteral("Зашифрованные архивы не поддерживаются (файл \"%1\")")
                            .arg(entry.name).toStdString());
    }
}

// Reports the last error of the archive handle, so it has to follow the failed call directly while
// m_zip is still set.
void Archive::fail(const QString &what) const
{
    throw Error(describe(what, zip_get_error(m_zip)));
}

int Archive::count() const
{
    // Includes entries deleted but not yet written, which rewrite() has to allow for.
    return static_cast<int>(zip_get_num_entries(m_zip, 0));
}

QList<EntryInfo> Archive::entries() const
{
    QList<EntryInfo> result;
    const int total = count();
    result.reserve(total);
    for (int i = 0; i < total; ++i) {
        zip_stat_t stat;
        // Fields the archive does not give keep these initial values, so an unknown size shows as
        // 0.
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &stat) < 0)
            fail(QStringLiteral("Файл №%1 архива не читается").arg(i));
        EntryInfo entry;
        entry.index = i;
        entry.name = decodeEntryName(QByteArray(stat.name), m_names);
        entry.size = static_cast<qint64>(stat.size);
        entry.compressedSize = static_cast<qint64>(stat.comp_size);
        if (stat.valid & ZIP_STAT_MTIME)
            entry.modified = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(stat.mtime));
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        result.append(entry);
    }
    return result;
}

// Compared on the stored bytes: libzip's own lookup goes through names it has recoded.
int Archive::indexOf(const QString &name) const
{
    const QByteArray raw = encodeEntryName(name, m_names);
    const int total = count();
    for (int i = 0; i < total; ++i) {
        // The name is null for an entry deleted but not yet written. When several entries share a
        // name, the first one is found.
        const char *stored = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (stored && raw == stored)
            return i;
    }
    return -1;
}

int Archive::locate(const QString &name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw Error(QStringLiteral("В архиве нет файла \"%1\"").arg(name).toStdString());
    return index;
}

void Archive::checkIndex(int index) const
{
    // Has to come before the index is cast to unsigned, where -1 would become a huge number. arg()
    // fills %1 before %2 wherever they stand in the text, so the index is passed first.
    if (index < 0 || index >= count())
        throw Error(QStringLiteral("В архиве из %2 файлов нет файла №%1").arg(index).arg(count()).toStdString());
}

QByteArray Archive::extract(const QString &name) const
{
    return extract(locate(name));
}

QByteArray Archive::extract(int index) const
{
    checkIndex(index);
    const auto at = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, at, 0, &stat) < 0)
        fail(QStringLiteral("Файл №%1 архива не читается").arg(index));
    checkClaimedSize(index, stat, m_extracted);
    const auto claimed = static_cast<qint64>(stat.size);

    zip_file_t *file = zip_fopen_index(m_zip, at, 0);
    // Checked before the general failure, so that a caller can tell a wrong password from a
    // damaged entry.
    if (!file && zip_error_code_zip(zip_get_error(m_zip)) == ZIP_ER_WRONGPASSWD)
        throw WrongPassword(describe(QStringLiteral("Файл №%1 архива не извлекается").arg(index), zip_get_error(m_zip)));
    if (!file)
        fail(QStringLiteral("Файл №%1 архива не извлекается").arg(index));
    // Read in pieces as the data really comes, and one piece past the claimed size, so that
    // the end of the data and its checksum are checked.
    QByteArray data;
    char piece[kReadPiece];
    try {
        // With 100 bytes claimed, a matching entry gives 100 and then 0, or an error if the
        // checksum is wrong. One that unpacks to 70000 passes the claim on the first read, which
        // ends the loop and fails the size check below. So at most one piece is held beyond the
        // claim.
        for (;;) {
            const zip_int64_t n = zip_fread(file, piece, sizeof piece);
            if (n < 0) {
                // The error lives in the file handle, so the message is made before closing. The
                // handler below takes only bad_alloc, so this path closes the file itself.
                std::string message =
                    describe(QStringLiteral("Файл №%1 архива не извлекается").arg(index), zip_file_get_error(file));
                zip_fclose(file);
                throw Error(message);
            }
            if (n == 0)
                break;
            data.append(piece, static_cast<qsizetype>(n));
            if (data.size() > claimed)
                break;
        }
    } catch (const std::bad_alloc &) {
        zip_fclose(file);
        throw Error(QStringLiteral("Недостаточно памяти для файла №%1 архива").arg(index).toStdString());
    }
    zip_fclose(file);
    if (data.size() != claimed)
        throw Error(QStringLiteral("Файл №%1 архива не извлекается: его размер не совпадает с оглавлением архива")
                        .arg(index).toStdString());
    // Counted only after success, and again whenever the same entry is extracted. A rewrite does
    // not reset it.
    m_extracted += claimed;
    return data;
}

void Archive::add(const QString &name, const QByteArray &data, int level)
{
    insert(name, data, level, false);
}

void Archive::replace(const QString &name, const QByteArray &data, int level)
{
    insert(name, data, level, true);
}

void Archive::insert(const QString &name, const QByteArray &data, int level, bool overwrite)
{
    if (level < Stored || level > Best)
        throw Error(QStringLiteral("Степень сжатия %1 вне пределов 0..9").arg(level).toStdString());

    // libzip keeps no deflate stream from one entry to the next; ours is kept. Encrypted entries
    // are left to libzip whole: their check byte comes from the time it writes them.
    const bool deflateHere =
        level != Stored && !data.isEmpty() && data.size() <= MaxOwnDeflate && m_password.isEmpty();
    // Stored, empty, encrypted or larger data goes in plain, and libzip compresses it while
    // writing if the level asks for that.
    zip_source_t *source = deflateHere ? deflatedSource(m_zip, data, level) : plainSource(m_zip, data);
    if (!source)
        fail(QStringLiteral("Файл \"%1\" не добавляется в архив").arg(name));
    const QByteArray raw = encodeEntryName(name, m_names);
    // With overwrite an entry of the same name is replaced, or a new one added when there is none.
    // Without it a name in use makes zip_file_add fail.
    const zip_flags_t flags = nameFlags(m_names) | (overwrite ? ZIP_FL_OVERWRITE : 0);
    // On success the archive owns the source. On failure it is still ours, and freeing it also
    // frees the copy or DeflatedEntry behind it.
    const zip_int64_t index = zip_file_add(m_zip, raw.constData(), source, flags);
    if (index < 0) {
        zip_source_free(source);
        fail(QStringLiteral("Файл \"%1\" не добавляется в архив").arg(name));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // The chain stops at the first failure, so fail() reports that step. The deflate method is set
    // for data deflated here as well, since it has to match the source's method for the bytes to
    // pass through unchanged. A password skips the fixed date and sets encryption; without one it
    // is the other way round.
    const bool set =
        (level == Stored ? zip_set_file_compression(m_zip, at, ZIP_CM_STORE, 0)
                         : zip_set_file_compression(m_zip, at, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level))) == 0
        && (!m_password.isEmpty() || zip_file_set_dostime(m_zip, at, kFixedDosTime, kFixedDosDate, 0) == 0)
        && zip_file_set_external_attributes(m_zip, at, 0, kDosHost, kArchiveAttribute) == 0
        && (m_password.isEmpty()
            || zip_file_set_encryption(m_zip, at, ZIP_EM_TRAD_PKWARE, m_password.constData()) == 0);
    if (!set)
        fail(QStringLiteral("Файл \"%1\" архива не настраивается").arg(name));
}

void Archive::remove(const QString &name)
{
    remove(locate(name));
}

// Each call writes the whole archive, earlier pending changes included. Removing 0 from a, b, c
// leaves b at 0 and c at 1, so indexes taken beforehand hold only when removing from the highest
// down.
void Archive::remove(int index)
{
    checkIndex(index);
    if (zip_delete(m_zip, static_cast<zip_uint64_t>(index)) < 0)
        fail(QStringLiteral("Файл №%1 не удаляется из архива").arg(index));
    // Written at once, so that the entries after it move up and indexes stay without gaps.
    rewrite();
}

void Archive::rename(const QString &name, const QString &newName)
{
    const int index = locate(name);
    const QByteArray raw = encodeEntryName(newName, m_names);
    // Stays pending until the next rewrite. libzip refuses a name that another entry has.
    if (zip_file_rename(m_zip, static_cast<zip_uint64_t>(index), raw.constData(), nameFlags(m_names)) < 0)
        fail(QStringLiteral("Файл \"%1\" архива не переименовывается в \"%2\"").arg(name, newName));
}

QByteArray Archive::bytes()
{
    return rewrite();
}

QByteArray Archive::rewrite()
{
    bool hasEntries = false;
    // count() alone is not enough: after the only entry is deleted it still gives 1, but that
    // entry's name is null.
    for (int i = 0; i < count() && !hasEntries; ++i)
        hasEntries = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW) != nullptr;
    if (!hasEntries) {
        // libzip removes an archive left without entries, and a removed source cannot be read
        // or written again: start over with a new one.
        zip_discard(std::exchange(m_zip, nullptr));
        zip_source_free(std::exchange(m_source, nullptr));
        // The names' code page, the password and the extracted total carry over to the new
        // archive.
        start(QByteArray(), ZIP_TRUNCATE);
        return QByteArray();
    }
    // A failed zip_close leaves the handle open, so fail() can read its error. A successful one
    // frees it, and m_zip is cleared so that nothing discards it again.
    if (zip_close(m_zip) < 0)
        fail(QStringLiteral("Архив не записывается"));
    m_zip = nullptr;
    const QByteArray written = sourceBytes();
    open(0);
    return written;
}

} // namespace vh::zip
