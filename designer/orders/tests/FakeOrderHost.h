#pragma once
#include "designer/orders/OrderHost.h"

#include <QByteArray>
#include <QList>
#include <QPair>

// The main window as the order side sees it: an order money record of its own, the last items
// handed to the price panel, the rights it was asked for (answered by GrantRights), one material
// letter for every position and the mark-up state; the logged-in user holds HeldRights.
class FakeOrderHost : public TOrderHost {
public:
    TPriceStruct GetPriceStruct() override { return TPriceStruct(Block.data()); }
    int32_t OrderId() const override { return Order; }
    void SetDataSet(const QByteArray &items) override
    {
        PanelItems = items;
        ++PanelUpdates;
    }
    void PricePanelToTop() override { ++PanelRaised; }
    bool CheckUserRight(int32_t right) override
    {
        AskedRights << right;
        return GrantRights;
    }
    bool HasRight(int32_t right) override { return HeldRights.contains(right); }
    QString CurrencyFormat() const override { return QStringLiteral(",0.00у.е'.';-,0.00у.е'.'"); }
    char GetPositionMaterialCode(int32_t) override { return Material; }
    double Markup() const override { return MarkupPercent; }
    double Discount() const override { return DiscountPercent; }
    bool MarkupOnItems() const override { return MarkupOn; }
    int32_t MinMarkup() const override { return MinCharge; }
    int32_t MaxMarkup() const override { return MaxCharge; }
    bool MayChangeMarkup() const override { return MarkupRight; }
    void SetMarkup(bool recalculate, double markup) override
    {
        MarkupsSet << qMakePair(recalculate, markup);
        MarkupPercent = markup;
    }
    void OpenOrderFiles(int32_t ordersId) override { OpenedFiles << ordersId; }

    QByteArray Block = QByteArray(TPriceStruct::Size, '\0');
    int32_t Order = 1;
    QByteArray PanelItems;
    int PanelUpdates = 0;
    int PanelRaised = 0;
    bool GrantRights = true;
    QList<int32_t> AskedRights;
    QList<int32_t> HeldRights; // of the logged-in user
    char Material = 'P';
    double MarkupPercent = 0;
    double DiscountPercent = 0;
    bool MarkupOn = false;
    int32_t MinCharge = 0;
    int32_t MaxCharge = 100;
    bool MarkupRight = false;
    QList<QPair<bool, double>> MarkupsSet; // SetMarkup's calls
    QList<int32_t> OpenedFiles;            // the ORDERS rows whose files were asked for
};
