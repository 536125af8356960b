/*
 * Wraps a dlopen handle owned by one object at a time: load acquires it, a move hands it over and
 * leaves the source empty, and free or the destructor closes it.
 */
#include "platform/win/DynamicLibrary.h"

#include <QFile>
#include <dlfcn.h>
#include <utility>

namespace vh::win {

DynamicLibrary::~DynamicLibrary()
{
    free();
}

DynamicLibrary::DynamicLibrary(DynamicLibrary &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_error(std::move(other.m_error))
{
}

DynamicLibrary &DynamicLibrary::operator=(DynamicLibrary &&other) noexcept
{
    if (this != &other) {
        free();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_error = std::move(other.m_error);
    }
    return *this;
}

bool DynamicLibrary::load(const QString &path)
{
    free();
    // RTLD_NOW makes unresolved functions fail here instead of at their first call. RTLD_LOCAL
    // keeps the library's names from resolving references in libraries loaded later.
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    m_error = m_handle ? QString() : QString::fromLocal8Bit(dlerror());
    return m_handle != nullptr;
}

void *DynamicLibrary::symbol(const char *name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

void DynamicLibrary::free()
{
    if (m_handle)
        dlclose(std::exchange(m_handle, nullptr));
}

} // namespace vh::win
