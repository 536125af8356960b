#pragma once
#include "platform/ui/UiHandler.h"

#include <QVector>
#include <deque>
#include <functional>
#include <optional>

// Test stand-in for the message boxes and modal runs: answers come from a queue the test fills in
// the order the boxes are expected, and every request is recorded. A request without a queued
// answer of its kind, or an answer left unused at the end, fails the running test.
namespace vh::ui {

class ScriptedUi : public UiHandler {
public:
    using FormFill = std::function<void(QObject *form)>;

    ScriptedUi();  // installs itself
    ~ScriptedUi() override;  // puts the previous handler back

    ScriptedUi &answer(int button);
    // fill sets the form's fields as the user would before it closes with modalResult.
    ScriptedUi &answerModal(int modalResult, FormFill fill = {});
    ScriptedUi &answerInput(const QString &text);
    ScriptedUi &cancelInput();

    const QVector<MessageRequest> &messages() const { return m_messages; }
    const QVector<ModalRequest> &forms() const { return m_forms; }
    const QVector<InputRequest> &inputs() const { return m_inputs; }

    int messageBox(const MessageRequest &request) override;
    int showModal(QObject *form) override;
    bool inputQuery(const InputRequest &request, QString &value) override;

private:
    enum class Kind { Message, Modal, Input };
    struct Answer {
        Kind kind;
        int result = 0;
        QString text;
        FormFill fill;
    };
    std::optional<Answer> next(Kind kind, const QString &what);

    std::deque<Answer> m_answers;
    QVector<MessageRequest> m_messages;
    QVector<ModalRequest> m_forms;
    QVector<InputRequest> m_inputs;
    UiHandler *m_previous;
};

} // namespace vh::ui
