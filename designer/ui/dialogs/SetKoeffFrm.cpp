/*
 * Edits one number in a frameless dialog without buttons, accepting it on Enter only within the
 * given bounds. Setup supplies the value and bounds before the dialog is shown; eventFilter passes
 * Enter and Escape to Edit1KeyDown, which parses, checks and closes. Value is meant to be read
 * after OK, since a refused entry is stored in it too.
 */
#include "designer/ui/dialogs/SetKoeffFrm.h"

#include "designer/util/MoneyText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TSetKoeffFrm::TSetKoeffFrm(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SetKoeffFrm"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFrame(false);
    // Digits, then a point or a comma with one or two decimals.
    Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(\d+((\.|\,)(\d(\d)?)?)?)")), Edit1));
    Edit1->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Edit1);
}

void TSetKoeffFrm::Setup(double value, double lower, double upper)
{
    Lower = lower;
    Upper = upper;
    Value = value;
    Edit1->setText(FormatMoney(value));
    // With the whole text selected, the first typed digit replaces the old value.
    Edit1->selectAll();
}

void TSetKoeffFrm::Edit1KeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        done(vh::ui::mrCancel);
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // The value is read back from the text, so even an unedited one comes out as FormatMoney
    // displayed it.
    Value = ParseFloat(Edit1->text());
    // Both bounds are allowed: with 0.5 to 3, an entry of 3 passes and 3.01 is refused.
    if (Lower <= Value && Value <= Upper) {
        done(vh::ui::mrOk);
        return;
    }
    // The dialog stays open for another value: the user learns which ones it takes.
    vh::ui::messageBox(QStringLiteral("Допустимое значение: от %1 до %2.").arg(FormatMoney(Lower), FormatMoney(Upper)),
                       QString(), vh::ui::MbOk | vh::ui::MbIconWarning);
}

bool TSetKoeffFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            Edit1KeyDown(key);
            return true; // the dialog's own Enter and Escape would close it regardless
        }
    }
    return QDialog::eventFilter(watched, event);
}
