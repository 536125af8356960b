/*
 * Rebuilds the order's glass menu in two steps, gathering and filling, sequenced by a worker
 * thread but executed in the host's thread. The worker blocks during each step, so m_glass passes
 * between the threads without a lock. With a list handed in, only the filling runs.
 */
#include "designer/ui/UpdateGlassMenu.h"

#include <QCoreApplication>

TUpdateGlassMenu::TUpdateGlassMenu(QObject *host, TGlassMenuHost &menuHost,
                                   std::optional<std::vector<TGlassDescr>> collected)
    : m_host(host), m_menuHost(menuHost), m_collected(collected.has_value())
{
    if (collected)
        m_glass = std::move(*collected);
    // Connected before the start, so that even a very short run cannot finish unnoticed.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

void TUpdateGlassMenu::run()
{
    // A call whose host is destroyed before it runs is dropped, and the wait ends with it.
    bool fill = true;
    if (!m_collected) {
        QMetaObject::invokeMethod(
            m_host.data(),
            [this, &fill] {
                std::optional<std::vector<TGlassDescr>> glass = m_menuHost.CollectOrderGlass();
                fill = glass.has_value();
                m_glass = glass ? std::move(*glass) : std::vector<TGlassDescr>();
            },
            Qt::BlockingQueuedConnection);
    }
    // No list and an empty list both leave the menu as it was.
    if (!fill || m_glass.empty() || m_host.isNull())
        return;
    QMetaObject::invokeMethod(
        m_host.data(),
        [this] {
            m_menuHost.FillOrderGlassMenu(m_glass);
            QCoreApplication::processEvents();
        },
        Qt::BlockingQueuedConnection);
}
