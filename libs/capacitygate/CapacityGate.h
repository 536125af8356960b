#pragma once
#include <cstdint>

#include "libs/capacitygate/OrderCharacteristics.h"

// The production-day check library "capacitygate.so": the designer loads it from its
// installation folder for every check and looks up the three exports by these names.
// Texts crossing in either direction are zero-terminated UTF-8.

#define CAPACITYGATE_FILE_NAME "capacitygate.so"
#define CAPACITYGATE_CONNECT_EXPORT "_SetDataBaseConnect"
#define CAPACITYGATE_DATE_IS_OPEN_EXPORT "_DateIsOpen"
#define CAPACITYGATE_DISCONNECT_EXPORT "_DisConnect"

extern "C" {
// Connects the library to the database: the database name ("server:path", or a path for the
// embedded engine) and the connection parameters as "name=value" lines joined by
// JoinConnectParams (ConnectParams.h), so that no value can break a line.
// A failed connection is kept and reported by the next _DateIsOpen.
using SetDataBaseConnectFunction = void (*)(const char *database, const char *params);

// True when the date (days since 1899-12-30) is open for every group. A closed answer may come
// with a reason: *message then receives a copy made with strdup (the caller releases it with
// free); otherwise *message is null. Whenever the library cannot check, it answers closed.
// materials: the order's material letters, materialCount bytes, not zero-terminated.
using DateIsOpenFunction = bool (*)(double date, const TOrdDescr *rec, char **message, const std::int32_t *groups,
                                    std::int32_t groupCount, std::int32_t stageId, const char *materials,
                                    std::int32_t materialCount, bool checkHandClosed);

// Closes the library's connection; harmless when there is none.
using DisConnectFunction = void (*)();
}
