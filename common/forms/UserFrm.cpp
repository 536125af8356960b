/*
 * Builds the login dialog in code and reports the user's choice only through the result of done().
 * It checks nothing itself: the caller reads edUser and edPass after mrOk and may show the same
 * dialog again, with the fields as they were left.
 */
#include "common/forms/UserFrm.h"

#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

TUserFrm::TUserFrm(QWidget *parent, const QDate &today) : QDialog(parent)
{
    setObjectName(QStringLiteral("UserFrm"));
    setWindowTitle(QStringLiteral("Проверка пользователя"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(48, 48));
    lbUser = new QLabel(QStringLiteral("Пользователь"), this);
    edUser = new QComboBox(this);
    edUser->setObjectName(QStringLiteral("edUser"));
    edUser->setEditable(true);
    lbPass = new QLabel(QStringLiteral("Пароль"), this);
    edPass = new QLineEdit(this);
    edPass->setObjectName(QStringLiteral("edPass"));
    edPass->setEchoMode(QLineEdit::Password);
    btOk = new QPushButton(QStringLiteral("Вход"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    // Enter in either field presses this button, whatever its caption says.
    btOk->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOk, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 2, 1);
    grid->addWidget(lbUser, 0, 1);
    grid->addWidget(edUser, 0, 2, 1, 2);
    grid->addWidget(lbPass, 1, 1);
    grid->addWidget(edPass, 1, 2, 1, 2);
    grid->addWidget(btOk, 2, 2);
    grid->addWidget(btCancel, 2, 3);
    // Ties the window to the layout's size hint, so the user cannot resize it and longer captions
    // still fit.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because it changes captions of buttons that must already exist.
    FormCreate(today);
}

void TUserFrm::FormCreate(const QDate &today)
{
    // The captions swap on 1 April; what the buttons do stays.
    if (today.month() == 4 && today.day() == 1) {
        btOk->setText(QStringLiteral("Выход"));
        btCancel->setText(QStringLiteral("Вход"));
    }
}

void TUserFrm::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Esc with reject(), whose result is 0; handling it first gives the same
    // mrCancel as btCancel.
    if (event->key() == Qt::Key_Escape) {
        done(vh::ui::mrCancel);
        return;
    }
    QDialog::keyPressEvent(event);
}
