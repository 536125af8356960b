/*
 * Keeps one process-wide pointer to the handler that answers message boxes, modal forms and input
 * queries, and passes the free functions' calls to it. The same file splits a request's flags into
 * buttons and icon and describes a form for the record.
 */
#include "platform/ui/UiHandler.h"

#include <QObject>
#include <QVariant>
#include <stdexcept>

namespace vh::ui {

namespace {
// Not owned: whoever installs a handler keeps it alive until another is set.
UiHandler *current = nullptr;

UiHandler &installed()
{
    if (!current)
        throw std::logic_error("no message box handler is installed");
    return *current;
}
} // namespace

Buttons MessageRequest::buttons() const
{
    // The lowest four bits choose the buttons and the next four the icon, so one flags value
    // carries both; an unlisted value gives a plain OK.
    switch (flags & 0xF) {
    case MbOkCancel: return Buttons::OkCancel;
    case MbAbortRetryIgnore: return Buttons::AbortRetryIgnore;
    case MbYesNoCancel: return Buttons::YesNoCancel;
    case MbYesNo: return Buttons::YesNo;
    case MbRetryCancel: return Buttons::RetryCancel;
    default: return Buttons::Ok;
    }
}

Icon MessageRequest::icon() const
{
    switch (flags & 0xF0) {
    case MbIconError: return Icon::Error;
    case MbIconQuestion: return Icon::Question;
    case MbIconWarning: return Icon::Warning;
    case MbIconInformation: return Icon::Information;
    default: return Icon::None;
    }
}

UiHandler *setUiHandler(UiHandler *handler)
{
    UiHandler *previous = current;
    current = handler;
    return previous;
}

UiHandler *uiHandler()
{
    return current;
}

int messageBox(const QString &text, const QString &caption, int flags)
{
    return installed().messageBox(MessageRequest{caption, text, flags});
}

int showModal(QObject *form)
{
    return installed().showModal(form);
}

bool inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    return installed().inputQuery(InputRequest{caption, prompt, value}, value);
}

ModalRequest describeForm(const QObject *form)
{
    // The title is read as a property, which needs no widget type here; a form without one gives
    // an empty title.
    return ModalRequest{QString::fromLatin1(form->metaObject()->className()), form->objectName(),
                        form->property("windowTitle").toString()};
}

} // namespace vh::ui
