#pragma once
#include "libs/pricepanel/PriceRows.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vh::ui {
class TCurrencyEdit;
}

namespace vh::pricepanel {

// The price panel window: the price rows with their hand-edit boxes, the order total and its
// conversion, and the calculation button. The rows' values live in a PriceRows that the
// controls mirror.
class TFinFrmOut : public QWidget {
    Q_OBJECT
public:
    // The user right that hand editing of a price needs.
    static constexpr int HandEditRight = 91;

    explicit TFinFrmOut(QWidget *parent = nullptr);

    // Loads the designer's price list into the rows and the totals.
    void LoadPrices(const QStringList &list);
    // Passes the panel's list to UpplyChange.
    void SendPrices();
    void RecalcTotal();
    // Sets the display format of the rows and the total; the converted total keeps its own.
    void SetCurrencyFormat(const QString &format);

    vh::ui::TCurrencyEdit *rowEdit(PriceRow row) const { return m_edits[index(row)]; }
    // Null for "Алюминий".
    QCheckBox *rowBox(PriceRow row) const { return m_boxes[index(row)]; }
    const PriceRows &rows() const { return m_rows; }
    bool loading() const { return m_loading; }

    // The callbacks the designer registers, in its order; an empty one is skipped, and a right
    // that nobody can grant counts as refused.
    std::function<void()> CalcPrice;
    std::function<float(const QString &key)> GetValue;
    std::function<void(const QStringList &list)> UpplyChange;
    std::function<QPoint()> GetPosMin;
    std::function<QPoint(int &bottom)> GetPosMax;
    std::function<void(int x, int y)> ShowSelDops;
    std::function<void()> ShowOrderInfo;
    std::function<void()> HideOrderInfo;
    std::function<bool(int right)> CheckUsrRght;
    std::function<void(bool useAll)> SetUseAllPricePeriod;
    std::function<void(int periodId)> SetCurrentPeriodOut;

    QFrame *P_CostPeriod;
    QFrame *P_CostWin;
    QFrame *P_CostDop;
    QFrame *P_CostMont;
    QFrame *P_CostServ;
    QFrame *P_AllDop;
    QFrame *P_LaminWarn;
    QFrame *P_OrdCost;
    QPushButton *B_CalcMont;
    QPushButton *B_CalcPrice;
    QLabel *L_Total;
    vh::ui::TCurrencyEdit *T_TOTAL;
    vh::ui::TCurrencyEdit *T_TOTAL_curr;

    // The handlers the controls are bound to.
    void RowCheckChanged(PriceRow row);
    void T_WINPRICEPropertiesEditValueChanged();
    void B_CalcPriceClick();

private:
    static size_t index(PriceRow row) { return static_cast<size_t>(row); }
    QFrame *makeGroup(QVBoxLayout *formLayout, const char *name, const QString &heading, QVBoxLayout **content);
    QFrame *makeRowGroup(QVBoxLayout *formLayout, const char *name, const char *heading, QVBoxLayout **content);
    void makeTotalGroup(QVBoxLayout *formLayout);
    void rowEditValueChanged(PriceRow row);
    void showCurrency();
    void makeRowEditable(PriceRow row);
    long double hostValue(const char *key) const;
    bool userHasRight(int right) const;
    void attachCalcClick();

    std::array<vh::ui::TCurrencyEdit *, PriceRowCount> m_edits{};
    std::array<QCheckBox *, PriceRowCount> m_boxes{};
    PriceRows m_rows;
    bool m_loading = true;
    // Right 91 for "Алюминий" is asked once per loaded list.
    bool m_alWinGranted = false;
    QMetaObject::Connection m_calcClick;
};

} // namespace vh::pricepanel
