/*
 * Replaces Qt's editor for double and float cells and hands every other type on to the factory
 * that was the default before. The editor starts from the text setValue writes, and value parses
 * what is typed when it is asked for.
 */
#include "platform/ui/NumberCellEditor.h"

#include "platform/text/Numbers.h"

#include <QItemEditorFactory>

namespace vh::ui {

namespace {

// Qt's editors for every other type.
class NumberEditorFactory : public QItemEditorFactory {
public:
    explicit NumberEditorFactory(const QItemEditorFactory *builtIn) : m_builtIn(builtIn) {}

    // The type test must match the one in valuePropertyName, so that the widget made here is read
    // through a property it has.
    QWidget *createEditor(int userType, QWidget *parent) const override
    {
        if (userType == QMetaType::Double || userType == QMetaType::Float)
            return new NumberCellEditor(parent);
        return m_builtIn->createEditor(userType, parent);
    }

    QByteArray valuePropertyName(int userType) const override
    {
        if (userType == QMetaType::Double || userType == QMetaType::Float)
            return QByteArrayLiteral("value");
        return m_builtIn->valuePropertyName(userType);
    }

private:
    const QItemEditorFactory *m_builtIn;
};

} // namespace

NumberCellEditor::NumberCellEditor(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double NumberCellEditor::value() const
{
    QString typed = text().trimmed();
    const QChar separator = vh::text::decimalSeparator();
    // Both marks become the program's separator: with a comma as separator, "1.6" and "1,6" are
    // both parsed as "1,6".
    typed.replace(QLatin1Char(','), separator).replace(QLatin1Char('.'), separator);
    long double parsed = 0;
    // m_value changes only in setValue, so unreadable text gives back the last value set.
    return vh::text::tryStrToFloat(typed, parsed) ? static_cast<double>(parsed) : m_value;
}

void NumberCellEditor::setValue(double value)
{
    m_value = value;
    setText(vh::text::floatToStr(value));
}

void installNumberCellEditors()
{
    static bool installed = false;
    // A second run would wrap the wrapper.
    if (installed)
        return;
    installed = true;
    // The factory is the application's for the rest of the process.
    QItemEditorFactory::setDefaultFactory(new NumberEditorFactory(QItemEditorFactory::defaultFactory()));
}

} // namespace vh::ui
