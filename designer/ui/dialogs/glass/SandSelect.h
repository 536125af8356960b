#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTreeView;
class TFurDM;
class TRAL_REN_Fram;
namespace vh::ui {
class DataSetGroupModel;
}

// "Выбор сэндвича": a sandwich panel by thickness (the hardware module's qrSandSz) and article
// (qrSand, grouped by name), with the outer and inner painting (RAL) or lamination (REN) colour.
// Made for one choice; on OK the caller reads the public results.
class TfmSandSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfmSandSelect(TFurDM &furDM, QWidget *parent = nullptr);

    // Stands the lists on the thickness and panel and shows the colours of the paint flags (1
    // outer painting, 2 inner painting, 4 outer lamination, 8 inner lamination).
    void Setup(int32_t thickness, int32_t panelId, int32_t flags, int32_t outerNo, int32_t innerNo, int32_t profSys);
    // Takes the current panel and the colours and closes with OK.
    void btOKClick();
    void ChOutKrasClick();
    void ChOutLaminClick();
    void ChInKrasClick();
    void ChInLaminClick();

    int32_t SandThick = 0;
    int32_t SandId = 0;
    int32_t SandFlags = 0;
    int32_t OutColorNo = 0;
    int32_t InColorNo = 0;
    QString SandDescr;
    QString OutColorText;
    QString InColorText;
    QString SandColors;
    int32_t SandProfSys = 0;
    bool SandLoading = false;

    QTableView *tvSz; // qrSandSz: "Размер"
    QTreeView *tvTp;  // qrSand by DESCR: "Артикул", "Цвет"
    QLineEdit *edNameVal;
    QLineEdit *edSzVal;
    QCheckBox *ChOutKras;
    QCheckBox *ChOutLamin;
    QCheckBox *ChInKras;
    QCheckBox *ChInLamin;
    TRAL_REN_Fram *OutColor;
    TRAL_REN_Fram *InColor;
    QPushButton *btOK;
    QPushButton *btCancel;

private:
    // A side's painting box checked: its picker shows under that system, the other box cleared.
    void ColorBoxChecked(QCheckBox *box, QCheckBox *other, TRAL_REN_Fram *picker, const QString &system,
                         const QString &code);
    void ShowCurrentSandwich();
    void SelectSandwichRow();

    TFurDM &FFurDM;
    vh::ui::DataSetGroupModel *FSandModel;
};
