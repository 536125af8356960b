#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace vh::win {

// A file that is no profile file, is larger than one may be, or a value that is not what was asked for.
class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A Windows profile file: "[section]" lines, each followed by "key=value" lines, in Windows-1251
// with CRLF line ends. Section and key names are compared without regard to case, as Windows does;
// the sections keep the order of the file.
class IniFile {
public:
    // Profile files larger than this are refused.
    static constexpr qsizetype MaxBytes = 4 * 1024 * 1024;

    // The profile file's text. Refused: more than MaxBytes, a zero byte, a line outside a section
    // or one that is neither a section, a "key=value" line, a comment (";") nor blank.
    static IniFile parse(const QByteArray &bytes);
    // The file at path (a missing file reads as an empty profile), refused as parse does.
    static IniFile load(const QString &path);

    QByteArray bytes() const;
    void save(const QString &path) const;

    QStringList sections() const;
    bool hasSection(const QString &section) const;
    // An empty text for a missing key.
    QString readString(const QString &section, const QString &key) const;
    // 0 for a missing or empty key; a value that is no decimal integer is refused.
    int32_t readInteger(const QString &section, const QString &key) const;
    // Adds the section and the key when missing. Line breaks cannot be kept in a value and are refused.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int32_t value);

private:
    struct Entry {
        QString Key, Value;
    };
    struct Section {
        QString Name;
        std::vector<Entry> Entries;
    };
    const Section *find(const QString &section) const;
    const Entry *find(const QString &section, const QString &key) const;

    std::vector<Section> FSections;
};

} // namespace vh::win
