#pragma once
#include <QDialog>
#include <cstdint>
#include <vector>

#include "designer/hardware/forms/SetFurChoice.h"

class QComboBox;
class QLabel;
class QPushButton;

// Where the hardware options dialog hands the hardware system of new designs at its creation:
// the main window implements it.
class TFurSysDefaults {
public:
    virtual ~TFurSysDefaults() = default;
    virtual void SetDefaultFurSystem(int32_t systemId) = 0;
};

// "Фурнитура": the hardware system of a profile system among the systems of a material that it
// allows. One instance for the program, made right after the hardware module; its lists are read
// once at creation.
class TSetDopParFrm : public QDialog {
    Q_OBJECT
public:
    TSetDopParFrm(TFurDM &furDM, TFurSysDefaults *defaults, QWidget *parent = nullptr);

    // Loads the list of the material letter ('P', 'V', 'W'; another keeps the list) without the
    // systems the profile system does not allow, and makes systemId the first listed one when it
    // is not listed. A profile system without allowed values allows every system of the material.
    void PrepareList(QChar materialLetter, int32_t profSys, int32_t &systemId);
    // Selector 1: the name of the system in the list of the material, "не выбран" when it is not
    // there; another selector: empty.
    QString GetFurSystemName(int32_t selector, int32_t systemId, QChar materialLetter);

    QLabel *Label2;
    QComboBox *ComboBox2; // data the system id
    QPushButton *btOK;
    QPushButton *btCancel;

private:
    void FormCreate(TFurDM &furDM, TFurSysDefaults *defaults);
    // The list of a material letter; none for another letter.
    const std::vector<TFurChoiceItem> *ListOf(QChar materialLetter) const;
    void LoadList(const std::vector<TFurChoiceItem> &list);

    std::vector<TFurChoiceItem> FListP, FListW, FListV;
};

// The program's instance.
extern TSetDopParFrm *SetDopParFrm;
