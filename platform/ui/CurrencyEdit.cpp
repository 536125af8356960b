/*
 * Edits a number that is held apart from its text. Gaining focus switches the text to the plain
 * number, and losing it commits what was typed and returns to the formatted form. All text is
 * written by showValue, which chooses the form by m_editing, so that flag must be set before each
 * call.
 */
#include "platform/ui/CurrencyEdit.h"

#include "platform/text/Numbers.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPalette>

namespace vh::ui {

QString TCurrencyEdit::defaultDisplayFormat() { return QStringLiteral(",0.00у.е'.';-,0.00у.е'.'"); }

TCurrencyEdit::TCurrencyEdit(QWidget *parent) : QLineEdit(parent), m_displayFormat(defaultDisplayFormat())
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::returnPressed, this, &TCurrencyEdit::commitText);
    paintForState();
    showValue();
}

void TCurrencyEdit::setValue(long double value)
{
    // An equal value returns without rewriting the text, which is why commitText calls showValue
    // itself in that case.
    if (value == m_value)
        return;
    m_value = value;
    showValue();
    emit valueChanged();
}

void TCurrencyEdit::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    showValue();
}

void TCurrencyEdit::commitText()
{
    // Outside editing the text is the formatted one, which must not be parsed back as input.
    if (isReadOnly() || !m_editing)
        return;
    QString typed = text().trimmed();
    long double value = 0;
    // Empty text skips the parsing and commits 0.
    if (!typed.isEmpty()) {
        const QChar separator = vh::text::decimalSeparator();
        // Both marks become the separator the parser expects, so "1,5" and "1.5" give the same
        // number.
        typed.replace(QLatin1Char(','), separator).replace(QLatin1Char('.'), separator);
        if (!vh::text::tryStrToFloat(typed, value)) {
            showValue();
            return;
        }
    }
    if (value == m_value)
        showValue();
    else
        setValue(value);
}

void TCurrencyEdit::focusInEvent(QFocusEvent *event)
{
    m_editing = true;
    showValue();
    QLineEdit::focusInEvent(event);
}

void TCurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    // The commit must come before the flag is cleared, since commitText does nothing once
    // m_editing is false.
    commitText();
    m_editing = false;
    showValue();
    QLineEdit::focusOutEvent(event);
    emit left();
}

void TCurrencyEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ReadOnlyChange)
        paintForState();
    QLineEdit::changeEvent(event);
}

void TCurrencyEdit::showValue()
{
    setText(m_editing ? vh::text::floatToStr(m_value) : vh::text::formatFloat(m_displayFormat, m_value));
}

// Qt has no colour for an inactive caption's gradient; the inactive window colour stands in.
void TCurrencyEdit::paintForState()
{
    QPalette palette = this->palette();
    const QPalette system = QApplication::palette(this);
    palette.setColor(QPalette::Base, isReadOnly() ? system.color(QPalette::Inactive, QPalette::Window)
                                                  : system.color(QPalette::Active, QPalette::Base));
    setPalette(palette);
}

} // namespace vh::ui
