/*
 * Maps registry keys and values onto a QSettings INI file, with backslash key paths turned into
 * slash-separated groups. Opening a key only records m_group, which later relative keys and value
 * names build on, and m_writable, which write checks. QSettings itself is always left at its root,
 * because entryOf supplies full paths. A write goes to the file at once, and reads throw when the
 * stored type does not suit the request.
 */
#include "platform/win/Registry.h"

#include <QStandardPaths>

namespace vh::win {
namespace {
const char *const FileVariable = "ORV_REGISTRY_FILE";

// Texts and integers both come back from an INI file as text, while byte arrays keep their type,
// so this is the distinction the reads can rely on.
bool isBinary(const QVariant &value)
{
    return value.typeId() == QMetaType::QByteArray;
}

RegistryError valueError(const char *what, const QString &name)
{
    return RegistryError(QStringLiteral("%1: \"%2\"").arg(QLatin1String(what), name).toStdString());
}
} // namespace

Registry::Registry() : m_settings(std::make_unique<QSettings>(FilePath(), QSettings::IniFormat)) {}

Registry::~Registry() = default;

QString Registry::FilePath()
{
    const QString overridden = qEnvironmentVariable(FileVariable);
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/Orvell/registry.ini");
}

QString Registry::groupOf(const QString &key) const
{
    // With "SOFTWARE/Orvell" open, "Dealer\Main" gives "SOFTWARE/Orvell/Dealer/Main", while
    // "\SOFTWARE" gives "SOFTWARE". Empty parts are skipped, so doubled or trailing backslashes do
    // not matter, and "\" alone gives the root.
    QStringList parts = key.startsWith(QLatin1Char('\\')) ? QStringList()
                                                          : m_group.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts += key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('/'));
}

bool Registry::groupExists(const QString &group) const
{
    // The root exists even when the file holds nothing.
    if (group.isEmpty())
        return true;
    // The group must be closed again before returning, or the full paths from entryOf would be
    // taken relative to it.
    m_settings->beginGroup(group);
    const bool exists = !m_settings->childKeys().isEmpty() || !m_settings->childGroups().isEmpty();
    m_settings->endGroup();
    return exists;
}

// Value names are leaves: separators and '%' inside a name are escaped so that a name cannot
// reach another key.
QString Registry::entryOf(const QString &name) const
{
    // The percent sign goes first, or it would escape the escapes: "a/b" must become "a%2Fb", not
    // "a%252Fb".
    QString leaf = name;
    leaf.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('/'), QLatin1String("%2F"))
        .replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return m_group.isEmpty() ? leaf : m_group + QLatin1Char('/') + leaf;
}

bool Registry::OpenKey(const QString &key, bool canCreate)
{
    const QString group = groupOf(key);
    // A refused open leaves the earlier key open. With canCreate nothing is stored yet, so a new
    // key does not count as existing until a value is written to it.
    if (!canCreate && !groupExists(group))
        return false;
    m_group = group;
    m_writable = true;
    return true;
}

bool Registry::OpenKeyReadOnly(const QString &key)
{
    const QString group = groupOf(key);
    if (!groupExists(group))
        return false;
    m_group = group;
    m_writable = false;
    return true;
}

void Registry::CloseKey()
{
    m_group.clear();
    m_writable = false;
}

QString Registry::CurrentPath() const
{
    return m_group.isEmpty() ? QString()
                             : QLatin1Char('\\') + QString(m_group).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

bool Registry::KeyExists(const QString &key) const
{
    return groupExists(groupOf(key));
}

bool Registry::ValueExists(const QString &name) const
{
    return m_settings->contains(entryOf(name));
}

QVariant Registry::requiredValue(const QString &name) const
{
    const QVariant value = m_settings->value(entryOf(name));
    if (!value.isValid())
        throw valueError("registry value not found", name);
    return value;
}

QString Registry::ReadString(const QString &name) const
{
    // A missing value gives an invalid variant, whose text is empty. An integer reads as its
    // decimal digits.
    const QVariant value = m_settings->value(entryOf(name));
    if (isBinary(value))
        throw valueError("registry value is not a text", name);
    return value.toString();
}

int32_t Registry::ReadInteger(const QString &name) const
{
    const QVariant value = requiredValue(name);
    bool ok = false;
    // Going through text treats an integer just written and one loaded from the file alike. For
    // binary data ok stays false, so it ends in the same error as a text that is no number.
    const int32_t result = isBinary(value) ? 0 : value.toString().toInt(&ok);
    if (!ok)
        throw valueError("registry value is not an integer", name);
    return result;
}

QByteArray Registry::ReadBinaryData(const QString &name) const
{
    const QVariant value = requiredValue(name);
    if (!isBinary(value))
        throw valueError("registry value is not binary data", name);
    return value.toByteArray();
}

void Registry::write(const QString &name, const QVariant &value)
{
    if (!m_writable)
        throw valueError("registry key is not open for writing", name);
    m_settings->setValue(entryOf(name), value);
    // setValue only changes the settings in memory; sync writes them out, so the status means
    // something only after it.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw valueError("cannot write the registry file", FilePath());
}

void Registry::WriteString(const QString &name, const QString &value)
{
    write(name, value);
}

void Registry::WriteInteger(const QString &name, int32_t value)
{
    write(name, value);
}

void Registry::WriteBinaryData(const QString &name, const QByteArray &value)
{
    write(name, value);
}

} // namespace vh::win
