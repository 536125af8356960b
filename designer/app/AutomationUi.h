#pragma once
// What a method called over the bus would have shown: nobody sits at the screen for the caller,
// so nothing waits for a person while the method runs.
#include "designer/app/AutomationServer.h"
#include "platform/ui/UiHandler.h"

#include <QStringList>

// Takes over the message-box seam for one method. A message is answered at once and, unless it
// only informs, becomes the call's error; a question or a modal window is not waited for: it is
// answered as backing out (Cancel, No, Abort; the window as cancelled) and the method says it
// needs a person.
class TAutomationUi : public vh::ui::UiHandler {
public:
    TAutomationUi();
    ~TAutomationUi() override;
    TAutomationUi(const TAutomationUi &) = delete;
    TAutomationUi &operator=(const TAutomationUi &) = delete;

    int messageBox(const vh::ui::MessageRequest &request) override;
    int showModal(QObject *form) override;
    bool inputQuery(const vh::ui::InputRequest &request, QString &value) override;

    // The call's outcome: what needed a person and the messages shown after it, else the
    // messages, else the method's own.
    TAutomationOutcome Outcome(TAutomationOutcome method) const;

private:
    vh::ui::UiHandler *FPrevious;
    QStringList FMessages;
    QString FNeedsPerson;
};
