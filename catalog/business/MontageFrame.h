#pragma once
#include "catalog/data/CatalogFrame.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QWidget>

class QPushButton;
class QTableView;
class TDM;

// "Монтаж", the first installation price editor: operations priced directly by house type,
// construction type, geometry type and operation group, each cost naming an operation of its
// own. Its costs are those without an installation supplier or element.
class TfrMontage : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TfrMontage(TDM &dm, QWidget *parent = nullptr);
    ~TfrMontage() override;

    void RefreshData() override;
    // The costs of the current house, construction and geometry type and operation group.
    void HousesAfterScroll();
    void tvCostsTBLPropertiesButtonClick();

    vh::db::QueryDataSet Houses, WinTypes, Geo, Groups, Costs, Uslugi;
    TvhIBUpdateSQL HousesU, GroupsU, CostsU;
    QTableView *tvHouses, *tvWinTypes, *tvGeo, *tvGroups, *tvCosts;
    QPushButton *btCostTable;

private:
    TDM &FDM;
};
