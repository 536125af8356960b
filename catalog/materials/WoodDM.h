#pragma once
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QObject>
#include <cstdint>

class TDM;
class TCatalogMainLink;

namespace catalog {

// The wood module of the catalog: the cutters of the current profile system (Frez, each change
// applied and committed at once, after which the main window refills its cutter matrix), the
// cutters a counter-cutter, tenon, lug or impost is chosen from (FrezLookup), the cutters of the
// wood operations (FrezOper, DEF "D" default or "N"), the operations (Oper) and the wood sorts
// (WoodSorts). Reads in the main module's read transaction, writes in its write one.
class TWoodDM : public QObject {
    Q_OBJECT
public:
    TWoodDM(TDM &dm, TCatalogMainLink &link, QObject *parent = nullptr);

    vh::db::QueryDataSet Frez, FrezLookup, FrezOper, Oper, WoodSorts;
    TvhIBUpdateSQL FrezU, FrezOperU, WoodSortsU;

    void DataModuleCreate();
    // The cutters of a profile system, as the main module asks when its system changes.
    void ReopenCutters(int32_t profSys);
    // The cutter lists and the operations the cutter matrix is filled from.
    void OpenMatrixLists();

private:
    void FrezAfterPost();

    TDM &FDM;
    TCatalogMainLink &FLink;
};

extern TWoodDM *WoodDM;

} // namespace catalog
