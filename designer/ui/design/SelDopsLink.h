#pragma once
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

class QListWidget;
namespace vh::db {
class DataSet;
}

// The additional-items window of the open order, as the design windows use it.
class TSelDopsLink {
public:
    virtual ~TSelDopsLink() = default;

    // The line with that LOC_ID: force deletes it at once; otherwise it goes through the checks of
    // a deletion by the user (a line in production: refused for glass, asks for right 57) and is
    // recorded as deleted when trace is set. True also when no line has the id; false when the
    // line was refused and stays.
    virtual bool DeleteItemByLocId(int32_t locId, bool force, bool trace) = 0;

    // ---- The position's group "Дополнительная комплектация" of a design window.
    // The window is on the screen.
    virtual bool IsShown() const = 0;
    // Prepares the window for the position, mode 1 adding and 2 editing, without showing it: count
    // goes into its quantity edits, list mirrors the position's lines (LOC_ID as item data), and
    // colors is the position's colour string (outside, "@", inside).
    virtual void ShowForPosition(int mode, int32_t posNumber, int32_t count, QListWidget *list,
                                 const QString &colors) = 0;
    // Moves the window so that its bottom-right corner lies on the screen point.
    virtual void PlaceBottomRight(QPoint screen) = 0;
    // The 32-character MD5 hex digest of the lines.
    virtual QString GetItemsDigest() = 0;
    virtual void ShowModal() = 0;
    // Appends a line of the article for the purpose code, priced by its group, and returns its
    // LOC_ID: count pieces of width × length mm, the colour string of its painting, the number of
    // the sash that carries it (nets), its production flag, the list to echo it into (or none),
    // whether it stays out of the position's list, the vent valve's bar (-1 for other lines),
    // place and sash number plus 1, and a drip's characteristic.
    virtual int32_t AddItem(int32_t articleId, int32_t posNumber, int32_t count, int32_t width, int32_t length,
                            const QString &purpose, const QString &colors, int32_t transom, int32_t trans,
                            QListWidget *list, bool hidden, int32_t valveProfId, int32_t valveFrom, int32_t valveTrns,
                            const QString &dripText) = 0;
    // The group a line of the purpose code is listed under.
    virtual QString GetGroupName(const QString &purpose) const = 0;
    // The line's characteristic; empty when no line has the LOC_ID.
    virtual QString GetItemText(int32_t locId) = 0;
    // The line's TRANS field; none when no line has the LOC_ID.
    virtual std::optional<int32_t> ItemTrans(int32_t locId) const = 0;
    // Opens the window non-modally on the line.
    virtual void EditItem(int32_t locId) = 0;

    // ---- The position save: the order's additional items (POS, PURP, CNT, TRANS, TRANSOM,
    // TRANS_CNT, W, L, TRANS_W, TRANS_L, MOS_ID, KRAS, ID, COST_ZCUP, COST_PROD).
    virtual vh::db::DataSet *ItemRows() = 0;
    // Stores one piece of the current line of ItemRows for the position: the workshop, and for a
    // vent valve its sash number plus 1, its offset and the bar it is placed on (-1 none).
    virtual void SaveCurrentItem(int32_t posNumber, int32_t workshop, uint8_t valveSash, int32_t valveOffset,
                                 int32_t valveProfId) = 0;

    // ---- The profiles of a block's joint blocks: lines of the whole order (POS 0).
    // Appends count pieces of the article, length mm each, for the purpose code, with CONSTRUCT 1
    // for a composite article; the line stays current. Its LOC_ID.
    virtual int32_t AddArticleItem(int32_t articleId, const QString &purpose, int32_t length, int32_t count,
                                   bool construct) = 0;
    // Whether count pieces of the article and length can be given up: false when the order's lines
    // of it exist but those not handed over to production do not cover the count.
    virtual bool CanReduceItems(int32_t articleId, int32_t length, int32_t count) = 0;
    // Takes count pieces of the article and length out of the order's lines, reducing or removing
    // them; with record, a line handed over to production (glass excepted) is recorded as deleted
    // with the count taken. checkRight asks right 57 for such a line. True when the whole count
    // was taken.
    virtual bool ReduceItems(int32_t articleId, int32_t length, bool checkRight, bool record, int32_t count) = 0;
    // Loads the accessories of the article, applying the colour rules to the colour string when
    // asked.
    virtual void LoadAccessories(int32_t articleId, const QString &colors, bool applyRules) = 0;
    // Appends the loaded accessories for count pieces of length mm: as components of the current
    // line, or as lines of their own; the current line stays the one they were loaded for.
    virtual void AppendAccessories(int32_t length, int32_t count, bool asComponents) = 0;
    // Prices the current line (with its components) again.
    virtual void RepriceCurrentRow() = 0;
    // Every line priced anew: the order's price basis changed.
    virtual void RepriceAll() = 0;
};

// The application's additional-items window; none until it exists (and in most tests).
extern TSelDopsLink *SelDopsFrm;
