/*
 * Keeps a process-wide registry of published objects and, apart from them, of method code by class
 * and method name. Code belongs to the class, not the object, so two objects of one class share
 * whatever was published last. Lookup finds the object first and then the code.
 */
#include "designer/util/PublishedMethods.h"

#include <QHash>
#include <QPointer>
#include <vector>

namespace {

constexpr int MaxMethodName = 255;

struct TPublished {
    // A QPointer turns null when its object is destroyed, so the search can skip dead entries.
    std::vector<QPointer<QObject>> Components;                // in the order of publication
    QHash<QString, QHash<QString, PlugInMethodCode>> Methods; // by class, then by method
};

TPublished &Published()
{
    static TPublished published;
    return published;
}

QString ClassOf(const QObject *component) { return QString::fromLatin1(component->metaObject()->className()); }

} // namespace

void PublishMethod(QObject *component, const QString &methodName, PlugInMethodCode code)
{
    TPublished &published = Published();
    bool known = false;
    for (const QPointer<QObject> &c : published.Components)
        known = known || c == component;
    // Publishing again does not move an object to the end; it keeps the place of its first
    // publication.
    if (!known)
        published.Components.emplace_back(component);
    // The name is cut here exactly as in the lookup, so an overlong name still matches itself.
    published.Methods[ClassOf(component)][methodName.left(MaxMethodName)] = code;
}

void FindPublishedMethod(const QString &className, const QString &methodName, QObject *&component,
                         PlugInMethodCode &code)
{
    component = nullptr;
    code = nullptr;
    const TPublished &published = Published();
    for (auto it = published.Components.rbegin(); it != published.Components.rend() && !component; ++it)
        if (*it && ClassOf(*it) == className)
            component = *it;
    if (component)
        code = published.Methods.value(className).value(methodName.left(MaxMethodName));
}
