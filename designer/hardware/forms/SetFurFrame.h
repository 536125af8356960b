#pragma once
#include <QFrame>
#include <cstdint>
#include <memory>

#include "designer/hardware/forms/SetFurChoice.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// The hardware choice of one sash as the sash construction dialog shows it: the hardware system,
// the common kit, the sub-kits, the handle and its side, and the overlay colour. The choices live
// in Choice; the controls show them and pass the clicks on.
class TSetFurFrame : public QFrame {
    Q_OBJECT
public:
    explicit TSetFurFrame(TFurDM &furDM, QWidget *parent = nullptr);

    void SetSash(TMainFrame *sash, int32_t productKind, QChar openingLetter);
    void SelectKit(const QString &kitId) { Choice.SelectKit(kitId); }
    int32_t GetFurSystem() const { return Choice.GetFurSystem(); }
    QString GetKit() const { return Choice.GetKit(); }
    QString GetSubKits() const { return Choice.GetSubKits(); }
    int32_t GetHandle() const { return Choice.GetHandle(); }
    void ClearHandle() { Choice.ClearHandle(); }
    int32_t GetRevHandle() const { return Choice.GetRevHandle(); }
    int32_t GetOverlayColor() const { return Choice.GetOverlayColor(); }
    int32_t GetProfileColor() const { return Choice.GetProfileColor(); }

    TSetFurChoice Choice;

    QGroupBox *GroupBox2;
    QLabel *Label1;
    QComboBox *FurSys; // data the system id
    QGroupBox *Kompl;  // " Комплект ": one radio button per kit, data "id" the kit id text
    QButtonGroup *KomplButtons;
    QListWidget *SubKompl; // data Qt::UserRole the sub-kit id
    QLabel *Label2;
    QLabel *Label4;
    QPushButton *Button3;
    QCheckBox *chRevHandle;
    QLabel *Label3;
    QComboBox *NaklColors; // data the colour id
    QLabel *Label5;
    QPushButton *Button4;

protected:
    // The sub-kit list ignores left double clicks; a click on an item toggles it once.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the choice's state in the controls.
    void ShowChoice();
    void ShowKits();
    void ShowSubKits();

    QVBoxLayout *FKitLayout;
    bool FShowing = false;
    bool FPressed = false; // a left press on the sub-kit list that no double click followed
};
