/*
 * Holds the program-wide title and termination flag behind accessor functions and turns exceptions
 * into text or an error box. showException sorts an exception by type and leaves the wording to
 * failureText.
 */
#include "platform/ui/Application.h"

#include "platform/dataset/DataSet.h"
#include "platform/db/Database.h"
#include "platform/ui/UiHandler.h"

#include <stdexcept>

namespace vh::ui {

namespace {
// A static inside a function is built at the first call, so other static initialisers may use it
// already.
QString &title()
{
    static QString value;
    return value;
}

bool &terminating()
{
    static bool value = false;
    return value;
}

} // namespace

QString applicationTitle()
{
    return title();
}

void setApplicationTitle(const QString &value)
{
    title() = value;
}

void requestTermination()
{
    terminating() = true;
}

bool terminationRequested()
{
    return terminating();
}

void clearTerminationRequest()
{
    terminating() = false;
}

// This does more than build text: for a lost connection it also tries to reopen, so call it once
// per failure.
QString failureText(const std::exception &error)
{
    if (!db::Database::isConnectionLost(error))
        return QString::fromUtf8(error.what());
    db::Database::reopenLostConnections();
    return db::Database::connectionLostText();
}

void showException(std::exception_ptr error)
{
    // Rethrowing is how the stored exception's type is found; the pointer must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const db::Abort &) {
        // Whoever aborted has told the user.
    } catch (const std::exception &e) {
        messageBox(failureText(e), applicationTitle(), MbOk | MbIconError);
    } catch (...) {
        messageBox(QString(), applicationTitle(), MbOk | MbIconError);
    }
}

} // namespace vh::ui
