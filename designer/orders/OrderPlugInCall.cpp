/*
 * Runs a plug-in library for one button press and owns the memory handed to it. The exports and
 * the kind tag are checked before anything of the order is passed on. Then come the connection,
 * the files callback, the filled record and the start, in that order.
 */
#include "designer/orders/OrderPlugInCall.h"

#include "designer/orders/OrderHost.h"
#include "libs/capacitygate/ConnectParams.h"
#include "platform/db/Database.h"
#include "platform/text/Encoding.h"
#include "platform/win/DynamicLibrary.h"

#include <cstdlib>
#include <cstring>
#include <memory>

// The texts are released with std::free, so whatever is put into Info must come from malloc, as
// CopyText's copies do; null is fine.
TOrderInfoRecord::~TOrderInfoRecord()
{
    std::free(Info.CustomerName);
    std::free(Info.Address);
    std::free(Info.ContactData);
}

char *TOrderInfoRecord::CopyText(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    const QByteArray bytes = vh::text::toCp1251(text);
    char *copy = static_cast<char *>(std::malloc(bytes.size() + 1));
    // The extra byte is the terminating zero that QByteArray keeps behind its data.
    std::memcpy(copy, bytes.constData(), bytes.size() + 1);
    return copy;
}

void OrderFilesCallback(void *context, int32_t id)
{
    if (context && id != -1)
        static_cast<TOrderHost *>(context)->OpenOrderFiles(id);
}

bool RunOrderPlugIn(const TOrderPlugInCall &call)
{
    vh::win::DynamicLibrary library;
    if (!library.load(call.Path))
        return false;
    const auto info = library.function<TPlugInInfoFunction>(ORDER_PLUGIN_INFO_EXPORT);
    const auto start = library.function<TStartPlugInFunction>(ORDER_PLUGIN_START_EXPORT);
    const auto init = library.function<TInitPlugInFunction>(ORDER_PLUGIN_INIT_EXPORT);
    const auto setOrder = library.function<TSetOrderFunction>(ORDER_PLUGIN_SET_ORDER_EXPORT);
    const auto setFiles = library.function<TSetFilesCallbackFunction>(ORDER_PLUGIN_FILES_EXPORT);
    // init is left out of this test because it is optional: it is called below only when it was
    // found and there is a connection.
    if (!info || !start || !setOrder || !setFiles)
        return false;

    TOrderPlugInInfo kind{};
    info(&kind);
    int32_t tag = 0;
    // Copied bytewise, because Bytes has no alignment for an int32.
    std::memcpy(&tag, kind.Bytes, sizeof tag);
    if (tag != call.Tag)
        return false;

    // Released in reverse: the cell, the record with its texts, then the library.
    auto record = std::make_unique<TOrderInfoRecord>();
    auto userId = std::make_unique<int32_t>(call.UserId);
    if (init && call.Connection)
        init(call.Connection->databaseName().toUtf8().constData(),
             vh::capacitygate::JoinConnectParams(call.Connection->params()).toUtf8().constData());
    setFiles(call.Files, call.FilesContext);
    if (call.Fill)
        call.Fill(record->Info);
    setOrder(&record->Info);
    start(userId.get());
    // Says only that the plug-in was run; its functions return nothing.
    return true;
}
