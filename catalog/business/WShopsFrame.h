#pragma once
#include "catalog/data/CatalogFrame.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QWidget>

class QTableView;
class QTreeView;
class TDM;

// "Цеха": the workshops edited in their grid and written at once, and under them the parameters of
// the current workshop grouped by group, of which only the value is edited.
class TfrWShops : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TfrWShops(TDM &dm, QWidget *parent = nullptr);
    ~TfrWShops() override;

    // Closes and reopens the workshops, as the navigation item does before showing the tab; the
    // parameters follow the current workshop.
    void RefreshData() override;

    vh::db::QueryDataSet WShops, WShopParams;
    TvhIBUpdateSQL WShopsU, WShopParamsU;
    QTableView *tvWShops;
    QTreeView *tvParams;

private:
    void WShopsAfterScroll();
    void WShopParamsBeforePost();

    TDM &FDM;
};
