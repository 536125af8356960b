#pragma once
#include "catalog/business/DayParam.h"
#include "catalog/data/CatalogFrame.h"
#include "platform/dataset/DbDataSet.h"

#include <QWidget>

class QToolButton;
class QTreeView;
class TDM;

// The tab "Закрытие дней": the production-day settings of the criteria, common (view "1") or per
// workshop (view "2", "По цехам"), edited in their dialogs: the ordinary edit changes what the
// settings' flags permit, the buttons after "Полный доступ " change everything. No right is named
// for them: the database's grants decide.
class TfrDayClose : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TfrDayClose(TDM &dm, QWidget *parent = nullptr);
    ~TfrDayClose() override;

    // Reopens both lists, every group expanded.
    void RefreshData() override;
    void btWorkshopClick();
    void btEditClick();
    void btFullEditClick();
    void btAddClick();
    void btDelClick();

    // The setting records of the current rows.
    TDayParamRec CurrentSetting() const;
    TDayParamWRec CurrentWSetting() const;

    vh::db::QueryDataSet qrPar, qrParW;
    QTreeView *tvPar, *tvParW; // the views "1" and "2"
    QToolButton *btRefresh, *btEdit, *btWorkshop, *btAdd, *btFullEdit, *btDel;

private:
    bool ByWorkshop() const;
    vh::db::QueryDataSet &Shown() { return ByWorkshop() ? qrParW : qrPar; }
    // The dialog of the shown view over the current row (none for an add), and its write.
    void Edit(bool full, bool adding);
    void Write(const QString &sql, const std::vector<std::pair<QString, vh::db::Value>> &params);

    TDM &FDM;
};
