#pragma once
#include <QMetaObject>
#include <functional>
#include <memory>
#include <vector>

class QObject;
namespace vh::db {
class Transaction;
}

// What a position save changes in the model, bound to the end of the write transaction it runs
// in: on rollback the undo steps run, the last first; on commit the deferred steps run in order.
// Either end drops both lists, so the transaction's next end touches nothing.
class TSaveEffects {
public:
    // A new set bound to the transaction until it ends or context is destroyed.
    static std::shared_ptr<TSaveEffects> Bind(vh::db::Transaction &tr, QObject *context);
    ~TSaveEffects();
    TSaveEffects(const TSaveEffects &) = delete;
    TSaveEffects &operator=(const TSaveEffects &) = delete;

    void OnCommit(std::function<void()> apply) { m_apply.push_back(std::move(apply)); }
    void OnRollback(std::function<void()> undo) { m_undo.push_back(std::move(undo)); }
    // The value as it is now comes back on rollback.
    template <class T>
    void Keep(T &target)
    {
        OnRollback([&target, old = target] { target = old; });
    }
    // Sets the value at once, the old one coming back on rollback.
    template <class T>
    void Change(T &target, T value)
    {
        Keep(target);
        target = std::move(value);
    }

private:
    TSaveEffects() = default;
    void End(bool committed);

    std::vector<std::function<void()>> m_apply;
    std::vector<std::function<void()>> m_undo;
    QMetaObject::Connection m_committed;
    QMetaObject::Connection m_rolledBack;
};
