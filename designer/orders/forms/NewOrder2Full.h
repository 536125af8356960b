#pragma once
#include "designer/orders/OrderPlugIn.h"
#include "designer/orders/head/ChangedMaterials.h"
#include "designer/orders/head/EditedOrderHead.h"
#include "designer/orders/head/LinkedDates.h"
#include "designer/orders/head/OrderHeadState.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TModulePlugIns;
class TiXmlElement;
class TOrderHost;
class TOVBase;
namespace vh::db {
class Transaction;
}

// The head of an order: dealer, numbers, notes, the stage's dates and periods, the customer and
// the delivery conditions, the manager and the windows per material. Shown modally for an order
// the main window has just created (IsNewOrder).
class TFNewOrder2Full : public QDialog {
    Q_OBJECT
public:
    // orders reads the order's rows (the order module's second read transaction) and ordersWrite
    // writes them; base reads the system parameters and stores the stage parameters. The module
    // plug-ins registered for the form bind to it for its lifetime.
    TFNewOrder2Full(TOrderHost &host, vh::db::Transaction &orders, vh::db::Transaction &ordersWrite, TOVBase &base,
                    TModulePlugIns *plugIns, QWidget *parent = nullptr);
    ~TFNewOrder2Full() override;

    QLineEdit *teNumber = nullptr;
    QLineEdit *OrderDate = nullptr;
    QComboBox *CBDealer = nullptr;
    QLineEdit *LDealer = nullptr;
    QToolButton *Chg_Dealer = nullptr;
    QLabel *lbProvDeal = nullptr;
    QComboBox *cbProvDeal = nullptr;
    QLineEdit *edProvDeal = nullptr;
    QToolButton *btProvDeal = nullptr;
    QLabel *lbNumberD = nullptr;
    QLineEdit *edNumberD = nullptr;
    QToolButton *Chg_DNumber = nullptr;
    QLabel *lbManager = nullptr;
    QComboBox *cbManager = nullptr;
    QLineEdit *edManager = nullptr;
    QToolButton *btManager = nullptr;
    QLineEdit *edNote1 = nullptr;
    QLineEdit *edNote2 = nullptr;
    QLineEdit *edNote3 = nullptr;
    QCheckBox *cxDBCheckBox1 = nullptr;
    QCheckBox *IsWhiteDB = nullptr;
    QLineEdit *DB1 = nullptr;
    QComboBox *lcReadyTime = nullptr;
    QLineEdit *DB2 = nullptr;
    QComboBox *lcDelivTime = nullptr;
    QLabel *lbDB3 = nullptr;
    QLineEdit *DB3 = nullptr;
    QLineEdit *edFIO = nullptr;
    QLineEdit *edKontData = nullptr;
    QLineEdit *edKontNote = nullptr;
    QCheckBox *DOurCar = nullptr;
    QComboBox *edRegion = nullptr;
    QLineEdit *edAddress = nullptr;
    QLineEdit *edDelivTime = nullptr;
    QCheckBox *cbCharge = nullptr;
    QCheckBox *cbDisCharge = nullptr;
    QCheckBox *cbFloor = nullptr;
    QLineEdit *edFloor = nullptr;
    QTableWidget *cxGrid1 = nullptr; // the order's stages, display only
    QTableWidget *gdWOrd = nullptr;  // the order's windows per material, display only
    QTableWidget *gdWStg = nullptr;
    QPushButton *cxButton1 = nullptr;
    QPushButton *btZamer = nullptr;
    QPushButton *btMontage = nullptr;
    QPushButton *BSave = nullptr;
    QPushButton *bExit = nullptr;

    // Set by the main window before the form is shown.
    bool IsNewOrder = true;
    int32_t OrderId = 0;
    bool CommPropOpen = false;        // the order is made from the open commercial offer
    bool OrderPlugInsEnabled = false; // shows "Замер" and "Монтаж"
    // Existing orders: the main window's edited copy of the head, which OK writes into.
    TEditedOrderHead *EditedHead = nullptr;

    // What the main window reads after OK.
    QString Number;
    QString DealerNumber;
    int32_t StageId = 0;
    int32_t StageWindowCount = 0;
    int32_t DealerId = 0;
    // A new order left with "Нет" to "Удалить новый заказ?": it stays in the database.
    bool NewOrderKept = false;

    QString ShownNumber;
    QString ShownDealerNumber;
    int32_t FirstStageId = 0;
    int32_t ShownDealerId = 0;
    bool PresetDealer = false;
    int32_t PresetDealerId = 0;
    bool DealerNumbered = false;
    bool DatesEq = false;
    int32_t FabPeriod = 1;
    TOrderHeadState ShownState;
    TOrderHeadState SaveState;

    // Fills the controls from the order's rows.
    void FormShow();

    // The head of a new order made from a commercial offer, written before the form is shown.
    struct TOfferHead {
        QString FIO, Address;
        const int32_t *WinCounts = nullptr; // P, P non-standard, W, W non-standard, A, A non-standard
        bool IsWhite = false, OwnCar = false;
        int32_t Unloading = 0, Floor = 0, Loading = 0, RegionId = 0, ReadyPeriod = 0, DealerId = 0, WindowCount = 0;
        QString StageNote, Note3, Note2, Note1, KontaktData, DeliveryTime;
        double MakeDate = 0, UnloadDate = 0; // days since 1899-12-30
    };
    void LoadOrder(const TOfferHead &head);

    int32_t GetWindowCount() const;
    // The stage's ordered windows of the material and the non-standard ones among them as the form
    // shows them; false when it lists no row for the material.
    bool GetMaterialWindowCounts(const QString &material, int32_t &all, int32_t &nonStandard) const;
    int32_t GetNonStdWindowCount() const;
    int32_t GetAluWindowCount() const;
    bool GetOwnCar() const;
    int32_t GetRegionId() const;
    int32_t GetDischarge() const;
    int32_t GetCharge() const;
    int32_t GetFloor() const;
    bool GetIsWhite() const;

    // What the form shows, for the order requests and the head state.
    TOrderHeadValues HeadValues() const;
    // The order's elements of a server request: the head and the open order's characteristics.
    void AddOrderArguments(TiXmlElement *arguments) const;

    void CBDealerChanged();
    void UpdateDeliveryPrice();
    void cbFloorChange();
    void cbChargeChange();
    void cbDisChargeChange();
    // A date or period of the stage changed: the other side follows while the dates are linked.
    void DateChanged(TDateEvent event);
    // The order parameters of the stage.
    void cxButton1Click();
    // Whether the unload (or ready) period list may drop down; a refusal is shown.
    bool PeriodMayChange(bool unload);
    // The production calendar drops down under the unload (or make) date: for the unload date only
    // where its period may change, for both only once the stage's parameters are entered.
    void DateDropDown(bool unload);
    // "Строители" (or the cashless caption) stands out in lime while checked.
    void IsWhiteDBChange();
    // The dealer number's edit switch.
    void Chg_DNumberClick(bool pressed);
    // The switches between a read-only name and its list: the dealer and the provider's dealer need
    // right 42, the dealer and the manager stay while the order has payments.
    void Chg_DealerClick(bool pressed);
    void btProvDealClick(bool pressed);
    void btManagerClick(bool pressed);
    // Payments received for the order.
    bool OrderHasPayments() const;

    // The checks of OK and of the order plug-ins; a refusal has shown its message.
    bool Validate();
    // What the edit of an existing order asks of the production days.
    TDayChecks CollectChangedMaterials() const;
    // Every group's date open, or confirmed over by a user holding right 59.
    bool CheckDaysOpen(const TDayChecks &checks);
    void BSaveClick();
    void bExitClick();
    // The dealer keeps its own numbers and the number differs from the one shown.
    bool DealerNumberChanged() const;
    // Removes the new order from the database; false (the reason shown) when that failed. The main
    // window calls it too when its own steps after OK fail.
    bool DiscardNewOrder();

    // The order plug-ins, each loaded for one press.
    void btMontageClick();
    void btZamerClick();
    void FillOrderInfoDll(OrderInfoDll *info) const;

    // Escape and the title bar: a new order goes from the database as with "Yes" to the question.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void RunOrderPlugIn(const char *file, int32_t tag);
    bool ValidateCounts();
    bool ValidateNewOrder();
    void StoreNewHead();
    void SaveNewOrder();
    void SaveEditedOrder();
    bool ConfirmDealerChange();
    void CloseCancelled();
    void ReadSystemParams();
    void LoadOrderRow();
    void LoadStageRow();
    void LoadStageWindows();
    void LoadOrderWindows();
    void TakeEditedCopy();
    void ShowEditedCopy();
    void ShowModeSwitches();
    // Puts a switch back up without running its handler.
    static void Release(QToolButton *toggle);
    void LoadLists();
    void PlaceRows();
    void MoveFocusFrom(QWidget *sender);
    int32_t MaterialSum(char material, int column) const;
    std::optional<double> DistrictPrice() const;

    TOrderHost &FHost;
    TModulePlugIns *FPlugIns;
    vh::db::Transaction &FOrders;
    vh::db::Transaction &FOrdersWrite;
    TOVBase &FBase;
    vh::db::Transaction &FSystem;
    bool Loading = false;
    bool Creating = true;
    int32_t FDealerId = 0;
    int32_t FProvDealId = 0;
    int32_t FRegionId = 0;
    QString FManager;
    int32_t FStateId = 0;
    int32_t FStagePos = 0;
    int32_t FShownStageId = 0; // the stage the form shows: the first, or the main window's current one
    bool FIsReady = false;
    bool FIsUpload = false;
    TStageDelivery FStoredStage; // the stage row as shown, for the checks of an edit
    QMetaObject::Connection FCalendarPick;
};
