#pragma once
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TFurDM;
class TRAL_REN_Fram;

// The parts the item pages of the additional-items window share.

// Runs its action on Enter in the widget it filters (it lives as long as the widget).
class TEnterKey : public QObject {
public:
    TEnterKey(QWidget *widget, std::function<void()> action);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> FAction;
};

// Runs its action on a left click in the widget it filters, e.g. a label (it lives as long as the
// widget).
class TClickAction : public QObject {
public:
    TClickAction(QWidget *widget, std::function<void()> action);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> FAction;
};

// "Добавить >>", the add buttons' caption while no line is being edited.
QString AddButtonCaption();

// A page's edit; digits takes only "\d+".
QLineEdit *NewPageEdit(QWidget *page, const char *name, const QString &text, bool digits);

// A read-only field above a list that shows its selected text.
QLineEdit *NewCaptionEdit(QWidget *page, const char *name);
// A page's price: read-only, passed by Tab, 0 to begin with.
QLineEdit *NewPriceEdit(QWidget *page, const char *name);
QPushButton *NewAddButton(QWidget *page, const char *name);
// A page's colour panel, 150 wide: the "RAL" box above its picker, which starts hidden.
QWidget *NewColourPanel(QWidget *page, const char *name, TFurDM &fur, QCheckBox *&box, const char *boxName,
                        TRAL_REN_Fram *&picker, const char *pickerName);
// Captioned edits, one a row from the grid row given.
void AddPageInputs(QGridLayout *grid, QWidget *page, int row,
                   std::initializer_list<std::pair<const char *, QLineEdit *>> inputs);

// The whole number an edit holds (0 for none).
int32_t EditNumber(const QLineEdit *edit);

// A size the check refused is written red (and marked "sizeRefused"), an accepted one black.
void MarkSizeRefused(QLineEdit *edit, bool refused);
