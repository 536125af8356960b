/*
 * Plays the user in tests: each request is recorded, then takes the answer at the front of the
 * queue. next does the matching for all three kinds and fails the test on a mismatch, after which
 * the request ends as if cancelled.
 */
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace vh::ui {

ScriptedUi::ScriptedUi() : m_previous(setUiHandler(this)) {}

ScriptedUi::~ScriptedUi()
{
    // Several of these must be destroyed in reverse order of creation, or a dead handler would be
    // put back.
    setUiHandler(m_previous);
    if (!m_answers.empty())
        ADD_FAILURE() << m_answers.size() << " scripted answer(s) were never asked for";
}

ScriptedUi &ScriptedUi::answer(int button)
{
    m_answers.push_back({Kind::Message, button, {}, {}});
    return *this;
}

ScriptedUi &ScriptedUi::answerModal(int modalResult, FormFill fill)
{
    m_answers.push_back({Kind::Modal, modalResult, {}, std::move(fill)});
    return *this;
}

ScriptedUi &ScriptedUi::answerInput(const QString &text)
{
    // For input, result 1 means confirmed and 0 cancelled.
    m_answers.push_back({Kind::Input, 1, text, {}});
    return *this;
}

ScriptedUi &ScriptedUi::cancelInput()
{
    m_answers.push_back({Kind::Input, 0, {}, {}});
    return *this;
}

std::optional<ScriptedUi::Answer> ScriptedUi::next(Kind kind, const QString &what)
{
    if (m_answers.empty() || m_answers.front().kind != kind) {
        // The answer at the front stays queued, so one mismatch can also be reported as an unused
        // answer at the end.
        ADD_FAILURE() << "unexpected " << what.toStdString();
        return std::nullopt;
    }
    Answer taken = std::move(m_answers.front());
    m_answers.pop_front();
    return taken;
}

int ScriptedUi::messageBox(const MessageRequest &request)
{
    m_messages.append(request);
    const std::optional<Answer> a = next(Kind::Message, "message box: " + request.text);
    return a ? a->result : IdCancel;
}

int ScriptedUi::showModal(QObject *form)
{
    const ModalRequest request = describeForm(form);
    m_forms.append(request);
    const std::optional<Answer> a = next(Kind::Modal, "modal form: " + request.formClass);
    if (!a)
        return mrCancel;
    // The form is never run; fill alone changes it.
    if (a->fill)
        a->fill(form);
    return a->result;
}

bool ScriptedUi::inputQuery(const InputRequest &request, QString &value)
{
    m_inputs.append(request);
    const std::optional<Answer> a = next(Kind::Input, "input query: " + request.prompt);
    if (!a || a->result == 0)
        return false;
    value = a->text;
    return true;
}

} // namespace vh::ui
