/*
 * Answers UiHandler's requests with real Qt dialogs. A message box request is turned into a list
 * of button choices, and the position of the clicked button in that list gives the answer. Modal
 * forms and input queries run their dialog and translate its result. All three calls return only
 * when the dialog has closed.
 */
#include "platform/ui/WidgetUi.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>
#include <vector>

namespace vh::ui {

namespace {

// Ties a Qt button to the answer the caller gets and to its caption, which is UTF-8 and must be
// decoded as such.
struct ButtonChoice {
    QMessageBox::StandardButton standard;
    int answer;
    const char *text;
};

const ButtonChoice okButton{QMessageBox::Ok, IdOk, "OK"};
const ButtonChoice cancelButton{QMessageBox::Cancel, IdCancel, "Отмена"};
const ButtonChoice abortButton{QMessageBox::Abort, IdAbort, "Прервать"};
const ButtonChoice retryButton{QMessageBox::Retry, IdRetry, "Повторить"};
const ButtonChoice ignoreButton{QMessageBox::Ignore, IdIgnore, "Пропустить"};
const ButtonChoice yesButton{QMessageBox::Yes, IdYes, "Да"};
const ButtonChoice noButton{QMessageBox::No, IdNo, "Нет"};

// In the order the message box lays them out, so the default-button index picks the right one.
std::vector<ButtonChoice> buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OkCancel: return {okButton, cancelButton};
    case Buttons::AbortRetryIgnore: return {abortButton, retryButton, ignoreButton};
    case Buttons::YesNoCancel: return {yesButton, noButton, cancelButton};
    case Buttons::YesNo: return {yesButton, noButton};
    case Buttons::RetryCancel: return {retryButton, cancelButton};
    case Buttons::Ok: break;
    }
    return {okButton};
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int WidgetUi::messageBox(const MessageRequest &request)
{
    // The active window becomes the parent; with none active the box stands alone.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.caption);
    // Without this, text that looks like HTML would be shown as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    box.setIcon(qtIcon(request.icon()));
    if (request.topMost())
        box.setWindowFlag(Qt::WindowStaysOnTopHint);

    const std::vector<ButtonChoice> choices = buttonsOf(request.buttons());
    std::vector<QPushButton *> made;
    for (const ButtonChoice &item : choices) {
        QPushButton *button = box.addButton(item.standard);
        // Replaces Qt's own caption, which would follow Qt's translations.
        button->setText(QString::fromUtf8(item.text));
        // made and choices stay parallel: index i is the same button in both.
        made.push_back(button);
    }
    const auto defaultIndex = static_cast<size_t>(request.defaultButton());
    // An index past the end falls back to the first button, as 2 does for Yes and No; a negative
    // one turns into a huge size_t and does the same.
    box.setDefaultButton(made[defaultIndex < made.size() ? defaultIndex : 0]);

    box.exec();
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return choices[i].answer;
    // Reached when the box ended without one of these buttons.
    return IdCancel;
}

int WidgetUi::showModal(QObject *form)
{
    auto *dialog = qobject_cast<QDialog *>(form);
    if (!dialog)
        throw std::logic_error("a modal form must be a dialog");
    // A VCL form closed without a result ends with mrCancel.
    const int result = dialog->exec();
    // Rejected is 0, also what closing the window gives; other codes pass unchanged.
    return result == QDialog::Rejected ? mrCancel : result;
}

bool WidgetUi::inputQuery(const InputRequest &request, QString &value)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.caption);
    dialog.setLabelText(request.prompt);
    dialog.setTextValue(request.value);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    // value is written only after this test, so a cancel leaves the caller's text alone.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

} // namespace vh::ui
