#pragma once
#include "designer/core/WoodCutterPurp.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace catalog {

class TWoodDM;

// "Параметры фрезеровки": the milling parameters (PURP), the depth, the overlay plank type and
// distance and the DXF drawing of the wood module's current cutter.
class TfmWoodFrezPrm : public QDialog {
    Q_OBJECT
public:
    explicit TfmWoodFrezPrm(TWoodDM &wood, QWidget *parent = nullptr);

    // Fills the dialog from the current cutter.
    void LoadCutter();
    // "ОК": the cutter's PURP, DEPTH, TYPE_WANK_SIDE and, with "Точно", DPTH_AL_WD posted; a depth
    // that is no number throws before anything is posted.
    void cxButton1Click();
    // "Загрузить...", the clear button: the drawing changed and posted at once.
    void loadDxfFromFile_Click();
    void clearDxf_Click();

    // What the controls say now.
    TWoodCutterParams Params() const;

    QComboBox *cbPriority;
    QCheckBox *chExtension, *chWithOutOper, *chMitre;
    QRadioButton *rbLongitudinal, *rbEnd;
    QLineEdit *edDepth;
    QRadioButton *rbAnyDistance, *rbExactDistance;
    QLineEdit *edDistance;
    QRadioButton *rbOpen, *rbClosed;
    QCheckBox *chDxf;
    QPushButton *btLoadDxf, *btClearDxf;
    QComboBox *cbBeadLine;
    QPushButton *btOk, *btCancel;

private:
    void chWithOutOperClick();
    void rgSizeALPropertiesChange();
    void ShowDxfLoaded();
    void ShowDxfNotLoaded();
    // The file's bytes as the cutter's drawing; an empty path clears it.
    void LoadDxf(const QString &fileName);

    TWoodDM &FWood;
    QButtonGroup *FMilling, *FPlank;
};

} // namespace catalog
