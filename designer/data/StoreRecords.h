#pragma once
#include "designer/core/CutRecord.h"
#include "designer/core/GlassDescr.h"
#include "designer/core/GlassUnitSave.h"
#include "designer/data/UnprojRecords.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

// What the position store writes and reads back: glass units (GLASSES), the windows of a
// position (WINS) and their bars (ELEMS).

// A stored glass unit as LoadGlass gives it back.
struct TStoredGlass {
    TGlassDescr Glass; // supplier, pack type, layers, comment, TRANS and costs
    double Width = 0;
    double Height = 0;
    bool Defective = false;
};

// The WINS columns of one construction.
struct TWindowValues {
    QString Descr;
    int32_t OrderId = 0;
    int32_t Pos = 0;
    int32_t Mill = 0;
    double CostZkup = 0;
    double CostProd = 0;
    double W = 0;
    double H = 0;
    int32_t TransCnt = 0;
    int32_t ImpCnt = 0;
    int32_t VImpCnt = 0;
    int32_t GlassCnt = 0;
    int32_t KosCnt = 0;
    int32_t ArcCnt = 0;
    int32_t WinType = 0;
    int32_t WShop = 0;
    double WorkCostZ = 0;
    double WorkCostP = 0;
    bool InfoOnly = false;
    bool Wooden = false; // MATERIAL "W", else "P"
    int32_t BlockNum = 0;
    int32_t ProfSys = 0;
    int32_t FurSys = 0;
    bool Projected = false;
    double Weight = 0;
};

// One construction of a position: its row, its archive entries and its bars.
struct TWindowSave {
    TWindowValues Values;
    QByteArray Design;   // WINDATA: the design stream
    QByteArray Picture;  // WINIMAGE, stored only when not empty
    QByteArray Transoms; // TRANSOMS, stored only when not empty
    QVector<TCutBar> Bars;
    bool Unprojected = false;
};

// The hardware module's price of one bar, as the position store asks for it.
class TProfileCostSource {
public:
    virtual ~TProfileCostSource() = default;
    // Sale and purchase cost of the bar; material 'W' for a wooden construction, else 'P'.
    virtual void CalcProfileCost(const TCutRecord &bar, char material, double &sale, double &purchase) = 0;
};

// How the bars of an order are priced: the hardware module (none prices every bar at 0) and
// the open order's markup and discount, in percent.
struct TBarPricing {
    TProfileCostSource *Costs = nullptr;
    double Markup = 0;
    double Discount = 0;
};

// The change counts of a position's stored window rows (ID, CHANGE_CNT) in ID order and the login
// of the row written last: a save writes the position only while they are the ones it opened.
struct TPositionStamp {
    QVector<QPair<int32_t, int32_t>> Rows;
    QString ChangedBy;
    bool operator==(const TPositionStamp &other) const { return Rows == other.Rows; }
};

// A position read back: the design stream of its first window, and the installation entries of
// all its windows, each as an int32 size followed by its bytes.
struct TStoredPosition {
    QByteArray Design;
    QByteArray Montage;
    std::optional<int32_t> BlockNum; // of the last window; none without windows
    bool Damaged = false;            // a window's stored archive could not be read
    TPositionStamp Stamp;
};
