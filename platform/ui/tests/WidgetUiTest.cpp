/*
 * Drives WidgetUi's blocking calls from inside their own event loops. A test first queues an
 * action with whenModal and then makes the call; once the window is up, the action inspects it and
 * closes it, which lets the call return. The queueing has to come first, because the call does not
 * come back while its window is open. Message boxes are checked for look and answer, dialogs for
 * their modal result, and the input query for what it leaves in the caller's text.
 */
#include "platform/ui/WidgetUi.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace vh::ui;

namespace {

// Acts on the modal window as soon as its event loop runs.
void whenModal(std::function<void(QWidget *)> act)
{
    // If no modal window is up when the timer fires, the action is queued again, so it waits
    // through other events until one appears.
    QTimer::singleShot(0, [act] {
        if (QWidget *w = QApplication::activeModalWidget())
            act(w);
        else
            whenModal(act);
    });
}

// Sorted, so the comparison does not depend on the order in which the box lists its buttons.
QStringList buttonTexts(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *b : box->buttons())
        texts << b->text();
    texts.sort();
    return texts;
}

} // namespace

TEST(WidgetUi, ShowsTheRequestedButtonsAndReturnsTheClickedOnesAnswer)
{
    struct Case {
        int flags;
        QStringList buttons;  // sorted
        QString defaultText;
        QString click;
        int answer;
        QMessageBox::Icon icon;
    };
    // Without a default-button flag the first button is the expected default: "Повторить" in the
    // last row, although "Отмена" sorts before it. MbDefButton2 and MbDefButton3 move the default
    // to "Нет" and "Пропустить".
    const Case cases[] = {
        {16, {"OK"}, "OK", "OK", IdOk, QMessageBox::Critical},
        {36, {"Да", "Нет"}, "Да", "Нет", IdNo, QMessageBox::Question},
        {35 | MbDefButton2, {"Да", "Нет", "Отмена"}, "Нет", "Отмена", IdCancel, QMessageBox::Question},
        {MbAbortRetryIgnore | MbDefButton3 | MbIconWarning, {"Повторить", "Прервать", "Пропустить"}, "Пропустить",
         "Повторить", IdRetry, QMessageBox::Warning},
        {MbOkCancel | MbIconInformation, {"OK", "Отмена"}, "OK", "OK", IdOk, QMessageBox::Information},
        {MbRetryCancel, {"Отмена", "Повторить"}, "Повторить", "Отмена", IdCancel, QMessageBox::NoIcon},
    };
    WidgetUi ui;
    for (const Case &c : cases) {
        QString caption, text, defaultText;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Capturing locals by reference works because messageBox blocks until this action has run.
        whenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = buttonTexts(box);
            defaultText = box->defaultButton()->text();
            // The click closes the box, so everything to be checked is read before it.
            for (QAbstractButton *b : box->buttons())
                if (b->text() == c.click)
                    b->click();
        });
        EXPECT_EQ(ui.messageBox({"Varnholt.Vozovadiduv", "<b>Текст</b>", c.flags}), c.answer) << c.flags;
        EXPECT_EQ(caption, "Varnholt.Vozovadiduv");
        EXPECT_EQ(text, "<b>Текст</b>");
        EXPECT_EQ(icon, c.icon) << c.flags;
        EXPECT_EQ(buttons, c.buttons) << c.flags;
        EXPECT_EQ(defaultText, c.defaultText) << c.flags;
    }
}

TEST(WidgetUi, RunsADialogAndGivesVclModalResults)
{
    struct Case {
        std::function<void(QDialog *)> close;
        int result;
    };
    // QDialog's own codes for accept and reject are 1 and 0. The reject row expects mrCancel
    // instead, while a code given to done(), such as mrNo, must come through unchanged.
    const Case cases[] = {
        {[](QDialog *d) { d->accept(); }, mrOk},
        {[](QDialog *d) { d->reject(); }, mrCancel},
        {[](QDialog *d) { d->done(mrNo); }, mrNo},
    };
    WidgetUi ui;
    for (const Case &c : cases) {
        QDialog dialog;
        whenModal([&](QWidget *w) { c.close(qobject_cast<QDialog *>(w)); });
        EXPECT_EQ(ui.showModal(&dialog), c.result);
    }
    // The call must throw instead of opening anything, so no action is queued for it.
    QObject notADialog;
    EXPECT_THROW(ui.showModal(&notADialog), std::logic_error);
}

TEST(WidgetUi, InputQueryReturnsTheTextOnlyWhenConfirmed)
{
    WidgetUi ui;
    QString value = "0,00";
    whenModal([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        EXPECT_EQ(d->windowTitle(), "Поворот");
        EXPECT_EQ(d->labelText(), "Угол");
        EXPECT_EQ(d->textValue(), "0,00");
        d->setTextValue("15");
        d->accept();
    });
    EXPECT_TRUE(ui.inputQuery({"Поворот", "Угол", value}, value));
    EXPECT_EQ(value, "15");

    whenModal([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        d->setTextValue("30");
        d->reject();
    });
    // The "30" typed before the reject must be lost, and the "15" confirmed earlier must stay.
    EXPECT_FALSE(ui.inputQuery({"Поворот", "Угол", value}, value));
    EXPECT_EQ(value, "15");
}
