#pragma once
#include "designer/orders/money/PriceStruct.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// What the order side (additional items, installation, money sheet, order forms) asks of the
// designer's main window. The main window implements it; tests use small fakes.
class TOrderHost {
public:
    virtual ~TOrderHost() = default;

    // The order money record of the open order, which lives as long as the main window.
    virtual TPriceStruct GetPriceStruct() = 0;
    // The open order, -1 when none.
    virtual int32_t OrderId() const = 0;
    // Hands the additional items (a dataset stream) to the price panel; nothing while no panel is
    // bound.
    virtual void SetDataSet(const QByteArray &items) = 0;
    // Brings the price panel back on top, when one is bound.
    virtual void PricePanelToTop() = 0;
    // Whether a user who logs in for the purpose holds the right; false after the refusal message
    // or when the login was cancelled.
    virtual bool CheckUserRight(int32_t right) = 0;
    // Whether the logged-in user holds the right (no message).
    virtual bool HasRight(int32_t right) = 0;
    // The designer's money display format (",0.00у.е'.';-,0.00у.е'.'").
    virtual QString CurrencyFormat() const = 0;
    // The material letter of a position's construction ('P', 'W', 'V'; 'P' without a window).
    virtual char GetPositionMaterialCode(int32_t position) = 0;
    // The order's mark-up and discount in per cent, and whether they apply to additional items.
    virtual double Markup() const = 0;
    virtual double Discount() const = 0;
    virtual bool MarkupOnItems() const = 0;
    // The user's mark-up limits (whole per cent) and whether he may give discounts (right 7).
    virtual int32_t MinMarkup() const = 0;
    virtual int32_t MaxMarkup() const = 0;
    virtual bool MayChangeMarkup() const = 0;
    // A new order mark-up: nothing when it is the current one; otherwise it is stored and, with
    // recalculate and prices not entered by hand, every price of the order follows.
    virtual void SetMarkup(bool recalculate, double markup) = 0;
    // Opens the attached-files window of the ORDERS row.
    virtual void OpenOrderFiles(int32_t ordersId) = 0;
};
