// A module plug-in for the manager's tests. What it answers comes from compile definitions; it
// notes every call into a log that the tests read through "_TestCalls".
#include "designer/util/ModulePlugIn.h"

#include <algorithm>
#include <cstring>
#include <string>

// C linkage keeps the names unmangled so that they can be looked up as written, and default
// visibility exports them even from a build that hides symbols.
#define MODULE_API extern "C" __attribute__((visibility("default")))

#ifndef MODULE_ID_TEXT
// Lets a build answer _GetModuleID with a text other than MODULE_ID.
#define MODULE_ID_TEXT MODULE_ID
#endif
#ifndef MODULE_INSTANCE_TYPE
#define MODULE_INSTANCE_TYPE 1
#endif
#ifndef MODULE_PROP_DATA
#define MODULE_PROP_DATA ""
#endif

namespace {

// Entries are only appended, each ending in ";", so the log covers everything noted since the
// module was loaded.
std::string Calls;
PlugInMethodCallbackFunction Callback = nullptr;
void *Manager = nullptr;

void Note(const std::string &call) { Calls += call + ";"; }

// Decimal, so that a test can print its own pointer the same way and compare.
std::string Pointer(const void *p) { return std::to_string(reinterpret_cast<std::uintptr_t>(p)); }

} // namespace

// The pointer holds only until the next Note changes Calls, so a reader should copy the text
// first.
MODULE_API const char *_TestCalls() { return Calls.c_str(); }

// Passes a method request back through the callback. _SetBkMethodInfo must have run before, since
// Callback starts as null. Both results are filled with non-null addresses first, which makes it
// visible whether the callback overwrites them.
MODULE_API void _TestCallBack(const char *className, const char *methodName, void **component, PlugInMethodCode *code)
{
    // Set to null by the designer first.
    *component = &Calls;
    *code = reinterpret_cast<PlugInMethodCode>(&Note);
    Callback(Manager, className, methodName, component, code);
}

#ifndef WITHOUT_ID
MODULE_API const char *_GetModuleID() { return MODULE_ID_TEXT; }
#endif
MODULE_API const char *_GetModuleName() { return MODULE_NAME; }
MODULE_API std::int32_t _GetModuleType() { return MODULE_TYPE; }
#ifndef WITHOUT_FORM_NAME
MODULE_API const char *_GetFormName() { return MODULE_FORM; }
#endif
MODULE_API const char *_GetComponentName() { return MODULE_COMPONENT; }
MODULE_API std::int32_t _GetModuleInstanceType() { return MODULE_INSTANCE_TYPE; }

MODULE_API void _InitModules(void *application, vh::db::Database *database, vh::db::Transaction *readOnly,
                             vh::db::Transaction *writing)
{
    Note("Init " + Pointer(application) + " " + Pointer(database) + " " + Pointer(readOnly) + " " + Pointer(writing));
}

MODULE_API void _UnInitModules() { Note("UnInit"); }

MODULE_API void _SetBkMethodInfo(PlugInMethodCallbackFunction callback, void *manager)
{
    Callback = callback;
    Manager = manager;
    Note("Bk " + Pointer(manager));
}

MODULE_API void _SetPanelParentConstr(void *parent, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d,
                                      std::intptr_t e, std::intptr_t f)
{
    // The six numbers follow each other without separators: 1 to 6 give "123456".
    Note("Panel " + Pointer(parent) + " " + std::to_string(a) + std::to_string(b) + std::to_string(c) +
         std::to_string(d) + std::to_string(e) + std::to_string(f));
}

MODULE_API void _Apply() { Note("Apply"); }
MODULE_API void _OpenStageData(std::int32_t stageId) { Note("Open " + std::to_string(stageId)); }
MODULE_API void _SaveStageData(std::int32_t stageId) { Note("Save " + std::to_string(stageId)); }

MODULE_API void _GetPriceData(const TZcupProv **items, std::int32_t *count)
{
    // Static because the caller gets a pointer to the rows, not a copy. The middle row varies with
    // the build's MODULE_TYPE.
    static const TZcupProv prices[] = {{10, 5}, {3, MODULE_TYPE}, {2.5, 5}};
    *items = prices;
    *count = 3;
}

#ifndef WITHOUT_PROP_DATA
MODULE_API void _GetPropData(std::uint8_t *buffer, std::int32_t capacity, std::int32_t *size)
{
    const std::int32_t length = static_cast<std::int32_t>(std::strlen(MODULE_PROP_DATA));
    // Copies no more than capacity, while the size reported is the full length: 10 bytes with a
    // capacity of 4 copy 4 and report 10. MODULE_PROP_SIZE replaces the reported size only.
    std::memcpy(buffer, MODULE_PROP_DATA, std::min(length, capacity));
#ifdef MODULE_PROP_SIZE
    *size = MODULE_PROP_SIZE;
#else
    *size = length;
#endif
}

MODULE_API void _SetPropData(const std::uint8_t *data, std::int32_t length)
{
    const char *text = reinterpret_cast<const char *>(data);
    // Reads the byte after the data, so the buffer must extend at least one byte past length.
    // "abc" with length 3 notes "Set abc" if a zero follows, otherwise "Set abc unterminated".
    Note("Set " + std::string(text, length) + (text[length] == 0 ? "" : " unterminated"));
}
#endif
