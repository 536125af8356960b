/*
 * The object is the installed UI handler for as long as it lives, so dialogs raised by the running
 * method arrive here. Each is answered on the spot and leaves at most a text behind; Outcome,
 * asked after the method, turns those texts into the call's error.
 */
#include "designer/app/AutomationUi.h"

#include <QObject>

using namespace vh::ui;

TAutomationUi::TAutomationUi() : FPrevious(setUiHandler(this)) {}

// Nested objects must go in reverse order of creation, as each puts back the handler it found.
TAutomationUi::~TAutomationUi() { setUiHandler(FPrevious); }

int TAutomationUi::messageBox(const MessageRequest &request)
{
    const Buttons buttons = request.buttons();
    if (buttons == Buttons::Ok) {
        if (request.icon() != Icon::Information)
            FMessages << request.text;
        return IdOk;
    }
    // The first request is kept; later ones are still refused but not reported.
    if (FNeedsPerson.isEmpty())
        FNeedsPerson = request.text;
    switch (buttons) {
    case Buttons::YesNo:
        return IdNo;
    case Buttons::AbortRetryIgnore:
        return IdAbort;
    default:
        return IdCancel;
    }
}

int TAutomationUi::showModal(QObject *form)
{
    if (FNeedsPerson.isEmpty()) {
        const ModalRequest shown = describeForm(form);
        FNeedsPerson = QStringLiteral("окно \"%1\"").arg(shown.title.isEmpty() ? shown.formClass : shown.title);
    }
    return mrCancel;
}

bool TAutomationUi::inputQuery(const InputRequest &request, QString &)
{
    if (FNeedsPerson.isEmpty())
        FNeedsPerson = request.prompt;
    return false;
}

TAutomationOutcome TAutomationUi::Outcome(TAutomationOutcome method) const
{
    if (!FNeedsPerson.isEmpty())
        return TAutomationError{QStringLiteral("NeedsPerson"),
                                (QStringList{QStringLiteral("Требуется решение пользователя: ") + FNeedsPerson} + FMessages)
                                    .join(QLatin1Char('\n'))};
    // A recorded message outranks the method's own result: one warning turns even a success into
    // an error.
    if (!FMessages.isEmpty())
        return TAutomationError{QStringLiteral("Message"), FMessages.join(QLatin1Char('\n'))};
    return method;
}
