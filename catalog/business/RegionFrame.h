#pragma once
#include "catalog/data/CatalogFrame.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QWidget>

class QTableView;
class TDM;

// "Районы доставки": the delivery regions edited in their grid, each change written at once with
// the price in the currency "STU"; a failed write is shown and the list read again.
class Tfr_Region : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit Tfr_Region(TDM &dm, QWidget *parent = nullptr);
    ~Tfr_Region() override;

    void RefreshData() override;

    vh::db::QueryDataSet Regions;
    TvhIBUpdateSQL RegionsU;
    QTableView *tvRegions;

private:
    void RegionsAfterPost();

    TDM &FDM;
};
