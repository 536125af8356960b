#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

namespace vh::screen {

// Looks at every modal window a program shows (its dialogs and message boxes, however they are
// run) once the window manager has shown it at its default size, each page of its tabs and
// stacks included, and records the layout faults; then closes it as "Отмена" would, unless answer
// takes it (a login to fill in) and returns true.
class TWindowInspector : public QObject {
public:
    using Answer = std::function<bool(QWidget &window)>;
    explicit TWindowInspector(Answer answer = {});

    // Looks at a window shown without waiting (a side window) the same way, and closes it.
    void InspectAndClose(QWidget &window);

    // The faults found so far, and the titles of the windows looked at.
    const QStringList &Faults() const { return m_faults; }
    const QStringList &Seen() const { return m_seen; }

private:
    void Tick();
    void Inspect(QWidget &window);

    Answer m_answer;
    QTimer m_timer;
    QStringList m_faults;
    QStringList m_seen;
    QPointer<QWidget> m_busy;
};

// Every fault of a shown window, on each page of its tab and stack widgets in turn.
QStringList LayoutFaultsOfEveryPage(QWidget &window);

} // namespace vh::screen
