#pragma once
#include "designer/data/ModulePlugIns.h"
#include "designer/util/ModulePlugIn.h"
#include "platform/win/DynamicLibrary.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One registered module, as its library described itself at registration.
struct TPlugInModuleInfo {
    QString Name;
    int32_t ModuleType = 0;
    int32_t InstanceType = 0; // ModuleSharedInstance: loaded at start, shared by the forms
    QString FormName;         // empty: the module joins no form
    QString ComponentName;    // empty: the form itself holds the module's panel
    QString Path;
};

// One loaded instance of a module with its entry points, each null when the library lacks it.
struct TPlugInModule {
    vh::win::DynamicLibrary Module;
    QPointer<QObject> Form; // the form it was last bound to
    int32_t ModuleType = 0;
    int32_t InstanceType = 0;
    bool Bound = false;
    QString Name;
    ModuleInitFunction InitModules = nullptr;
    ModuleVoidFunction UnInitModules = nullptr;
    ModuleVoidFunction Apply = nullptr;
    ModuleSetPanelParentFunction SetPanelParentConstr = nullptr;
    ModuleStageFunction SaveStageData = nullptr;
    ModuleStageFunction OpenStageData = nullptr;
    ModuleGetPriceDataFunction GetPriceData = nullptr;
    ModuleGetPropDataFunction GetPropData = nullptr;
    ModuleSetPropDataFunction SetPropData = nullptr;
    ModuleSetBkMethodInfoFunction SetBkMethodInfo = nullptr;
};

// The module plug-in manager: registers the modules "*.so" of its folder, loads the shared ones,
// binds modules to forms and forwards the designer's events to them. Main thread only.
class TPlugIn : public TModulePlugIns {
public:
    // Registers every module of folder (nothing when the folder is empty or missing) and loads
    // the shared ones. A library that does not load, or a module lacking one of the registration
    // exports, is skipped and named in one warning; a library answering another identifier is no
    // module and skipped silently. The four values go to every module's _InitModules.
    TPlugIn(const QString &folder, QObject *application, vh::db::Database *database, vh::db::Transaction *readOnly,
            vh::db::Transaction *writing);
    // Each loaded instance, in order: _UnInitModules, then its library is freed.
    ~TPlugIn() override;
    TPlugIn(const TPlugIn &) = delete;
    TPlugIn &operator=(const TPlugIn &) = delete;

    const std::vector<TPlugInModuleInfo> &Registered() const { return FRegistered; }
    const std::vector<std::unique_ptr<TPlugInModule>> &Loaded() const { return FLoaded; }

    // One unbound instance of info's module: _InitModules, then _SetBkMethodInfo. Nothing when
    // the library no longer loads.
    void LoadModule(const TPlugInModuleInfo &info);
    void LoadAutoModules();
    // The registered modules of formClass; sorts the registered table by form class name.
    std::vector<TPlugInModuleInfo> FindByForm(const QString &formClass);
    // The last loaded shared instance of that name (case-sensitive), or none.
    TPlugInModule *FindLoadedFormModule(const QString &name) const;
    // The first loaded instance of that name regardless of letter case, or none.
    TPlugInModule *FindModule(const QString &name) const;

    bool AttachToForm(QObject *form, const QString &formClass, const QString &componentOverride,
                      const QString &componentFilter) override;
    bool AttachToOrderForm(QObject *form) override;
    void DetachFromForm(QObject *form) override;
    void Apply(int32_t moduleType) override;
    void OpenStageData(int32_t stageId) override;
    void SaveStageData(int32_t stageId) override;
    void GetPriceData(QVector<TPriceItem> &list) override;
    void GetPropData(vh::bin::BinaryWriter &stream) override;
    bool SetPropData(vh::bin::BinaryReader &stream) override;

private:
    void Register(const QString &fileName, QStringList &failures);
    // A new instance from info's library with its entry points, or none when it does not load.
    std::unique_ptr<TPlugInModule> NewInstance(const TPlugInModuleInfo &info) const;
    void Init(TPlugInModule &module);
    void SetBkMethodInfo(TPlugInModule &module);

    std::vector<TPlugInModuleInfo> FRegistered;
    std::vector<std::unique_ptr<TPlugInModule>> FLoaded;
    QString FFolder;
    QObject *FApplication;
    vh::db::Database *FDatabase;
    vh::db::Transaction *FReadOnly;
    vh::db::Transaction *FWriting;
};

// What a module's call back reaches (ModulePlugIn.h): the methods published to the modules.
void PlugInMethodCallback(void *manager, const char *className, const char *methodName, void **component,
                          PlugInMethodCode *code);

// The first component named name (case-sensitive) below component, depth first in child order.
QObject *FindComponentDeep(QObject *component, const QString &name);
