/*
 * Builds a small modal note around one order number and closes it again. ShowSyncMsg is the way
 * in: it creates the form, writes the number into the label the constructor left empty, and runs
 * the form modally. The OK button, Enter and Esc all end in close().
 */
#include "designer/orders/forms/FmMsg.h"

#include "platform/ui/UiHandler.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

TfmMsg::TfmMsg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmMsg"));
    // The first letter is a Latin C, as the note has always been captioned.
    setWindowTitle(QStringLiteral("Cистема синхронизации"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Заказ на базе поставщика успешно создан."), this));
    layout->addWidget(new QLabel(QStringLiteral("Номер заказа:"), this));
    lbNumber = new QLabel(this);
    lbNumber->setObjectName(QStringLiteral("lbNumber"));
    QFont bold = lbNumber->font();
    bold.setBold(true);
    lbNumber->setFont(bold);
    layout->addWidget(lbNumber);
    btClose = new QPushButton(QStringLiteral("OK"), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    layout->addWidget(btClose, 0, Qt::AlignHCenter);
    connect(btClose, &QPushButton::clicked, this, &TfmMsg::btCloseClick);
}

void TfmMsg::btCloseClick() { close(); }

void TfmMsg::keyPressEvent(QKeyEvent *event)
{
    // Key_Return is the main Enter key and Key_Enter the keypad one, so both are tested.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        close();
    else
        QDialog::keyPressEvent(event);
}

void ShowSyncMsg(const QString &number)
{
    // The form has no parent to delete it, so the unique_ptr frees it on return.
    auto form = std::make_unique<TfmMsg>();
    form->lbNumber->setText(number);
    vh::ui::showModal(form.get());
}
