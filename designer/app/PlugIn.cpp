/*
 * Keeps a table of the module libraries found in one folder and turns its entries into loaded
 * instances that can be bound to forms. Construction scans the folder, records what each accepted
 * library says about itself, then loads the shared modules; other modules get a new instance
 * whenever a matching form is attached. Each instance that loads joins FLoaded in load order, and
 * lookups, forwarded events and the destructor all walk that list. Entry points are optional, so
 * each call tests its pointer first.
 */
#include "designer/app/PlugIn.h"

#include "designer/util/MessageUtils.h"
#include "designer/util/PublishedMethods.h"
#include "platform/text/Encoding.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <algorithm>

namespace {

// A text export's answer; a missing export or a null answer gives an empty text.
QString TextOf(const vh::win::DynamicLibrary &library, const char *exportName)
{
    auto get = library.function<ModuleTextFunction>(exportName);
    const char *text = get ? get() : nullptr;
    return text ? vh::text::fromCp1251(QByteArray(text)) : QString();
}

int32_t IntOf(const vh::win::DynamicLibrary &library, const char *exportName)
{
    auto get = library.function<ModuleIntFunction>(exportName);
    return get ? get() : 0;
}

void ShowPanel(TPlugInModule &module, QObject *parent)
{
    // The 1 accompanies a real parent; DetachFromForm uses the same entry point with a null parent
    // and 0 to take the panel away.
    if (module.SetPanelParentConstr)
        module.SetPanelParentConstr(parent, 1, 0, 0, 0, 0, 0);
}

} // namespace

TPlugIn::TPlugIn(const QString &folder, QObject *application, vh::db::Database *database, vh::db::Transaction *readOnly,
                 vh::db::Transaction *writing)
    : FFolder(folder), FApplication(application), FDatabase(database), FReadOnly(readOnly), FWriting(writing)
{
    QStringList failures;
    if (!FFolder.isEmpty()) {
        const QDir dir(FFolder);
        // Sorting by name fixes the registration order, and with it the order in which the shared
        // modules are loaded and later receive events.
        const QStringList files =
            dir.entryList({QStringLiteral("*.so")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &file : files)
            Register(file, failures);
    }
    if (!failures.isEmpty())
        ShowMsg(QStringLiteral("Модули расширения не подключены:\n") + failures.join(QLatin1Char('\n')),
                vh::ui::MbIconWarning);
    LoadAutoModules();
}

void TPlugIn::Register(const QString &fileName, QStringList &failures)
{
    const QString path = FFolder + QLatin1Char('/') + fileName;
    vh::win::DynamicLibrary library;
    if (!library.load(path)) {
        failures << fileName + QStringLiteral(": библиотека не загружается (") + library.errorString() +
                        QLatin1Char(')');
        return;
    }
    auto getId = library.function<ModuleTextFunction>(MODULE_GET_ID_EXPORT);
    const char *id = getId ? getId() : nullptr;
    // This test precedes the export check so that an unrelated library in the folder, including
    // one without the identifier export, adds nothing to the failures.
    if (!id || qstrcmp(id, MODULE_ID) != 0)
        return;
    for (const char *name : ModuleRegistrationExports)
        if (!library.symbol(name)) {
            failures << fileName + QStringLiteral(": нет функции ") + QLatin1String(name);
            return;
        }
    TPlugInModuleInfo info;
    info.Name = TextOf(library, MODULE_GET_NAME_EXPORT);
    info.ModuleType = IntOf(library, MODULE_GET_TYPE_EXPORT);
    info.FormName = TextOf(library, MODULE_GET_FORM_NAME_EXPORT);
    info.ComponentName = TextOf(library, MODULE_GET_COMPONENT_NAME_EXPORT);
    info.InstanceType = IntOf(library, MODULE_GET_INSTANCE_TYPE_EXPORT);
    info.Path = path;
    FRegistered.push_back(info);
}

TPlugIn::~TPlugIn()
{
    // The entry points lie in the library's own code, so _UnInitModules has to run before free;
    // afterwards the instance's function pointers lead nowhere.
    for (std::unique_ptr<TPlugInModule> &module : FLoaded) {
        if (module->UnInitModules)
            module->UnInitModules();
        module->Module.free();
    }
}

// Loads the library again from the registered path and takes the types and name from the table
// instead of asking the module. It neither calls the module nor lists it: the caller runs Init and
// SetBkMethodInfo and adds the instance to FLoaded.
std::unique_ptr<TPlugInModule> TPlugIn::NewInstance(const TPlugInModuleInfo &info) const
{
    auto module = std::make_unique<TPlugInModule>();
    if (!module->Module.load(info.Path))
        return nullptr;
    const vh::win::DynamicLibrary &lib = module->Module;
    module->ModuleType = info.ModuleType;
    module->InstanceType = info.InstanceType;
    module->Name = info.Name;
    module->InitModules = lib.function<ModuleInitFunction>(MODULE_INIT_EXPORT);
    module->UnInitModules = lib.function<ModuleVoidFunction>(MODULE_UNINIT_EXPORT);
    module->Apply = lib.function<ModuleVoidFunction>(MODULE_APPLY_EXPORT);
    module->SetPanelParentConstr = lib.function<ModuleSetPanelParentFunction>(MODULE_SET_PANEL_PARENT_EXPORT);
    module->SaveStageData = lib.function<ModuleStageFunction>(MODULE_SAVE_STAGE_DATA_EXPORT);
    module->OpenStageData = lib.function<ModuleStageFunction>(MODULE_OPEN_STAGE_DATA_EXPORT);
    module->GetPriceData = lib.function<ModuleGetPriceDataFunction>(MODULE_GET_PRICE_DATA_EXPORT);
    module->GetPropData = lib.function<ModuleGetPropDataFunction>(MODULE_GET_PROP_DATA_EXPORT);
    module->SetPropData = lib.function<ModuleSetPropDataFunction>(MODULE_SET_PROP_DATA_EXPORT);
    module->SetBkMethodInfo = lib.function<ModuleSetBkMethodInfoFunction>(MODULE_SET_BK_METHOD_INFO_EXPORT);
    return module;
}

void TPlugIn::Init(TPlugInModule &module)
{
    if (module.InitModules)
        module.InitModules(FApplication, FDatabase, FReadOnly, FWriting);
}

void TPlugIn::SetBkMethodInfo(TPlugInModule &module)
{
    if (module.SetBkMethodInfo)
        module.SetBkMethodInfo(PlugInMethodCallback, this);
}

void TPlugIn::LoadModule(const TPlugInModuleInfo &info)
{
    std::unique_ptr<TPlugInModule> module = NewInstance(info);
    if (!module)
        return;
    // The instance is listed last, so while these two calls run, FindModule and the forwarded
    // events do not reach it yet.
    Init(*module);
    SetBkMethodInfo(*module);
    FLoaded.push_back(std::move(module));
}

void TPlugIn::LoadAutoModules()
{
    // A copy: nothing registers while loading, but a module may call back into the manager.
    const std::vector<TPlugInModuleInfo> registered = FRegistered;
    for (const TPlugInModuleInfo &info : registered)
        if (info.InstanceType == ModuleSharedInstance)
            LoadModule(info);
}

std::vector<TPlugInModuleInfo> TPlugIn::FindByForm(const QString &formClass)
{
    // The stable sort keeps modules of the same form in their previous relative order, which is
    // the order AttachToForm binds them in. It compares CP1251 bytes, not Unicode values, and runs
    // even for an empty formClass. The search below is linear and does not depend on it.
    std::stable_sort(FRegistered.begin(), FRegistered.end(),
                     [](const TPlugInModuleInfo &a, const TPlugInModuleInfo &b) {
                         return vh::text::toCp1251(a.FormName) < vh::text::toCp1251(b.FormName);
                     });
    std::vector<TPlugInModuleInfo> found;
    if (formClass.isEmpty())
        return found;
    for (const TPlugInModuleInfo &info : FRegistered)
        if (info.FormName == formClass)
            found.push_back(info);
    return found;
}

TPlugInModule *TPlugIn::FindLoadedFormModule(const QString &name) const
{
    TPlugInModule *found = nullptr;
    for (const std::unique_ptr<TPlugInModule> &module : FLoaded)
        if (module->Name == name && module->InstanceType == ModuleSharedInstance)
            found = module.get();
    return found;
}

TPlugInModule *TPlugIn::FindModule(const QString &name) const
{
    const QString wanted = name.toLower();
    for (const std::unique_ptr<TPlugInModule> &module : FLoaded)
        if (module->Name.toLower() == wanted)
            return module.get();
    return nullptr;
}

// Binds the modules registered for formClass and returns true if at least one was newly bound. The
// filter decides which modules have their component looked up, not which are bound. With override
// "B" and filter "A", a module naming "A" goes to component "B", while one naming "C" goes to the
// form itself. Without a filter, each module that names a component is looked up, under the
// override if there is one.
bool TPlugIn::AttachToForm(QObject *form, const QString &formClass, const QString &componentOverride,
                           const QString &componentFilter)
{
    bool bound = false;
    for (const TPlugInModuleInfo &info : FindByForm(formClass)) {
        QObject *target = form;
        const QString name = componentOverride.isEmpty() ? info.ComponentName : componentOverride;
        if (componentFilter.isEmpty() ? !info.ComponentName.isEmpty() : info.ComponentName == componentFilter)
            target = FindComponentDeep(form, name);
        // A form without the wanted component skips the module before any library is loaded for
        // it.
        if (!target)
            continue;
        // A shared instance serves one form at a time: if it is already bound it stays where it is
        // and does not count in the result. Either way no second instance is made.
        if (TPlugInModule *shared = FindLoadedFormModule(info.Name)) {
            if (!shared->Bound) {
                shared->Form = form;
                ShowPanel(*shared, target);
                shared->Bound = true;
                bound = true;
            }
            continue;
        }
        // A shared module that failed to load at start also arrives here; once loaded it keeps its
        // shared type, so later attachments find it above.
        std::unique_ptr<TPlugInModule> module = NewInstance(info);
        if (!module)
            continue;
        module->Bound = true;
        module->Form = form;
        Init(*module);
        ShowPanel(*module, target);
        SetBkMethodInfo(*module);
        FLoaded.push_back(std::move(module));
        bound = true;
    }
    return bound;
}

bool TPlugIn::AttachToOrderForm(QObject *form)
{
    // The class name comes from Qt's meta-object, so it is that of the nearest class declared with
    // Q_OBJECT, and it must equal the registered form name exactly.
    return AttachToForm(form, QString::fromLatin1(form->metaObject()->className()), QString(), QString());
}

void TPlugIn::DetachFromForm(QObject *form)
{
    // Call this while the form still exists: Form is a QPointer that becomes null with it, and
    // then nothing matches and Bound stays set. Clearing Bound is what lets AttachToForm give the
    // shared instance to another form.
    for (const std::unique_ptr<TPlugInModule> &module : FLoaded)
        if (module->Form == form && module->InstanceType == ModuleSharedInstance) {
            if (module->SetPanelParentConstr)
                module->SetPanelParentConstr(nullptr, 0, 0, 0, 0, 0, 0);
            module->Bound = false;
        }
}

void TPlugIn::Apply(int32_t moduleType)
{
    // Binding plays no part here: an instance of this type is called even when no form holds it.
    for (const std::unique_ptr<TPlugInModule> &module : FLoaded)
        if (module->ModuleType == moduleType && module->Apply)
            module->Apply();
}

void TPlugIn::OpenStageData(int32_t stageId)
{
    for (const std::unique_ptr<TPlugInModule> &module : FLoaded)
        if (module->OpenStageData)
            module->OpenStageData(stageId);
}

void TPlugIn::SaveStageData(int32_t stageId)
{
    for (const std::unique_ptr<TPlugInModule> &module : FLoaded)
        if (module->SaveStageData)
            module->SaveStageData(stageId);
}

void PlugInMethodCallback(void *, const char *className, const char *methodName, void **component,
                          PlugInMethodCode *code)
{
    // Both results start as null, so a lookup that sets neither reports null to the module. Either
    // output pointer may be null when the module wants just one of them.
    QObject *found = nullptr;
    PlugInMethodCode method = nullptr;
    FindPublishedMethod(vh::text::fromCp1251(QByteArray(className ? className : "")),
                        vh::text::fromCp1251(QByteArray(methodName ? methodName : "")), found, method);
    if (component)
        *component = found;
    if (code)
        *code = method;
}

QObject *FindComponentDeep(QObject *component, const QString &name)
{
    // The component itself is not tested and must not be null. A child's whole subtree is searched
    // before its next sibling: with children P and X, where P also contains an X, the one inside P
    // is returned.
    for (QObject *child : component->children()) {
        if (child->objectName() == name)
            return child;
        if (QObject *inside = FindComponentDeep(child, name))
            return inside;
    }
    return nullptr;
}
