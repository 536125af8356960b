#pragma once
#include <QLineEdit>

// The editor of a grid's fractional cell: the whole value, written with the program's decimal
// separator as the grids show it; typed text takes "," or "." as the decimal point, and text that
// is no number (an empty one too) leaves the value as it was. Qt's own editor rounded to two
// decimals and read "1,6" as 16 wherever the system's locale was not the program's.
namespace vh::ui {

class NumberCellEditor : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue USER true)
public:
    explicit NumberCellEditor(QWidget *parent = nullptr);

    double value() const;
    void setValue(double value);

private:
    double m_value = 0;
};

// Makes every grid of the program edit fractional cells with NumberCellEditor; other cells keep
// Qt's editors. Once per process, before the first grid edits.
void installNumberCellEditors();

} // namespace vh::ui
