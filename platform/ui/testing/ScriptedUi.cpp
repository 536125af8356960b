#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace vh::ui {

ScriptedUi::ScriptedUi() : previous_(setUiHandler(this)) {}

ScriptedUi::~ScriptedUi()
{
    setUiHandler(previous_);
    if (!answers_.empty())
        ADD_FAILURE() << answers_.size() << " scripted answer(s) were never asked for";
}

ScriptedUi &ScriptedUi::answer(int button)
{
    answers_.push_back({Kind::Message, button, {}, {}});
    return *this;
}

ScriptedUi &ScriptedUi::answerModal(int modalResult, FormFill fill)
{
    answers_.push_back({Kind::Modal, modalResult, {}, std::move(fill)});
    return *this;
}

ScriptedUi &ScriptedUi::answerInput(const QString &text)
{
    answers_.push_back({Kind::Input, 1, text, {}});
    return *this;
}

ScriptedUi &ScriptedUi::cancelInput()
{
    answers_.push_back({Kind::Input, 0, {}, {}});
    return *this;
}

std::optional<ScriptedUi::Answer> ScriptedUi::next(Kind kind, const QString &what)
{
    if (answers_.empty() || answers_.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << what.toStdString();
        return std::nullopt;
    }
    Answer taken = std::move(answers_.front());
    answers_.pop_front();
    return taken;
}

int ScriptedUi::messageBox(const MessageRequest &request)
{
    messages_.append(request);
    const std::optional<Answer> a = next(Kind::Message, "message box: " + request.text);
    return a ? a->result : IdCancel;
}

int ScriptedUi::showModal(QObject *form)
{
    const ModalRequest request = describeForm(form);
    forms_.append(request);
    const std::optional<Answer> a = next(Kind::Modal, "modal form: " + request.formClass);
    if (!a)
        return mrCancel;
    if (a->fill)
        a->fill(form);
    return a->result;
}

bool ScriptedUi::inputQuery(const InputRequest &request, QString &value)
{
    inputs_.append(request);
    const std::optional<Answer> a = next(Kind::Input, "input query: " + request.prompt);
    if (!a || a->result == 0)
        return false;
    value = a->text;
    return true;
}

} // namespace vh::ui
