#pragma once
#include "catalog/data/CatalogFrame.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTreeView;
class TDM;
namespace vh::ui {
class DataSetGroupModel;
class DataSetModel;
} // namespace vh::ui

// The tab "Параметры": the system parameters grouped by group, each edited in "Параметр" and
// written at once, the picture of the current one, and the operations S_FERB_OPS edited in their
// grid (every changed cell posted and written at once) with the hardware lists of an operation.
class TfrParams : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TfrParams(TDM &dm, QWidget *parent = nullptr);
    ~TfrParams() override;

    // Posts a pending edit of the operations, then reopens every list, lookups first.
    void RefreshData() override;
    // Edits the current parameter in "Параметр".
    void tvParamsDblClick();
    // Posts the operation being edited.
    void tvFerbOpsDataControllerRecordChanged();
    // Shows the popup's commands that fit the place (viewport coordinates of the operations
    // grid); false when none does.
    bool PreparePopup(const QPoint &pos);
    void miFurListClick();
    void miClearFieldClick();
    void miClearAllClick();
    void miExpandClick();
    void miCollapseClick();

    vh::db::QueryDataSet Params, Groups, OpNames, Ferbs, Fur1, Fur2, FerbOps;
    TvhIBUpdateSQL ParamsU, FerbOpsU;
    QTreeView *tvParams, *tvFerbOps;
    QLabel *imPic;
    QMenu *mnFerbOps;
    QAction *miFurList, *miClearField, *miClearAll, *miExpand, *miCollapse;

private:
    void SetUpParams();
    void SetUpFerbOps();
    void ParamsAfterPost();
    void ParamsPostError();
    void FerbOpsAfterPost();
    void ShowPicture();
    // The field of a column of the operations grid.
    QString FerbOpsField(int column) const;
    void ClearFields(const QStringList &fields);

    TDM &FDM;
    vh::ui::DataSetModel *FOpsModel;
    vh::ui::DataSetGroupModel *FParamGroups, *FOpsGroups;
};
