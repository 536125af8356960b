#include "platform/ui/Application.h"

#include "platform/ui/UiHandler.h"

#include <stdexcept>

namespace vh::ui {

namespace {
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

QString messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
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

void showException(std::exception_ptr error)
{
    messageBox(messageOf(error), applicationTitle(), MbOk | MbIconError);
}

} // namespace vh::ui
