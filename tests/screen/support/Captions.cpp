#include "tests/screen/support/Captions.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <limits>

namespace vh::screen {

namespace {

QWidget *FindIn(QWidget &parent, const QString &caption)
{
    for (QObject *object : parent.children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        if (Caption(*child) == caption)
            return child;
        if (QWidget *found = FindIn(*child, caption))
            return found;
    }
    return nullptr;
}

bool IsField(const QWidget &widget)
{
    return qobject_cast<const QLineEdit *>(&widget) || qobject_cast<const QComboBox *>(&widget) ||
           qobject_cast<const QAbstractSpinBox *>(&widget) || qobject_cast<const QTextEdit *>(&widget) ||
           qobject_cast<const QPlainTextEdit *>(&widget);
}

void CollectFields(QWidget &parent, QList<QWidget *> &fields)
{
    for (QObject *object : parent.children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        if (IsField(*child))
            fields << child;
        else
            CollectFields(*child, fields);
    }
}

} // namespace

QString StripMnemonic(const QString &text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

QString Caption(const QWidget &widget)
{
    QString text;
    if (widget.isWindow())
        text = widget.windowTitle();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        text = StripMnemonic(button->text());
    else if (const auto *label = qobject_cast<const QLabel *>(&widget))
        text = StripMnemonic(label->text());
    else if (const auto *group = qobject_cast<const QGroupBox *>(&widget))
        text = StripMnemonic(group->title());
    text = text.trimmed();
    return text.isEmpty() ? widget.toolTip().trimmed() : text;
}

QList<QWidget *> InputWindows()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return {popup};
    if (QWidget *modal = QApplication::activeModalWidget())
        return {modal};
    QList<QWidget *> shown;
    if (QWidget *active = QApplication::activeWindow())
        shown << active;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && !shown.contains(top))
            shown << top;
    return shown;
}

QWidget *WindowTitled(const QString &title)
{
    for (QWidget *window : InputWindows())
        if (window->windowTitle().trimmed() == title)
            return window;
    return nullptr;
}

QWidget *WindowTitledLike(const QString &prefix)
{
    for (QWidget *window : InputWindows())
        if (window->windowTitle().trimmed().startsWith(prefix))
            return window;
    return nullptr;
}

QWidget *FindByCaption(const QString &caption)
{
    for (QWidget *window : InputWindows())
        if (QWidget *found = FindByCaption(*window, caption))
            return found;
    return nullptr;
}

QWidget *FindByCaption(QWidget &window, const QString &caption)
{
    return FindIn(window, caption);
}

QWidget *FieldOf(const QWidget &label)
{
    if (const auto *named = qobject_cast<const QLabel *>(&label); named && named->buddy())
        return named->buddy();
    QList<QWidget *> fields;
    CollectFields(*label.window(), fields);
    const QRect at(label.mapTo(label.window(), QPoint(0, 0)), label.size());
    QWidget *nearest = nullptr;
    int distance = std::numeric_limits<int>::max();
    for (QWidget *field : fields) {
        const QRect place(field->mapTo(label.window(), QPoint(0, 0)), field->size());
        const bool sameLine = place.top() < at.bottom() && place.bottom() > at.top();
        if (sameLine && place.left() >= at.left() + at.width() / 2 && place.left() - at.right() < distance) {
            distance = place.left() - at.right();
            nearest = field;
        }
    }
    return nearest;
}

QWidget *FieldLabelled(const QString &caption)
{
    const QWidget *label = FindByCaption(caption);
    return label ? FieldOf(*label) : nullptr;
}

} // namespace vh::screen
