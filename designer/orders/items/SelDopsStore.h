#pragma once
#include "platform/dataset/MemDataSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class TFurDM;
class TOVBase;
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

    // ---- Storing one piece of the current line in the order's write transaction.
    void SaveCurrentItem(int32_t pos, int32_t workshop, uint8_t valveSash, int32_t valveOffset, int32_t valveProfId);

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

    std::vector<TPurposeItem> FPurposeItems;
    std::vector<std::pair<QString, int>> FPurpCodes;
    int32_t FNextLocId = 0;
    int32_t FNextDelId = 0;
    int32_t FNextLinkNum = 0;
};
