#pragma once
#include "designer/model/WoodLookup.h"
#include "platform/dataset/DbDataSet.h"

#include <QObject>
#include <cstdint>
#include <memory>

class TOVBase;
class TWoodCaches;
struct TFrezIDHE;

// The data module of what only wooden and wood-aluminium constructions need: the millings of the
// profile systems and their operations, wooden profiles by size and the aluminium overlays. Its
// queries read through the reference data module's connection in Tr1; the hot lookups go through
// the main window's wood caches, which keep what was found for the program's life or until they
// are cleared. Database errors pass to the caller. Main thread only.
class TWoodDM : public QObject, public TWoodLookup {
public:
    // Sets up the queries on the program-wide reference data module, when there is one.
    explicit TWoodDM(QObject *parent = nullptr);
    ~TWoodDM() override;

    // The creation handler: binds to the program-wide reference data module; throws without one.
    void DataModuleCreate();
    // Puts every query on the base's connection and read transaction (none: the program-wide
    // module).
    void BindReferenceData(TOVBase *base = nullptr);
    // Empties the five caches; every lookup then asks the database again.
    void ClearCaches();

    // ---- Millings (TWoodLookup)
    bool GetFrezForOper(int32_t oper, int32_t profSys, double &depth, int32_t &frezId, int32_t &needsExt,
                        double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort) override;
    // Runs Frez for the operation and system and stores its default row in the cache; outputs as
    // GetFrezForOper's, then the overlay side type, overlay distance and tool allowance.
    bool LoadFrezForOper(int32_t oper, int32_t profSys, double &depth, int32_t &frezId, int32_t &needsExt,
                         double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort,
                         int32_t &wankSide, double &alDistance, double &instrDelta);
    bool GetFrezById(int32_t frezId, double &depth, int32_t &needsExt, double &glassDepth, double &transDepth,
                     double &impostDepth, int32_t &vodBort) override;
    // Runs Frez_ID and stores the milling in the cache; null when there is no such milling.
    const TFrezIDHE *LoadFrezById(int32_t frezId);
    bool GetFrezForOperById(int32_t oper, int32_t profSys, int32_t frezId, double &depth, int32_t &needsExt,
                            double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort) override;
    bool GetFrezOverlayParams(int32_t frezId, int32_t &sideType, double &alDistance, int32_t &exactFlag) override;
    bool GetFrezInstrDelta(int32_t frezId, double &instrDelta) override;
    double GetFrezBeadDepth(int32_t frezId) override;
    double GetFrezMaxDepth(int32_t frezId) override;
    bool GetContrFrez(int32_t frezId, double &depth, int32_t &contrId, int32_t &needsExt) override;
    bool GetPinLug(int32_t frezId, int32_t &pin, int32_t &lug, int32_t &impost) override;
    bool GetPinLugLengths(int32_t frezId, double &pinLength, double &lugLength) override;
    int32_t GetObgonFrez(int32_t profSys) override;
    bool GetPurpFrez(int32_t profSys, int32_t &frezId, double &depth) override;
    void ListMitreFrez(int32_t profSys, TIdTextList &list) override;
    // Opens Frez on the operation's millings in the system; true when there are more than one.
    bool OpenFrezForOper(int32_t oper, int32_t profSys);
    bool ListFrezForOper(int32_t oper, int32_t profSys, TIdTextList &list) override;
    bool IsDefaultFrez(int32_t oper, int32_t profSys, int32_t frezId) override;
    bool ListFrezByCompat(int32_t profSys, int32_t mask, TIdTextList &list) override;
    bool ListFrezByKind(int32_t profSys, int32_t kind, TIdTextList &list) override;
    QString GetFrezDescr(int32_t frezId) override;
    QString GetOperDescr(int32_t operId) override;
    QString GetFrezDrawing(int32_t frezId) override;

    // ---- Profiles by size and overlays (TWoodLookup)
    int32_t GetProfForSize(int32_t profSys, int32_t winType, int32_t profType, float size) override;
    int32_t GetProfForSizeOrWarn(int32_t profSys, int32_t winType, int32_t profType) override;
    bool FindOverlay(int8_t profType, int32_t elemType, double maxDepth, bool sizeMustMatch, double size,
                     int32_t preferredId, int32_t &overlayId, double &depth, double &angle, double &gabar,
                     int32_t &horLines, int32_t &horDopLines, int32_t &verLines, int32_t &verDopLines) override;
    bool ListOverlays(int32_t profType, int32_t elemType, bool sameTypeOnly, double maxDepth, double sizeOffset,
                      TSizeRanges *ranges, TIdTextList *list, QString &text) override;

    // The queries, named as the module's lookups name them.
    vh::db::QueryDataSet Frez;               // compatible millings of an operation (OPER, PROF_SYS)
    vh::db::QueryDataSet Frez_ID;            // a milling by id (FREZ_ID)
    vh::db::QueryDataSet ContrFrez;          // the millings whose counter-milling is ID
    vh::db::QueryDataSet PinLug;             // PIN, LUG, IMPOST of a milling (ID)
    vh::db::QueryDataSet FrezLn_ID;          // tenon and lug lengths (FREZ_ID)
    vh::db::QueryDataSet ObgonFrez;          // the overtaking millings of a system (PROF_SYS)
    vh::db::QueryDataSet PurpFrez;           // millings of a system with a purpose (prof_sys)
    vh::db::QueryDataSet FrezDscr;           // DESCR of a milling (id)
    vh::db::QueryDataSet OperDscr;           // DESCR of an operation (prm)
    vh::db::QueryDataSet qGetFrezDXF;        // the drawing of a milling (id)
    vh::db::QueryDataSet qGetLstFrzByCompat; // millings of a system with their operations (prof_sys)
    vh::db::QueryDataSet qGetLstFrzForSys;   // millings of a system (prof_sys)
    vh::db::QueryDataSet LstAllFrez;         // the counter-millings of a system (sys), for the split-impost dialog
    vh::db::QueryDataSet ProfForSize;        // compatible profiles at least GABAR wide, narrowest first
    vh::db::QueryDataSet LstProfCompat;      // compatible profiles, widest first
    vh::db::QueryDataSet qGetListWank;       // overlays of a profile type (PR_TYPE, ELEM_TYPE), deepest first

    // The lookup caches; the main window owns them and links them here.
    TWoodCaches *Caches = nullptr;

private:
    TWoodCaches &CheckedCaches() const;
    // The milling's element from the cache or the database; null when there is no such milling.
    const TFrezIDHE *FrezElem(int32_t frezId);
    void SetUpMillingQueries();
    void SetUpProfileQueries();

    TOVBase *BaseRef = nullptr; // not owned
};

// The program's one wood data module, while it lives.
extern TWoodDM *WoodDM;
