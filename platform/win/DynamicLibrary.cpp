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
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_))
{
}

DynamicLibrary &DynamicLibrary::operator=(DynamicLibrary &&other) noexcept
{
    if (this != &other) {
        free();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool DynamicLibrary::load(const QString &path)
{
    free();
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    error_ = handle_ ? QString() : QString::fromLocal8Bit(dlerror());
    return handle_ != nullptr;
}

void *DynamicLibrary::symbol(const char *name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}

void DynamicLibrary::free()
{
    if (handle_)
        dlclose(std::exchange(handle_, nullptr));
}

} // namespace vh::win
