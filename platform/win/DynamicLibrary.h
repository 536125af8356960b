#pragma once
#include <QString>

namespace vh::win {

// A shared library loaded at run time by its path (plug-ins keep their own suffixes such as
// ".gmt" or ".fpl"), with its exported names looked up by name. Freed when the object goes.
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary &) = delete;
    DynamicLibrary &operator=(const DynamicLibrary &) = delete;
    DynamicLibrary(DynamicLibrary &&other) noexcept;
    DynamicLibrary &operator=(DynamicLibrary &&other) noexcept;

    // False when the file cannot be loaded; errorString() then says why. A library already
    // held is freed first.
    bool load(const QString &path);
    bool isLoaded() const { return m_handle != nullptr; }
    // The exported name's address, or null when it is missing or nothing is loaded.
    void *symbol(const char *name) const;
    template <typename Function> Function function(const char *name) const
    {
        return reinterpret_cast<Function>(symbol(name));
    }
    void free();
    QString errorString() const { return m_error; }

private:
    void *m_handle = nullptr;
    QString m_error;
};

} // namespace vh::win
