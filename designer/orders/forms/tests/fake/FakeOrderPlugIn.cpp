#include "designer/orders/OrderPlugIn.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// A stand-in for an order plug-in. It appends what the designer hands it, one line per call, to
// the file named by ORDER_PLUGIN_REPORT, and asks for the order's files twice (the order's id,
// then -1). Built with FAKE_KIND_TAG as its tag, without _InitPlugIn under FAKE_WITHOUT_INIT, and
// failing inside _StartPlugin under FAKE_START_THROWS.
#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {

TOrderFilesCallback FilesCallback = nullptr;
void *FilesContext = nullptr;
int32_t OrderId = 0;

void Report(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char *format, ...)
{
    const char *path = std::getenv("ORDER_PLUGIN_REPORT");
    if (!path)
        return;
    FILE *file = std::fopen(path, "a");
    if (!file)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

const char *Text(const char *text) { return text ? text : "(null)"; }

} // namespace

FAKE_API void _PlugInInfo(TOrderPlugInInfo *info)
{
    std::memset(info->Bytes, 0x55, sizeof info->Bytes);
    std::memcpy(info->Bytes, FAKE_KIND_TAG, 4);
    Report("info");
}

#ifndef FAKE_WITHOUT_INIT
FAKE_API void _InitPlugIn(const char *databaseName, const char *params)
{
    // One report line: the parameter lines joined by ';'.
    char *joined = strdup(params);
    for (char *c = joined; *c; ++c)
        if (*c == '\n')
            *c = ';';
    Report("init %s|%s", databaseName, joined);
    std::free(joined);
}
#endif

FAKE_API void _SetCB_FilesOrder(TOrderFilesCallback callback, void *context)
{
    FilesCallback = callback;
    FilesContext = context;
    Report("files %s", context ? "context" : "none");
}

FAKE_API void _SetOrder(OrderInfoDll *order)
{
    OrderId = order->OrderId;
    Report("order %d %d %d %d %d %s %s %s", order->OrderId, order->Reserved, order->DealerId, order->WindowCount,
           order->Material, Text(order->CustomerName), Text(order->Address), Text(order->ContactData));
}

FAKE_API void _StartPlugin(int32_t *userId)
{
    Report("start %d", *userId);
    FilesCallback(FilesContext, OrderId);
    FilesCallback(FilesContext, -1);
#ifdef FAKE_START_THROWS
    throw std::runtime_error("the plug-in failed");
#endif
}
