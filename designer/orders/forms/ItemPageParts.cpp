/*
 * Supplies the small building blocks of an item page: named inputs, an add button, a colour panel
 * and two event filters that turn Enter or a left click into a callback. The New functions give
 * each widget the page as parent and an object name; placing it is left to the caller, with
 * AddPageInputs for captioned rows.
 */
#include "designer/orders/forms/ItemPageParts.h"

#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/util/MoneyText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// The filter is a child of the widget it watches, so it lives as long as the widget and the caller
// need not keep it.
TEnterKey::TEnterKey(QWidget *widget, std::function<void()> action) : QObject(widget), FAction(std::move(action))
{
    widget->installEventFilter(this);
}

bool TEnterKey::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    FAction();
    // Swallows the key, so Enter does not go on to press a dialog's default button.
    return true;
}

TClickAction::TClickAction(QWidget *widget, std::function<void()> action) : QObject(widget), FAction(std::move(action))
{
    widget->installEventFilter(this);
}

bool TClickAction::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    FAction();
    return true;
}

QString AddButtonCaption() { return QStringLiteral("Добавить >>"); }

QLineEdit *NewPageEdit(QWidget *page, const char *name, const QString &text, bool digits)
{
    auto *edit = new QLineEdit(text, page);
    edit->setObjectName(QLatin1String(name));
    // The pattern must match the whole text, so "12a" is refused, while an empty field can still
    // occur.
    if (digits)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d+")), edit));
    return edit;
}

QLineEdit *NewCaptionEdit(QWidget *page, const char *name)
{
    QLineEdit *edit = NewPageEdit(page, name, QString(), false);
    edit->setReadOnly(true);
    return edit;
}

QLineEdit *NewPriceEdit(QWidget *page, const char *name)
{
    QLineEdit *edit = NewPageEdit(page, name, FormatMoney(0), false);
    edit->setReadOnly(true);
    // Keeps the read-only price out of the Tab order, yet a click can focus it for copying.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QPushButton *NewAddButton(QWidget *page, const char *name)
{
    auto *button = new QPushButton(AddButtonCaption(), page);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Hands box and picker back through the references. The picker starts hidden, matching the
// unchecked box; nothing here connects the two.
QWidget *NewColourPanel(QWidget *page, const char *name, TFurDM &fur, QCheckBox *&box, const char *boxName,
                        TRAL_REN_Fram *&picker, const char *pickerName)
{
    auto *panel = new QWidget(page);
    panel->setObjectName(QLatin1String(name));
    panel->setFixedWidth(150);
    box = new QCheckBox(QStringLiteral("RAL"), panel);
    box->setObjectName(QLatin1String(boxName));
    picker = new TRAL_REN_Fram(fur, panel);
    picker->setObjectName(QLatin1String(pickerName));
    picker->ShowPicker(false);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(box);
    layout->addWidget(picker);
    layout->addStretch(1);
    return panel;
}

// Starting at row 2, three inputs take rows 2, 3 and 4. The caller's own row number does not
// advance.
void AddPageInputs(QGridLayout *grid, QWidget *page, int row,
                   std::initializer_list<std::pair<const char *, QLineEdit *>> inputs)
{
    for (const auto &[caption, edit] : inputs) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), page), row, 0);
        grid->addWidget(edit, row++, 1);
    }
}

// Empty, non-numeric or overflowing text gives 0.
int32_t EditNumber(const QLineEdit *edit) { return edit->text().trimmed().toInt(); }

void MarkSizeRefused(QLineEdit *edit, bool refused)
{
    edit->setStyleSheet(refused ? QStringLiteral("color: red") : QString());
    // Keeps the state readable apart from the colour.
    edit->setProperty("sizeRefused", refused);
}
