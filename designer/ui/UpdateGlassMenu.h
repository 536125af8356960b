#pragma once
#include "designer/core/GlassDescr.h"

#include <QPointer>
#include <QThread>
#include <optional>
#include <vector>

// What the glass-unit menu refresh asks of the main window; both run on the main thread.
class TGlassMenuHost {
public:
    virtual ~TGlassMenuHost() = default;
    // The distinct glass units of the order's positions; none when no position window is active.
    virtual std::optional<std::vector<TGlassDescr>> CollectOrderGlass() = 0;
    // The menu "Выбрать" of the whole order rebuilt from the list.
    virtual void FillOrderGlassMenu(const std::vector<TGlassDescr> &glass) = 0;
};

// Refreshes the order's glass-unit menu: the worker only sequences the two steps, which run on
// the main thread through blocking queued calls (the model and the menu are the main thread's).
// Starts at construction and deletes itself when done; a host gone meanwhile is left alone.
class TUpdateGlassMenu : public QThread {
    Q_OBJECT
public:
    // collected: the units already gathered (the collection step is skipped); none to gather them.
    TUpdateGlassMenu(QObject *host, TGlassMenuHost &menuHost, std::optional<std::vector<TGlassDescr>> collected);

protected:
    void run() override;

private:
    QPointer<QObject> m_host;
    TGlassMenuHost &m_menuHost; // lives as long as m_host
    std::vector<TGlassDescr> m_glass;
    bool m_collected;
};
