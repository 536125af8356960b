#pragma once
#include "designer/orders/OrderPlugIn.h"

#include <QString>
#include <functional>

namespace vh::db {
class Database;
}

// The order record with its own copies of the texts, released with it.
class TOrderInfoRecord {
public:
    TOrderInfoRecord() = default;
    ~TOrderInfoRecord();
    TOrderInfoRecord(const TOrderInfoRecord &) = delete;
    TOrderInfoRecord &operator=(const TOrderInfoRecord &) = delete;

    OrderInfoDll Info{};
    // A Windows-1251 copy of text, or null for an empty one.
    static char *CopyText(const QString &text);
};

class TOrderHost;

// The files callback handed to the plug-ins; context is the main window as a TOrderHost.
void OrderFilesCallback(void *context, int32_t id);

// One press of an order plug-in button.
struct TOrderPlugInCall {
    QString Path;                                 // the library file
    int32_t Tag = 0;                              // the kind tag the button expects
    const vh::db::Database *Connection = nullptr; // the order connection, handed to _InitPlugIn
    TOrderFilesCallback Files = nullptr;
    void *FilesContext = nullptr;
    int32_t UserId = 0;
    std::function<void(OrderInfoDll &)> Fill; // fills the zeroed order record
};

// Loads the library for this one press, checks its kind and runs it; false, silently, when it
// cannot be loaded, lacks a required export or is of another kind. The library, the record and
// the user-id cell are released on every way out; an exception of a plug-in call passes on after.
bool RunOrderPlugIn(const TOrderPlugInCall &call);
