#pragma once
#include "designer/core/ColorLookup.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

// What the reference data module asks of the hardware module: the named parameters of a profile.
class TProfParamLookup {
public:
    virtual ~TProfParamLookup() = default;
    // The parameter's value by its type (integer, real or text); false when the profile lacks it.
    virtual bool GetProfParam(int32_t profId, const QString &name, QVariant &value) = 0;
};

// The neighbouring modules the reference data module's lookups reach; the start-up loader links
// them once they exist.
struct TOVBaseDataModules {
    TProfParamLookup *FurDM = nullptr;
    TColorLookup *ColorDM = nullptr;
};

// Makes the painting-colour dialog: a form whose child "Edit1" holds the search text in its
// "text" property and which searches the painting colours while the user types.
using TKrasColorsFrmFactory = std::function<std::unique_ptr<QObject>()>;
