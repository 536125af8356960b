#include "platform/ui/testing/LaidOut.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace vh::test {

namespace {

QString NameOf(const QWidget *widget)
{
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
}

// Whether a control that shows one line of text is narrower than that text needs. A label that
// wraps, an empty text or a control of another kind need no check.
bool TextCut(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText)
            return false;
        text = label->text();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        text = button->text();
    }
    if (text.isEmpty() || text.contains(QLatin1Char('\n')))
        return false;
    return widget->width() < widget->minimumSizeHint().width() &&
           widget->width() < widget->sizeHint().width();
}

} // namespace

QStringList CrampedControls(const QWidget *root)
{
    QStringList faults;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root) || widget->isWindow())
            continue;
        const QWidget *parent = widget->parentWidget();
        if (widget->width() <= 0 || widget->height() <= 0)
            faults << NameOf(widget) + QStringLiteral(": no size");
        else if (parent && !parent->rect().contains(widget->geometry()))
            faults << NameOf(widget) + QStringLiteral(": outside its parent");
        else if (TextCut(widget))
            faults << NameOf(widget) + QStringLiteral(": text cut off");
    }
    return faults;
}

} // namespace vh::test
