#pragma once
#include "platform/ui/MessageBox.h"

class QObject;

// The one seam for message boxes and modal runs. Programs install the widget implementation at
// start-up; tests install a scripted one. Model code calls only the free functions below.
namespace vh::ui {

class UiHandler {
public:
    virtual ~UiHandler() = default;
    // Returns the answer (IdOk, IdYes, ...).
    virtual int messageBox(const MessageRequest &request) = 0;
    // Runs the form (a dialog) modally; returns its modal result (mrOk, mrCancel, ...).
    virtual int showModal(QObject *form) = 0;
    // True with the edited text when confirmed; false leaves value unchanged.
    virtual bool inputQuery(const InputRequest &request, QString &value) = 0;
};

// Installs handler (null removes it) and returns the one it replaces.
UiHandler *setUiHandler(UiHandler *handler);
UiHandler *uiHandler();

// Each throws std::logic_error when no handler is installed: a program forgot its start-up step.
int messageBox(const QString &text, const QString &caption, int flags);
int showModal(QObject *form);
bool inputQuery(const QString &caption, const QString &prompt, QString &value);

ModalRequest describeForm(const QObject *form);

} // namespace vh::ui
