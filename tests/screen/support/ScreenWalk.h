#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

namespace vh::screen {

// A user's walk through a running program, step by step, on what the screen shows: each step
// waits until its widget shows (the program may be inside any of its modal windows meanwhile),
// then acts on it with real input. A step whose widget does not show in time fails the walk: the
// walk says which step and what the screen showed, leaves a picture of the screen, and ends the
// program's event loops.
class TScreenWalk : public QObject {
public:
    using Find = std::function<QWidget *()>;
    using Act = std::function<void(QWidget &)>;

    explicit TScreenWalk(QString pictureOnFailure, int stepTimeoutMs = 20000);
    // The walk's input ends with it: nothing is left to send and no key stays pressed.
    ~TScreenWalk();

    // Waits until find gives a widget, then acts on it.
    TScreenWalk &Then(const QString &what, Find find, Act act);
    // Acts on each widget find gives, one after the other, until it gives none.
    TScreenWalk &ThenEach(const QString &what, Find find, Act act);
    // Waits until holds() is true; the step does nothing else.
    TScreenWalk &Until(const QString &what, std::function<bool()> holds);
    // Runs code at this point of the walk (reading what the screen shows, for the checks after).
    TScreenWalk &Note(std::function<void()> note);

    void Start();
    // Every step has acted without a failure (a last step that ends the program ends the walk too).
    bool Finished() const { return m_next == m_steps.size() && m_failure.isEmpty(); }
    const QString &Failure() const { return m_failure; }

private:
    struct Step {
        QString What;
        std::function<bool()> Try; // false while the screen is not there yet
        bool Repeats = false;      // stays while Try acts
    };
    void Tick();
    void Fail(const QString &why);

    QString m_picture;
    int m_timeout;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    qint64 m_stepStarted = 0;
    qint64 m_quietUntil = 0;
    bool m_acting = false;
    bool m_pictured = false;
    bool m_done = false;
    bool m_saidRepeat = false;
    QString m_failure;
    QTimer m_timer;
};

// What the screen shows, for a failure: the windows that take input, the one on top first.
QString ScreenState();

} // namespace vh::screen
