#pragma once
#include "platform/dataset/DbDataSet.h"

#include <QWidget>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QTableView;
class QToolButton;
class TDM;

// The composition of a paint variant: the paint goods it is made of, each with its material type and
// percentage share, as rows of the variant (by its PROF). The variant frame keeps it hidden.
class TWDComposition : public QWidget {
    Q_OBJECT
public:
    explicit TWDComposition(TDM &dm, QWidget *parent = nullptr);
    ~TWDComposition() override;

    // The variant (its PROF) whose rows are shown.
    void SetVariant(int32_t prof);
    // Opens the goods, the types and the rows.
    void Open();
    void Close();
    void ReopenComp();
    // The current row into the controls (a double click).
    void LoadComp();
    void btAddCompClick(bool change);
    void btDelCompClick();

    vh::db::QueryDataSet Goods, Types, Comp;
    QTableView *tvComp;
    QComboBox *cbTovar, *cbCompType;
    QLineEdit *edPart;
    QToolButton *btRefreshComp, *btAddComp, *btEditComp, *btDelComp;

private:
    TDM &FDM;
    int32_t FProf = 0;
};
