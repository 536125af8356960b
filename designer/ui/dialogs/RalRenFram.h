#pragma once
#include <QFrame>
#include <QString>
#include <functional>

class QComboBox;
class TFurDM;

// A standard-colour picker: one drop-down edit over the hardware module's standard colours
// (Ral_Ren_Color) of the colour system "RAL" (painting) or "REN" (lamination). The list is shared
// by every picker, so each one reopens it for its own system when it drops down.
class TRAL_REN_Fram : public QFrame {
    Q_OBJECT
public:
    explicit TRAL_REN_Fram(TFurDM &furDM, QWidget *parent = nullptr);

    // The edit shows the text; the list is not touched.
    void SetColor(const QString &text);
    // The edit's text; empty when it holds none.
    QString GetColor() const;
    // Opens the system's colours at the code, remembers the system, empties the edit when the
    // code is not among them and drops the list down.
    void SetColorSystem(const QString &system, const QString &code);
    // Opens the system's colours at the code, remembers the system and shows the list's current
    // colour.
    void SelectColor(const QString &system, const QString &code);
    // Opens the system's colours at the code, remembers the system and shows the code unless it
    // is empty.
    void SetColorText(const QString &system, const QString &code);
    void ShowPicker(bool visible) { setVisible(visible); }
    // The system the list was last opened for; empty until then.
    QString ColorSystem() const { return FColorSystem; }

    // Called with the code the user picks in the open list (click, Enter or moving through it).
    std::function<void(const QString &code)> OnColorSelect;

    QComboBox *Clr;

private:
    // Opens the shared list for the system at the code; true when the code is there.
    bool OpenColors(const QString &system, const QString &code);
    // The open list's codes into the drop-down, the edit's text kept.
    void LoadItems();
    void DropDown();
    void ClrPick(int index);

    TFurDM &FFurDM;
    QString FColorSystem;
};
