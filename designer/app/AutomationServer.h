#pragma once
// The designer's automation object on the user's D-Bus bus (names in designer/core/AutomationBus.h).
// Only callers running as the server's own Unix user are served; the bus reports the sender's uid.
// Every call runs on the main thread, between the user-interface events.
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>

class TOrvellConstructImpl : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "OrvellConstr.IOrvellConstruct")
    Q_PROPERTY(int Ready READ Ready)

public:
    explicit TOrvellConstructImpl(QObject *parent = nullptr);

    // Exports the object and takes the name with the process id, and the well-known name when
    // no other server holds it. False when the object or the process's name cannot be had.
    bool Register(QDBusConnection connection);

    // 1 once the start-up loader has finished, else 0.
    int Ready() const;

public slots:
    // The construction picture (a 24-bit BMP) and export document: see designer/automation.
    int DrawFrame(const QByteArray &frameData, const QByteArray &pictData, const QByteArray &inData,
                  const QByteArray &outData, QByteArray &pictOut, QByteArray &outOut);
    void Hide();
    void Show();

private:
    // False, with an error reply sent, for a caller of another user.
    bool CallerAllowed();
};

// "/RegServer" or "/UnregServer" (any case, "/" or "-") as the first argument: writes or removes the
// bus's activation file for the object in the user's data folder, which starts the program with
// "/Automation". True when one of them was given: the program then ends without a window.
bool HandleServerRegistration(const QStringList &args, const QString &programPath);
