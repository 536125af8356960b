#pragma once
#include "designer/model/WoodLookup.h"
#include "platform/dataset/DbDataSet.h"

#include <QObject>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TFurDM;
class TOVBase;
class TWoodCaches;
struct TFrezIDHE;

// A colour of the wood colour catalogue (WD_COLORS) as the colour selection lists read it, with
// the texts of the RAL numbers a RAL colour offers.
struct TWoodColorRow {
    int32_t Id = 0;
    QString Descr;
    int32_t Type = 0; // 1 tinted lacquer, 2 opaque paint
    int32_t NStd = 0;
    int32_t Base = 0;
    int32_t Weight = 0;
    double Norm = 0;
    int32_t Ral = 0;
    int32_t Prof = 0; // the colour's profile: the id a colour is named by
    double K = 1;
    double B = 0;
    int32_t Disabled = 0;
    double KPrW = 1;
    QStringList RalTexts;
};

// "9016 RAL (Белый)": the trimmed number, " RAL" and, when the trimmed name is not empty, the
// name in parentheses.
QString RalColorText(const QString &number, const QString &name);

// The data module of what only wooden and wood-aluminium constructions need: the millings of the
// profile systems and their operations, wooden profiles by size, the aluminium overlays and the
// wood colours. Its queries read through the reference data module's connection in Tr1 and write
// in its TrW (whose start and end belong to the callers); the colour catalogue, its costs and RAL
// lists are read from the hardware module's price base, so that colour prices follow the chosen
// price period. The hot lookups go through the main window's wood caches, which keep what was
// found for the program's life or until they are cleared. Database errors pass to the caller
// unless an operation says otherwise. Main thread only.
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
    // The module whose price base the colour queries read and whose price part and pairs price
    // the painting; none: the program-wide one. Taken at the first colour lookup.
    void BindPrices(TFurDM *prices);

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

    // ---- Wood colours (TWoodLookup)
    bool GetSavedPositionColors(int32_t orderId, int32_t pos, int32_t &insideId, int32_t &outsideId) override;
    // A database error is shown once; the set then stays cleared.
    QString LoadUserColors(TWoodColors &colors, int32_t insideId, int32_t outsideId) override;
    // One definition and the set's mode from a stored user colour; answers its text ("" when
    // the row is missing).
    QString ReadUserColor(TColorDef &def, TWoodColors &colors, int32_t userColorId);
    // Stores both definitions (WD_SELECT_COLOR in TrW); the ids given are those stored before
    // (0: none) and become the ids stored now.
    void SaveUserColors(const TWoodColors &colors, int32_t &insideId, int32_t &outsideId);
    int32_t SelectUserColor(const TColorDef &def, int32_t mode, int32_t savedId);
    void LoadColorCosts(TColorDef &def) override;
    // The component kinds, once.
    void LoadColorCompTypes();
    // The kinds whose components count once per position (ONE_TIME = 1).
    const std::vector<int32_t> &OneTimeCompTypes() const { return FOneTimeTypes; }
    // The position's paint component rows, in TrW.
    void DeleteColorComps(int32_t orderId, int32_t pos);
    void SaveColorComp(const TPaintComponent &comp, int32_t orderId, int32_t pos, int32_t count);
    void AddPaintCost(const TWoodColors &colors, int32_t profSys, int32_t side, double length, double width,
                      TPaintComponents *collector, double &baseCost, double &currentCost) override;
    bool GetColorCostParams(int32_t colorId, TColorDef *def, char material, QString &text) override;
    QString GetColorsDescr(const TWoodColors &colors) override;
    // A database error is shown once and answers "".
    QString GetColorDescr(int32_t colorId, bool ral) override;
    // A database error is shown once and leaves what was found so far.
    void GetColorCompanions(int32_t insideId, int32_t outsideId, int32_t &wotl, int32_t &wotlRal, int32_t &wotlZagl,
                            int32_t &uplt) override;
    QString GetColorCompName(int32_t componId) override;
    // The colour catalogue with the RAL numbers of each RAL colour, and every RAL number's text
    // (trimmed DESCR) for the aluminium overlays.
    std::vector<TWoodColorRow> ColorCatalogue();
    QStringList OverlayRalNumbers();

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
    // Colours: the saved user colours of a position's elements (ORD_ID, POS, unpr), a user colour
    // (i_id), plain and RAL colour names (ID), all RAL numbers; the component rows (TrW).
    vh::db::QueryDataSet SavedColorIn;
    vh::db::QueryDataSet SavedColorOut;
    vh::db::QueryDataSet qrGetColor;
    vh::db::QueryDataSet qrCl;
    vh::db::QueryDataSet qrClRAL;
    vh::db::QueryDataSet qrRal;
    vh::db::QueryDataSet qrDelColComp;
    vh::db::QueryDataSet qrSaveColComp;
    // In the price base: a colour's costs per system (id), their components (id), the component
    // kinds, a colour's parameters (id), its catalogue row (I_ID), a component's names (id), the
    // catalogue and the RAL numbers of a RAL colour (id).
    vh::db::QueryDataSet qrClProd;
    vh::db::QueryDataSet qrClZcup;
    vh::db::QueryDataSet qrClTypes;
    vh::db::QueryDataSet sqlGetCol;
    vh::db::QueryDataSet qrClrGet;
    vh::db::QueryDataSet qGetColorCompName;
    vh::db::QueryDataSet qrClr;
    vh::db::QueryDataSet qrUsedRals;

    // The lookup caches; the main window owns them and links them here.
    TWoodCaches *Caches = nullptr;

private:
    TWoodCaches &CheckedCaches() const;
    // The milling's element from the cache or the database; null when there is no such milling.
    const TFrezIDHE *FrezElem(int32_t frezId);
    void SetUpMillingQueries();
    void SetUpProfileQueries();
    void SetUpColorQueries();
    // The price module, with the price-base queries put on its connection at the first use;
    // none when the program has no hardware module (the reference connection then serves).
    TFurDM *PriceModule();

    TOVBase *BaseRef = nullptr; // not owned
    TFurDM *FPrices = nullptr;  // not owned
    bool FPricesBound = false;
    bool FCompTypesLoaded = false;
    std::vector<int32_t> FOneTimeTypes;
};

// The program's one wood data module, while it lives.
extern TWoodDM *WoodDM;
