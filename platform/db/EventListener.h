#pragma once
#include <QObject>
#include <QStringList>
#include <memory>

// Database events (POST_EVENT) of one connection, delivered on the thread that owns the listener.
// A listener must not outlive its Database.
namespace vh::db {

class Database;
namespace detail {
struct EventQueue;
}

class EventListener : public QObject {
    Q_OBJECT
public:
    explicit EventListener(Database &db, QObject *parent = nullptr);
    ~EventListener() override;

    // At most 15 names; takes effect at the next registerEvents().
    void setEvents(const QStringList &names);
    const QStringList &events() const { return m_names; }

    // Starts listening on the connected database; events posted (and committed) from then on
    // are delivered. On an embedded database the engine's events file then holds its room on
    // disk: DiskFullError when the disk has not that room.
    void registerEvents();
    void unregisterEvents();
    bool isRegistered() const;

signals:
    // count: how often the event was posted since the previous notification.
    void eventReceived(const QString &name, int count);

private:
    friend struct detail::EventQueue;
    void deliver();

    Database *m_db;
    QStringList m_names;
    std::shared_ptr<detail::EventQueue> m_queue;
    bool m_baseline = true;
};

} // namespace vh::db
