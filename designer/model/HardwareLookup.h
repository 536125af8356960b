#pragma once
#include "designer/core/WoodColors.h"
#include "platform/binary/Types.h"

#include <QImage>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>
#include <vector>

// The hardware groups of a hardware string and hardware system (the kit description a sash keeps
// as its settings block): the condition text, the system and the ids of the matching groups as a
// comma-separated list. Stored as 2052 bytes: two texts of 1024 characters around the system id.
struct TFurGrpHE {
    QString Condition;
    int32_t FurSystem = 0;
    QString Groups;

    bool operator==(const TFurGrpHE &) const = default;
};

// Empties the block and answers it.
TFurGrpHE *ClearSettingsBlock(TFurGrpHE *block);

// What one construction brings to its labour cost, as the frame model counts it.
struct TWorkInput {
    int32_t ProductKind = 0; // 1 window, 2 balcony door, 3 light door, 4 entrance door
    int32_t FrameBars = 0;
    QVector<double> GlassAreas; // square metres, one per glass unit
    int32_t SashCount = 0;
    QVector<double> SashWidths; // millimetres, one per sash
    QVector<double> SashHeights;
    double Height = 0; // millimetres
    double Width = 0;
    double Area = 0; // square metres
    int32_t FrenchMullions = 0;
    int32_t Decor = 0;
    int32_t Slanted = 0;
    int32_t Arched = 0;
    int32_t GlassUnits = 0;
    int32_t Milling = 0;
    int32_t MullionBars = 0; // French-sash mullions not counted
    int32_t SashBars = 0;
};

// One unit of an additional item or one bill-of-materials line of a window, as every DOP_ELEMS
// store takes it. Sizes are whole millimetres, money is the row's own amount.
struct TDopItem {
    int32_t ElemId = 0; // PROFILE.ID
    double Cnt = 0;     // pieces, or the amount of one unit
    int32_t Width = 0;
    int32_t Length = 0;
    double CostZkup = 0;
    double CostProd = 0;
    QString Purp; // purpose code, e.g. "VEVA" for a vent valve
    QString Kras; // outside colour, "@", inside colour, "@", rebate colour
    bool InWin = false;
    bool Hidden = false;
    int32_t WShop = 0;
    int32_t WoodColorId = 0; // 0: none
    float Angle1 = 0;        // angles at the two ends of a piece
    float Angle2 = 0;
};

// Where a piece sits: the vent valve's bar and offset, the profiles at its two ends and its bead.
// Ids of 0 are none.
struct TDopPlace {
    int32_t VentBarIndex = 0; // index of the carrying bar in the frame's bar list; -1: none
    double VentFrom = 0;
    uint8_t VentSash = 0;
    int32_t ProfBegin1 = 0;
    int32_t ProfBegin2 = 0;
    int32_t ProfEnd1 = 0;
    int32_t ProfEnd2 = 0;
    int32_t BeadId = 0;
    int32_t BeadSide = 0;
};

// A stored hardware row of a sash.
struct TStoredFurRow {
    int32_t ComponId = 0;
    double Count = 0;
    double CostZkup = 0;
    double CostProd = 0;
    int32_t Zone = 0;
    int32_t OpenType = 0;
};

// The manual removals stored on a sash: the frame answers whether a hardware component was removed
// from the sash's work by hand (its override record of kind 10 with the removed flag set).
class TSashHardwareOverrides {
public:
    virtual ~TSashHardwareOverrides() = default;
    virtual bool IsHardwareRemoved(int32_t componId) const = 0;
};

// What the hardware of one sash is calculated from, in the order the calculation takes it.
struct TSashHardwareRequest {
    const TFurGrpHE *Group = nullptr; // its group-id list restricts every rule
    int32_t BottomLength = 0;         // millimetres, before the corner pieces
    int32_t HandleSideLength = 0;
    int32_t TopLength = 0;
    int32_t HingeSideLength = 0;
    int32_t HandleHeight = 0; // modes 0 and 3 take the gearbox's height instead
    int32_t HandleMode = 0;   // 0 to 3
    QString Sides;            // "L", "R" or empty
    int32_t ProfileId = 0;
    uint8_t Spare = 0; // carried, not used
    uint8_t Stulp = 0; // one leaf of a stulp pair
    int32_t Link = 0;  // the stulp gearbox of the other leaf, 0 none
    int32_t SpareValue = 0;
    int32_t Color = 0;
    int32_t HandleListProfile = 0;
    int32_t HandleId = 0;
    char Material = 'P';                           // 'W' wooden, 'P' otherwise
    int32_t Backset = 0;                           // 0: the profile's
    const TSashHardwareOverrides *Owner = nullptr; // none: nothing is left out of the totals
};

// One piece of a sash's hardware list.
struct TSashHardwareRow {
    QString Descr;
    QString Art;
    double CostZkup = 0;
    double CostProd = 0;
    int32_t Cnt = 1;
    int32_t Id = 0;
    int32_t Zone = 0;
    bool FixedPrice = false;
};

// What the calculation of one sash gives back. StulpGearbox keeps the caller's value unless a
// stulp gearbox is chosen.
struct TSashHardwareResult {
    std::vector<TSashHardwareRow> Rows{}; // by ascending component id; empty after a failure
    int32_t HandleHeight = 0;
    QString Message{};
    double DealerTotal = 0;
    double SaleTotal = 0;
    int32_t StulpGearbox = 0;
};

// The coefficient pairs of a kit's prices (see THardwareLookup::KitPricePairs).
struct TKitPricePairs {
    double SaleK = 1;
    double SaleB = 0;
    double PurchaseK = 1;
    double PurchaseB = 0;
};

// A net saved with an order position: the sash number (TRANSOM) and the net type (MOS_TP).
struct TSavedNet {
    int32_t SashNumber = 0;
    int32_t NetType = 0;
};

// A glazing bead found for a glass: its profile (SHTAP_ID) and its gasket (REZ_ID).
struct TBeadChoice {
    int32_t ShtapId = 0;
    int32_t RezId = 0;
};

// An additional item of an order as stored: its position, sizes and money, and for a vent valve
// its bar, offset and sash selector.
struct TStoredDop {
    int32_t Pos = 0;
    int32_t ElemId = 0;
    int32_t Length = 0;
    int32_t Width = 0;
    vh::Currency CostZkup{};
    vh::Currency CostProd{};
    int32_t VentBarIndex = -1; // VENT_VALVE_INSTALLED_PROFILE_ID; -1 when null
    double VentFrom = 0;
    int32_t VentSash = 0; // VENT_VALVE_TRNS: 0 the bar, 1 the sash bar of its side, k + 1 sash k
};

// The reference texts of a hardware component that a sash's info lines show.
struct TFurComponentInfo {
    QString Descr;
    QString Art; // empty when the component has none
    QString ColorDescr;
};

// What the construction model asks of the hardware data module. The hardware data module
// implements it; model tests use small fakes.
class THardwareLookup {
public:
    virtual ~THardwareLookup() = default;

    // The handle height in millimetres that the hardware of the sash's group record prescribes
    // for a sash dimension in whole millimetres; 0 when the data give none.
    virtual Extended GetHandleHeight(const TFurGrpHE *group, int32_t sizeMm) = 0;

    // The labour cost of an outer frame's construction: its sale and dealer price, by the rates
    // of the material ('W' or 'V' wood, any other letter PVC).
    virtual void CalcWorkCost(const TWorkInput &input, char material, double &salePrice, double &dealerPrice) = 0;

    // The default handle position mode of a visible hardware system; -1 when there is none.
    virtual int32_t GetDefaultHandle(int32_t furSystem) = 0;
    // The same for a balcony door's handle.
    virtual int32_t GetDefaultBalconyHandle(int32_t furSystem) = 0;
    // DESCR of a hardware system; empty when it does not exist.
    virtual QString GetFurSystemDescr(int32_t systemId) = 0;
    // DESCR of a bead style of the profile system; empty when the system has no such style.
    virtual QString GetShtapStyleDescr(int32_t profSys, int32_t styleId) = 0;
    // The COMPL_ID of the first common kit of the hardware system for the hardware string,
    // trimmed; empty when there is none.
    virtual QString FirstCommonKit(int32_t furSystem, const QString &furString) = 0;
    // Stores one hardware row of a sash (sashNo: the sash's number within the window) in the
    // order save's write transaction.
    virtual void SaveFurnituraRow(int32_t winId, int32_t sashNo, int32_t componentId, double count, double costZkup,
                                  double costProd, int32_t zone, int32_t openType) = 0;
    // Stores one bill-of-materials line of a window; returns the new row's id. The characteristic
    // is the sill text, optionally followed by a NUL and the decimal picture id; woodMode 0 is none.
    virtual int32_t SaveDopsEx(int32_t orderId, int32_t winId, const TDopItem &item, int32_t glassN, double fLength,
                               const TDopPlace &place, const QString &characteristic, int32_t woodMode) = 0;
    // The stored hardware rows of a sash of an order position; false when the position has no
    // window row (rows then empty).
    virtual bool ReadSashFurnitura(int32_t orderId, int32_t pos, int32_t sashNo, QVector<TStoredFurRow> &rows) = 0;
    // The colour system of a standard colour's code: 2 for a REN foil, 1 for a RAL colour and
    // for a code that is not listed.
    virtual int32_t GetColorSystem(const QString &descr) = 0;
    // The hardware list of one sash; false when the sash cannot have a complete one (the message
    // says why).
    virtual bool CalcSashFurnitura(const TSashHardwareRequest &request, TSashHardwareResult &result) = 0;
    // The kit description of a sash: the shared group record of its hardware string (the kit
    // text, a blank between, the sub-kit text, and the rebate lengths) in the hardware system.
    virtual const TFurGrpHE *GetSashFurGroups(int32_t hwSystem, int32_t shapeIndex, int32_t productIndex,
                                              int32_t openingIndex, const QString &kitText, int32_t handleModeIndex,
                                              const QString &subKitText, int32_t width, int32_t height) = 0;
    // The handle's type word without blanks, and its double-sided flag when asked; empty and 0 for
    // a handle without a row.
    virtual QString GetHandleType(int32_t handleId, int32_t *dblSide = nullptr) = 0;
    // Opens the handles the record's groups offer for the profile and answers the COMPON_ID of
    // the first; 0 when none is offered.
    virtual int32_t FirstHandle(const TFurGrpHE *group, int32_t profId) = 0;
    // The overlay colour of a sash's hardware for its colour, material letter ('P' or 'W'), wood
    // colour set, side letter and paint text; 0 when the hardware offers none.
    virtual int32_t GetOverlayColor(const TFurGrpHE *group, int32_t colorId, char material, const TWoodColors &colors,
                                    char side, const QString &colorText) = 0;
    // The colour code a part of that colour-sides type takes for a typed paint or foil code and
    // material letter: the matching colour row's code, else the code itself; empty when the type
    // allows no such colour.
    virtual QString MatchPaintCode(int32_t sidesType, const QString &code, char material) = 0;

    // ---- Nets and hardware lines of sashes.
    // The first used supplier of a net type, 0 when none.
    virtual int32_t GetNetSupplier(int32_t netType) = 0;
    // The size allowances of a net type for a supplier and profile system, 0 when not set; true
    // when they are set.
    virtual bool GetNetDeltas(int32_t supplier, int32_t netType, int32_t profSys, double &delta, double &deltaH) = 0;
    // The nets saved with an order position, by ascending sash number.
    virtual std::vector<TSavedNet> SavedNets(int32_t orderId, int32_t pos) = 0;
    // The purpose code of a component (the first four characters of its purpose); empty for a
    // component without a row.
    virtual QString GetFurPurp(int32_t componId) = 0;

    // ---- Profile and glass-unit prices ----
    // Which of the order's price parts (0..10) the next price asked applies.
    virtual void SetPricePart(int32_t part) = 0;
    // The price part last set.
    virtual int32_t GetPricePart() const = 0;
    // The sale and dealer price of n profile pieces (set to 0 first, then summed): ids[i] of
    // lengths[i] in the units its price refers to (a filling by area in square millimetres),
    // with the waste allowance of the colour flags and the factor of the material letter. The
    // position and context only name the piece in messages (position 0 and an empty text: none).
    // False after the message when a profile does not exist or has no price unit; the sums then
    // hold the pieces priced before it.
    virtual bool CalcProfileCost(int32_t n, const int32_t *ids, int32_t pos, const QString &context, bool additional,
                                 uint8_t colorFlags, char material, double &salePrice, double &dealerPrice,
                                 const double *lengths) = 0;
    // The sale and dealer price of a glass unit of a supplier (its chamber count, geometry code and
    // the product kind of the construction) for count pieces of that perimeter (metres) and area
    // (square metres). A supplier without a sale price gives way to one able to supply the unit,
    // whose sale price is taken; true when either found a sale price.
    virtual bool CalcGlassPrice(int32_t supplier, int32_t chambers, char material, double &salePrice,
                                double &dealerPrice, int32_t geometry, int32_t productKind, double count,
                                double perimeter, double area, const int32_t (&FT)[2], const int32_t (&GT)[3],
                                const int32_t (&F)[2], const int32_t (&G)[3]) = 0;
    // ---- Glazing beads.
    // The bead for a glass thickness (mm), bead style, profile system and bead colour; the colour
    // counts only with notWooden set. None when no bead fits or the thickness is 0.
    virtual std::optional<TBeadChoice> SelectShtapik(int32_t thickness, int32_t style, bool notWooden, int32_t profSys,
                                                     int32_t colorId) = 0;

    // ---- A sash's kit as the frame model checks and shows it.
    // The picture of a handle component; false when it has none (bitmap unchanged).
    virtual bool LoadHandleImage(QImage *bitmap, int32_t componId) = 0;
    // The name of a sub-kit by its id; empty when it is not listed.
    virtual QString GetDopKitName(const QString &kitId) = 0;
    // The coefficient pairs of the current price part: a kit line's sale amount p is priced
    // p x SaleK + SaleB for the price and p x PurchaseK + PurchaseB for the purchase sum.
    virtual TKitPricePairs KitPricePairs() const = 0;

    // ---- Glass pricing, bead choice by compatibility and the position's vent valves.
    // The bead for a glass thickness (mm), bead style, profile system and bead colour among the
    // beads listed compatible with the window type and profile type (24 outer frame, 25 sash).
    // None when no bead fits or the thickness is 0.
    virtual std::optional<TBeadChoice> SelectShtapikCompat(int32_t thickness, int32_t style, int32_t colorId,
                                                           int32_t profSys, int32_t winType, int32_t profType) = 0;
    // KOEF_NAC of the first mark-up row of the glazing-bar system whose connector range holds the
    // junction count, read from the price base; none without a row or with a null factor. A
    // database error passes to the caller.
    virtual std::optional<double> ShprosPriceFactorRow(int32_t shSys, int32_t junctions) = 0;
    // The additional items of an order stored outside its windows with that purpose code, in
    // the order the price base gives them.
    virtual std::vector<TStoredDop> LoadDopRows(int32_t orderId, const QString &purpose) = 0;

    // ---- The saved kit of an order position.
    // Description, article and colour description of a component (FurInfo); all empty for a
    // component without a row.
    virtual TFurComponentInfo FurComponentInfo(int32_t componId) = 0;

    // ---- Bead styles and sandwich panels of a change of profile system or colour.
    // The bead styles of the profile system in the list's order, its first the system's default;
    // the list is left on its first row.
    virtual std::vector<int32_t> GetShtapStyles(int32_t profSys) = 0;
    // The sandwich panel of the width (mm) for the system, colour, material letter, colour set
    // and colour text, into width, the inner and outer colour codes, the paint flags and the
    // panel's profile; false when no panel has the width. msg is what the user is to see.
    virtual bool SelectSandwich(int32_t profSys, int32_t colorId, QString &msg, int32_t &width, int32_t &innerCode,
                                int32_t &outerCode, int32_t &flags, int32_t &sandProfId, char material,
                                const TWoodColors &colors, int32_t panelWidth, const QString &colorText) = 0;
};
