#pragma once
#include "designer/orders/items/ItemPricing.h"
#include "platform/dataset/MemDataSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class TFurDM;
class TOVBase;
struct TGlassDescr;
struct TShprDescr;
class TOrderHost;
class TPositionList;

// A purpose of the catalogue DOP_ELEM_PURPS as the navigation offers it.
struct TPurposeItem {
    QString Id;
    QString Descr;
    char Iniface = 'P'; // 'P' extra profiles, 'F' hardware
};

// The store of the open order's additional items, the working copy between opening and saving
// the order: DopInf (the lines), ConstrInf (the components of composite lines, detail of DopInf
// by LOC_ID), DelInf (stored lines the user deleted) and AddInf (the linked items of an extra
// profile), with the window's state and every operation that needs no widget. The
// additional-items window is this store with its widgets. Every post and delete in DopInf or
// ConstrInf hands DopInf to the price panel. Main thread only.
class TSelDopsStore {
public:
    TSelDopsStore(TOVBase &base, TFurDM &fur, TOrderHost &host);
    virtual ~TSelDopsStore();
    TSelDopsStore(const TSelDopsStore &) = delete;
    TSelDopsStore &operator=(const TSelDopsStore &) = delete;

    vh::db::MemDataSet DopInf;
    vh::db::MemDataSet ConstrInf;
    vh::db::MemDataSet DelInf;
    vh::db::MemDataSet AddInf;

    // ---- Purposes: the creation's lists from DOP_ELEM_PURPS, first INIFACE 'P', then 'F'.
    void LoadPurposes();
    const std::vector<TPurposeItem> &PurposeItems() const { return FPurposeItems; }
    // The purpose code packed into 32 bits, first character most significant; 0 for an empty
    // code, -1 for five characters or more.
    static int32_t PurpKey(const QString &code);
    QString GetGroupName(const QString &code) const;
    bool IsPurposeCode(const QString &code) const;

    // ---- Lines by LOC_ID; each makes the line current when it exists.
    bool LocateItem(int32_t locId);
    // CHARACT of the line; empty when there is none.
    QString GetItemText(int32_t locId);
    // force deletes at once; otherwise DeleteCurrentItem with trace and the rights check. True
    // when the line is gone or was never there.
    bool DeleteItemByLocId(int32_t locId, bool force, bool trace);
    // Deletes the current line; a line in production is refused when it is glass or, with
    // checkRight, when right 57 is not confirmed, and otherwise recorded in DelInf when record is
    // set. False when refused.
    bool DeleteCurrentItem(bool record, bool checkRight);
    // Takes count pieces of the article and length away from the order's own lines.
    bool CanReduceItem(int32_t articleId, int32_t length, int32_t count);
    bool ReduceItem(int32_t articleId, int32_t length, bool checkRight, bool record, int32_t count);

    // ---- The position's item list: the current line's text and count, added in mode 1,
    // replacing the edited entry in mode 2 (which becomes mode 1); ends the editing.
    void EchoToPositionList(const QString &text);
    // The position's colour string split into FOutColor and FInColor.
    void SetPositionColors(const QString &colors);

    // ---- Totals, in double precision.
    void SumGroup(const QString &key, double &purchase, double &sale);
    void SumAll(double &purchase, double &sale);
    // Sum of CNT of the visible lines whose PURP contains the text, ZPDK lines left out.
    int32_t CountItems(const QString &part);

    void ClearItems();
    void ClearDeletedItems();
    // MD5 of DopInf's stream as 32 lower-case hex digits.
    QString GetItemsDigest();

    // ---- Storing one piece of the current line in the order's write transaction; false for a vent
    // valve that could not be stored (it stands on no bar of a stored window).
    bool SaveCurrentItem(int32_t pos, int32_t workshop, uint8_t valveSash, int32_t valveOffset, int32_t valveProfId);

    // ---- Adding and describing lines.
    // Appends a line priced by its purpose's group and returns its LOC_ID; echoes it into the
    // position's list when one is given. The three valve arguments are -1, 0 and 0 for other lines;
    // a drip's text may carry its picture id after a zero character.
    int32_t AddItem(int32_t articleId, int32_t pos, int32_t count, int32_t width, int32_t length, const QString &purp,
                    const QString &colors, int32_t transom, int32_t trans, TPositionList *list, bool hidden,
                    int32_t valveProfId, int32_t valveFrom, int32_t valveTrns, const QString &dripText);
    // Appends a component under the current line, at the given unit prices or priced by the cost
    // routine; the owner's LOC_ID.
    int32_t AddComponent(int32_t articleId, int32_t pos, int32_t count, int32_t width, int32_t length,
                         const QString &purp, const QString &colors, int32_t transom, int32_t trans, bool hidden,
                         double unitPurchase, double unitSale, int32_t handPrice, int32_t handId, int32_t ironId);
    int32_t AddComponentPriced(int32_t articleId, int32_t pos, int32_t count, int32_t width, int32_t length,
                               const QString &purp, const QString &colors, int32_t transom, int32_t trans, bool hidden,
                               int32_t handPrice, int32_t handId, int32_t ironId);
    // The characteristic of the line (-1: the current one): description, colour with its painting
    // marks and sizes; empty when no line has the LOC_ID.
    QString BuildCharact(int32_t locId, const QString &sizeText);
    // Sets the line's values that are not 0.
    void UpdateItem(int32_t locId, int32_t count, double width, double length, double purchase, double sale);
    // A valve line's count, re-priced.
    void UpdateValveCount(int32_t locId, int32_t count);
    // A valve line's start offset (mm) after its valve was mirrored.
    void SetValveFrom(int32_t locId, int32_t from);

    // ---- Prices by group. Purchase goes through the base pairs, sale through the current pairs
    // and the mark-up. ok tells whether the painting surcharge found prices; a bad edit is named
    // and left untouched when every input is valid.
    void CalcSillTabPrice(const TTabInput &tab, double &purchase, bool &ok, double &sale);
    void CalcSillPrice(int32_t articleId, const QString &purp, const TTabInput &tab, double &purchase, bool &ok,
                       double &sale);
    void CalcDripBlankTabPrice(const TTabInput &tab, double &purchase, bool &ok, TTabEdit &badEdit, double &sale);
    void CalcStdDripTabPrice(const TTabInput &tab, double &purchase, double &sale, TTabEdit &badEdit);
    void CalcNetTabPrice(const TTabInput &tab, double &purchase, double &sale, TTabEdit &badEdit);
    // The whole line of count nets of the type.
    void CalcNetPrice(int32_t netType, int32_t count, int32_t width, int32_t height, double &sale, double &purchase);
    void CalcProfileTabPrice(const TTabInput &tab, double &purchase, double &sale, bool &ok, TTabEdit &badEdit);
    void CalcProfilePrice(int32_t profId, int32_t count, const QString &colors, int32_t quantity, bool &ok,
                          double &sale, double &purchase);
    // Re-price the current line (and its components) and post it.
    void RepriceSill();
    void RepriceDripBlank();
    void RepriceStdDrip();
    void RepriceNet();
    void RepriceValve();
    void RepriceProfile();
    // The current line's components: each priced anew unless priced by hand; their sale sum, and
    // their purchase sum added to purchase.
    double RepriceComponents(double &purchase);

    // ---- Glass units, sandwich panels and slopes.
    // The code a shape (1 to 4) is priced and stored with: 1→0, 2→2, 3→1, 4→3, others 0.
    static int32_t GlassShapeCode(int32_t shape);
    // count units of width × height mm of the descriptor for the position's material: a sandwich
    // (chambers −1 and second spacer −1) by area with its painting, a glass unit through the glass
    // prices and its glazing bars (bars, when their system is not 0). The tab and the re-pricing
    // both price through it, so a line costs the same either way. Sale with the mark-up.
    void PriceGlassItem(const TGlassDescr &glass, const TShprDescr *bars, int32_t width, int32_t height, int32_t count,
                        int32_t shape, int32_t pos, double &purchase, double &sale);
    // A GLSP or SAND line; a line whose descriptor does not read is left as it was.
    void RepriceGlass();
    // The glass fields of the current line (being edited or appended) from a unit: a sandwich its
    // profile, description and painting (outside 9016 and inside none give "9016@"), a glass unit
    // its short text and the glazing bars when their system is not 0; both the stored descriptor
    // and its text.
    void SetGlassLineFields(const TGlassDescr &glass, const TShprDescr &bars);
    // count slopes of length mm of the profile, for the material of the window's position.
    void CalcSlopePrice(int32_t profId, int32_t count, double &sale, double &purchase, int32_t length);
    // An OTKS line, for the material of its own position.
    void RepriceSlope();
    // Every line of DopInf priced anew by its purpose, pending events processed between lines:
    // sills (any "PDK"), nets (any "MSK"), the drips "OTLV" and "OTLS" exactly, glass units and
    // sandwiches, slopes and valves; anything else as a profile.
    void RepriceAll();

    // ---- The linked items of the chosen article (AddInf).
    // While FLinkReady, refills AddInf with the article's linked items, all ticked but a cap of
    // variant "S"; with applyRules and a colour string their colour rule bits are kept.
    void FillLinkedItems(int32_t articleId, const QString &colors, bool applyRules);
    // Applies the colour rules to the rows not yet checked: each keeps the sides it takes, or an
    // item that cannot carry the finish becomes the article of its linked colour. The NUM_ELEM of
    // the rows that take a colour and could not get one.
    QList<int32_t> CheckLinkedColors();
    // Prices the ticked items for count extra profiles of length mm; the sale total, and the
    // purchase total in purchase. Hand-priced items keep their prices.
    double PriceLinkedItems(int32_t length, int32_t count, double &purchase);
    // Prices the ticked items for count window boards of length mm; the sale total of one board.
    double PriceLinkedItemsByCount(int32_t count, int32_t length);
    // Adds the ticked items for count pieces of length mm: as lines of their own (asRows), or as
    // the components of the current line, replacing the ones it had.
    void AddLinkedItems(int32_t length, int32_t count, bool asRows);

    // ---- The accessories of a line written from outside the window (a joint block's profile),
    // whatever page the window shows.
    // Loads the article's linked items into AddInf.
    void LoadArticleLinks(int32_t articleId, const QString &colors, bool applyRules);
    // Prices the loaded items for count pieces of length mm and adds them as lines of the current
    // line's position, or as its components; the current line stays current.
    void AppendArticleLinks(int32_t length, int32_t count, bool asComponents);
    // ReduceItem, and the lines of the accessories that a line of the article which is not
    // composite brought with it are taken out with it.
    bool ReduceArticleWithLinks(int32_t articleId, int32_t length, bool checkRight, bool record, int32_t count);
    // The current line priced anew by its purpose, as RepriceAll prices it.
    void RepriceCurrentItem();

    // ---- The window's state.
    int32_t FMode = -1;     // 0 order, 1 adding for a position, 2 editing a position's line
    int32_t FPos = 0;       // position of new lines, 0 for the order
    int32_t FPosCount = -1; // default count in position mode
    TPositionList *FPosList = nullptr;
    int32_t FEditLocId = -1; // the line loaded into a tab
    bool FEditing = false;
    QStringList FGroupNames;
    QStringList FLoadKeys;
    bool FLinkReady = false;
    QString FOutColor;
    QString FInColor;
    bool FHasOutColor = false;
    bool FHasInColor = false;
    bool FNoColorClick = false;
    QByteArray FGlsPicture;
    int32_t FGlsGeo = 1;
    bool FLoading = false;
    bool FSlopeWidthAsked = false;

protected:
    TOVBase &FBase;
    TFurDM &FFur;
    TOrderHost &FHost;

private:
    void DefineDataSets();
    void HandToPricePanel();
    void DopInfCalcFields(vh::db::DataSet &rows);
    // The sorted purpose codes, each with the index of its group text.
    const std::pair<QString, int> *FindPurpose(const QString &code) const;
    // A DelInf copy of the current line, with its count.
    void RecordDeleted(int32_t count);
    bool IsRemovable(bool record, bool checkRight);
    void SaveCompositePart(int32_t pos, int32_t workshop, int32_t ownerId);

    // One profile article of a group: the cost of quantity for the article (none when it failed
    // after the hardware module's message), then the surcharge for surchargeQuantity of the
    // unit letter when one is given; sale marked up. ok is the surcharge's answer, false also
    // when the article had no cost.
    struct TArticlePrice {
        double Purchase = 0;
        double Sale = 0;
        bool Ok = true;
    };
    TArticlePrice PriceArticle(int32_t part, int32_t articleId, int32_t pos, const QString &colors, double quantity,
                               double multiplier, double surchargeQuantity, char surchargeLetter);
    // The same for painting flags given as they are (a sandwich's).
    TArticlePrice PriceArticle(int32_t part, int32_t articleId, int32_t pos, uint8_t flags, double quantity,
                               double multiplier, double surchargeQuantity, char surchargeLetter);
    // A vent valve's costs: the article's own prices, the sale marked up, for every piece.
    void ValveCost(int32_t articleId, int32_t count, double &sale, double &purchase);
    // The unit letter of an article from its head record.
    char UnitLetter(int32_t articleId);
    // The unit divisor of a unit letter: pieces 1, lengths in mm priced per metre 1000, anything
    // else (areas, or no letter) 1000000.
    static int32_t UnitsOfLetter(char unit) { return unit == 'N' ? 1 : unit == 'M' ? 1000 : 1000000; }
    // The quantity of one piece by the unit letter: 'M' the length, 'N' 1, else 0.
    static double PieceQuantity(char unit, int32_t length);
    // Writes a re-priced row's costs and posts it; its colour goes when its painting had no prices.
    static void PostCosts(vh::db::DataSet &rows, double sale, double purchase, bool dropColor);
    // The profile price of a row (its ID, CNT, L, KRAS and POS), as a profile article is priced.
    TArticlePrice PriceProfileRow(const vh::db::DataSet &rows);
    TArticlePrice PriceSlope(int32_t profId, int32_t count, int32_t length, int32_t pos);
    // Appends the ConstrInf row shared by both component adders.
    int32_t AppendComponent(int32_t articleId, int32_t pos, int32_t count, int32_t width, int32_t length,
                            const QString &purp, const QString &colors, int32_t transom, int32_t trans, bool hidden,
                            double unitPurchase, double unitSale, int32_t handPrice, int32_t handId, int32_t ironId);

    std::vector<TPurposeItem> FPurposeItems;
    std::vector<std::pair<QString, int>> FPurpCodes;
    int32_t FNextLocId = 0;
    int32_t FNextDelId = 0;
    int32_t FNextLinkNum = 0;
};
