#pragma once
#include <QLineEdit>

// The currency edit of the forms: a number shown through a display format (",0.00;-,0.00"), the
// plain number while the user types. Typed text takes "," or "." as the decimal point; text that
// is no number is refused and the value stays. Read-only edits are drawn in an inactive colour,
// editable ones in the window colour.
namespace vh::ui {

class TCurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    static QString defaultDisplayFormat();

    explicit TCurrencyEdit(QWidget *parent = nullptr);

    long double value() const { return m_value; }
    // Emits valueChanged when the value differs.
    void setValue(long double value);
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format);

    // Takes over the typed text as the value, as leaving the edit does.
    void commitText();

signals:
    void valueChanged();
    // The focus left the edit, after its typed text was taken over.
    void left();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showValue();
    void paintForState();

    long double m_value = 0;
    QString m_displayFormat;
    bool m_editing = false;
};

} // namespace vh::ui
