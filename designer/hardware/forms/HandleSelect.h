#pragma once
#include "designer/hardware/forms/HandleSelectRules.h"

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFurDM;
struct TFurGrpHE;

// "Выбор ручки": the handles the hardware module offers for a sash's hardware groups and profile,
// as a tree (grouped by name or by colour) and as picture buttons; a click on a picture or a
// double click on a handle node chooses it and closes with OK. Made for one use.
class TfmHandleSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfmHandleSelect(TFurDM &furDM, QWidget *parent = nullptr);
    ~TfmHandleSelect() override;

    // Lists the handles (each photo decoded once), builds the tree for the grouping (0 by name,
    // 1 by colour; another value keeps the present one) and selects the current handle, or "Все".
    void Setup(int32_t currentId, const TFurGrpHE *group, int32_t profId, int grouping);

    void edGroupPropertiesChange();
    void tvHandChange();
    void tvHandDblClick();
    void btTestClick(int tag);
    void btTestMouseMove(int tag);
    void miExpandClick();
    void miCollapseClick();

    // The choice after OK.
    int32_t ChosenId = 0;
    QString ChosenName;
    QString ChosenColor;

    std::vector<THandleEntry> Handles;
    // One per handle, in the scroll box; they go before the box does.
    std::vector<std::unique_ptr<QToolButton>> Buttons;
    QImage Image1;  // the default drawing picture
    QImage Drawing; // what Image2 shows

    QTreeWidget *tvHand;
    QAction *miExpand;
    QAction *miCollapse;
    QLabel *Image2;
    QLabel *Label1; // Рисунок на чертеже
    QScrollArea *scPics;
    QWidget *Pictures; // the scroll box's contents
    QToolButton *btTest;
    QToolButton *btTest2;
    QComboBox *edGroup;
    QPushButton *btClose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ClearButtons();
    void LoadHandles();
    void BuildTree();
    void SelectHandle(int32_t id);
    void ShowButtons(const std::vector<int> &handles);
    void ShowDrawing(int handle);
    void Choose(int handle);

    TFurDM &FFurDM;
    const TFurGrpHE *FGroup = nullptr;
    int32_t FCurrentId = 0;
    int32_t FProfId = 0;
    bool FLoaded = false;
};
