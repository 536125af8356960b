#pragma once
#include <QByteArray>
#include <QSettings>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace vh::win {

// A registry value of another type than asked for, a missing value where one is required, a
// write without a key opened for writing, or a settings file that cannot be written.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The current user's registry (HKEY_CURRENT_USER), kept in an INI file with the same key paths
// and value names: "\SOFTWARE\Orvell\Dealer" value "Server" is the entry
//   [SOFTWARE]
//   Orvell\Dealer\Server=...
// The file is ORV_REGISTRY_FILE when that is set, else "Orvell/registry.ini" in the user's
// configuration folder. A key exists while it holds a value or a sub-key.
class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    static QString FilePath();

    // A key starting with "\" is taken from the root, any other from the open key. False when
    // the key is missing and may not be created.
    bool OpenKey(const QString &key, bool canCreate);
    bool OpenKeyReadOnly(const QString &key);
    // Back to the root, read-only.
    void CloseKey();
    // The open key as "\SOFTWARE\Orvell", empty at the root.
    QString CurrentPath() const;

    bool KeyExists(const QString &key) const;
    bool ValueExists(const QString &name) const;

    // Empty when the value is missing.
    QString ReadString(const QString &name) const;
    // These need the value to exist.
    int32_t ReadInteger(const QString &name) const;
    QByteArray ReadBinaryData(const QString &name) const;

    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, int32_t value);
    void WriteBinaryData(const QString &name, const QByteArray &value);

private:
    QString groupOf(const QString &key) const;
    bool groupExists(const QString &group) const;
    QString entryOf(const QString &name) const;
    QVariant requiredValue(const QString &name) const;
    void write(const QString &name, const QVariant &value);

    std::unique_ptr<QSettings> m_settings;
    QString m_group; // "SOFTWARE/Orvell/Dealer"
    bool m_writable = false;
};

} // namespace vh::win
