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
class TSelDopsFrm {
public:
    virtual ~TSelDopsFrm() = default;

    // Deletes the row with that LOC_ID: at once when silent, else after the checks of a deletion
    // by the user (the rights check with checkRights). True also when no row has the id; false
    // when the row was refused and stays.
    virtual bool DeleteItemByLocId(int32_t locId, bool silent, bool checkRights = false) = 0;

    // ---- The position's group "Дополнительная комплектация" of a design window.
    // The window is on the screen.
    virtual bool IsShown() const = 0;
    // Prepares the window for the position, mode 1 adding and 2 editing, without showing it; list
    // mirrors the position's rows (LOC_ID as item data) and count goes into its quantity edits.
    virtual void ShowForPosition(int mode, int32_t posNumber, bool insidePaint, const QString &paintText,
                                 QListWidget *list, int32_t count) = 0;
    // Moves the window so that its bottom-right corner lies on the screen point.
    virtual void PlaceBottomRight(QPoint screen) = 0;
    // The 32-character MD5 hex digest of the rows.
    virtual QString GetItemsDigest() const = 0;
    virtual void ShowModal() = 0;
    // Appends a row of the article or profile for the purpose code and returns its LOC_ID; the
    // colour text is a net's RAL colour, empty for others.
    virtual int32_t AddItem(int32_t articleId, int32_t posNumber, const QString &purpose, int32_t colorValue,
                            const QString &colorText, int32_t length, int32_t width, int32_t count) = 0;
    virtual QString GetItemText(int32_t locId) const = 0;
    // The row's TRANS field; none when no row has the LOC_ID.
    virtual std::optional<int32_t> ItemTrans(int32_t locId) const = 0;
    // Opens the window non-modally on the row.
    virtual void EditItem(int32_t locId) = 0;

    // ---- The position save: the order's additional items (POS, PURP, CNT, TRANS, TRANSOM,
    // TRANS_CNT, W, L, TRANS_W, TRANS_L, MOS_ID, KRAS, ID, COST_ZCUP, COST_PROD); none while the
    // window has none.
    virtual vh::db::DataSet *DopInf() { return nullptr; }
    // Stores the current DopInf row as one additional item of the position.
    virtual void SaveCurrentItem(int32_t /*posNumber*/, int32_t /*workshop*/, int32_t /*glassN*/, int32_t /*ironId*/,
                                 int32_t /*constrId*/)
    {}
};

// The application's additional-items window; none until it exists (and in most tests).
extern TSelDopsFrm *SelDopsFrm;
