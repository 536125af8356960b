#pragma once
#include "libs/pricepanel/PricePeriods.h"
#include "libs/pricepanel/PriceRows.h"

#include <QDate>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QTreeView;
class QVBoxLayout;

namespace vh::db {
class MemDataSet;
}

namespace vh::ui {
class DataSetGroupModel;
class DataSetModel;
class TCurrencyEdit;
} // namespace vh::ui

namespace vh::pricepanel {

enum class PanelState : int32_t { Full = 0, Collapsed = 1, Mini = 2 };

// The price panel window: the price rows with their hand-edit boxes, the order total and its
// conversion, the calculation button, the price periods and the additional items; three states
// (full, collapsed, mini) placed beside the designer's main window. The rows' values and the
// periods live in widget-free classes that the controls mirror.
class TFinFrmOut : public QWidget {
    Q_OBJECT
public:
    // The user rights that hand editing of a price and the full period list need.
    static constexpr int HandEditRight = 91;
    static constexpr int AllPeriodsRight = 56;
    // The caption buttons' system commands; the low four bits are the platform's.
    static constexpr int ScMinimize = 0xF020;
    static constexpr int ScMaximize = 0xF030;

    explicit TFinFrmOut(QWidget *parent = nullptr);

    // Chooses the calculation button's captions by the day.
    void FormCreate(const QDate &today);
    PanelState state() const { return m_state; }
    void Collapse();
    void Minimize();
    void ExpandAll();
    // A command of the caption buttons, acting by the state.
    void SysCommand(int command);
    // The transparency timer's tick: a panel that is not full fades when the cursor has left it.
    void ATimerTimer();
    // Moves the focus on Enter to the next control by tag; false for other keys.
    bool FocusNextOnEnter(int key, int tag);

    // Keeps a copy of the designer's period list; only the first call counts.
    void StorePeriods(const std::vector<PricePeriodItem> &items);
    void SetCurrentPeriod(int id);
    // "...": the full period list, for a user with right 56.
    void cxButton3Click();
    // Shows or hides the remainders warning; a collapsed panel shows it at its next full expand.
    void SetLaminOstInfo(bool show, const QString &text);
    // "изменить": the designer's additional-items editor at the group's corner.
    void cxButton2Click();
    // Replaces the additional items by the designer's, saved as a dataset stream; a damaged
    // stream is refused (false) and the items shown stay.
    bool SetDataSet(const QByteArray &stream);

    // Loads the designer's price list into the rows and the totals.
    void LoadPrices(const QStringList &list);
    // Passes the panel's list to UpplyChange.
    void SendPrices();
    void RecalcTotal();
    // Sets the display format of the rows, the total and the grid's money; the converted total keeps
    // its own, and so do the grid's piece counts.
    void SetCurrencyFormat(const QString &format);

    vh::ui::TCurrencyEdit *rowEdit(PriceRow row) const { return m_edits[index(row)]; }
    // Null for "Алюминий".
    QCheckBox *rowBox(PriceRow row) const { return m_boxes[index(row)]; }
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

    // Where the mouse cursor is on the screen; tests put it where they need it.
    std::function<QPoint()> cursorPosition;

    QFrame *P_CostPeriod;
    QFrame *P_CostWin;
    QFrame *P_CostDop;
    QFrame *P_CostMont;
    QFrame *P_CostServ;
    QFrame *P_AllDop;
    QFrame *P_LaminWarn;
    QFrame *P_OrdCost;
    QLabel *lbPeriod;
    QComboBox *cbPeriods;
    QPushButton *cxButton3;
    QPushButton *B_CalcMont;
    QPushButton *cxButton2;
    vh::db::MemDataSet *DopInf;
    QTreeView *cxGrid1;
    QLabel *cxGrid1Footer;
    QLabel *LaminTxt;
    QPushButton *B_CalcPrice;
    QLabel *L_Total;
    vh::ui::TCurrencyEdit *T_TOTAL;
    vh::ui::TCurrencyEdit *T_TOTAL_curr;
    QTimer *ATimer;

    // The handlers the controls are bound to.
    void RowCheckChanged(PriceRow row);
    void T_WINPRICEPropertiesEditValueChanged();
    void B_CalcPriceClick();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static size_t index(PriceRow row) { return static_cast<size_t>(row); }
    void placeTotals(int left, int width);
    // In the mini state the totals widen the panel to show their whole text.
    void fitMiniTotals();
    void showRowGroups(bool shown);
    void turnOpaque();
    void showPeriods();
    void SetGridCurrencyFormat(const QString &format);
    QFrame *makeGroup(QVBoxLayout *formLayout, const char *name, const QString &heading, QVBoxLayout **content);
    QFrame *makeRowGroup(QVBoxLayout *formLayout, const char *name, const char *heading, QVBoxLayout **content);
    void makeTotalGroup(QVBoxLayout *formLayout);
    void makePeriodControls(QVBoxLayout *content);
    void makeDopControls(QVBoxLayout *content);
    void makeTransparencyTimer();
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
    PanelState m_state = PanelState::Full;
    bool m_laminWanted = false;
    QString m_fullCaption;
    QString m_shortCaption;
    PricePeriods m_periods;
    vh::ui::DataSetModel *m_dopRows;
    vh::ui::DataSetGroupModel *m_dopGroups;
    // Right 91 for "Алюминий" is asked once per loaded list.
    bool m_alWinGranted = false;
    QMetaObject::Connection m_calcClick;
};

} // namespace vh::pricepanel
