#pragma once
#include <QList>
#include <QString>
#include <cstdint>

class TFurDM;
class TMainFrame;
class TOVBase;
class TPositionList;
class TSelDopsStore;
struct TStoredDop;
namespace vh::bin {
class BinaryReader;
}

// The order's position windows as loading the additional items reaches them.
class TItemWindows {
public:
    virtual ~TItemWindows() = default;
    virtual bool HasWindow(int32_t pos) = 0;
    // The item list of the position's window; none without a window.
    virtual TPositionList *ItemList(int32_t pos) = 0;
    // The first construction of the position's window; none.
    virtual TMainFrame *FirstFrame(int32_t pos) = 0;
    // A hidden sub-profile line given to the window's first construction.
    virtual void SetSubProfile(int32_t pos, int32_t profId, int32_t locId) = 0;
    // A net line given to an opening of the window.
    virtual void SetPlaneMosquitoNet(int32_t pos, int32_t opening, int32_t locId, int32_t netType) = 0;
    // The numbers of the order's positions, ascending.
    virtual QList<int32_t> PositionNumbers() = 0;
};

// Fills the item store of the open order, from the database or from an offer file's two item
// blocks, and puts the stored vent valves back on the frames of their positions. Lines reach the
// store only through its item adder.
class TOrderItemsLoader {
public:
    TOrderItemsLoader(TSelDopsStore &store, TOVBase &base, TFurDM &fur, TItemWindows &windows);

    // The order's stored items, composite items, nets and the stored glass units (ids, largest
    // first) that no frame took; none: no glass list. Stored costs are kept.
    void LoadFromDatabase(int32_t orderId, const QList<int32_t> *glassIds);
    // The two blocks at the reader, which is left after them; every line priced anew. A damaged
    // block throws vh::bin::FormatError before any line is added.
    void LoadFromOffer(vh::bin::BinaryReader &in);

private:
    void LoadPlainItems(int32_t orderId, const QString &pattern);
    void LoadComposites(int32_t orderId, const QString &pattern);
    void LoadNets(int32_t orderId);
    void LoadGlassUnits(int32_t orderId, const QList<int32_t> &glassIds);
    // A stored vent valve back on the position's first construction, and its line added.
    void LoadValve(const TStoredDop &row, const QString &colors, int32_t trans, bool hidden, int32_t count);

    TSelDopsStore &FStore;
    TOVBase &FBase;
    TFurDM &FFur;
    TItemWindows &FWindows;
};
