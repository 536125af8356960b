#pragma once
#include "designer/hardware/PricePairs.h"
#include "designer/orders/money/PriceStruct.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

class TOVBase;
class TOrderHost;

// An entry of the main window's legacy item list, as its price lookup reads it.
struct TDopPriceEntry {
    int32_t Kind = 0; // 1 per length, 2 sill, 3 drip, 4 net, 5 hardware, 10 piece priced by id
    int32_t ItemId = 0;
    int32_t ColorId = 0;
    int32_t Width = 0; // mm
    int32_t TypeId = 0;
    int32_t Length = 0; // mm
    double Quantity = 0;
    bool Option = false;
    int32_t OptionCount = 0;
};

// The money sheet module: the coefficient pairs of the eleven price parts (the dealer level's
// base pairs, the customer's pairs and the current pairs composed of both) and the money sheet of
// the open order's stage, held in the main window's order money record. It reads in the reference
// module's Tr1 and writes in its TrW, which it never commits: the callers do. Main thread only.
class TDopsDM : public QObject, public TPricePairs {
    Q_OBJECT
public:
    TDopsDM(TOVBase &base, TOrderHost &host, QObject *parent = nullptr);

    // The creation: the dealer level's pairs.
    void DataModuleCreate();

    // The base pairs from the KOEFF blob of the deepest S_GUIDS level: whole 16-byte pairs (k then
    // b), at most eleven; a part the blob does not reach, or any failure, keeps (1, 0).
    void LoadDealerCoefficients();
    // The customer's allowed pairs of parts 1 to 11 and the current pairs composed with the base
    // ones. Without a row of its own, part 11 prices as part 1 for this customer; the stored
    // base pairs stay as read.
    void LoadCustomerDiscounts(int32_t customerId);
    // value x k + b with the current pair of the part (1..11), unrounded; a part out of range
    // leaves the value as it is.
    double ApplyPricePart(int32_t part, double value) const;

    // TPricePairs, by zero-based index; (1, 0) out of range.
    TPricePair BasePair(int32_t part) const override;
    TPricePair CurrentPair(int32_t part) const override;
    TPricePair CustomerPair(int32_t part) const;

    // The stage's money sheet into the order money record, and the total of the order's other
    // stages; false, the record untouched, when the stage has no money sheet.
    bool LoadStageMoney(int32_t stageId, double &otherStagesTotal);
    // Rounds the computed amounts half up to whole units and sets the total.
    void RoundMoney();
    // The stage's total: every item's effective amount, profit, rebate and the slopes.
    double CalcTotal() const;
    // Rounds, totals and writes the record as the stage's money sheet (a stage without one gets
    // one), and the order's ISWHITE flag.
    void SaveStageMoney(int32_t stageId);
    // Runs O_SET_WIN_PRICE for the order number.
    void SetWinPrice(const QString &orderNumber);
    // The order of a stage; 0 for a stage that does not exist.
    int32_t GetOrderIdOfStage(int32_t stageId);
    // Sale and purchase price of a legacy item entry; a kind without a price leaves both as
    // they are.
    void GetDopPrice(const TDopPriceEntry &entry, double &sale, double &purchase);
    // The first field of the first row of a statement of the program's own, as text; empty
    // without a row.
    QString QueryValue(const QString &sql);

private:
    using TPairs = std::array<TPricePair, PartCount>;
    static TPricePair PairOf(const TPairs &pairs, int32_t part);
    TPriceStruct Record() const;

    TOVBase &FBase;
    TOrderHost &FHost;
    TPairs FStoredBase{}; // as read from S_GUIDS
    TPairs FBasePairs{};  // the stored ones, part 11 as part 1 for a customer without part 11
    TPairs FCustomer{};
    TPairs FCurrent{};
};

// The module of the running designer; the start-up loader creates it.
extern TDopsDM *DopsDM;
