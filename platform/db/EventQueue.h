#pragma once
#include <ibase.h>

#include <QPointer>
#include <QStringList>
#include <mutex>
#include <vector>

// One queued event request. The client library calls back on a thread of its own; the callback
// only copies the counts and hands them to the listener's (main) thread.
namespace vh::db {
class EventListener;
}

namespace vh::db::detail {

struct EventQueue {
    explicit EventQueue(const QStringList &names);
    EventQueue(const EventQueue &) = delete;
    EventQueue &operator=(const EventQueue &) = delete;

    void queue(isc_db_handle *db);
    // Stops deliveries for good; the request itself is cancelled when the connection is there.
    void cancel(isc_db_handle *db);
    bool isCancelled();
    // Per name, how often it was posted since the previous delivery.
    QVector<int> takeCounts();

    static void callback(void *self, ISC_USHORT length, const ISC_UCHAR *updated);

    std::mutex mutex;
    EventListener *owner = nullptr;
    QStringList names;
    std::vector<ISC_UCHAR> eventBuffer;
    std::vector<ISC_UCHAR> resultBuffer;
    ISC_LONG id = 0;
    bool queued = false;
    bool cancelled = false;
};

} // namespace vh::db::detail
