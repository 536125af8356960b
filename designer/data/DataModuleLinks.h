#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

namespace vh::db {
class DbDataSet;
}

// What the reference data module asks of the hardware module: the named parameters of a profile.
class TProfParamLookup {
public:
    virtual ~TProfParamLookup() = default;
    // The parameter's value by its type (integer, real or text); false when the profile lacks it.
    virtual bool GetProfParam(int32_t profId, const QString &name, QVariant &value) = 0;
};

// What the reference data module asks of the colour module.
class TColorLookup {
public:
    virtual ~TColorLookup() = default;
    // The inner, outer and body simple colours and the sides of a colour.
    virtual void GetColorParts(int32_t colorId, int32_t &intr, int32_t &sides, int32_t &body, int32_t &extr) = 0;
    // The colour made of these parts, -1 when there is none.
    virtual int32_t FindColor(int32_t sides, int32_t extr, int32_t body, int32_t intr) = 0;
    // The colours of a profile system (parameters PROF_SYS, MAIN "Y" or "N", SIDES; fields ID, DESCR).
    virtual vh::db::DbDataSet &Colors() = 0;
    // A colour's name and the RGB of its inner and outer parts (parameter ID; fields DESCR, RGB_I,
    // RGB_E); no row for an unknown colour.
    virtual vh::db::DbDataSet &ColorInfo() = 0;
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
