#pragma once
#include "designer/model/frame/MainFrame.h"
#include "designer/model/sash/SashConstruction.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TFurDM;
class THardwareLookup;
class TProfileLookup;
class TSelZapolnFram;
class TSetFurFrame;
class TSetGlassFrm;

// A threshold chosen by its sizes in "Выбор размеров порога"; the builder takes X as its height.
struct TOtherThreshold {
    int32_t Placement = 0; // bit 0 "входит в раму", bit 1 "входит под раму"
    QString Description;   // at most 256 characters
    QString Article;       // at most 30 characters
    double Price = 0;
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// "Конструкция створок": whether a sash is a window sash, a balcony door or a door (light or
// entrance, opening outward or inward), its hardware, the lower filling of a door and the threshold
// under it. On OK it checks the input and hands its choice to the sash construction builder; it
// reads the model and never changes it itself. One for the program.
class TSetTransFrm : public QDialog {
    Q_OBJECT
public:
    TSetTransFrm(TFurDM &furDM, TProfileLookup &lookup, THardwareLookup &hardware, TSetGlassFrm *glassDialog,
                 QWidget *owner = nullptr);
    ~TSetTransFrm() override;

    void ClearHandles();
    void Prepare(TMainFrame *sash, uint8_t productKind, TFrameKind kind, int32_t shape, int32_t handleMode, bool isNew);
    // The door pages of a new sash: an 800 mm sandwich below, "Рама" for a balcony door, a low
    // threshold for an outward entrance door, the default gap.
    void SetNewSashDefaults();
    // Both lower fillings from the sash's one horizontal impost; off without exactly one.
    void ReadLowerFilling(TMainFrame *sash);
    // The leaf the builder made in place of the prepared sash; none when it made none.
    std::unique_ptr<TMainFrame> TakeResult() { return std::move(FResult); }
    // What the controls choose, as the builder takes it.
    TSashBuildChoice Choice() const;
    const std::optional<TOtherThreshold> &OtherThreshold() const { return FOther; }

    void Button1Click();
    void RadioButton8Click();
    void RadioButton7Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void rbOtherPrgClick();
    void btOtherPrgClick();

    QTabWidget *PageControl1;
    QWidget *TabSheet1; // Окно
    QWidget *TabSheet2; // Балкон
    QWidget *TabSheet3; // Двери
    TSetFurFrame *WindFur;
    TSetFurFrame *BalkFur;
    TSetFurFrame *DoorFur;
    TSelZapolnFram *SelZapolnFram1;
    TSelZapolnFram *SelZapolnFram2;
    QRadioButton *cxRadioButton1; // Низкий
    QRadioButton *cxRadioButton2; // Рама
    QRadioButton *cxRadioButton3; // Высокий
    QRadioButton *cxRadioButton4; // Без порога
    QLineEdit *cxTextEdit1;
    QRadioButton *RadioButton8; // Облегченная
    QRadioButton *RadioButton7; // Входная
    QRadioButton *RadioButton5; // На улицу
    QRadioButton *RadioButton6; // В помещение
    QRadioButton *RadioButton1; // Низкий
    QRadioButton *RadioButton2; // Рама
    QRadioButton *RadioButton3; // Высокий
    QRadioButton *RadioButton4; // Без порога
    QRadioButton *rbOtherPrg;   // другой
    QPushButton *btOtherPrg;
    QLineEdit *Edit1;
    QLabel *PrgDescr;
    QPushButton *Button1;
    QPushButton *Button2;

private:
    QWidget *BuildWindowPage();
    QWidget *BuildBalconyPage();
    QWidget *BuildDoorPage();
    TSashPage ActivePage() const;
    QWidget *PageWidget(TSashPage page) const;
    // The threshold buttons of a page by choice: frame, low, high, gap.
    QRadioButton *ThresholdButton(TSashPage page, TThresholdChoice choice) const;
    void RebindDoorHardware(bool outward);

    TProfileLookup &FLookup;
    TMainFrame *FSash = nullptr;
    TMainFrame *FParent = nullptr;
    uint8_t FProductKind = 1;
    TFrameKind FKind = TFrameKind::TurnL;
    int32_t FShape = 0;
    int32_t FHandleMode = 0;
    bool FIsNew = false;
    std::unique_ptr<TMainFrame> FResult;
    std::optional<TOtherThreshold> FOther;
    QButtonGroup *FBalconyThresholds;
    QButtonGroup *FDoorThresholds;
};

// The program's sash construction dialog; none until the start-up loader made it.
extern TSetTransFrm *SetTransFrm;
