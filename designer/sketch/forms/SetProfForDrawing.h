#pragma once
// Qt's headers first: moc cannot read <compare> (platform/gdi) unless Qt included it before.
#include <QDialog>

#include <cstdint>

class QComboBox;
class QPushButton;
class TCompatGrid;
class TDrawingItem;
class TOVBase;

// "Установка профиля": the profile tool window of the sketch editor. The user picks a sketch
// element, a construction type and an element purpose, sees the compatible profiles of the
// position's profile system and chooses the joints.
class TfmSetProfForDrawing : public QDialog {
    Q_OBJECT
public:
    TfmSetProfForDrawing(QWidget *Owner, TOVBase &Base, int32_t ColorId, int32_t ProfSysId);

    // An element clicked in the sketch in the profile mode; only the first counts.
    void PickItem(TDrawingItem *Item);
    void SetStage(std::uint8_t Stage);
    // Gives the element the chosen profile and joints: not settled yet, so it changes nothing.
    void ApplyProfile();

    std::uint8_t Stage() const { return FStage; }
    TDrawingItem *Item() const { return FItem; }

    QComboBox *cbWinType = nullptr;  // construction types, their ids kept with the entries
    QComboBox *cbProfType = nullptr; // element purposes, alike
    TCompatGrid *frProfs = nullptr;
    QComboBox *cbTypeSoed1 = nullptr;
    QComboBox *cbTypeSoed2 = nullptr;
    QPushButton *btItem1 = nullptr;
    QPushButton *btApply = nullptr;
    QPushButton *btOk = nullptr;
    QPushButton *btCancel = nullptr;

private:
    void RefillGrid();
    void ListChanged();

    TOVBase &FBase;
    int32_t FProfSysId;
    int32_t FColorId;
    std::uint8_t FStage = 1;
    TDrawingItem *FItem = nullptr;
    bool FSetUp = false;
};
