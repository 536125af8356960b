#pragma once
#include <QDialog>
#include <cstdint>

class QModelIndex;
class QPushButton;
class QTableView;
class TDM;
class TFurGrpFrm;

// "Группы, содержащие элемент": the groups that hold a hardware component, shown without blocking.
// Over a group's name the hint explains the group's condition in words.
class TFurCompGrps : public QDialog {
    Q_OBJECT
public:
    TFurCompGrps(TDM &dm, TFurGrpFrm &editor, QWidget *parent = nullptr);

    // Lists the groups of the component and shows the window.
    void ShowFor(int32_t componentId);
    // The hint over a cell: the condition's explanation on the "Группы" column, else nothing.
    QString HintAt(const QModelIndex &index) const;

    QTableView *grGroups;
    QPushButton *btClose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDM &FDM;
    TFurGrpFrm &FEditor;
};

// The instance the catalog makes at start-up.
extern TFurCompGrps *FurCompGrps;
