/*
 * Holds a profile file in memory as an ordered list of sections, each with an ordered list of keys
 * and values. load hands the file's bytes to parse, which builds the list or throws; the read and
 * write methods then work on that list, and the disk is not touched until save writes the text
 * made by bytes(). Parsing drops comments, blank lines and repeated sections and keys, so a file
 * that is loaded and saved comes back without them.
 */
#include "platform/win/IniFile.h"

#include "platform/text/Encoding.h"

#include <QFile>
#include <QSaveFile>

namespace vh::win {

namespace {

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

IniFile IniFile::parse(const QByteArray &bytes)
{
    if (bytes.size() > MaxBytes)
        throw IniFileError("The profile file is too large");
    if (bytes.contains('\0'))
        throw IniFileError("The profile file holds a zero byte");
    IniFile ini;
    const QString text = vh::text::fromCp1251(bytes);
    int number = 0;
    bool inSection = false;
    int64_t current = -1; // the section the keys go to; none in a repeated one, which Windows never reads
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++number;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        // "[ Main ]" names the section "Main". This test comes before the search for "=", so
        // "[a=b]" is a section too.
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed().toString();
            inSection = true;
            current = -1;
            // With "[A]", "[B]", "[a]" the third header matches the first, so current stays -1 and
            // the keys below it are skipped. An index is kept instead of a pointer because
            // push_back may move the sections.
            if (!ini.find(name)) {
                ini.FSections.push_back({name, {}});
                current = int64_t(ini.FSections.size()) - 1;
            }
            continue;
        }
        // The first "=" splits the line, so "Path=a=b" has the key "Path" and the value "a=b". An
        // index of 0 would mean an empty key and -1 no "=" at all; both are refused.
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals <= 0 || !inSection)
            throw IniFileError("Line " + std::to_string(number) + " of the profile file is no profile line");
        // Lines in a repeated section still had to pass the form check above before being dropped.
        if (current < 0)
            continue;
        Section &section = ini.FSections[size_t(current)];
        const QString key = trimmed.left(equals).trimmed().toString();
        bool known = false;
        for (const Entry &entry : section.Entries)
            known = known || sameName(entry.Key, key);
        if (!known) // the first of two equal keys is the one Windows reads
            section.Entries.push_back({key, trimmed.mid(equals + 1).trimmed().toString()});
    }
    return ini;
}

IniFile IniFile::load(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw IniFileError("Cannot open " + path.toStdString());
    if (file.size() > MaxBytes)
        throw IniFileError("The profile file is too large");
    // One byte above the limit is enough for parse to refuse a file that grew after the size
    // check, without reading all of it.
    return parse(file.read(MaxBytes + 1));
}

QByteArray IniFile::bytes() const
{
    QString text;
    for (const Section &section : FSections) {
        // A blank line separates a section from the one before it.
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += u'[' + section.Name + QStringLiteral("]\r\n");
        for (const Entry &entry : section.Entries)
            text += entry.Key + u'=' + entry.Value + QStringLiteral("\r\n");
    }
    return vh::text::toCp1251(text);
}

void IniFile::save(const QString &path) const
{
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // leaves the old file as it was.
    QSaveFile file(path);
    const QByteArray data = bytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw IniFileError("Cannot write " + path.toStdString());
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &section : FSections)
        names << section.Name;
    return names;
}

bool IniFile::hasSection(const QString &section) const { return find(section) != nullptr; }

// The returned pointer holds only until FSections changes.
const IniFile::Section *IniFile::find(const QString &section) const
{
    for (const Section &s : FSections)
        if (sameName(s.Name, section))
            return &s;
    return nullptr;
}

const IniFile::Entry *IniFile::find(const QString &section, const QString &key) const
{
    if (const Section *s = find(section))
        for (const Entry &entry : s->Entries)
            if (sameName(entry.Key, key))
                return &entry;
    return nullptr;
}

QString IniFile::readString(const QString &section, const QString &key) const
{
    const Entry *entry = find(section, key);
    return entry ? entry->Value : QString();
}

int32_t IniFile::readInteger(const QString &section, const QString &key) const
{
    const QString text = readString(section, key);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // Base 10 only: "0x10" is refused, and so is a number outside the 32-bit range.
    const int32_t value = text.toInt(&ok);
    if (!ok)
        throw IniFileError("The value of " + key.toStdString() + " in [" + section.toStdString() + "] is no integer");
    return value;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Each of these would change the structure when read back: a line break ends the entry, "=" in
    // a key moves the split, and "]" belongs to the section header.
    if (value.contains(u'\n') || value.contains(u'\r') || key.contains(u'=') || key.trimmed().isEmpty() ||
        section.contains(u']'))
        throw IniFileError("A profile file cannot hold this name or value");
    // After this the section is sure to exist, so the loop below finds it and returns. An existing
    // key keeps its place and spelling and only its value changes.
    if (!find(section))
        FSections.push_back({section, {}});
    for (Section &s : FSections)
        if (sameName(s.Name, section)) {
            for (Entry &entry : s.Entries)
                if (sameName(entry.Key, key)) {
                    entry.Value = value;
                    return;
                }
            s.Entries.push_back({key, value});
            return;
        }
}

void IniFile::writeInteger(const QString &section, const QString &key, int32_t value)
{
    writeString(section, key, QString::number(value));
}

} // namespace vh::win
