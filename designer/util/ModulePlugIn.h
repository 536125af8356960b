#pragma once
#include <cstdint>

// The interface of a module plug-in "<name>.so" in <ConstrPath>/PlugIns, for the modules and the
// designer alike. Every export is looked up by name and has C linkage; texts are zero-terminated
// 8-bit (Windows-1251) strings that stay owned by the module. Pointer-sized values are 64 bits.

namespace vh::db {
class Database;
class Transaction;
} // namespace vh::db

#define MODULE_GET_ID_EXPORT "_GetModuleID"
#define MODULE_GET_NAME_EXPORT "_GetModuleName"
#define MODULE_GET_TYPE_EXPORT "_GetModuleType"
#define MODULE_GET_FORM_NAME_EXPORT "_GetFormName"
#define MODULE_GET_COMPONENT_NAME_EXPORT "_GetComponentName"
#define MODULE_GET_INSTANCE_TYPE_EXPORT "_GetModuleInstanceType"
#define MODULE_INIT_EXPORT "_InitModules"
#define MODULE_UNINIT_EXPORT "_UnInitModules"
#define MODULE_SET_BK_METHOD_INFO_EXPORT "_SetBkMethodInfo"
#define MODULE_SET_PANEL_PARENT_EXPORT "_SetPanelParentConstr"
#define MODULE_APPLY_EXPORT "_Apply"
#define MODULE_OPEN_STAGE_DATA_EXPORT "_OpenStageData"
#define MODULE_SAVE_STAGE_DATA_EXPORT "_SaveStageData"
#define MODULE_GET_PRICE_DATA_EXPORT "_GetPriceData"
#define MODULE_GET_PROP_DATA_EXPORT "_GetPropData"
#define MODULE_SET_PROP_DATA_EXPORT "_SetPropData"

// The identifier a library of this system answers, exactly.
#define MODULE_ID "Varnholt"
// Instance type of a module loaded once at start and shared by the forms it joins.
inline constexpr std::int32_t ModuleSharedInstance = 1;
// Capacity of the buffer a module writes its property data into.
inline constexpr std::int32_t ModulePropDataCapacity = 65536;

// The exports the designer calls at registration; a module lacking one is refused.
inline constexpr const char *ModuleRegistrationExports[] = {
    MODULE_GET_NAME_EXPORT, MODULE_GET_TYPE_EXPORT, MODULE_GET_FORM_NAME_EXPORT, MODULE_GET_COMPONENT_NAME_EXPORT,
    MODULE_GET_INSTANCE_TYPE_EXPORT};

extern "C" {

// One purchase-price item of a module: the amount goes to the supplier id.
struct TZcupProv {
    double amount;
    std::int32_t id;
};

// A published method's code: a plain function whose first argument is the component it was
// published for; the rest of its signature is the method's own.
using PlugInMethodCode = void (*)();
// How a module asks the designer for a method: manager is the value handed to _SetBkMethodInfo.
// *component and *code are set to null first, then to the object of that class (the last one
// published, case-sensitive) and its method of that name; either stays null when missing.
using PlugInMethodCallbackFunction = void (*)(void *manager, const char *className, const char *methodName,
                                              void **component, PlugInMethodCode *code);

// The main window's published price methods ("TForm1"): the address of the order money record
// (147 bytes, packed, little-endian, amounts as 32-bit floats), and the base pair (k, b) and the
// current pair of a price part 1..11.
using PriceStructMethod = void *(*)(void *component);
using PriceCustomerSkidkiMethod = void (*)(void *component, std::int32_t part, double *baseK, double *baseB,
                                           double *currentK, double *currentB);
// The main window's markup and discount, percent.
using PriceCurrentSkidkiMethod = void (*)(void *component, double *markup, double *discount);

using ModuleTextFunction = const char *(*)();
using ModuleIntFunction = std::int32_t (*)();
// The application object (a QObject), the designer's connection, its read-only and its writing
// transaction: links the module uses while it is loaded, owned by the designer.
using ModuleInitFunction = void (*)(void *application, vh::db::Database *database, vh::db::Transaction *readOnly,
                                    vh::db::Transaction *writing);
using ModuleVoidFunction = void (*)();
using ModuleSetBkMethodInfoFunction = void (*)(PlugInMethodCallbackFunction callback, void *manager);
// The parent (a QWidget) and 1, 0, 0, 0, 0, 0 to show the module's panel; seven zeros to take it away.
using ModuleSetPanelParentFunction = void (*)(void *parent, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                              std::intptr_t, std::intptr_t);
using ModuleStageFunction = void (*)(std::int32_t stageId);
// The module points *items at *count items of its own, valid until the next call into it.
using ModuleGetPriceDataFunction = void (*)(const TZcupProv **items, std::int32_t *count);
// The module writes at most capacity bytes into the zeroed buffer and sets *size (0 at the call).
using ModuleGetPropDataFunction = void (*)(std::uint8_t *buffer, std::int32_t capacity, std::int32_t *size);
// length bytes of data, followed by one zero byte that the length does not count.
using ModuleSetPropDataFunction = void (*)(const std::uint8_t *data, std::int32_t length);
}
