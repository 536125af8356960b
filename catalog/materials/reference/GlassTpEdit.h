#pragma once
#include "catalog/data/CatalogFrame.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QDialog>
#include <QWidget>

class QTableView;
class QToolButton;
class TDM;

// "Типы стекол": the glass types that glass units are made of and their groups, both edited in
// place. Each post and delete goes into TrW at once, where the main data module's idle commit
// takes it.
class TGlassTpEdit : public QDialog {
    Q_OBJECT
public:
    explicit TGlassTpEdit(TDM &dm, QWidget *parent = nullptr);
    ~TGlassTpEdit() override;

    // The groups, then the glass types.
    void FormCreate();

    vh::db::QueryDataSet GlassTp, GlassTGrp;
    TvhIBUpdateSQL GlassTpU, GlassTGrpU;
    QTableView *tvGlassTp, *tvGlassTGrp;
};

// "Типы доп. элементов": how the material types are grouped in the designer, on invoices and in
// bills. The types themselves are neither added nor removed here, their code and name not changed;
// a posted row is stored and committed at once and stays current.
class TfrDopPurps : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TfrDopPurps(TDM &dm, QWidget *parent = nullptr);
    ~TfrDopPurps() override;

    void RefreshData() override;

    vh::db::QueryDataSet DopPurps;
    TvhIBUpdateSQL DopPurpsU;
    QTableView *tvDopPurps;
    QToolButton *btCompRefresh;

private:
    void qrDopPurpsAfterPost();
};
