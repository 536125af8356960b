#include "tests/screen/support/ScreenWalk.h"

#include "tests/screen/support/Captions.h"
#include "tests/screen/support/XInput.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <exception>

namespace vh::screen {

namespace {

// Real input reaches the program through the X server: a step's effect shows some time after it.
constexpr qint64 SettleMs = 250;

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

QString ScreenState()
{
    QStringList windows;
    for (QWidget *window : InputWindows())
        windows << QStringLiteral("\"%1\" (%2)").arg(window->windowTitle(), window->metaObject()->className());
    return QStringLiteral("windows taking input: ") + windows.join(QStringLiteral(", "));
}

TScreenWalk::TScreenWalk(QString pictureOnFailure, int stepTimeoutMs)
    : m_picture(std::move(pictureOnFailure)), m_timeout(stepTimeoutMs)
{
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &TScreenWalk::Tick);
}

TScreenWalk &TScreenWalk::Then(const QString &what, Find find, Act act)
{
    m_steps.push_back({what, [find = std::move(find), act = std::move(act)] {
                           QWidget *widget = find();
                           if (widget)
                               act(*widget);
                           return widget != nullptr;
                       }});
    return *this;
}

TScreenWalk &TScreenWalk::ThenEach(const QString &what, Find find, Act act)
{
    Then(what, std::move(find), std::move(act));
    m_steps.back().Repeats = true;
    return *this;
}

TScreenWalk &TScreenWalk::Until(const QString &what, std::function<bool()> holds)
{
    m_steps.push_back({what, std::move(holds)});
    return *this;
}

TScreenWalk &TScreenWalk::Note(std::function<void()> note)
{
    m_steps.push_back({QStringLiteral("(note)"), [note = std::move(note)] {
                           note();
                           return true;
                       }});
    return *this;
}

TScreenWalk::~TScreenWalk() { FinishInput(); }

void TScreenWalk::Start()
{
    m_stepStarted = Now();
    m_timer.start();
}

void TScreenWalk::Fail(const QString &why)
{
    m_failure = QStringLiteral("step %1 \"%2\"%3: %4; %5")
                    .arg(m_next + 1)
                    .arg(m_steps[m_next].What,
                         m_next > 0 ? QStringLiteral(" (after \"%1\")").arg(m_steps[m_next - 1].What) : QString(), why,
                         ScreenState());
    m_timer.stop();
    if (QScreen *screen = QGuiApplication::primaryScreen(); screen && !m_picture.isEmpty())
        screen->grabWindow(0).save(m_picture);
    // Every loop of the program ends, modal ones included; the program then winds down.
    QCoreApplication::exit(1);
}

void TScreenWalk::Tick()
{
    // A step's action may run a modal loop of its own (xdotool returns first, though).
    if (m_acting || m_done || !m_failure.isEmpty())
        return;
    // The step before is done when its input has reached the program.
    try {
        if (!InputSent()) {
            m_stepStarted = Now();
            return;
        }
    } catch (const std::exception &error) {
        --m_next;
        Fail(QString::fromStdString(error.what()));
        return;
    }
    if (m_next == m_steps.size()) {
        m_done = true;
        std::fprintf(stderr, "walk done\n");
        m_timer.stop();
        return;
    }
    if (Now() < m_quietUntil)
        return;
    // ORV_SCREEN_STEPS names a folder for a picture of the screen before each step, to follow a walk.
    if (const QString folder = qEnvironmentVariable("ORV_SCREEN_STEPS"); !folder.isEmpty() && !m_pictured) {
        m_pictured = true;
        if (QScreen *screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(QStringLiteral("%1/step-%2.png").arg(folder).arg(m_next + 1, 2, 10, QChar(u'0')));
    }
    m_acting = true;
    bool done = false;
    try {
        done = m_steps[m_next].Try();
    } catch (const std::exception &error) {
        m_acting = false;
        Fail(QString::fromStdString(error.what()));
        return;
    }
    m_acting = false;
    // Said as it happens: a step that ends the program leaves this as its last line.
    if (done && (!m_steps[m_next].Repeats || !m_saidRepeat)) {
        std::fprintf(stderr, "step %d: %s\n", int(m_next + 1), qPrintable(m_steps[m_next].What));
        m_saidRepeat = m_steps[m_next].Repeats;
    }
    if (m_steps[m_next].Repeats) {
        if (done) {
            if (Now() - m_stepStarted > m_timeout)
                Fail(QStringLiteral("still acting after %1 s").arg(m_timeout / 1000));
            m_quietUntil = Now() + SettleMs;
            return;
        }
        done = true; // nothing left to act on
    }
    // An error box the step does not expect ends the walk at once, with what it says.
    if (!done)
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            box && box->icon() == QMessageBox::Critical && box->isVisible()) {
            Fail(QStringLiteral("the program says \"%1\"").arg(box->text()));
            return;
        }
    if (!done) {
        if (Now() - m_stepStarted > m_timeout)
            Fail(QStringLiteral("not shown within %1 s").arg(m_timeout / 1000));
        return;
    }
    ++m_next;
    m_pictured = false;
    m_saidRepeat = false;
    m_stepStarted = Now();
    m_quietUntil = m_stepStarted + SettleMs;
}

} // namespace vh::screen
