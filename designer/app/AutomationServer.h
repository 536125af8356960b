#pragma once
// The designer's automation object on the user's D-Bus bus (names in designer/core/AutomationBus.h).
// Only callers running as the server's own Unix user are served; the bus reports the sender's uid.
// Every call runs on the main thread, between the user-interface events, and answers within its
// own work: nothing it would show waits for a person (AutomationUi.h).
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QStringList>
#include <optional>

class QIODevice;

// The login and password a client that starts its server hands it on the standard input.
struct TStartCredentials {
    QString Login;
    QString Password;
};

// Two lines, the login and the password, each at most a few hundred bytes; none when the login
// line is missing, empty or too long.
std::optional<TStartCredentials> ReadStartCredentials(QIODevice &in);

// Why a method failed: the D-Bus error's reason (after AutomationBus::ErrorPrefix) and its text.
struct TAutomationError {
    QString Reason;
    QString Text;
};
// None when the method did its work.
using TAutomationOutcome = std::optional<TAutomationError>;

// Every message to the object passes one gate, the caller's uid, before its method or property:
// hence a virtual object rather than exported slots and properties, whose readers cannot see the caller.
class TOrvellConstructImpl : public QDBusVirtualObject {
    Q_OBJECT

public:
    // args: the program's start arguments, for the loader of the first login.
    explicit TOrvellConstructImpl(QStringList args = {}, std::optional<TStartCredentials> credentials = {},
                                  QObject *parent = nullptr);

    // Exports the object and takes the name with the process id, and the well-known name when
    // no other server holds it. False when the object or the process's name cannot be had.
    bool Register(QDBusConnection connection);

    // 1 once the start-up loader has finished, else 0.
    int Ready() const;

    // Connects the designer as login: with the password its starting client gave for it, as the
    // present user again, or as any login on the embedded engine. The first login runs the
    // start-up loader. False when the login is refused or the loader ends the program; the
    // present user stays connected after a refusal.
    bool Login(const QString &login);

    // The construction picture (a 24-bit BMP) and export document: see designer/automation.
    int DrawFrame(const QByteArray &frameData, const QByteArray &pictData, const QByteArray &inData,
                  const QByteArray &outData, QByteArray &pictOut, QByteArray &outOut);
    void Hide();
    // Shows the main window, restored and in front.
    void ShowServerWindow();

    // The methods that open an order as the order list's single order, closing the open one
    // (with its question about unsaved changes). An order that does not exist is an error and
    // leaves the open order as it was. pos: the position shown, -1 or 0 the first.
    TAutomationOutcome OpenOrder(int32_t order, int32_t pos);
    // Every position's current construction takes the new profile for the old one where the
    // new one's compatibility row allows, then the order is saved.
    TAutomationOutcome ChgProf(int32_t oldProf, int32_t newProf, int32_t orderId);
    // Every position is written again, changed or not.
    TAutomationOutcome ReSaveOrder(int32_t orderId);
    // The element update is not done by this designer: each position says so, nothing is saved.
    TAutomationOutcome UpdateOrderElems(int32_t orderId);
    // The order's installation calculation, the order form hidden and the price panel on top:
    // the installation window is shown and not waited for.
    TAutomationOutcome OpenMontage(int32_t order);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    // The order opened for a method; an error when nothing is loaded yet or there is no such order.
    TAutomationOutcome Open(int32_t order, int32_t pos);
    // The main window's save command; an error when it is refused or does not commit.
    TAutomationOutcome SaveOrder();
    std::optional<QString> PasswordFor(const QString &login) const;
    // The reply to a call of the object's interface or of its properties; false for an unknown one.
    bool Answer(const QDBusMessage &message, QDBusMessage &reply);
    // The outcome of an order method of that name and signature; none for another call.
    std::optional<TAutomationOutcome> RunOrderMethod(const QString &member, const QString &signature,
                                                     const QVariantList &args);

    // In automation mode every caller is watched: the program ends once the last of them has
    // left the bus (at once when this one has left already).
    void WatchCaller(const QString &caller, const QDBusConnection &connection);
    void CallerGone(const QString &caller);

    QStringList FArgs;
    std::optional<TStartCredentials> FCredentials;
    // Set by a refused login in automation mode: the program ends once the refusal is sent.
    bool FEndAfterReply = false;
    QDBusServiceWatcher *FCallerWatch = nullptr;
};

// "/RegServer" or "/UnregServer" (any case, "/" or "-") as the first argument: writes or removes the
// bus's activation file for the object in the user's data folder, which starts the program with
// "/Automation". True when one of them was given: the program then ends without a window.
bool HandleServerRegistration(const QStringList &args, const QString &programPath);
