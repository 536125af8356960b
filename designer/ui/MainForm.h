#pragma once
#include "designer/data/OrderRecords.h"
#include "designer/hardware/forms/SetDopParFrm.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/muntin/MuntinDefaults.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/days/OrdDescrRecord.h"
#include "designer/orders/head/EditedOrderHead.h"
#include "designer/orders/montage/MntgStore.h"
#include "designer/reports/documents/DocumentSource.h"
#include "designer/ui/MainState.h"
#include "designer/ui/NewWindowDialog.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/PricePanelLibrary.h"
#include "designer/ui/UpdateGlassMenu.h"
#include "designer/ui/dialogs/SetShtpRez.h"
#include "platform/ui/Command.h"

#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <QRecursiveMutex>
#include <QScopeGuard>
#include <QStringList>
#include <array>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "designer/data/GlassHash.h"
#include "designer/data/ModulePlugIns.h"
#include "designer/data/OVBaseCaches.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QScrollArea;
class TChkConds;
class TDCL_DM;
struct TProduct;
struct TProductsLinks;
struct TBeadChoice;
struct TSaveFrame;
class TMainFrame;
class TDirectDraw;
class TDilerGUID;
struct TDeliveryInfo;
struct TOfferStream;
struct TOfferUnprojected;
class TFNewOrder2Full;
class TFurCaches;
class TListFrm;
class TPositionChanged;
class TForm2;
class TPrgrFrm;
class TProgramDialogs;
class QToolButton;
class TStartFrm;
class TStartPanel;
class TDocumentItem;
class TUserDM;
class TWoodCaches;
namespace vh::bin {
class BinaryReader;
}

// The designer's main window: the MDI parent with the menu bar, the tool bars, the position
// strips and the status bar, holding the state the command parts share (State). Commands are
// commands found by name (Command), each enabled only once its handler is given
// (vh::ui::Command::handle), so a command whose part has not arrived is disabled.
class TForm1 : public QMainWindow,
               public TMainWindowLink,
               public TShtpRezDefaults,
               public TFurSysDefaults,
               public TMuntinDefaults,
               public TOrderHost,
               public TGlassMenuHost {
    Q_OBJECT
public:
    // Runs the creation; args are the program's arguments ("/reg" registers the offer files).
    explicit TForm1(const QStringList &args, QWidget *parent = nullptr);
    // The same on the users module of the accepted login, still connected, instead of a second
    // login of its own.
    TForm1(const QStringList &args, std::unique_ptr<TUserDM> loggedIn, QWidget *parent = nullptr);
    ~TForm1() override;

    TMainState State;

    QMdiArea *MdiArea = nullptr;
    QLabel *Label1 = nullptr;             // "Скидка : ..."
    QToolButton *lbCurrency = nullptr;    // the currency id; a click chooses the currency
    std::array<QLabel *, 9> Panels = {};  // the status bar's panels
    QWidget *PnlBlkPosBtn = nullptr;      // block and position buttons
    QScrollArea *PageScroller1 = nullptr; // the position bar, holding Panel1
    QWidget *Panel1 = nullptr;
    QScrollArea *PageScroller2 = nullptr; // the product bar, holding PnlProducts
    QWidget *PnlProducts = nullptr;
    QMenu *DocumentsMenu = nullptr; // "Документы"

    // The four critical sections: the loaded flag, the calculation token, the glass-unit menus
    // and the price calculation. A thread never blocks on a section it holds.
    QRecursiveMutex LoadedSection;
    QRecursiveMutex CalcTokenSection;
    QRecursiveMutex GlassMenuSection;
    QRecursiveMutex PriceCalcSection;

    std::unique_ptr<TUserDM> UserDM;
    std::unique_ptr<TDilerGUID> DilerGUID; // set by the start-up loader
    // The module plug-in manager, set by the start-up loader once the dealer identity is loaded;
    // it goes after the caches and before the data modules.
    std::unique_ptr<TModulePlugIns> PlugIn;
    // The profile-system condition records, set by the start-up loader as the global ChkConds.
    std::unique_ptr<TChkConds> ChkConds;
    // The dialogs every design window opens, published as the global DesignDialogs.
    std::unique_ptr<TProgramDialogs> Dialogs;

    // The hardware module's lookup caches, which the start-up loader links to it.
    TFurCaches *FurCaches() const { return FFurCaches.get(); }
    // The wood module's lookup caches, likewise.
    TWoodCaches *WoodCaches() const { return FWoodCaches.get(); }

    // The entry of that name (a menu entry, sub-menu or tool button); throws for an unknown name.
    QAction *Action(const QString &name) const;
    // The command of that name; throws for a name that is no command.
    vh::ui::Command *Command(const QString &name) const;

    // TShtpRezDefaults: kept in State.
    void SetDefaultShtapStyle(int32_t style) override { State.DefaultShtapStyle = style; }
    void SetDefaultUpltColor(int32_t color) override { State.DefaultUpltColor = color; }
    // TFurSysDefaults: kept in State.
    void SetDefaultFurSystem(int32_t systemId) override { State.DefaultFurSystem = systemId; }
    // TMuntinDefaults: kept in State.
    void RememberMuntin(int32_t systemId, int32_t profileId) override
    {
        State.DefaultMuntinSystem = systemId;
        State.DefaultMuntinProfile = profileId;
    }
    int32_t DefaultMuntinSystem() const override { return State.DefaultMuntinSystem; }
    int32_t DefaultMuntinProfile() const override { return State.DefaultMuntinProfile; }

    // The splash window that the creation shows; the start-up loader frees it.
    void FreeStartFrm();

    // Progress over count units of work in the progress window.
    void CreateProgress(int count);
    void StepProgress(double divisor);
    void CloseProgress() override;

    // Switches the commands that need an open document (none open: true).
    void SetNoDocumentState(bool noDocument);
    // The "Документы" menu and the print buttons of the open order or offer.
    void SetDocumentPrinting(bool enabled);
    void BuildDocumentCommandList();
    void ApplyStartupVisibility();
    // Whether markup and discount apply to additional items too: yes unless NAC_IZD is "1".
    void SetInitialMarkupMode();
    // Rebuilds the report templates at the top of "Документы".
    void ListReportTemplates();

    // The close message: closes the document and lets the window close (true), or only
    // minimises the program while another program holds "VH_CONSTR_FROM_ORVELL".
    bool CloseRequest();

    // "Файл" > "Выход": ends the program without the close request.
    void N20Click();
    // SIGTERM: the window closes without a question; unsaved work is not written.
    void CloseWithoutQuestions();
    // "?" > "Очистить кэш": empties the hardware and reference caches, reloads the system
    // parameters, the report templates and the shape plug-ins.
    void miClearCacheClick();
    // "?" > "О программе".
    void N18Click();
    // "Документы" > "Менеджер печати": prints ticked documents straight to the printer.
    void N99Click();
    // The document run of the template: previews or prints it as the output mode says.
    void FillDocumentData(const QString &reportName, const QString &templatePath);
    // "Документы" > "Добавить...": the document run of "Новый отчет".
    void N80Click();
    // "Предложение" > "Печать": the composition report of the open order or offer, previewed.
    void miCommPropPrintClick();
    // The tool button "Просмотр и печать коммерческого предложения" and "Документы" > "Состав
    // заказа/предложения": the composition report.
    void ToolButton20Click();
    void N86Click();

    // The currency of the shown prices: its id on lbCurrency, today's rate and short name; "STU"
    // with rate 1 and "у.е." without the settings form or a rate.
    void SetCurrency(const QString &id);
    // The currency label: the currency chosen from the settings form's list.
    void lbCurrencyClick();
    // "Общее" > "Курсы валют": the rate editor.
    void miCurrencyClick();
    // "Общее" > "Настройки": the settings dialog, refilled from the file.
    void N70Click();

    // TMainWindowLink: what the construction model asks of the main window.
    bool TakeCalcToken() override;
    void ReturnCalcToken() override;
    int32_t OrderId() const override { return State.OrderId; }
    QString OrderNumberText() const override { return State.OrderNumber; }
    double Markup() const override { return State.Markup; }
    double Discount() const override { return State.Discount; }
    void AddLogItem(const QString &text, TMainFrame *frame, int32_t value) override;
    bool IsCommPropOpen() const override { return State.OfferOpen; }
    void RemoveOrderGlassId(int32_t glassId) override { State.OrderGlassIds.removeAll(glassId); }
    void StepProgress() override { StepProgress(1); }
    bool LargePicture() const override { return State.LargePicture; }
    void SetLargePicture(bool large) override { State.LargePicture = large; }
    bool BulkLoad() const override { return State.BulkLoad; }
    bool DrawingSuppressed() const override { return State.BulkLoad; }
    bool Closing() const override { return State.Exiting; }
    bool WideSizeSpacing() const override { return State.WideSizeSpacing; }
    // Closing the open document after asking about unsaved changes; false when the user
    // cancelled. Window: the design window being closed, or none.
    bool CheckUnsavedChanges(TDesignWindow *window) override;
    bool NoOrderOpen() const override { return State.NoDocument; }
    // A click on a design window's canvas ends the state the last save or opening left.
    void ClearJustSaved() override { State.Saved = false; }
    // What new constructions start from: the defaults record.
    double DefaultWidth() const override { return State.WindowDefaults.Width; }
    double DefaultHeight() const override { return State.WindowDefaults.Height; }
    int32_t DefaultProfSys() const override { return State.WindowDefaults.IdProfSys; }
    int32_t DefaultColor() const override { return State.WindowDefaults.IdClr; }
    int32_t DefaultShtp() const override { return State.WindowDefaults.IdShtp; }
    int32_t DefaultShtpRes() const override { return State.WindowDefaults.IdShtpRes; }
    int32_t DefaultSubFur() const override { return State.WindowDefaults.IdSubFur; }
    bool PlugInTemplate() const override { return State.WindowDefaults.PlugInTemplate; }
    QString CurrentMarking() const override { return State.LastMarking; }
    bool BuildingPositions() const override { return State.BuildingPositions; }
    bool ResettingMarking() const override { return State.ResettingMarking; }
    void SetLastMarking(const QString &text) override { State.LastMarking = text; }
    QString LastCountText() const override { return State.LastCountText; }
    void SetLastCountText(const QString &text) override { State.LastCountText = text; }
    QObject *ActiveChildWindow() const override;
    // The status bar's panel of that index; nothing for another index.
    void SetStatusPanel(int index, const QString &text) override;

    // ---- The design windows' shared drawing canvas: made unbound at the creation, bound by the
    // design window that draws, and let go of its window and freed first at shut-down.
    std::unique_ptr<TDirectDraw> DDraw;
    TDirectDraw *GetDirectDraw() const override { return DDraw.get(); }

    // ---- The design window's diagnostic group: "Инфо/деньги" of the menu.
    void RunInfoMoneyCommand() override { Action(QStringLiteral("N67"))->trigger(); }

    // ---- The position windows, the small document commands and the order trace.
    std::unique_ptr<TListFrm> ListFrm;
    // Markup and discount apply to additional items too ("В" in panel 2) or not ("И"); with
    // recalculate and prices not entered by hand every price follows.
    void SetMarkupOnItems(bool on, bool recalculate = false);
    // The position and product bars laid out again, each keeping its visibility.
    void RelayoutPositionBars() override;
    QWidget *PositionBar(TPositionBar bar) const override;
    void MakeMdiChild(TDesignWindow *window) override;
    void AddProductWindow(TDesignWindow *window) override;
    // Every position window shown from the reversed side is turned back.
    void ResetViewDirections();
    // "?" > "Что нового...".
    void N62Click();
    // "Позиция" > "Комплектация": the work elements of an unprojected active position.
    void miComplectClick();
    void SetKitMenuEnabled(bool enabled) override;
    // "Закрыть заказ": closes the active design window, or the document without one.
    void btCloseClick();
    // The hint of "Закрыть заказ" names what is open.
    void btCloseMouseMove();
    // "Закрыть заказ" shown and enabled, once an order or offer is open.
    void ShowCloseButton();
    // A single-construction position has a sash whose materials look incomplete or doubled.
    // The hardware lines of every sash examined are left sorted by element.
    bool HasSuspectSash();
    // After a save: with a suspect sash the trace and the positions' material counts are
    // appended to the order's log file of the user.
    void WriteOrderStateLog();
    // The message in the first panel, painted at once; the second text has no effect.
    void LogStatus(const QString &message, const QString &unused = {});
    // The position windows of the list for the design windows' glass commands.
    QList<QObject *> PositionWindows() override;
    QList<TDesignWindow *> PositionWindowsByNumber() override;
    // The glass new windows take; the window parameters count as set.
    void RememberGlass(const TGlassDescr &descr) override;

    // ---- TOrderHost, and the price methods published to module plug-ins.
    TPriceStruct GetPriceStruct() override { return TPriceStruct(State.PriceBlock.data()); }
    void SetDataSet(const QByteArray &items) override;
    void PricePanelToTop() override;
    // ConfirmByUserRight.
    bool CheckUserRight(int32_t right) override;
    bool HasRight(int32_t right) override;
    QString CurrencyFormat() const override { return State.CurrencyFormat; }
    // The first construction's letter of the position's window, else the window's material;
    // 'P' without a window.
    char GetPositionMaterialCode(int32_t position) override;
    bool MarkupOnItems() const override { return State.MarkupOnItems; }
    int32_t MinMarkup() const override { return State.MIN_CHRG; }
    int32_t MaxMarkup() const override { return State.MAX_CHRG; }
    bool MayChangeMarkup() const override { return State.HasRight7; }
    void SetMarkup(bool recalculate, double markup) override;
    // The order plug-ins' files callback: the attached files of that order (of the open offer
    // while one is open); a change marks the order data changed.
    void OpenOrderFiles(int32_t ordersId) override;
    // The base and the current pair of a price part 1..11 as the money sheet holds them; (1, 0)
    // without a money sheet or for another part.
    void GetPriceCustomerSkidki(int32_t part, double &baseK, double &baseB, double &currentK, double &currentB) const;
    // The markup and the discount, percent.
    void GetPriceCurrentSkidki(double &markup, double &discount) const;

    // ---- The price panel: the first "*.fpl" of the installation folder, bound once at the
    // creation and freed at shut-down. Its window is none while no panel is bound.
    TPricePanelLibrary PricePanelLibrary;
    QPointer<QWidget> PricePanel;
    // Loads the library, makes its window and registers the callbacks; false without a panel.
    bool BindPricePanel();
    // The price list of the price block and the currency, to the panel.
    void SendPriceToPanel() override;
    // The price block zeroed and sent.
    void ClearPriceBlock();
    void BringPricePanelToTop() override { PricePanelToTop(); }
    // The panel collapsed beside the window's lower left corner.
    void CollapsePricePanel();
    // The full recalculation: discounts reloaded, every window re-priced (marked for saving when
    // asked); nothing without an open document.
    void ReloadDiscountsAndRecalc() override { ReloadDiscountsAndRecalc(false); }
    bool ReloadDiscountsAndRecalc(bool markForSaving, QString *failure = nullptr);
    // "Заказ" > "Полный перерасчет цены".
    void miRecalcPriceClick() { RecalcPricesOnRequest(true); }
    // The price recalculation the user asked for, with the discounts read again or not, and its
    // outcome said: the order's price in the hint panel, or why there is none.
    void RecalcPricesOnRequest(bool reloadDiscounts);
    // The panel's "Рассчитать цену": refused while a design window holds the calculation token;
    // selects the current period's price base first.
    void CalcPrice();
    // Where the panel may reach: the screen point of the lower limit on the window's left edge,
    // and the upper one with the lower limit's screen y in bottom.
    QPoint GetPosMin() const;
    QPoint GetPosMax(int &bottom) const;
    // The number of key in the price list; 0 for a key the list lacks.
    float GetValue(const QString &key) const;
    // Takes the panel's list into the price block; a bad list changes nothing.
    void ApplyPriceChange(const QStringList &list);
    // "Инфо/деньги", and the order form hidden again with the panel on top.
    void ShowOrderInfo();
    void HideOrderInfo();
    // The additional-items window of the whole order, at that screen point.
    void ShowOrderItemsWindow(int x, int y);
    // The panel's price period: a new one empties the reference caches and makes every position
    // window's prices outdated.
    void SetCurrentPeriodOut(int32_t periodId);
    void SetUseAllPricePeriod(bool useAll) { State.UseAllPricePeriods = useAll; }
    // The price periods of the database, read on first use.
    const TPricePeriodList &EnsurePricePeriods();
    // The period of that id, or the first current one; none when there is none.
    std::optional<TPricePeriodItem> FindPricePeriod(int32_t id);
    std::optional<TPricePeriodItem> GetCurrentPricePeriod();
    // "Общее" > "Панель расчета цены": the whole panel shown.
    void N101Click();
    // "Общее" > "Создать кнопку из позиции": the active window's current construction stored as
    // the template of the slot the user picks.
    void N47Click();
    // "Заказ" > "Сохранить цены в файл": the panel's price calculation.
    void N103Click() { CalcPrice(); }
    // A commercial offer, not an order, is open: the offer's commands follow.
    void SetOfferOpen(bool open);
    // The additional items and every position window priced again.
    void RepriceAndMarkAll(bool markForSaving);
    // ---- The order's additional items, vent valves and installation.
    // The stored glass units of the open order not taken by a frame yet, largest id first.
    void BuildOrderGlassIds();
    // The additional-items window refilled from the open order's stored items, its vent valves
    // put back on their frames and its nets and sub-profiles handed to their windows.
    void LoadOrderItems();
    // The same from the two item blocks of an offer file at the reader, every line re-priced; a
    // damaged block throws vh::bin::FormatError and changes nothing.
    void LoadOfferItems(vh::bin::BinaryReader &in);
    // The installation records of the order: one per position window that describes itself, in
    // plain order, then the installable items (CollectInstallationItems).
    std::vector<MontageInputRec> BuildMontageRecords();
    // The installation positions at the order's opening, and the stored installation of an order.
    void LoadOrderMontage();
    // The installation rebuilt from the order and its totals into the price block.
    void RecalcMontage();
    // "Расчет монтажа".
    void ToolButton30Click();
    // The installation window's command in two halves: the price check and refresh before the
    // window (false: it is not to be shown), and what its closing brings into the order.
    bool PrepareMontageWindow();
    void MontageWindowClosed();
    // "Дополнительно к заказу/предложению"; the price panel's button runs it at a screen point.
    void ToolButton32Click();
    void ShowOrderExtras() override { ToolButton32Click(); }

    // ---- Prices of the open order and its totals.
    // The price period and the positions without a hardware set, before a price calculation;
    // false when the calculation is refused or the user goes back to designing. alwaysShow asks
    // also what the message log answered already.
    bool CheckPricePeriod(bool alwaysShow);
    // Every position window priced again, the active one (a product's base window) last, then the
    // order totals, the items' totals and the remnants' note, all sent to the panel; false when
    // the check refused or the calculation failed.
    // failure, when given, receives the reason of a failed calculation.
    bool RecalcPrices(bool checkFirst, QString *failure = nullptr);
    bool RecalcPrices() override { return RecalcPrices(false); }
    // The same without the check, keeping every window's modified flag as it was unless the
    // calculation failed; its answer.
    bool RecalcAllKeepModified();
    // "Перерасчет цен".
    void TB_CalcPriceClick() { RecalcPricesOnRequest(false); }
    // The items' group totals into the price block, and their purchase total.
    void CalcDopTotals() override;
    // The cost of the lamination blanks' remnants (system parameter PRC_L_OST "1").
    void CalcRemnantsCost();
    // The price list and the panel's note on the remnants' cost.
    void ShowRemnantsInfo();
    void ShowRemainderInfo() override { ShowRemnantsInfo(); }
    // The order's price and area in the status bar, its rounded price in the price block.
    void ShowOrderTotals();
    void RefreshOrderPrice() override { ShowOrderTotals(); }
    // The selected priced extras priced by the money sheet; their sum.
    double RepriceOrderItems();
    // "Установка размера скидки на цену": the discount within the user's limits.
    void ButtSkidkaClick();
    // A press on the status bar at x: panel 1 the markup, panel 2 the items switch (right 7).
    void StatusBar1MouseDown(int x);
    // "Скидка : " and the discount on Label1.
    void ShowDiscount();

    // ---- The open order's stage data.
    // The open stage's delivery values, white flag, order and dealer into State.
    void LoadStageData();
    // Writes the edited head into the write transaction of the order save; nothing unless the
    // order form reported a change.
    void UpdateOrderStageData();
    // The open order's head as the order form last left it.
    TEditedOrderHead OrderHead;

    // "Заказ" > "Инфо/деньги" and the tool button "Информация по заказу": the order form over the
    // open order's head, the production-day table given the order's windows per material; nothing
    // without an open order.
    void N67Click();
    // "Настройка профиля" for all positions.
    void N105Click();
    void ToolButton23Click() { N67Click(); }
    // The order form goes before the plug-ins and the reference module it holds.
    void FreeOrderForm();
    // The counted windows' items per material letter.
    std::map<char, int32_t> WindowsByMaterial();

    // ---- Small commands.
    // "Отменить последнее действие" (and the design window's undo button): the active window's
    // last change undone, refused while its first construction holds a vent valve.
    void UndoClick() override;
    // "вертикальный", "горизонтальный": the active window inserts an impost of that direction.
    void N23Click() { InsertImpost(true); }
    void N24Click() { InsertImpost(false); }
    void InsertImpost(bool vertical);
    // "Напомнить": the reminders of the open order.
    void N72Click();
    void ToolButton24Click() { N72Click(); }
    // "Прикрепить": the attached files of the open order, or of the open offer in memory.
    void N74Click();
    void ToolButton25Click() { N74Click(); }
    // "Сохранить рисунок позиции в метафайл": the active position's first construction with its
    // dimensions into the SVG file the user names.
    void ToolButton29Click();
    void N63Click() { ToolButton29Click(); }
    // "GUID в файл": "guid.vhgd" in the current folder, the int32 values 1 to 5.
    void N30Click();
    // The enabled priced extras' counts by kind, for the document run.
    TDocExtrasCounts CountExtraRowsByKind() const;

    // ---- The print buttons over the print lists of the settings.
    // "Печать комплекта документов": every document of the set, printed without preview; the
    // previews are switched on again however the set ends.
    void tbPrintClick();
    // "Печать коммерческого предложения", "Печать чертежей окон": the first document of the list,
    // previewed.
    void tbViewCommClick() { RunFirstPrintDocument(2); }
    void tbWinAllScreenClick() { RunFirstPrintDocument(1); }
    // The document item of "Документы" with that caption; none.
    TDocumentItem *FindDocumentItem(const QString &caption) const;

    // ---- The start panel while nothing is open, and the open button's drop-down.
    TStartPanel *pnCntrlButt = nullptr;
    void HideControlButtons() override;
    // The window shown: the report tool buttons and the menu "Отчеты" hidden, the panel centred.
    void FormShow();
    // "ОТКРЫТЬ ЗАКАЗ" and the drop-down's "Открыть заказ": "Заказ" > "Открыть".
    void btOpenOrderClick() { N10Click(); }
    void N48Click() { N10Click(); }

    // ---- Opening a stored order.
    // "Заказ" > "Открыть": the defaults of new windows and the command-line order forgotten, the
    // offer's tool buttons off, then the opening.
    void N10Click();
    // The order the user chooses (or the caller has put the order list on): its header, one
    // hidden window and button per position, its items and installation; the first position is
    // shown when sender is given, else the position to show. An order the list does not hold is
    // refused with a message.
    void OpenOrder(QObject *sender);
    // The automation's opening (MainFormAutomation.cpp): the order list on that one order, archived
    // ones too, then the opening without a dialog with that position to show (-1 or 0 the
    // first). False, the open order kept, when there is no such order.
    bool OpenOrderById(int32_t orderId, int32_t positionToShow);
    // "Функция не доступна!!!" once per position button, each button's window left unmodified.
    void ShowUnavailableForPositions();

    // ---- The order's glass-unit menu "Общее" > "Установить для всех" > "Стеклопакет" > "Выбрать".
    // The menu of the whole order (or of a position, which the menu bar does not have); none.
    QMenu *GlassChoiceMenu(bool wholeOrder) const;
    // Empties it; the menu, or none.
    QMenu *ClearGlassMenu(bool wholeOrder);
    void FillGlassMenu(const QList<TGlassDescr *> &descrs) override;
    void FillOrderGlassMenu(const std::vector<TGlassDescr> &glass) override;
    std::optional<std::vector<TGlassDescr>> CollectOrderGlass() override;
    void StartGlassMenuUpdate() override { StartGlassMenuUpdate(std::nullopt); }
    // The refresh on its worker; collected: the units already gathered.
    void StartGlassMenuUpdate(std::optional<std::vector<TGlassDescr>> collected);
    // The glass dialog starts from the unit; on OK mode 1 gives every opening, 2 the glass-unit
    // openings, 4 the fillings, 8 the openings holding the starting unit the choice, in every
    // editable position (all) or the active one.
    void ApplyGlassToPositions(int mode, bool all, const TGlassDescr *start);
    void GlassMenuItemClick(QAction *item);
    // "Все", "Кроме заполнения", "Заполнение": from the menu's first unit, to every position.
    void ASPOrderClick() { ApplyGlassToOrder(1); }
    void GlsOrderClick() { ApplyGlassToOrder(2); }
    void FlrOrderClick() { ApplyGlassToOrder(4); }
    // ---- The open order's window counters and its characteristics records.
    // Items of the position windows of that material letter ('P', 'W', 'V'; 0 all).
    int GetNumWin(char material) const;
    // The rest count only single-construction windows outside the block layout, of that letter
    // and workshop (-1 any), each item once: standard 1 the standard ones, 0 the non-standard.
    int GetNumWinGeo(char material, int32_t workshop, int32_t standard) const;
    int GetNumKrasWin(char material, int32_t workshop) const;
    int GetNumLaminWin(char material, int32_t workshop) const;
    int GetNumDoor(char material, int32_t workshop, int32_t type) const;
    int GetNumImps(char material, int32_t workshop, bool allKinds, int32_t kind) const;
    int GetNumUnStandartImps(char material, int32_t workshop, int32_t kind) const;
    int GetNumPack(char material, int32_t workshop) const;
    // The stage's ordered windows of the material ("P", "W", "V", "A"): false, outputs untouched,
    // when the stage has no row for it.
    bool GetStageWindowCounts(const QString &material, int32_t &standard, int32_t &nonStandard) const;
    // The material letters ('V' as 'W') and workshops of the position windows; "PWA" and the
    // single workshop 0 without any.
    void CollectMaterialsAndWorkshops(std::vector<int32_t> &workshops, QByteArray &materials) const;
    // The whole order (with the rows per material and workshop when perWorkshop), and the windows
    // ordered but not designed yet.
    TOrdDescrPtr BuildOrderCharacteristics(bool perWorkshop) const;
    TOrdDescrPtr BuildRemainingCharacteristics() const;
    // The production-day module gets both builders with this window.
    void HandBuildersTo(TDCL_DM &module, const QString &folder);

    // ---- Positions of the open order.
    // Whether the order allows that many more PVC, wooden (with wood-aluminium) and aluminium
    // items against the stage's ordered rows; a material without a row is not checked. An offer
    // always allows; a refusal says why.
    bool CheckOrderedCounts(int32_t pvc, int32_t wood, int32_t alu) override;
    // The designed count summed over the visible position buttons, the button's item count cut
    // to the room left (false then); every window shows the counts.
    bool FitPositionCount(TSpeedPos *button) override;
    void ShowPositionCounts();
    // Deletes the window's position (and closes its block members' windows) after asking, unless
    // noQuestion; refused while items of it are in production. Its rows go at the next save.
    bool DeletePosition(TDesignWindow *window) override;
    bool DeletePosition(TForm2 *window, bool noQuestion);
    // "Позиция" > "Сохранить": the rows of hidden positions deleted and the active position
    // saved in one transaction, after the count and size checks.
    void N6Click();
    // "Позиция" > "Удалить": the active position, or every position of the active block.
    void N4Click();
    // Deletes the block's member positions without asking, stopping at the first that cannot go
    // (its frame stays in the block); the block window closes when all went.
    bool DeleteBlockPositions(TForm2 *block);
    // "Позиция" > "Создать": a new position through the new-window dialog, up to the ordered
    // count.
    void N9Click();
    // Whether the open order takes another window; when all it ordered are designed, says so.
    bool OrderTakesAnotherWindow();
    // A new position (none: a new window) or new parameters for the window, through the dialog;
    // false when cancelled or refused.
    bool CreatePosition(TDesignWindow *window) override;
    bool CreatePosition(TForm2 *window, bool askCount);
    // "Файл" > "Создать блок": a block window through the dialog's plain mode.
    void N46Click();
    void CreateBlockWindow();
    // The dialog's choice into the defaults; the four colour companions of the new window.
    std::array<int32_t, 4> TakeDefaultsFromDialog(const TForm3 &dialog);
    // "Позиция" > "Копировать" and "Копировать зеркально" (the copy, then mirrored): the active
    // position into a new one with the number and count the count dialog gives; false when
    // nothing was copied.
    void N5Click();
    void N58Click();
    bool CopyPosition(bool refreshGlassMenu);
    // The copy's design window, shown with its button; none when the ordered counts refuse it
    // or a construction cannot be rebuilt.
    TForm2 *CopyInto(TForm2 &source, int32_t number, int32_t count);
    // A block window's copy: a new block window and one member position per construction,
    // numbered from number, with the block's dimension lines and joint blocks.
    TForm2 *CopyBlockInto(TForm2 &source, int32_t number, int32_t count);
    // Every opening of the snapshot tree forgets its stored glass unit.
    static void ClearSnapshotGlassIds(TSaveFrame &snapshot);
    // The additional items hanging on the source construction, made again for the copy in its
    // window: the sub-profile of an outer frame, the vent valves and the sashes' mosquito nets.
    void CopyFrameItems(const TMainFrame &source, TMainFrame &copy, TForm2 &window);
    // The copy's valves made again on the bars of the same index, each with an item of its own.
    void CopyVentValves(const TMainFrame &source, TMainFrame &copy, TForm2 &window);
    // Sash by sash (the i-th of each), nets with items of their own, and the sashes' valves.
    void CopySashNets(const TMainFrame &source, TMainFrame &copy, TForm2 &window);
    // A product preset's seal colour, hardware system, bead style and additional colour into every
    // frame record of the snapshot tree.
    static void ApplyProductToSnapshot(TSaveFrame &snapshot, const TProduct &product);
    // A window made while a position is copied or a product built receives its constructions
    // from the copy or the product.
    bool NoFirstFrame() const override { return State.CopyingPosition || State.BuildingProduct; }
    // The defaults of new positions: a snapshot, put back, and taken over from a window.
    TOldWinsParams SaveDefaults() const;
    void RestoreDefaults(const TOldWinsParams &saved);
    void TakeDefaultsFromWindow(const TForm2 &window);

    // ---- Block windows of the open order.
    // The window in block-layout mode whose block holds the frame; none.
    TForm2 *FindBlockWindowOfFrame(const TMainFrame *frame) const;
    // That window's block number; 0 without one.
    int32_t BlockNumberOfFrame(const TMainFrame *frame) const override;
    // The largest block number of the windows in block-layout mode; -1 when there is none.
    int32_t GetHighestBlockNumber() const;
    // One block window per block of the open order, built from the block data of the member
    // saved last (highest revision); a block whose data is missing or damaged gets none. The
    // first window made; none.
    TForm2 *RestoreBlockWindows();
    // The order's workshop for additional items: none is chosen, always true.
    bool ChooseOrderWorkshop(bool fromMenu);
    void nOrdWShopClick() { ChooseOrderWorkshop(true); }

    // ---- Saving and closing the open order, and its readiness for production.
    // "Заказ" > "Сохранить" and "Сохранение всего заказа/предложения": the open offer saved as the
    // user chooses, or the order saved with right 9.
    void N13Click();
    // "Предложение" > "Сохранить": as "Заказ" > "Сохранить".
    void SaveCommPropClick() { N13Click(); }
    // Right 9 and the order save; false when either refused.
    bool SaveOpenOrder();
    // "Заказ" > "Сохранить фурнитуру": every position's hardware written again.
    void N98Click();
    // "Заказ" > "Закрыть" (F4).
    void N22Click() { CheckUnsavedChanges(nullptr); }
    // Held while an order or an offer opens: its windows are still being worked on, so it is not
    // closed meanwhile and the program's close waits until the last opening ends.
    [[nodiscard]] QScopeGuard<std::function<void()>> HoldClosingWhileOpening();
    // Writes the open order in one transaction of the reference module after its checks; true
    // when it was committed. Every refusal and failure has said why and written nothing.
    bool SaveOrder();
    // A save refused because another user wrote the position since it was opened: asks whether to
    // reload it as stored (after the current command) or to keep this version as a new position;
    // true when the save is to run again for the copy.
    bool AnswerChangedPosition(const TPositionChanged &changed);
    // The dealer's balance, the plan, the dimensions, the status rights and the wooden shelves.
    bool CheckBeforeSave();
    // False, with the positions named before the trailer, when a position's dimensions were never
    // entered.
    bool CheckDimensionsSet(const QString &trailer);
    // A changed single construction without a bill of materials gets its prices made outdated.
    void CheckCalcKomplekt();
    void DeleteRemovedPositions();
    void ClearRemovedPositions() { State.DeletedPositions.clear(); }
    // The stored items the user deleted in the additional-items window removed from the order.
    void ApplyItemDeletions();
    // The order's own items and every vent valve stored again; the positions whose valve could
    // not be stored are added to lostValves.
    void SaveOrderItems(QList<int32_t> &lostValves);
    // The plan's window count against the designed one: asks before leaving the order.
    bool ConfirmWindowCount();
    // The main window as after its start-up, without an order.
    void ResetOrderState();
    // The order form hidden when it exists.
    void HideOrderForm();
    void FreeExtraRows() { State.PricedExtras.clear(); }
    // The priced extra records made anew from the open document's additional items
    // (MainFormExtraRows.cpp).
    void FillExtraRows();
    // Whether the order may be offered as ready: seen when that is asked, every unprojected
    // position set "В работу".
    bool CanSetReadiness();
    // Offers to set the order ready for production on closing it.
    void SetReadiness();
    // ---- The offer stream of the open document, the offer and exchange files, the number change.
    // The open order or offer as an offer stream in memory; false on any failure, and then the
    // caller stores nothing.
    bool WriteOfferStream(QByteArray &stream, const TDeliveryInfo &delivery, bool exchange);
    void WriteOfferItems(TOfferStream &offer);
    // The stream saved at path as a whole or not at all; false when writing or saving fails.
    bool WriteOfferFile(const QString &path, const TDeliveryInfo &delivery, bool exchange);
    // "Заказ" > "Сохранить как файл обмена": the open order with its stage's delivery data.
    void N85Click();
    // "Заказ" > "Изменить номер заказа": the open order's number, or the one typed without one.
    void N88Click();
    // The offer stream read into the main window as the open offer; false, with nothing changed,
    // for a stream without the magic (silently), a damaged one or one whose owner is refused
    // (each with its message).
    bool LoadOfferStream(const QByteArray &stream);
    // "Предложение" > "Открыть": an offer chosen in the offer list of the database.
    void OpenCommPropClick();
    // An offer file opened as the open offer; false when it cannot be read or loaded.
    bool OpenOfferFile(const QString &path);
    // "Предложение" > "Открыть из файла": an offer file chosen in the offer file search.
    void miCommFileOpenClick();
    // "Сохранить как...": the open offer stored as the user chooses; false when nothing was
    // stored (cancelled, refused or failed), and then the offer stays open and modified.
    bool SaveOffer(bool asOrder);
    // The open offer as a PROPOSAL row after the offer information dialog: its own row again, a
    // new one when never stored, or with group a new version in the offer's group.
    bool StoreOfferInDatabase(bool group);
    // "Как заказ": the offer's positions saved into an order chosen in the order list, which then
    // stays open; false, with the offer open as it was, when refused or not saved.
    bool SaveOfferIntoOrder();
    // ---- Products of an offer position.
    // "Добавить продукт к расчету": the active position rebuilt from a chosen product preset in
    // a product window of its own; at most two per position.
    void miAddProductClick();
    // "Удалить продукт из расчета": the active product window closed; nothing for a position.
    void miDelProductClick();
    // "Перечень используемых продуктов": the parameters every position uses, as a tree.
    void miListProductsClick();
    // "Настройка продуктов": the product presets edited.
    void miProductsClick();
    // The product window of the base window built from the product; none, with the message
    // shown, when the product does not fit one of its constructions.
    TForm2 *BuildProductWindow(TForm2 &base, const TProduct &product, const TBeadChoice &bead);
    // "Информация о заказчике" and "Информация о коммерческом предложении": the open offer's date,
    // customer data, number, ready date and dealer; a new dealer re-prices every position.
    void miCommPropInfoClick();
    // Whether an offer is open; with an order open instead, says that the command is the offer's.
    bool OfferOpenForCommand();
    // "Заказ" > "Создать" and "Создание заказа": a new order through the order form, opened with
    // the dialog of its first position.
    void N55Click();
    // A new customer order and its first stage through the order form (from the open offer with
    // fromOffer); its number into number. False when none was made: a form left without OK or a
    // failure removes the new order again.
    bool CreateOrderRecord(QString &number, bool fromOffer);
    // A new offer: the open document closed, the current price period selected, the customer
    // category and markup asked (dealerId -1) or the given dealer taken, then its first position
    // through the new-window dialog; cancelling that dialog leaves the offer open and empty.
    void CreateOffer(int32_t dealerId);
    // "Предложение" > "Создать", "Создать коммерческое предложение" and "ПРЕДЛОЖЕНИЕ".
    void CommPropClick() { CreateOffer(-1); }
    void ToolButton14Click() { CommPropClick(); }
    void btCommPropClick() { CreateOffer(-1); }
    // "ОТКРЫТЬ ПРЕДЛОЖЕНИЕ", and the open button's "Открыть предложение" (which forgets the number
    // read from a file first).
    void btOpenCommPropClick() { OpenCommPropClick(); }
    void N52Click();
    // "РАСЧЕТ1".."РАСЧЕТ3": an offer for the customer the settings keep for the button's tag.
    void btCalc1Click();
    // "Сохранение предложение в группу": only an offer stored before heads a group.
    void btSaveGroupClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormCreate(const QStringList &args, std::unique_ptr<TUserDM> loggedIn);
    void BuildStrips();
    void BuildStatusBar();
    void CreateCaches();
    void ConnectCommands();
    void ConnectSavingCommands();
    void ConnectOfferCommands();
    void ConnectOfferOpenCommands();
    void ConnectOfferSaveCommands();
    void ConnectOrderCreateCommands();
    // The offer's dates before it becomes an order (a past date reported and moved to today), and
    // whether the number of its exchange file may be taken; false when that number is taken.
    bool CheckOfferDatesForOrder();
    // The confirmed order form's head into the main window, the new stage's money sheet,
    // characteristics and module data stored.
    void TakeNewOrderHead(const TFNewOrder2Full &form);
    void ConnectOfferCreateCommands();
    void ConnectOfferProductCommands();
    TProductsLinks ProductsLinks() const;
    // The base window's construction rebuilt with the product's parameters for the product
    // window; none when the product's profile system does not fit it.
    std::unique_ptr<TMainFrame> BuildProductFrame(TMainFrame &frame, TForm2 &window, const TProduct &product);
    struct TOfferWindowCounts {
        int32_t Pvc = 0;
        int32_t Wood = 0;
    };
    TOfferWindowCounts OfferWindowCounts();
    struct TOfferIdentity {
        int32_t OrderId = -1;
        QString Number;
        int32_t DealerId = -1;
        int32_t StageId = -1;
        int32_t WinOrderId = -1;
        int32_t PlannedWindows = 0;
        QString Caption;
    };
    // Before an offer is chosen: no defaults set, no order named, a document state.
    void PrepareOfferOpening();
    // The parts of reading an offer stream.
    struct TOfferOwner {
        int32_t DealerId = -1;
        bool OwnLevel = false; // the stream was written at this dealer's level
        bool Saver = false;    // by the logged-in user
    };
    std::optional<TOfferOwner> CheckOfferOwner(const TOfferStream &offer);
    void ApplyOfferStream(const TOfferStream &offer, const TOfferOwner &owner);
    void ApplyOfferPercents(int32_t markupCode, int32_t discountCode);
    TForm2 *LoadOfferPositions(const TOfferStream &offer, bool ownLevel);
    void ApplyOfferUnprojected(const TOfferUnprojected &unprojected);
    void ApplyOfferPricePeriod(int32_t periodId);
    void PublishPriceMethods();
    void PublishCounters();
    void ConnectPositionCommands();
    void ConnectNewPositionCommands();
    void ConnectCopyCommands();
    TForm3::THost NewWindowHost();
    void ShowItemCount(TForm2 &window, int32_t count);
    TDesignParams NewWindowParams(const TForm3 &dialog, bool block, int32_t blockNumber) const;
    // Copies times the amount over the single-construction windows the counters take.
    int32_t SumSingleFrames(char material, int32_t workshop,
                            const std::function<int32_t(const TMainFrame &)> &amount) const;
    // The value of the per-material name of that index, 'W' with the wood-aluminium windows.
    int32_t MaterialParam(int index, char material, int32_t workshop) const;
    struct TOrderTotals {
        int32_t Ordered = 0, Designed = 0, Remaining = 0;
        int32_t Area = 0, Self = 0, Charge = 0;
    };
    TOrderTotals OrderTotals() const;
    void RegisterPricePanelCallbacks();
    void ApplyGlassToOrder(int mode);
    void ConnectOpenedOrderCommands();
    void BuildStartPanel();
    void ShowControlButtons();
    void ConnectSmallCommands();
    void ConnectPrintButtons();
    QStringList PrintList(int mode) const;
    void RunFirstPrintDocument(int mode);
    void BuildOpenButtonMenu();
    // The glass units of the stored designs read at the opening, for the glass-unit menu.
    std::vector<TGlassDescr> FOpenedGlass;
    // The parts of the opening.
    void LoadOrderHeader(bool showFirst);
    void LoadOrderPricePeriod(int32_t periodId);
    // The period made the order's, handed to the panel, its price base selected; false, after the
    // refusal text, when the base cannot be selected.
    bool SelectPricePeriod(int32_t periodId,
                           const QString &refusal = QStringLiteral(
                               "Не удалось подключиться к базе ценовых периодов.\nРасчет цен невозможен."));
    void HandPeriodsToPanel();
    void LoadStageWindows();
    // newOrder: the order was created by this opening, whose documents may wait for its fields.
    void LoadOrderPositions(bool newOrder);
    TForm2 *OpenPositionWindows();
    void ShowOpenedPosition(TForm2 *window);
    // The block numbers of the position windows with the highest revision of each, ascending.
    std::vector<std::pair<int32_t, int32_t>> CollectBlocks() const;
    QList<TForm2 *> GetBlockMembers(int32_t blockNumber) const;
    // One above the highest number of the counted windows.
    int32_t NextPositionNumber() const;
    // The block data (extras of the first stored construction) of each window opened, until the
    // block windows are rebuilt.
    QHash<const TForm2 *, QByteArray> FStoredBlockData;

    std::unique_ptr<TStartFrm> FStartFrm;
    std::unique_ptr<TPrgrFrm> FPrgrFrm;
    std::unique_ptr<TProfHash> FProfHash;
    std::unique_ptr<TProfSysHash> FProfSysHash;
    std::unique_ptr<TGlHash> FGlHash;
    std::unique_ptr<TColorHash> FColorHash;
    std::unique_ptr<TIrnHash> FIrnHash;
    std::unique_ptr<TFurCaches> FFurCaches;
    std::unique_ptr<TWoodCaches> FWoodCaches;
    QList<QAction *> FDocumentCommands;
    std::optional<TPricePeriodList> FPricePeriods;
    std::vector<PricePanelPeriodRecord> FPanelPeriodRecords; // the panel keeps their addresses
    // What the hint panel shows while no command's hint is shown: the last recalculation's outcome.
    QString FStatusNote;
    bool FClosing = false; // "Выход": the close needs no request
    // Closing while a document opens: how many openings hold it, and the close asked meanwhile.
    enum class TDeferredClose : uint8_t { None, Close, Exit };
    int FOpeningsHoldingClose = 0;
    TDeferredClose FDeferredClose = TDeferredClose::None;
    // True when the close event waits for an opening; the close is then remembered.
    bool DeferCloseWhileOpening();
};

extern TForm1 *Form1;

// The name of the mutex that a program driving the designer holds.
inline constexpr char ConstrFromOrvellMutex[] = "VH_CONSTR_FROM_ORVELL";
