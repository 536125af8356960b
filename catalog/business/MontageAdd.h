#pragma once
#include <QDialog>
#include <QWidget>

class QComboBox;
class QMimeData;
class QPushButton;
class QStackedWidget;
class QTableView;
class TMntgDM;

// The members of an extras group being edited, and where they come from: a purpose list over
// the profiles of that purpose or the net types, whose rows are dragged onto the members.
class TMontageExtras : public QWidget {
    Q_OBJECT
public:
    explicit TMontageExtras(TMntgDM &dm, QWidget *parent = nullptr);

    // Shows the net types for a purpose whose ID holds "GNAT", else the profiles of the purpose.
    void cbPurpsChange();
    // Appends every selected row of the source grid to the members; refused (false) unless the
    // drag carries members and comes from the profiles or the net types.
    bool DropFrom(const QObject *source, const QMimeData &data);

    QComboBox *cbPurps;
    QStackedWidget *pgSource;
    QTableView *tvProf, *tvMsk, *tvMembers;

signals:
    void membersChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMntgDM &FDM;
};

// "Добавление вида монтажа": adds an installation element of the current house type: the order,
// a product kind (construction and geometry type) or an extras group, whose groups and members
// are edited here too.
class TfMontageAdd : public QDialog {
    Q_OBJECT
public:
    explicit TfMontageAdd(TMntgDM &dm, QWidget *parent = nullptr);

    void cbUnitChange();
    void btApplyClick();
    void btOkClick();

    QComboBox *cbUnit, *cbWinType, *cbGeo;
    QStackedWidget *pgUnits;
    QTableView *tvDopGr;
    TMontageExtras *Extras;
    QPushButton *btApply, *btDelMember, *btOk, *btCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Adds the chosen element unless the list has it; false keeps the dialog open.
    bool AddChosen();

    TMntgDM &FDM;
};

// "Редактирование допов": the members of one extras group.
class TfMontageDopEdit : public QDialog {
    Q_OBJECT
public:
    TfMontageDopEdit(TMntgDM &dm, int32_t groupId, QWidget *parent = nullptr);

    void btApplyClick();
    void btDelClick();

    TMontageExtras *Extras;
    QPushButton *btApply, *btDel, *btClose;

private:
    TMntgDM &FDM;
    int32_t FGroupId;
};
