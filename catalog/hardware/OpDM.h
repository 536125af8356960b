#pragma once
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QObject>
#include <cstdint>

class TDM;

// The hardware operations module: the strike-plate groups of the current hardware system (pairs of
// a left and a right plate, for a profile system or for the gearbox of a passive sash), the plates
// and gearboxes they are chosen from, and the groups assigned to one gearbox. Reads in the main
// module's read transaction; every change goes into its write transaction and is committed at once.
class TOpDM : public QObject {
    Q_OBJECT
public:
    explicit TOpDM(TDM &dm, QObject *parent = nullptr);

    // Groups for profile systems (PROF_SYS) and for passive sashes (GETR) of FUR_SYST, editable.
    vh::db::QueryDataSet GrpNotShtp, GrpShtp;
    TvhIBUpdateSQL GrpNotShtpU, GrpShtpU;
    // The plates a group's left and right plate are chosen from: without and with the passive-sash
    // mark; a plate of no hand serves both sides.
    vh::db::QueryDataSet OpsForNShtpL, OpsForNShtpR, OpsForShtpL, OpsForShtpR;
    // The gearboxes of passive sashes (ART_DESCR: the article and the description).
    vh::db::QueryDataSet ShtGetr;
    // Every group of a hardware system, and the groups assigned to one gearbox (GETR_ID), editable.
    vh::db::QueryDataSet OpGroups, OpForGetr;
    TvhIBUpdateSQL OpForGetrU;

    // The groups of a hardware system, when the main module's hardware system moves.
    void ReopenGroups(int32_t furSyst);
    // The plate and gearbox lists, read again when a hardware or strike-plate page is shown.
    void ReopenStrikerLists();

private:
    // After a post or delete: the change applied and committed, the groups read again. A failing
    // change is dropped from the cache before the error goes on.
    void Store(vh::db::DataSet &ds);

    TDM &FDM;
};

extern TOpDM *OpDM;
