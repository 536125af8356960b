/*
 * Offers connecting, the date check and disconnecting as plain C functions, converting UTF-8 text
 * on the way in and the verdict to a flag and a heap string on the way out. An exception from the
 * date check ends here as a closed date.
 */
#include "libs/capacitygate/CapacityGate.h"
#include "libs/capacitygate/DateCheck.h"

#include <cstring>
#include <type_traits>

#define CAPACITYGATE_API extern "C" __attribute__((visibility("default")))

using namespace vh::capacitygate;

CAPACITYGATE_API void _SetDataBaseConnect(const char *database, const char *params)
{
    SetDataBaseConnect(QString::fromUtf8(database), QString::fromUtf8(params));
}

CAPACITYGATE_API bool _DateIsOpen(double date, const TOrdDescr *rec, char **message, const std::int32_t *groups,
                                  std::int32_t groupCount, std::int32_t stageId, const char *materials,
                                  std::int32_t materialCount, bool checkHandClosed)
{
    if (message)
        *message = nullptr;
    try {
        Verdict verdict =
            DateIsOpen({date, rec, groups, groupCount, stageId, materials, materialCount, checkHandClosed});
        // The verdict's text dies on return, so the caller gets a strdup copy to release with
        // free(). An empty text leaves the null set above.
        if (message && !verdict.message.isEmpty())
            *message = strdup(verdict.message.toUtf8().constData());
        return verdict.open;
    } catch (...) {
        return false;
    }
}

CAPACITYGATE_API void _DisConnect()
{
    DisConnect();
}

// The build stops here when an export drifts from the function pointer type that callers load it
// by.
static_assert(std::is_same_v<decltype(&_SetDataBaseConnect), SetDataBaseConnectFunction>);
static_assert(std::is_same_v<decltype(&_DateIsOpen), DateIsOpenFunction>);
static_assert(std::is_same_v<decltype(&_DisConnect), DisConnectFunction>);
