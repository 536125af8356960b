/*
 * Implements a question dialog whose answers are clickable panels instead of buttons. An event
 * filter on each bound panel turns mouse movement into a highlight and a button release into a
 * result read from the panel's Tag. Enter takes another path, through keyPressEvent and
 * FormKeyDown, and depends on two public fields that can be set any time before the key is
 * pressed.
 */
#include "catalog/forms/XPTaskDialog.h"

#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

TXPTaskDialog *XPTaskDialog = nullptr;

TXPTaskDialog::TXPTaskDialog(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("XPTaskDialog"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    imIcon = new QLabel(this);
    imIcon->setObjectName(QStringLiteral("imIcon"));
    imIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblMainInstr = new QLabel(this);
    lblMainInstr->setObjectName(QStringLiteral("lblMainInstr"));
    lblMainInstr->setWordWrap(true);
    QFont instruction = lblMainInstr->font();
    instruction.setPointSize(instruction.pointSize() + 3);
    lblMainInstr->setFont(instruction);
    lblContent = new QLabel(this);
    lblContent->setObjectName(QStringLiteral("lblContent"));
    lblContent->setWordWrap(true);
    imArrow = new QLabel(this);
    imArrow->setObjectName(QStringLiteral("imArrow"));
    imArrow->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16));
    imArrow->hide();
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    pnFooter = new QFrame(this);
    pnFooter->setObjectName(QStringLiteral("pnFooter"));
    cbVerification = new QCheckBox(pnFooter);
    cbVerification->setObjectName(QStringLiteral("cbVerification"));
    (new QVBoxLayout(pnFooter))->addWidget(cbVerification);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(imIcon);
    layout->addWidget(lblMainInstr);
    layout->addWidget(lblContent);
    layout->addStretch();
    layout->addWidget(line);
    layout->addWidget(pnFooter);
    FormCreate();
}

void TXPTaskDialog::FormCreate() { DefaultResult = 0; }

void TXPTaskDialog::BindCommandPanel(QFrame *panel)
{
    // Without tracking, Qt sends a widget MouseMove only while a mouse button is held down.
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
}

bool TXPTaskDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
        pnItemMouseMove(watched);
    else if (event->type() == QEvent::MouseButtonRelease)
        pnItemClick(watched);
    // The handlers above only observe: the event is passed on and not swallowed for them.
    return QDialog::eventFilter(watched, event);
}

void TXPTaskDialog::SetLabelsColor(QFrame *panel, const QColor &color)
{
    // The search is recursive, so labels nested deeper inside the panel are coloured as well.
    for (QLabel *label : panel->findChildren<QLabel *>()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, color);
        label->setPalette(p);
    }
}

void TXPTaskDialog::pnItemMouseMove(QObject *Sender)
{
    auto *panel = qobject_cast<QFrame *>(Sender);
    // Moves inside the panel that is already hot stop here, so restyling happens only when the
    // highlight changes.
    if (!panel || panel == HotItem)
        return;
    for (QFrame *other : findChildren<QFrame *>(Qt::FindDirectChildrenOnly)) {
        // QLabel derives from QFrame, so the icon, the texts, the separator line and the footer
        // turn up in this search too. They have no Tag property and so keep their look.
        if (other == panel || !other->property("Tag").isValid())
            continue;
        other->setFrameShape(QFrame::NoFrame);
        // All other panels are reset, not just the previous HotItem, so the first move also gives
        // the normal colour to panels the mouse has not touched yet.
        SetLabelsColor(other, QColor(0, 0, 128));
    }
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    SetLabelsColor(panel, QColor(0, 0, 255));
    HotItem = panel;
}

// A Tag of 0, or none at all, reads as 0 and leaves the dialog open; a Tag of 7 closes it with
// result 7.
void TXPTaskDialog::pnItemClick(QObject *Sender)
{
    const int result = Sender->property("Tag").toInt();
    setResult(result);
    if (result != 0)
        done(result);
}

void TXPTaskDialog::FormKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    int result = 0;
    if (DefaultResult != 0)
        result = DefaultResult;
    // Tested last, so it overrides the default: with DefaultResult 6 and EnterCancels set, Enter
    // gives mrCancel. With 0 and false, Enter does nothing.
    if (EnterCancels)
        result = vh::ui::mrCancel;
    if (result != 0)
        done(result);
}

void TXPTaskDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter must not reach QDialog, whose own handling would click a default push button. It is
    // kept back even when FormKeyDown finds no result to give.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        FormKeyDown(event->key());
        return;
    }
    QDialog::keyPressEvent(event);
}
