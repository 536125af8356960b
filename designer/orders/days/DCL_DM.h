#pragma once
#include "designer/orders/days/OrdDescrRecord.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class TOVBase;
class TOrderHost;

// The production-day groups of the stage parameters and the date checks.
enum class TDayGroup : int32_t { Shipping = 1, Production = 2, Completion = 3 };

// The material's name: 'P' "ПВХ", 'W' "Дерево", 'A' "Алюминий", 'V' "Дерево-Алюминий", else "".
QString MaterialName(char letter);
// The first character of the text; 0 for an empty text.
char MaterialLetter(const QString &text);

// An entry of the stage parameter list: what the user promises for the stage. Headings (a group,
// or a material within a group) have no name and always count as entered.
struct TStageParam {
    int32_t Group = 0;
    char Material = 0; // '0' for a group heading, 0 for none
    QString Descr;
    QString Name;
    int32_t ParId = 0;
    int32_t ParSetId = 0;
    int32_t Val = 0;
    bool Entered = false;
};

// The window count of a material that the main window sets before it shows the order form.
struct TMaterialCount {
    char Letter = 0;
    int32_t Count = 0;
};

// The main window's builders of the order characteristics: a new record of the open order (detail:
// with the workshop rows, when the stage characteristics are saved), and one of the windows
// ordered but not designed yet. The caller releases the record with TDCL_DM::FreeRecord.
using TStatisticsBuilder = void (*)(void *context, TOrdDescr **record, bool detail);
using TEstimateBuilder = void (*)(void *context, TOrdDescr **record);

// The production-day module: the order-characteristics records, the average parameters, the
// material window counts, the stage's planned parameters (loaded, checked and saved), the saving
// of the stage characteristics, and the question to the production-day check library. It reads in
// the reference module's Tr1 and writes in its TrW, which it never commits. Main thread only.
class TDCL_DM : public QObject {
    Q_OBJECT
public:
    TDCL_DM(TOVBase &base, TOrderHost &host, QObject *parent = nullptr);
    ~TDCL_DM() override;

    // The creation: the average parameters and the materials.
    void DataModuleCreate();
    // The library folder and the main window's two builders.
    void SetHost(const QString &folder, TEstimateBuilder estimate, void *estimateContext, TStatisticsBuilder statistics,
                 void *statisticsContext);

    static TOrdDescr *NewRecord() { return NewOrdDescr(); }
    static int32_t AddParam(TOrdDescr &record, const QString &name, char material, int32_t workshop, double value)
    {
        return AddOrdDescrRow(record, name, material, workshop, value);
    }
    static int32_t FindRecordParam(const TOrdDescr &record, char material, const QString &name)
    {
        return FindOrdDescrRow(record, material, name);
    }
    static void FreeRecord(TOrdDescr *record) { FreeOrdDescr(record); }

    // The average parameters of k_close_day_average_par_list.
    void LoadAverageParams();
    // Func 0: the value itself; Func 1: count times the value; anything else, or no row: 0.
    double GetAverageParam(const QString &name, char material, int32_t count) const;

    // One entry per row of MATERIALS, every count 0.
    void LoadMaterials();
    void ClearMaterialCounts();
    // Unknown letters are ignored.
    void SetMaterialCount(char material, int32_t count);
    const std::vector<TMaterialCount> &MaterialCounts() const { return FMaterialCounts; }

    // Rebuilds the stage parameter list from the three groups; true when at least one group with
    // rows was read to its end. A database error empties the list and the next group is read.
    bool LoadStageParams(int32_t stageId);
    void ClearStageParams() { StageParams.clear(); }
    // The index of the entry of that name and material, -1 when none.
    int32_t FindParam(const QString &name, char material) const;
    bool AllParamsEntered() const;
    // The check before production readiness (generic wording) or saving: every entry must have a
    // value, and none may be below the order's own value; an exceeded one goes on only after Yes
    // and a confirmed right 59.
    bool CheckParams(bool generic);
    // The planned values (FUNC 3), headings included.
    void SaveStageParams(int32_t stageId);
    // The order's characteristics (FUNC 1, with the planned remainder as FUNC 2) and the estimate
    // of the windows not designed yet (FUNC 2, or the planned value as FUNC 3).
    void SaveStageCharacteristics(int32_t stageId);

    // Asks the production-day check library whether the date (days since 1899-12-30) is open for
    // the groups. A date that could not be checked counts as closed, with the reason in message.
    bool CheckDateOpen(QString &message, const std::vector<int32_t> &groups, double date, bool detail, int32_t stageId,
                       const QByteArray &materials, bool checkHandClosed);

    // The open stage's planned parameters; the order parameters dialog edits them in place.
    std::vector<TStageParam> StageParams;

    // The main window's records, or an empty record while it has given no builder.
    TOrdDescrPtr BuildStatistics(bool detail);

private:
    TOrdDescrPtr BuildEstimate();
    void UpdateStageParam(int32_t stageId, const QString &name, char material, int32_t workshop, int32_t value,
                          int32_t func);

    TOVBase &FBase;
    TOrderHost &FHost;
    QString FFolder;
    TEstimateBuilder FEstimate = nullptr;
    void *FEstimateContext = nullptr;
    TStatisticsBuilder FStatistics = nullptr;
    void *FStatisticsContext = nullptr;
    TOrdDescrPtr FAverage;
    std::vector<TMaterialCount> FMaterialCounts;
};

// The module of the running designer; the start-up loader creates it.
extern TDCL_DM *DCL_DM;
