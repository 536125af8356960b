#pragma once
#include "catalog/editing/UnplacedWidgets.h"

#include <QObject>

class QTableView;
class TDM;
class TForm1;

namespace vh::db {
class DataSet;
}

// The hardware operations module's lists the strike-plate page shows: the groups for profile
// systems and for passive sashes, editable, and the plates and gearboxes their cells choose from.
struct TStrikerData {
    vh::db::DataSet *GrpNotShtp = nullptr;
    vh::db::DataSet *GrpShtp = nullptr;
    vh::db::DataSet *OpsForNShtpL = nullptr;
    vh::db::DataSet *OpsForNShtpR = nullptr;
    vh::db::DataSet *OpsForShtpL = nullptr;
    vh::db::DataSet *OpsForShtpR = nullptr;
    vh::db::DataSet *ShtGetr = nullptr;
};

// The page "Ответные планки" (TabSheet13): the strike-plate groups of the current hardware system,
// edited in place, for profile systems and for the gearboxes of passive sashes.
class TStrikerPage : public QObject {
    Q_OBJECT
public:
    explicit TStrikerPage(TForm1 &form);
    void Bind(TDM &dm);
    // The hardware operations module hands its lists over once it exists; until then the page
    // stays empty.
    void SetData(const TStrikerData &data);

    QTableView *tvGrpNotShtp; // "Ответные планки для систем профилей"
    QTableView *tvGrpShtp;    // "Штульповые ответные планки"

private:
    TUnplacedWidgets FUnplaced;
    TForm1 &Form;
    TDM *DM = nullptr;
};
