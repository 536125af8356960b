#pragma once
// The interface of the order plug-ins ("Montage.vhpl", "Measurement.vhpl") for 64 bits, shared by
// the designer and the plug-ins. Plain C functions, looked up by name; results are not used.
#include <cstdint>

#pragma pack(push, 1)
// The order handed to a plug-in. The texts are Windows-1251, zero-terminated, null when empty;
// they and the record stay valid until _StartPlugin returns.
struct OrderInfoDll {
    int32_t OrderId;
    int32_t Reserved; // always 0
    int32_t DealerId;
    int32_t WindowCount;
    char Material; // 0 when the stage has no windows
    char *CustomerName;
    char *Address;
    char *ContactData;
};
#pragma pack(pop)
static_assert(sizeof(void *) == 8 && sizeof(OrderInfoDll) == 41, "the record is laid out for 64-bit pointers");

// The information record a plug-in fills; its first four bytes are the kind tag.
inline constexpr int OrderPlugInInfoSize = 104;
struct TOrderPlugInInfo {
    unsigned char Bytes[OrderPlugInInfoSize];
};

// The kind tags, "MMRC" and "ZMRC" in memory order, read as one little-endian int32.
inline constexpr int32_t MontagePlugInTag = 'M' | 'M' << 8 | 'R' << 16 | 'C' << 24;
inline constexpr int32_t MeasurementPlugInTag = 'Z' | 'M' << 8 | 'R' << 16 | 'C' << 24;

// Opens the attached files of the ORDERS row id in the designer; -1 does nothing.
using TOrderFilesCallback = void (*)(void *context, int32_t id);

using TPlugInInfoFunction = void (*)(TOrderPlugInInfo *info);
// The order connection's database name and its parameter lines (as the check library gets them).
using TInitPlugInFunction = void (*)(const char *databaseName, const char *params);
using TSetFilesCallbackFunction = void (*)(TOrderFilesCallback callback, void *context);
using TSetOrderFunction = void (*)(OrderInfoDll *order);
// Runs the plug-in until the user closes it; userId points to the current USERS.ID.
using TStartPlugInFunction = void (*)(int32_t *userId);

#define ORDER_PLUGIN_INFO_EXPORT "_PlugInInfo"
#define ORDER_PLUGIN_INIT_EXPORT "_InitPlugIn"
#define ORDER_PLUGIN_FILES_EXPORT "_SetCB_FilesOrder"
#define ORDER_PLUGIN_SET_ORDER_EXPORT "_SetOrder"
#define ORDER_PLUGIN_START_EXPORT "_StartPlugin"
