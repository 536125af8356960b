// A stream of a compound document (the container of the old binary workbooks): every sector number,
// chain and size is checked before it is used, and no chain is followed longer than the file has
// sectors.
#include "platform/xlsx/CompoundFile.h"
#include "platform/xlsx/Damaged.h"

#include <algorithm>
#include <vector>

namespace vh::xlsx {

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 LastSectorNumber = 0xFFFFFFFA; // above it: markers, not sectors
constexpr qsizetype HeaderSize = 512;
constexpr int DirectoryEntrySize = 128;
constexpr int HeaderFatSectors = 109;

class Compound {
public:
    explicit Compound(const QByteArray &file) : m_file(file)
    {
        if (file.size() < HeaderSize || !file.startsWith(CompoundSignature))
            damaged(QStringLiteral("нет заголовка составного файла"));
        const quint16 shift = littleEndian16(file, 0x1E);
        if ((shift != 9 && shift != 12) || littleEndian16(file, 0x20) != 6)
            damaged(QStringLiteral("размер сектора"));
        m_sectorSize = qsizetype{1} << shift;
        std::vector<quint32> fatSectors;
        for (int i = 0; i < HeaderFatSectors; ++i)
            if (const quint32 id = littleEndian32(file, 0x4C + 4 * i); id <= LastSectorNumber)
                fatSectors.push_back(id);
        quint32 next = littleEndian32(file, 0x44);
        for (qsizetype hops = 0; next <= LastSectorNumber; ++hops) {
            if (hops >= file.size() / m_sectorSize)
                damaged(QStringLiteral("цепочка таблицы секторов"));
            const qsizetype at = offset(next);
            const qsizetype entries = m_sectorSize / 4 - 1;
            for (qsizetype i = 0; i < entries; ++i)
                if (const quint32 id = littleEndian32(file, at + 4 * i); id <= LastSectorNumber)
                    fatSectors.push_back(id);
            next = littleEndian32(file, at + 4 * entries);
        }
        if (static_cast<qsizetype>(fatSectors.size()) > file.size() / m_sectorSize)
            damaged(QStringLiteral("таблица секторов"));
        for (const quint32 id : fatSectors) {
            const qsizetype at = offset(id);
            for (qsizetype i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(littleEndian32(file, at + 4 * i));
        }
    }

    // The bytes of the stream named name (a workbook's "Workbook", or "Book" of the older format).
    std::optional<QByteArray> stream(const QStringList &names) const
    {
        const QByteArray directory = chain(m_fat, littleEndian32(m_file, 0x30), -1, m_sectorSize, m_file, true);
        if (directory.size() < DirectoryEntrySize)
            damaged(QStringLiteral("нет каталога"));
        const quint32 cutoff = littleEndian32(m_file, 0x38);
        for (qsizetype at = 0; at + DirectoryEntrySize <= directory.size(); at += DirectoryEntrySize) {
            const quint16 nameBytes = littleEndian16(directory, at + 0x40);
            if (directory.at(at + 0x42) != 2 || nameBytes < 2 || nameBytes > 64)
                continue; // not a stream
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + at),
                                                    nameBytes / 2 - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                continue;
            const quint32 start = littleEndian32(directory, at + 0x74);
            const qsizetype size = littleEndian32(directory, at + 0x78);
            if (size >= cutoff)
                return chain(m_fat, start, size, m_sectorSize, m_file, true);
            // A short stream lives in the root entry's stream, in sectors of 64 bytes.
            const QByteArray miniFat =
                chain(m_fat, littleEndian32(m_file, 0x3C), qsizetype{littleEndian32(m_file, 0x40)} * m_sectorSize, m_sectorSize, m_file, true);
            std::vector<quint32> miniEntries;
            for (qsizetype i = 0; i + 4 <= miniFat.size(); i += 4)
                miniEntries.push_back(littleEndian32(miniFat, i));
            const QByteArray miniStream = chain(m_fat, littleEndian32(directory, 0x74), littleEndian32(directory, 0x78), m_sectorSize,
                                                m_file, true);
            return chain(miniEntries, start, size, 64, miniStream, false);
        }
        return std::nullopt;
    }

private:
    // Where a whole sector of the file starts; the header takes the place of the first.
    qsizetype offset(quint32 sector) const
    {
        const qsizetype at = (qsizetype{sector} + 1) * m_sectorSize;
        if (sector > LastSectorNumber || at + m_sectorSize > m_file.size())
            damaged(QStringLiteral("сектор %1 за концом файла").arg(sector));
        return at;
    }

    // The sectors of a chain from start, size bytes of them (all when size is negative); the sectors
    // of a file follow its header, those of the short streams' stream do not.
    static QByteArray chain(const std::vector<quint32> &table, quint32 start, qsizetype size, qsizetype sectorSize,
                            const QByteArray &from, bool afterHeader)
    {
        QByteArray bytes;
        quint32 sector = start;
        // A chain visits each sector once at most: one seen again is a loop.
        std::vector<bool> seen(table.size());
        while (sector != EndOfChain && (size < 0 || bytes.size() < size)) {
            if (sector >= table.size() || seen[sector])
                damaged(QStringLiteral("цепочка секторов"));
            seen[sector] = true;
            const qsizetype at = (qsizetype{sector} + (afterHeader ? 1 : 0)) * sectorSize;
            if (at >= from.size())
                damaged(QStringLiteral("сектор %1 за концом файла").arg(sector));
            // The file's last sector may be cut short.
            bytes.append(from.constData() + at, std::min(sectorSize, from.size() - at));
            sector = table[sector];
        }
        if (size >= 0) {
            if (bytes.size() < size)
                damaged(QStringLiteral("поток короче своей длины"));
            bytes.truncate(size);
        }
        return bytes;
    }

    const QByteArray &m_file;
    qsizetype m_sectorSize = 512;
    std::vector<quint32> m_fat;
};

} // namespace

std::optional<QByteArray> compoundStream(const QByteArray &file, const QStringList &names)
{
    return Compound(file).stream(names);
}

} // namespace vh::xlsx
