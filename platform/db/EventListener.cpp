/*
 * Keeps one event request open with the engine and turns its answers into Qt signals.
 * registerEvents() makes an EventQueue and queues it; the client library later calls callback() on
 * its own thread, which stores the new counts under the mutex and posts deliver() to the
 * listener's thread. A request answers once, so deliver() queues the next one before it emits.
 * unregisterEvents() marks the queue cancelled, after which late callbacks are ignored.
 */
#include "platform/db/EventListener.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/DiskSpace.h"
#include "platform/db/EventQueue.h"
#include "platform/db/Status.h"

#include <cstring>

namespace vh::db {

namespace detail {

constexpr int kMaxEvents = 15;
constexpr ISC_UCHAR kEventBlockVersion = 1;

// The event parameter block: a version byte, then per name its length, the name and a 32-bit
// count, which the engine compares with its own to tell what was posted since.
EventQueue::EventQueue(const QStringList &eventNames) : names(eventNames)
{
    // For the single name "AB" the block is 1, 2, 'A', 'B' and four zero bytes, 8 bytes in all.
    // The length takes one byte, hence the cut at 255.
    eventBuffer.push_back(kEventBlockVersion);
    for (const QString &name : names) {
        QByteArray bytes = name.toUtf8().left(255);
        eventBuffer.push_back(static_cast<ISC_UCHAR>(bytes.size()));
        eventBuffer.insert(eventBuffer.end(), bytes.begin(), bytes.end());
        eventBuffer.insert(eventBuffer.end(), 4, 0);
    }
    resultBuffer = eventBuffer;
}

void EventQueue::queue(isc_db_handle *db)
{
    {
        std::lock_guard lock(mutex);
        if (cancelled)
            return;
        // Set before the request is made, since the callback may clear it before isc_que_events()
        // returns. The lock is released first because the callback takes the same mutex.
        queued = true;
    }
    Status status;
    isc_que_events(status.vector, db, &id, static_cast<short>(eventBuffer.size()), eventBuffer.data(), &EventQueue::callback, this);
    if (status.failed()) {
        std::lock_guard lock(mutex);
        queued = false;
    }
    status.check();
}

void EventQueue::cancel(isc_db_handle *db)
{
    bool wasQueued;
    {
        std::lock_guard lock(mutex);
        cancelled = true;
        owner = nullptr;
        wasQueued = queued;
        queued = false;
    }
    // Called outside the lock, as cancelling can itself bring a callback that needs the mutex.
    if (wasQueued && db && *db) {
        Status status;
        isc_cancel_events(status.vector, db, &id);
    }
}

bool EventQueue::isCancelled()
{
    std::lock_guard lock(mutex);
    return cancelled;
}

QVector<int> EventQueue::takeCounts()
{
    ISC_ULONG counts[kMaxEvents] = {};
    {
        std::lock_guard lock(mutex);
        // Also copies the new counts into eventBuffer, so the next request waits for changes from
        // this point.
        isc_event_counts(counts, static_cast<short>(eventBuffer.size()), eventBuffer.data(), resultBuffer.data());
    }
    QVector<int> out;
    for (int i = 0; i < names.size(); ++i)
        out << static_cast<int>(counts[i]);
    return out;
}

void EventQueue::callback(void *self, ISC_USHORT size, const ISC_UCHAR *updated)
{
    auto *q = static_cast<EventQueue *>(self);
    std::lock_guard lock(q->mutex);
    q->queued = false;
    // A call without data tells that the request was cancelled or the connection went.
    if (q->cancelled || !q->owner || !updated || size == 0)
        return;
    std::memcpy(q->resultBuffer.data(), updated, std::min<std::size_t>(size, q->resultBuffer.size()));
    EventListener *owner = q->owner;
    // The queued call runs in the owner's thread, and Qt discards it if the owner is destroyed
    // first.
    QMetaObject::invokeMethod(owner, [owner] { owner->deliver(); }, Qt::QueuedConnection);
}

} // namespace detail

EventListener::EventListener(Database &db, QObject *parent) : QObject(parent), m_db(&db) {}

EventListener::~EventListener()
{
    unregisterEvents();
}

void EventListener::setEvents(const QStringList &names)
{
    if (names.size() > detail::kMaxEvents)
        throw DbError(QStringLiteral("At most %1 events per listener").arg(detail::kMaxEvents));
    m_names = names;
}

bool EventListener::isRegistered() const
{
    return m_queue && !m_queue->isCancelled();
}

void EventListener::registerEvents()
{
    unregisterEvents();
    if (m_names.isEmpty())
        return;
    if (!m_db->isConnected())
        throw DbError(QStringLiteral("Database is not connected"));
    auto queue = std::make_shared<detail::EventQueue>(m_names);
    // Set before queueing: a callback that finds no owner drops its answer.
    queue->owner = this;
    m_db->m_eventQueues.push_back(queue);
    m_queue = queue;
    m_baseline = true;
    m_queue->queue(m_db->handle());
    // The engine makes its mapped events file at a database's first request.
    if (Database::isEmbedded(m_db->databaseName()) && !m_db->m_lockFolder.isEmpty())
        reserveLockFileRoom(m_db->m_lockFolder);
}

void EventListener::unregisterEvents()
{
    if (!m_queue)
        return;
    // Without a connection there is no request to cancel, so null only marks the queue.
    m_queue->cancel(m_db->isConnected() ? m_db->handle() : nullptr);
    m_queue.reset();
}

// The first answer of a new request only sets the counts seen so far.
void EventListener::deliver()
{
    // A delivery posted before unregisterEvents() may still arrive after it.
    if (!isRegistered())
        return;
    QVector<int> counts = m_queue->takeCounts();
    bool baseline = m_baseline;
    m_baseline = false;
    // A slot may unregister the listener during the loop below; this copy keeps the names alive.
    auto queue = m_queue;
    queue->queue(m_db->handle());
    if (baseline)
        return;
    for (int i = 0; i < counts.size(); ++i)
        if (counts[i] > 0)
            emit eventReceived(queue->names[i], counts[i]);
}

} // namespace vh::db
