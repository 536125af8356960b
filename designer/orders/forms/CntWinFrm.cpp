/*
 * Asks for a position number and, unless it runs in position-only mode, a window count typed on a
 * keypad. Screen buttons and keyboard keys end in the same click methods, which edit the text of
 * the read-only Edit1. The dialog itself must hold the focus for keys to reach keyPressEvent, so
 * each handler that leaves the dialog open gives it back through DropFocus. WinCount and PosNumber
 * are written only when the input is accepted, just before the dialog closes.
 */
#include "designer/orders/forms/CntWinFrm.h"

#include "designer/orders/NewPositionNumbers.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TCntWinFrm::TCntWinFrm(const QStringList &positionCaptions, int32_t positionCount, bool positionOnly, QWidget *parent)
    : QDialog(parent), FPositionOnly(positionOnly)
{
    setObjectName(QStringLiteral("CntWinFrm"));
    setWindowTitle(QStringLiteral("Количество окон"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Label1 = new QLabel(QStringLiteral("Позиция №"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setAlignment(Qt::AlignRight);
    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default otherwise, and a focused one would take Enter
        // for itself.
        b->setAutoDefault(false);
        return b;
    };
    for (int i = 0; i < 10; ++i) {
        // Maps indexes 0 to 9 to the digits 1 to 9 and then 0: index 9 gives (9 + 1) % 10 = 0.
        const int digit = (i + 1) % 10;
        Digits[i] = button(QStringLiteral("Button%1").arg(i + 1), QString::number(digit));
        connect(Digits[i], &QPushButton::clicked, this, [this, digit] { DigitClick(digit); });
    }
    Button11 = button(QStringLiteral("Button11"), QStringLiteral("Да"));
    Button12 = button(QStringLiteral("Button12"), QStringLiteral("<-"));
    Button13 = button(QStringLiteral("Button13"), QStringLiteral("Назад"));
    Button14 = button(QStringLiteral("Button14"), QStringLiteral("Да"));
    // Two confirming buttons share one handler, and FormCreate shows just the one that fits the
    // mode, so the default has to follow the mode too.
    Button11->setDefault(!positionOnly);
    Button14->setDefault(positionOnly);
    connect(Button11, &QPushButton::clicked, this, &TCntWinFrm::Button11Click);
    connect(Button14, &QPushButton::clicked, this, &TCntWinFrm::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TCntWinFrm::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBox1, &QComboBox::activated, this, &TCntWinFrm::ComboBox1Click);

    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(ComboBox1, 1);
    top->addWidget(Button14);
    auto *pad = new QGridLayout;
    pad->addWidget(Edit1, 0, 0, 1, 3);
    // Digits 1 to 9 fill rows 1 to 3, three to a row; index 5, the digit 6, lands in row 2, column
    // 2.
    for (int i = 0; i < 9; ++i)
        pad->addWidget(Digits[i], 1 + i / 3, i % 3);
    pad->addWidget(Digits[9], 4, 0);
    pad->addWidget(Button12, 4, 1, 1, 2);
    pad->addWidget(Button11, 5, 0, 1, 2);
    pad->addWidget(Button13, 5, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addLayout(top);
    layout->addLayout(pad);
    // Runs last because it fills and hides widgets that must already exist.
    FormCreate(positionCaptions, positionCount);
}

void TCntWinFrm::FormCreate(const QStringList &positionCaptions, int32_t positionCount)
{
    // The number is stored as item data as well as text, and Button11Click reads the data.
    for (int32_t number : OfferedPositionNumbers(positionCaptions, positionCount))
        ComboBox1->addItem(QString::number(number), number);
    ComboBox1->setCurrentIndex(0);
    Button14->setVisible(FPositionOnly);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit1, Button11, Button12, Button13})
        w->setVisible(!FPositionOnly);
    for (QPushButton *digit : Digits)
        digit->setVisible(!FPositionOnly);
    if (FPositionOnly) {
        setFixedSize(242, 28);
    } else {
        setFixedSize(159, 191);
        // The keys type the count from the start: the position list, first in the tab order, took
        // the digits as a search of its own.
        setFocus();
    }
}

void TCntWinFrm::DigitClick(int digit)
{
    const QString text = Edit1->text();
    // Typing 0, 1, 2 shows "0", "1", "12", so the text never gains a leading zero.
    Edit1->setText(text == QLatin1String("0") ? QString::number(digit) : text + QString::number(digit));
    DropFocus();
}

void TCntWinFrm::Button12Click()
{
    const QString text = Edit1->text();
    // "12" becomes "1" and "1" becomes "0"; the field is never left empty.
    Edit1->setText(text.size() < 2 ? QStringLiteral("0") : text.left(text.size() - 1));
    DropFocus();
}

void TCntWinFrm::Button11Click()
{
    // Position-only mode skips the checks and keeps this count of 1.
    int32_t count = 1;
    if (!FPositionOnly) {
        const QString text = Edit1->text();
        if (text == QLatin1String("0")) {
            ShowMsg(QStringLiteral("Количество окон не может быть равным 0!"), vh::ui::MbOk | vh::ui::MbIconWarning);
            DropFocus();
            return;
        }
        bool ok = false;
        // The field has no length limit, so the conversion can fail: 2147483647 is accepted,
        // 2147483648 is refused. The text stays in place for correction.
        count = text.toInt(&ok);
        if (!ok || count <= 0) {
            ShowMsg(QStringLiteral("\"%1\" - недопустимое количество окон.").arg(text),
                    vh::ui::MbOk | vh::ui::MbIconError);
            DropFocus();
            return;
        }
    }
    WinCount = count;
    PosNumber = ComboBox1->currentData().toInt();
    done(vh::ui::mrOk);
}

void TCntWinFrm::ComboBox1Click() { DropFocus(); }

void TCntWinFrm::DropFocus()
{
    // Clearing the focused child first and then focusing the dialog keeps the next digit key from
    // going to the position list or a button.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    setFocus();
}

void TCntWinFrm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Backspace and digits have no meaning without a count, so in position-only mode they go to
    // the base class.
    if (key == Qt::Key_Backspace && !FPositionOnly) {
        Button12Click();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter confirms directly, without relying on the default button.
        Button11Click();
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9 && !FPositionOnly) {
        DigitClick(key - Qt::Key_0);
    } else {
        // Other keys keep their usual dialog behaviour, such as Escape rejecting it; the return
        // leaves the accept below to the keys handled here.
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}
