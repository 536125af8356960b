#pragma once
#include <QString>
#include <exception>
#include <utility>

// The application object's part that model code may use: the title and the exception box.
namespace vh::ui {

QString applicationTitle();
void setApplicationTitle(const QString &title);

// The application's termination request: the program's start-up stops at its next step and
// does not enter the message loop. A new run of the program starts without one.
void requestTermination();
bool terminationRequested();
void clearTerminationRequest();

// Shows an escaped exception in an error box captioned with the application title. An exception
// that is not a std::exception is shown with an empty message, a std::exception with its
// failureText; an abort, already told, is not shown.
void showException(std::exception_ptr error);
// A command's failure for a message of the caller's own: a lost database connection in the
// programs' words (after one try to open it again, so that the next command finds it when the
// server is back), any other error its own message.
QString failureText(const std::exception &error);

// Runs work; an exception that escapes it goes to the exception box. False when one did.
template <class Work>
bool runGuarded(Work &&work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

} // namespace vh::ui
