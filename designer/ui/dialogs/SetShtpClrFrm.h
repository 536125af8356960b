#pragma once
#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class TColorDM;
class TFurDM;

// "Выбор цвета штапика": the bead colour of one opening, among the colours that have a bead of
// the opening's system, style and glass thickness. OK is only possible while a bead of the chosen
// colour exists; the hardware module's bead dataset then holds it.
class TSetShtpClrFrm : public QDialog {
    Q_OBJECT
public:
    TSetShtpClrFrm(TColorDM &colorDM, TFurDM &furDM, QWidget *parent = nullptr);

    // Lists the bead colours of (system, style, size), selects the current colour or else the
    // first and checks it. The sides mode is not used; material 1 (PVC) looks the bead up by
    // colour, any other material by style and size alone.
    void Setup(int32_t color, int32_t profSys, int32_t sidesMode, int32_t style, int32_t size, int32_t material);
    // The colour whose bead was last found.
    int32_t Color() const { return FColor; }

    QLabel *Label1;
    QComboBox *ComboBox1; // text, data the colour id
    QLabel *Label2;       // "Нет штапика выбранного цвета"
    QPushButton *Button1;
    QPushButton *Button2;

private:
    void ComboBox1Click();

    TColorDM &FColorDM;
    TFurDM &FFurDM;
    int32_t FMaterial = 1;
    int32_t FProfSys = 0;
    int32_t FStyle = 0;
    int32_t FSize = 0;
    int32_t FColor = 0;
    bool FLoading = false;
};
