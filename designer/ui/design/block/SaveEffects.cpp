#include "designer/ui/design/block/SaveEffects.h"

#include "platform/db/Transaction.h"

#include <QObject>

std::shared_ptr<TSaveEffects> TSaveEffects::Bind(vh::db::Transaction &tr, QObject *context)
{
    std::shared_ptr<TSaveEffects> effects(new TSaveEffects);
    // The connections hold the set; it goes when the transaction ends or the context does.
    effects->m_committed =
        QObject::connect(&tr, &vh::db::Transaction::committed, context, [effects] { effects->End(true); });
    effects->m_rolledBack =
        QObject::connect(&tr, &vh::db::Transaction::rolledBack, context, [effects] { effects->End(false); });
    return effects;
}

TSaveEffects::~TSaveEffects() = default;

void TSaveEffects::End(bool committed)
{
    // Disconnecting may release the connections' hold on this set: keep it alive to the end.
    const auto apply = std::move(m_apply);
    const auto undo = std::move(m_undo);
    m_apply.clear();
    m_undo.clear();
    QObject::disconnect(m_committed);
    QObject::disconnect(m_rolledBack);
    if (committed)
        for (const auto &step : apply)
            step();
    else
        for (auto step = undo.rbegin(); step != undo.rend(); ++step)
            (*step)();
}
