#pragma once
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "designer/hardware/PricePairs.h"
#include "designer/hardware/WorkCosts.h"
#include "designer/model/HardwareLookup.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

class QImage;
class TOVBase;
class TColorLookup;
class TFurCaches;
struct TFurDescrHE;

// What TFurDM::BindReferenceData binds the module to; a null member takes the program-wide module.
struct TFurBinding {
    TOVBase *Base = nullptr;
    TColorLookup *Color = nullptr;
};

// A reveal profile found by its description and least sizes.
struct TRevealProfile {
    int32_t Id = 0;
    double Width = 0;
};

// The hardware and costing data module: hardware selection, costing and additional items. Its
// main datasets read through the reference data module's connection (Tr1) and write in its write
// transaction TrW, whose start and end belong to the callers. Prices are read through its own
// price-base connection, which points at the main database until an order's price period names
// another one. Main thread only; the module keeps module-wide state and is not re-entrant.
class TFurDM : public QObject, public THardwareLookup {
    Q_OBJECT
public:
    // Sets up the components on the program-wide reference data module, when there is one;
    // nothing is connected until DataModuleCreate.
    explicit TFurDM(QObject *parent = nullptr);
    ~TFurDM() override;

    // The creation handler: binds to the program-wide modules, points the price-base connection at
    // the main database, opens the hardware systems and reads the labour rates. A failure to
    // connect or open is thrown to the start-up loader.
    void DataModuleCreate();

    // Without a binding, or one without a reference module, BaseRef becomes the program-wide
    // module and no dataset is touched. With a reference module, every main-connection dataset is
    // put on its connection and transactions and reopened when it was open; the price-base
    // connection is left as it is. ColorRef becomes the binding's colour module or the
    // program-wide one.
    void BindReferenceData(const TFurBinding *binding = nullptr);

    // Points the price-base connection at the price base of a price period. False after the
    // message when the period does not exist, and false when its price base cannot be opened: the
    // connection then goes back to the database it had, and a later call tries again. changed
    // tells whether the connection moved; every move empties the caches.
    bool SelectPriceBase(int32_t periodId, bool &changed);
    // Empties every lookup cache.
    void ClearCostCache();

    // DESCR of a hardware system; empty when it does not exist.
    QString GetFurSystemDescr(int32_t systemId);
    // Set the state of a transfer of additional items or of nets, in TrW; the caller commits.
    void SetDopTransState(int32_t transId, int32_t state);
    void SetNetTransState(int32_t transId, int32_t state);
    // The first reveal profile of the description at least as wide and as long as asked, the
    // narrowest, then the shortest; none when there is none.
    std::optional<TRevealProfile> FindRevealProfile(const QString &descr, double width, double length);
    // The target's statement becomes the template with its "%s" replaced by the group list of the
    // record; a list that is not comma-separated integers (or no record) becomes "0", so no
    // other text reaches the statement.
    static void PrepareGroupQuery(vh::db::QueryDataSet &target, const QString &templateSql, const TFurGrpHE *group);
    // ---- Hardware string, hardware groups and kits ----
    // The shared group record of a hardware string and system, from the group cache: the ids of
    // the system's groups whose condition holds for the string, "0" when none does.
    const TFurGrpHE *GetFurGroups(const QString &condition, int32_t furSystem);
    // Open the additional or common kits of a system whose condition holds for the text; the caller
    // walks the rows.
    void OpenDopKits(int32_t furSystem, const QString &condition);
    void OpenCommonKits(int32_t furSystem, const QString &condition);
    QString FirstCommonKit(int32_t furSystem, const QString &furString) override;
    // DESCR of an additional kit; empty when there is none. The query stays open.
    QString GetDopKitName(const QString &kitId);
    // The default handle mode of a hardware system that is not hidden; -1 for any other.
    int32_t GetDefaultHandle(int32_t furSystem) override;
    int32_t GetDefaultBalconyHandle(int32_t furSystem);

    // ---- Components and handles, cached until the caches are cleared ----
    // The handle's type word without blanks, and its double-sided flag when asked; empty and 0 for
    // a handle without a row.
    QString GetHandleType(int32_t handleId, int32_t *dblSide = nullptr) override;
    // The component's factor for the material letter (P, W, A); 1 for another letter, 0 for a
    // component that does not exist.
    double GetMaterialFactor(int32_t componId, char material);
    // Purpose code (the first four characters of a longer purpose text, else empty), description
    // and article of a component; empty for a component without a row.
    QString GetFurPurp(int32_t componId);
    QString GetFurDescr(int32_t componId);
    QString GetFurArt(int32_t componId);
    // Loads the picture of the handle list's row of the component; the list keeps its row. False
    // without a bitmap, without an open list, without such a row or picture.
    bool LoadHandleImage(QImage *bitmap, int32_t componId);

    // Whether a table of the price base has a column.
    bool TestField(const QString &table, const QString &field);

    // A system parameter as a number (decimal comma or point); 0 when it is missing, empty, not a
    // number or cannot be read. A missing one is reported by the reference data module unless it
    // is silent.
    double ReadParamFloat(const QString &name);
    // Reads the labour rates of PVC and wooden constructions.
    void LoadWorkCosts();

    // THardwareLookup
    Extended GetHandleHeight(const TFurGrpHE *group, int32_t sizeMm) override;
    void CalcWorkCost(const TWorkInput &input, char material, double &salePrice, double &dealerPrice) override;

    // The base pair and the current pair of the price part PricePart; (1, 0) without an order
    // money module or for a part out of range.
    TPricePair BasePair() const;
    TPricePair CurrentPair() const;

    // ---- Glazing beads, a sash's handles and overlay colours, additional items and nets ----
    // Fills Shtapik with the bead of the lowest SHTAPIK id for a glass thickness, bead style,
    // colour (ignored unless byColour, as for wooden frames) and profile system; the answer is
    // cached per key, also when no bead fits. True when Shtapik holds a row; a size of 0 gives
    // false and leaves Shtapik as it was.
    bool SelectShtapik(int32_t size, int32_t style, int32_t colorId, int32_t profSys, bool byColour);
    // The same by colour among the beads listed compatible with a window type and profile type.
    bool SelectShtapikByCompat(int32_t size, int32_t style, int32_t colorId, int32_t profSys, int32_t winType,
                               int32_t profType);
    // Reopens ShtapStyles on the bead styles of a profile system.
    void OpenShtapStyles(int32_t profSys);
    // The shared group record of a sash: its hardware string from the indexes, the kit text
    // followed by the sub-kit text (a blank between when both are there) and the sizes.
    const TFurGrpHE *GetSashFurGroups(int32_t hwSystem, int32_t shapeIndex, int32_t productIndex, int32_t openingIndex,
                                      const QString &kitText, int32_t handleModeIndex, const QString &subKitText,
                                      int32_t width, int32_t height) override;
    // Opens Handles on the handles that the record's groups offer for a profile; a price base
    // whose HANDLES has no ICO column gives an empty ico on every row. Returns true.
    bool OpenHandles(const TFurGrpHE *group, int32_t profId);
    int32_t FirstHandle(const TFurGrpHE *group, int32_t profId) override;
    // Opens NaklColors on the colours of the overlays (zones 5 and 7) of the record's groups.
    void OpenOverlayColors(const TFurGrpHE *group);
    // The profile of a sill, window board or standard sill (0 when none fits); the finding query
    // stays open on its row for the caller.
    int32_t FindSillProfile(const QString &descr, int32_t colorId, double width, double length);
    int32_t FindBoardProfile(const QString &descr, int32_t colorId, double width, double length);
    int32_t FindAddProfile(const QString &descr, int32_t colorId, double length);
    // The colour linked to a standard colour name for a purpose; colorId is left as it was when
    // there is none.
    bool FindLinkedColor(const QString &descr, const QString &purp, int32_t &colorId);
    // The first used supplier of a net type, 0 when none; cached. MosProv stays open on the type.
    int32_t GetNetSupplier(int32_t netType);
    // The size allowances of a net type for a supplier and profile system, 0 when not set;
    // cached. True when they are set, and for every answer from the cache.
    bool GetNetDeltas(int32_t supplier, int32_t netType, int32_t profSys, double &delta, double &deltaH);
    // The cost of one net of width x height millimetres by the price band that holds it, with
    // the factor of the material letter ('P', 'W', 'A'; another letter throws the field error)
    // and the pairs of the current price part.
    void CalcNetCost(int32_t supplier, int32_t netType, int32_t width, int32_t height, double &dealerCost,
                     double &saleCost, char materialLetter);
    // "type (colour)"; empty for a type that does not exist or has no colour.
    QString GetNetTypeDescr(int32_t netType);
    // The detail lists follow their master's current row.
    void PodokAfterScroll(vh::db::DataSet &ds);
    void OtlivAfterScroll(vh::db::DataSet &ds);
    void MosTypesAfterScroll(vh::db::DataSet &ds);
    void MosColorsAfterScroll(vh::db::DataSet &ds);
    void DopListAfterScroll(vh::db::DataSet &ds);
    void DopPurpsAfterScroll(vh::db::DataSet &ds);
    // Moves the board, sill, standard sill and net lists to their first rows, their colour
    // lists following.
    void ResetDopLists();

    // The price-base connection and its read transaction.
    vh::db::Database OldCostDB;
    vh::db::Transaction OldCostTr{OldCostDB};

    // Main-connection components.
    vh::db::QueryDataSet CostHyst;        // a price period (ID): ID, DBNAME, DT_TM
    vh::db::QueryDataSet FurSyst;         // the hardware systems that are not hidden
    vh::db::QueryDataSet qGetFurSystName; // DESCR of a hardware system (id)
    vh::db::QueryDataSet qrOtksFind;      // reveal profiles (DESCR, GABAR, ZAGLEN)
    vh::db::QueryDataSet FurHandles;      // handle heights of the gearboxes of a group list (HEIGHT)
    // Statement templates whose "%s" takes a sash's group list.
    static const QString FurHandlesV2;
    vh::db::QueryDataSet qrSetDopTrns;     // write: state of a dop_trans row (trns_id, state)
    vh::db::QueryDataSet qrSetMosTrns;     // write: state of a mos_trans row (trns_id, state)
    vh::db::QueryDataSet V2Groups;         // hardware groups of a system (SYST), filtered by GroupCondition
    vh::db::QueryDataSet FurDopCompl;      // additional kits of a system (SYST), filtered by DopKitCondition
    vh::db::QueryDataSet FurComnCompl;     // common kits of a system (SYST), filtered by CommonKitCondition
    vh::db::QueryDataSet FurComnComplByID; // one common kit (ID)
    vh::db::QueryDataSet DopComplName;     // DESCR of an additional kit (ID)
    vh::db::QueryDataSet HndlTpByID;       // TYP, DBLSIDE of a handle (ID)
    vh::db::QueryDataSet FurMatK;          // material factors of a component (ID)
    vh::db::QueryDataSet qFurPurp;         // purpose of a component (id)
    vh::db::QueryDataSet qFurDescr;        // description and article of a component (id)
    // Price base: the handles of a sash's groups for a profile (PROF_ID), filtered by
    // HandleCondition; its statement comes from HandlesV2.
    vh::db::QueryDataSet Handles;
    static const QString HandlesV2;

    // Beads: the queries by colour, without colour (wooden frames) and by compatibility, the
    // styles of a profile system (PROF_SYS) and the result table of the last lookup.
    vh::db::QueryDataSet ShtapQry;
    vh::db::QueryDataSet ShtapQryWood;
    vh::db::QueryDataSet ShtapQryByCompat;
    vh::db::QueryDataSet ShtapStyles;
    vh::db::MemDataSet Shtapik;
    // Overlay colours of a sash's groups; its statement comes from NaklColorsV2.
    vh::db::QueryDataSet NaklColors;
    static const QString NaklColorsV2;
    // Finders of a sill, window board and standard sill profile.
    vh::db::QueryDataSet OtlivFix;
    vh::db::QueryDataSet PodokFix;
    vh::db::QueryDataSet OtlivStdFix;
    // Lists of the additional-items dialogs, each master with its detail.
    vh::db::QueryDataSet Podok;       // window boards
    vh::db::QueryDataSet PodokColors; // colours of a board (DESCR)
    vh::db::QueryDataSet Otliv;       // sills
    vh::db::QueryDataSet OtlivColors; // colours of a sill (DESCR)
    vh::db::QueryDataSet OtlivStd;    // standard sills
    vh::db::QueryDataSet MosTypes;    // net type names
    vh::db::QueryDataSet MosColors;   // the net types of a name with their colour (DESCR)
    vh::db::QueryDataSet MosProv;     // used suppliers of a net type (MOS_TP)
    vh::db::QueryDataSet DopList;     // articles of a purpose or interface (PURP, SHOWALL, INIFACE)
    vh::db::QueryDataSet DopColors;   // the profiles of an article by colour (DESCR)
    vh::db::QueryDataSet DopPurps;    // purposes of an interface (INIFACE)
    vh::db::QueryDataSet qrOtks;      // reveals
    // Nets: allowances (PROV, MOS_TP, PROF_SYS), the type text (MOS_TP) and, in the price base,
    // the price band (PROV, MOS_TP, W, H).
    vh::db::QueryDataSet MosDelta;
    vh::db::QueryDataSet MosType;
    vh::db::QueryDataSet MosCosts;
    // The colour linked to a standard colour name (PURP, DESCR).
    vh::db::QueryDataSet Color_Lnk;

    TOVBase *BaseRef = nullptr;       // not owned
    TColorLookup *ColorRef = nullptr; // not owned
    // The lookup caches; the main window owns them and links them here.
    TFurCaches *Caches = nullptr;
    // The order money module's price pairs; none gives the neutral pair.
    const TPricePairs *Prices = nullptr;
    // Which price part (0..10) the next costing call applies; callers set it, the module never.
    int32_t PricePart = 0;
    // The texts the record filters evaluate the conditions against.
    QString GroupCondition;
    QString DopKitCondition;
    QString CommonKitCondition;
    QString HandleCondition;
    // Labour rates, read once at creation.
    TWorkCosts WorkPvc;
    TWorkCosts WorkWood;

private:
    // A main-connection dataset and whether it writes (TrW) or reads (Tr1).
    struct TMainDataSet {
        vh::db::DbDataSet *DataSet;
        bool Write;
    };
    void SetUpDataSets();
    void SetUpHardwareDataSets();
    void SetUpBeadDataSets();
    void SetUpSashDataSets();
    void SetUpDopDataSets();
    void SetUpNetDataSets();
    // Opens the board, standard sill, sill and net lists, as creation does.
    void OpenDopLists();
    // Shtapik from a cached lookup's saved content; true when it holds a row.
    bool RestoreShtapik(const QByteArray &saved);
    // Runs a bead query whose parameters are set: Shtapik takes its first row, and its content
    // is saved for the cache. True when a row was taken.
    bool FillShtapik(vh::db::QueryDataSet &query, QByteArray &saved);
    TFurCaches &CheckedCaches() const;
    const TFurDescrHE &FurDescrElem(int32_t componId);
    int32_t DefaultHandle(int32_t furSystem, const char *field);
    void PutOnBase(TOVBase &base, bool reopen);
    // Opens the price-base connection on a database name, with the login of the settings or else
    // that of the main connection.
    void OpenPriceBase(const QString &name);
    // The database a period's DBNAME names.
    QString PriceBaseName(const QString &dbName) const;
    void SetTransState(vh::db::QueryDataSet &query, int32_t transId, int32_t state);
    // A parameter's text; empty when it is missing or cannot be read.
    QString ReadParamText(const QString &name);

    std::vector<TMainDataSet> FMainDataSets;
};

// The module of the running designer; the start-up loader creates it after the reference data
// module.
extern TFurDM *FurDM;
// The program-wide colour module, which the start-up loader sets once it exists.
extern TColorLookup *ProgramColorDM;
