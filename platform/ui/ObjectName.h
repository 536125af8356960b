#pragma once
#include <QLatin1String>
#include <QString>

namespace vh::ui {

// The object with its name set, as forms name the controls that tests and handlers look up.
template <typename T>
T *named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

template <typename T>
T *named(T *object, const QString &name)
{
    object->setObjectName(name);
    return object;
}

} // namespace vh::ui
