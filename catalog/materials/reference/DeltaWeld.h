#pragma once
#include "platform/dataset/DbDataSet.h"

#include <QDialog>

class QLineEdit;
class QTableView;
class QToolButton;
class TDM;

// "Припуски на сварное соединение": the welding-allowance groups and, below them, the angle ranges
// of the current group with their allowance. Each button runs one statement in TrW and commits it;
// a database error is rolled back and shown with the server's text. When the dialog goes, the
// main window's menu of groups is built again from the groups re-read.
class TfmDeltaWeld : public QDialog {
    Q_OBJECT
public:
    explicit TfmDeltaWeld(TDM &dm, QWidget *parent = nullptr);
    ~TfmDeltaWeld() override;

    // Upper bar.
    void btGrpRefreshClick();
    void btGrpAddClick() { WriteGroup(false); }
    void btGrpUpdClick() { WriteGroup(true); }
    void btGrpDelClick();
    // Lower bar.
    void btRngRefreshClick();
    void btRngAddClick() { WriteRange(false); }
    void btRngUpdClick() { WriteRange(true); }
    void btRngDelClick();

    vh::db::QueryDataSet Groups, Ranges;
    QTableView *tvGroups, *tvRanges;
    QLineEdit *edName, *edBeg, *edEnd, *edDelta;
    QToolButton *btGrpRefresh, *btGrpAdd, *btGrpUpd, *btGrpDel, *btGrpClear;
    QToolButton *btRngRefresh, *btRngAdd, *btRngUpd, *btRngDel, *btRngClear;

private:
    void WriteGroup(bool change);
    void WriteRange(bool change);
    void GroupsDblClick();
    void RangesDblClick();
    void ReadRanges();

    TDM &FDM;
};
