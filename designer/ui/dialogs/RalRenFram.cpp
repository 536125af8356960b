/*
 * Lets the user pick a standard colour from a list that all pickers share through the hardware
 * module. Opening a system positions that list and remembers the system, then its codes are copied
 * into the combo box. As another picker may have reopened the list since, it is opened and copied
 * again just before each drop-down. A pick goes into the edit first and then out through
 * OnColorSelect.
 */
#include "designer/ui/dialogs/RalRenFram.h"

#include "designer/hardware/FurDM.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The edit whose drop-down first asks its frame to reopen the list.
class TRalRenEdit : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> BeforePopup;
    void showPopup() override
    {
        if (BeforePopup)
            BeforePopup();
        QComboBox::showPopup();
    }
};

QString CurrentDescr(vh::db::DataSet &list)
{
    return list.isEmpty() ? QString() : list.fieldByName(QStringLiteral("DESCR")).asString().trimmed();
}

} // namespace

TRAL_REN_Fram::TRAL_REN_Fram(TFurDM &furDM, QWidget *parent) : QFrame(parent), FFurDM(furDM)
{
    auto *edit = new TRalRenEdit(this);
    edit->setObjectName(QStringLiteral("Clr"));
    edit->setEditable(true);
    edit->setInsertPolicy(QComboBox::NoInsert);
    // The box is editable so that it can show a code missing from its items, but the user cannot
    // type one.
    edit->lineEdit()->setReadOnly(true);
    edit->BeforePopup = [this] {
        if (!FColorSystem.isEmpty()) {
            OpenColors(FColorSystem, GetColor());
            LoadItems();
        }
    };
    Clr = edit;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Clr);
    connect(Clr, &QComboBox::activated, this, [this](int index) { ClrPick(index); });
    // Moving through the list reports colours too, so OnColorSelect can be called several times in
    // one drop-down, also with the same code twice.
    connect(Clr, &QComboBox::highlighted, this, [this](int index) { ClrPick(index); });
}

void TRAL_REN_Fram::SetColor(const QString &text) { Clr->setEditText(text); }

QString TRAL_REN_Fram::GetColor() const { return Clr->currentText(); }

bool TRAL_REN_Fram::OpenColors(const QString &system, const QString &code)
{
    // The system is remembered even when the code is not found, so the next drop-down still opens
    // it.
    FColorSystem = system;
    return FFurDM.OpenStdColors(system, code);
}

void TRAL_REN_Fram::LoadItems()
{
    // Taken before the refill, because clearing and filling the combo box overwrite the edit.
    const QString text = GetColor();
    vh::db::DataSet &list = FFurDM.Ral_Ren_Color;
    QStringList codes;
    const vh::db::Bookmark at = list.bookmark();
    for (list.first(); !list.eof(); list.next())
        codes << list.fieldByName(QStringLiteral("DESCR")).asString().trimmed();
    // The walk moves the shared list to its end; this returns it to the record it was opened at.
    list.gotoBookmark(at);
    const QSignalBlocker quiet(Clr);
    Clr->clear();
    Clr->addItems(codes);
    // A text that is not among the items gives index -1, which empties the edit, so the text is
    // written again afterwards.
    Clr->setCurrentIndex(Clr->findText(text));
    Clr->setEditText(text);
}

void TRAL_REN_Fram::DropDown()
{
    // A hidden picker has nowhere to drop its list.
    if (isVisible())
        Clr->showPopup();
}

void TRAL_REN_Fram::SetColorSystem(const QString &system, const QString &code)
{
    // A code that is found is not written into the edit; this must precede LoadItems, which keeps
    // whatever the edit holds.
    if (!OpenColors(system, code))
        SetColor(QString());
    LoadItems();
    DropDown();
}

void TRAL_REN_Fram::SelectColor(const QString &system, const QString &code)
{
    OpenColors(system, code);
    SetColor(CurrentDescr(FFurDM.Ral_Ren_Color));
    LoadItems();
}

void TRAL_REN_Fram::SetColorText(const QString &system, const QString &code)
{
    OpenColors(system, code);
    // The result of opening is ignored on purpose of display: a code outside the system is still
    // shown.
    if (!code.isEmpty())
        SetColor(code);
    LoadItems();
}

void TRAL_REN_Fram::ClrPick(int index)
{
    if (index < 0)
        return;
    const QString code = Clr->itemText(index);
    // Set before the callback, so that a handler calling GetColor gets the new code.
    SetColor(code);
    if (OnColorSelect)
        OnColorSelect(code);
}
