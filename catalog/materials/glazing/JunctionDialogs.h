#pragma once
#include "catalog/materials/glazing/JunctionGeometry.h"
#include "platform/dataset/DbDataSet.h"

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableView;
class TDM;

// The geometry editor "Шпросс.Соединители.Геометрия": the ray count, the description, the angles
// and their picture.
class TfmShprossJuncEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfmShprossJuncEdit(QWidget *parent = nullptr);

    // A stored geometry: its ray count, angles (ANGLES) and description.
    void LoadGeometry(int count, const QString &angles, const QString &descr);
    int Count() const { return FAngles.Count(); }
    QString AnglesText() const { return FAngles.Text(); }
    QString Descr() const;
    // "Задать": the edit's angle into the selected line.
    void btSetClick();

    QSpinBox *seCount;
    QLineEdit *edDescr;
    QListWidget *lbAngles;
    QLineEdit *edAngle;
    QPushButton *btSet, *btEqual, *btOk, *btCancel;
    QLabel *pbPicture;

private:
    void SetCount(int count);
    void Redraw();

    TJunctionAngles FAngles;
};

// The connector geometries: the list of SH_TYPES with the current one's picture, and adding,
// changing and deleting them through the geometry editor. "OK" remembers the current row.
class TfmShprossJuncSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfmShprossJuncSelect(TDM &dm, QWidget *parent = nullptr);
    ~TfmShprossJuncSelect() override;

    void RefreshData();
    void btAddClick();
    void btUpdClick();
    void btDelClick();
    int32_t SelectedId() const { return FSelectedId; }

    vh::db::QueryDataSet Types;
    QTableView *tvTypes;
    QLabel *pbPicture;
    QPushButton *btOk, *btCancel, *btRefresh, *btAdd, *btUpd, *btDel;

private:
    void ShowCurrent();
    // Runs one statement in TrW and commits; an error is rolled back without a message.
    void Write(const QString &sql, const TfmShprossJuncEdit *editor, int32_t id);

    TDM &FDM;
    int32_t FSelectedId = 0;
};
