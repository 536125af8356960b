/*
 * Builds the designer's main window, starts the services the program shares and governs how the
 * window closes. The constructor makes menus, bars and strips, then the window list, then binds
 * commands by object name, and only then runs FormCreate, which logs in, sets the starting state,
 * loads plug-ins and caches and ends in the no-document state. State carries what the commands
 * share. Several globals point at objects the form owns, so the destructor withdraws them. Closing
 * runs through closeEvent, which asks CloseRequest unless FClosing was set beforehand.
 */
#include "designer/ui/MainForm.h"

#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/data/UserDM.h"
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/orders/DilerGUID.h"
#include "designer/reports/DocsDM.h"
#include "designer/reports/forms/PrintMngFrm.h"
#include "platform/win/FileTypeRegistration.h"
#include "common/forms/GridTexts.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainMenu.h"
#include "designer/ui/PlugInLoading.h"
#include "designer/ui/PrgrFrm.h"
#include "designer/ui/ProgramDialogs.h"
#include "designer/ui/ReportTemplates.h"
#include "designer/ui/StartFrm.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/util/InstallFolder.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/MoneyText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"
#include "platform/win/NamedMutex.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMutexLocker>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

TForm1 *Form1 = nullptr;

namespace {

// Right 7: changing the discount; 72 to 74: the order plug-ins and attached files.
constexpr int32_t RightDiscount = 7;
// Holding one of these is enough for FormCreate to go on and look for the plug-in files.
constexpr int32_t OrderPlugInRights[] = {72, 73, 74};

QString DiscountText(double discount) { return QStringLiteral("Скидка : ") + FormatMoney(discount) + QLatin1Char('%'); }

} // namespace

// The null login makes FormCreate create a user module and connect it itself.
TForm1::TForm1(const QStringList &args, QWidget *parent) : TForm1(args, nullptr, parent) {}

TForm1::TForm1(const QStringList &args, std::unique_ptr<TUserDM> loggedIn, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vozovadiduv"));
    // The menu and toolbars come first because later steps find their parts by object name:
    // BuildStrips needs ToolBar1, DocumentsMenu needs N81Menu, and ConnectCommands throws for a
    // command that does not exist yet.
    BuildMainMenu(*this);
    BuildToolBars(*this);
    BuildStrips();
    BuildStatusBar();
    // Needs MdiArea, which BuildStrips has just created.
    ListFrm = std::make_unique<TListFrm>(MdiArea);
    DocumentsMenu = findChild<QMenu *>(QStringLiteral("N81Menu"));
    ConnectCommands();
    MainWindow = this;
    MuntinDefaults = this;
    Dialogs = std::make_unique<TProgramDialogs>();
    DesignDialogs = Dialogs.get();
    // The lambda captures this and reads the order id at each call, so it follows the open order.
    // The destructor must replace it before the form is gone.
    SetDocsOrderSource([this] { return State.OrderId; });
    // An error stops the creation where it happened; the window goes on as far as it was built.
    vh::ui::runGuarded([&] { FormCreate(args, std::move(loggedIn)); });
}

void TForm1::BuildStrips()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PnlBlkPosBtn = new QWidget(central);
    PnlBlkPosBtn->setObjectName(QStringLiteral("PnlBlkPosBtn"));
    PnlBlkPosBtn->hide(); // until an order has a block
    // The panel is passed as a reference to a pointer so that the helper can set the member
    // itself. setWidget makes the scroll area the panel's owner.
    auto scroller = [&](const QString &name, const QString &panelName, QWidget *&panel) {
        auto *area = new QScrollArea(central);
        area->setObjectName(name);
        area->setWidgetResizable(true);
        area->setFixedHeight(32);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        panel = new QWidget(area);
        panel->setObjectName(panelName);
        area->setWidget(panel);
        return area;
    };
    PageScroller1 = scroller(QStringLiteral("PageScroller1"), QStringLiteral("Panel1"), Panel1);
    PageScroller2 = scroller(QStringLiteral("PageScroller2"), QStringLiteral("PnlProducts"), PnlProducts);
    MdiArea = new QMdiArea(central);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    layout->addWidget(PnlBlkPosBtn);
    layout->addWidget(PageScroller1);
    layout->addWidget(PageScroller2);
    // The stretch of 1 gives the MDI area the height left over by the strips above it, which have
    // no stretch.
    layout->addWidget(MdiArea, 1);
    setCentralWidget(central);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The result of findChild is used without a test, so ToolBar1 must exist before this method
    // runs.
    findChild<QToolBar *>(QStringLiteral("ToolBar1"))->addWidget(Label1);
    lbCurrency = new QToolButton(this);
    lbCurrency->setObjectName(QStringLiteral("lbCurrency"));
    lbCurrency->setAutoRaise(true);
    lbCurrency->setText(State.CurrencyId);
    connect(lbCurrency, &QToolButton::clicked, this, &TForm1::lbCurrencyClick);
    findChild<QToolBar *>(QStringLiteral("ToolBar1"))->addWidget(lbCurrency);
}

void TForm1::ShowDiscount() { Label1->setText(DiscountText(State.Discount)); }

void TForm1::BuildStatusBar()
{
    // The markup switches keep their width; a price or an area is at least as wide as its panel
    // was and widens to its text; the hint takes the room they leave.
    struct Panel {
        const char *Text;
        int Width;
        bool Raised;
    };
    // The order here is the panel index used by SetStatusPanel: 0 is the hint, 1 and 2 the markup
    // switches, then price and area in turn for the order (3, 4), the position (5, 6) and the item
    // (7, 8). The size must agree with the loop below and with Panels.
    static const Panel panels[9] = {{"", 0, false},    {"Н", 40, true},
                                    {"В", 40, true},   {"Цена заказа:", 120, false},
                                    {"S:", 50, false}, {"Цена позиции:", 120, false},
                                    {"S:", 50, false}, {"Цена изделия:", 120, false},
                                    {"S:", 50, false}};
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->installEventFilter(this);
    for (int i = 0; i < 9; ++i) {
        auto *label = new QLabel(QString::fromUtf8(panels[i].Text), bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        const bool hint = i == 0;
        if (panels[i].Raised) {
            label->setFixedWidth(panels[i].Width);
            label->setAlignment(Qt::AlignCenter);
            label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        } else if (hint) {
            // With the Ignored policy a long hint cannot force the bar, and with it the window, to
            // grow wider; the text is cut off instead.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            label->setMinimumWidth(panels[i].Width);
            label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        }
        bar->addWidget(label, hint ? 1 : 0);
        Panels[i] = label;
    }
}

void TForm1::SetStatusPanel(int index, const QString &text)
{
    // An index outside the panels, or a panel not made yet, is passed over silently, so callers
    // need no check of their own.
    if (index >= 0 && index < int(Panels.size()) && Panels[size_t(index)])
        Panels[size_t(index)]->setText(text);
}

// Each name is resolved through Command, so a missing or mistyped one throws here, while the
// window is being built, and not at the first click. Names listed together in a loop share one
// handler.
void TForm1::ConnectCommands()
{
    Command(QStringLiteral("N20"))->handle(this, &TForm1::N20Click);
    Command(QStringLiteral("N10"))->handle(this, &TForm1::N10Click);
    ConnectOpenedOrderCommands();
    Command(QStringLiteral("miClearCache"))->handle(this, &TForm1::miClearCacheClick);
    Command(QStringLiteral("N18"))->handle(this, &TForm1::N18Click);
    Command(QStringLiteral("N99"))->handle(this, &TForm1::N99Click);
    Command(QStringLiteral("N80"))->handle(this, &TForm1::N80Click);
    Command(QStringLiteral("miCommPropPrint"))->handle(this, &TForm1::miCommPropPrintClick);
    Command(QStringLiteral("ToolButton20"))->handle(this, &TForm1::ToolButton20Click);
    Command(QStringLiteral("N86"))->handle(this, &TForm1::N86Click);
    Command(QStringLiteral("N62"))->handle(this, &TForm1::N62Click);
    Command(QStringLiteral("miComplect"))->handle(this, &TForm1::miComplectClick);
    Command(QStringLiteral("btClose"))->handle(this, &TForm1::btCloseClick);
    Command(QStringLiteral("miCurrency"))->handle(this, &TForm1::miCurrencyClick);
    Command(QStringLiteral("N70"))->handle(this, &TForm1::N70Click);
    Command(QStringLiteral("miRecalcPrice"))->handle(this, &TForm1::miRecalcPriceClick);
    Command(QStringLiteral("N101"))->handle(this, &TForm1::N101Click);
    Command(QStringLiteral("N47"))->handle(this, &TForm1::N47Click);
    Command(QStringLiteral("N103"))->handle(this, &TForm1::N103Click);
    Command(QStringLiteral("nOrdWShop"))->handle(this, &TForm1::nOrdWShopClick);
    for (const char *name : {"ToolButton30", "N83"})
        Command(QLatin1String(name))->handle(this, &TForm1::ToolButton30Click);
    Command(QStringLiteral("TB_CalcPrice"))->handle(this, &TForm1::TB_CalcPriceClick);
    Command(QStringLiteral("ButtSkidka"))->handle(this, &TForm1::ButtSkidkaClick);
    ConnectPositionCommands();
    for (const char *name : {"ToolButton32", "ToolButton18", "N53"})
        Command(QLatin1String(name))->handle(this, &TForm1::ToolButton32Click);
    connect(Action(QStringLiteral("btClose")), &QAction::hovered, this, &TForm1::btCloseMouseMove);
    ConnectSavingCommands();
    ConnectOfferCommands();
    ConnectOrderCreateCommands();
}

QAction *TForm1::Action(const QString &name) const
{
    auto *action = findChild<QAction *>(name);
    // Throwing spares the callers a null test; they use the result directly.
    if (!action)
        throw std::logic_error("no command " + name.toStdString());
    return action;
}

vh::ui::Command *TForm1::Command(const QString &name) const
{
    // A plain QAction is found by Action but fails this cast, so it can be shown or hidden by name
    // but not given a handler through Command.
    auto *command = qobject_cast<vh::ui::Command *>(Action(name));
    if (!command)
        throw std::logic_error("not a command: " + name.toStdString());
    return command;
}

// Runs guarded from the constructor, so an exception in one step skips all the later ones. The
// order matters: rights need the user module, the template list needs the count of fixed menu
// items, and the closing SetNoDocumentState needs the command list.
void TForm1::FormCreate(const QStringList &args, std::unique_ptr<TUserDM> loggedIn)
{
    ConstrPath = ReadConstrPath();
    DDraw = std::make_unique<TDirectDraw>();
    setWindowState(Qt::WindowMaximized);
    SetGridTexts();

    State.PricePeriod = -1;
    // The token starts free, so the first TakeCalcToken succeeds.
    State.CalcToken = true;
    State.DiscountEditable = true;
    Action(QStringLiteral("ToolButton32"))->setVisible(true);
    State.Today = QDate::currentDate();
    State.DealerId = -1;
    // The block gets its full size at once, filled with zero bytes, so its length is right before
    // an order has been loaded.
    State.PriceBlock = QByteArray(PriceBlockSize, '\0');
    PublishPriceMethods();
    PublishCounters();

    FStartFrm = std::make_unique<TStartFrm>();
    StartFrm = FStartFrm.get();
    StartFrm->GiveWayToModalWindows();
    StartFrm->show();
    // Lets the start window paint before the login and loading below keep the event loop from
    // running. Events handled here still find the form's UserDM empty.
    QApplication::processEvents();

    UserDM = std::move(loggedIn);
    // A module handed in is used as it is; only one created here has to be connected.
    if (!UserDM) {
        UserDM = std::make_unique<TUserDM>();
        UserDM->Connect();
    }
    ::UserDM = UserDM.get();
    State.HasRight7 = UserDM->CheckRight(RightDiscount, 0);
    Command(QStringLiteral("ButtSkidka"))->setWanted(State.HasRight7);
    State.MIN_CHRG = UserDM->MIN_CHRG;
    State.MAX_CHRG = UserDM->MAX_CHRG;
    State.MIN_RED = UserDM->MIN_RED;
    State.MAX_RED = UserDM->MAX_RED;

    vh::text::setDecimalSeparator(QLatin1Char(','));
    // Markup and discount start at the lower end of the user's ranges: with MIN_CHRG 20 and
    // MIN_RED 5 the form opens with a markup of 20 and a discount of 5. The limits must therefore
    // be read first.
    State.Markup = State.MIN_CHRG;
    State.Discount = State.MIN_RED;
    ShowDiscount();

    State.DefaultParamsSet = false;
    State.Exiting = false;
    State.CreatingBlocks = false;
    State.OrderId = -1;
    State.PositionToShow = -1;

    if (const std::optional<QString> reports = InstallPath(QStringLiteral("Reports/designer/")))
        State.ReportsFolder = *reports;
    // Counted before the templates are added; ListReportTemplates relies on this number to tell
    // its own entries from the fixed ones.
    State.DocumentsFixedItems = DocumentsMenu->actions().size();
    ListReportTemplates();

    State.CurrencyFormat = QStringLiteral(",0.00у.е'.';-,0.00у.е'.'");

    LoadShapePlugIns();
    LoadDecorPlugIns();

    // There is no return in this block, so once the termination request comes back the startup
    // steps below still run.
    if (!BindPricePanel()) {
        ShowMsg(QStringLiteral("Не найден модуль ценовой панели.\nПрограмма будет завершена."),
                vh::ui::MbOk | vh::ui::MbIconError);
        vh::ui::requestTermination();
    }

    SetDocumentPrinting(false);

    State.OrderPlugInsEnabled = false;
    for (int32_t right : OrderPlugInRights) {
        if (UserDM->HasRight(right)) {
            State.OrderPlugInsEnabled = true;
            break;
        }
    }
    // The right alone is not enough: one of the two plug-in files must be there too. With only
    // Montage.vhpl installed the flag stays true; with neither it turns false.
    if (State.OrderPlugInsEnabled) {
        const std::optional<QString> measurement = InstallPath(QStringLiteral("Measurement.vhpl"));
        const std::optional<QString> montage = InstallPath(QStringLiteral("Montage.vhpl"));
        State.OrderPlugInsEnabled =
            (measurement && QFileInfo::exists(*measurement)) || (montage && QFileInfo::exists(*montage));
    }

    // Must follow the plug-in test, since it shows ToolButton25 according to that flag.
    ApplyStartupVisibility();
    Action(QStringLiteral("btClose"))->setVisible(false);
    BuildDocumentCommandList();

    CreateCaches();
    State.OfferFiles.clear();

    if (IsRegistrationSwitch(args))
        RegisterOfferFileType(QCoreApplication::applicationFilePath(), windowTitle());

    // Comes last because it walks the command list built above and replaces the discount button's
    // earlier setting: without a document the button is not wanted, even for a user who has the
    // right.
    SetNoDocumentState(true);
}

void TForm1::CreateCaches()
{
    FProfHash = NewProfHash();
    FProfSysHash = NewProfSysHash();
    FGlHash = NewGlHash();
    FColorHash = NewColorHash();
    FIrnHash = NewIrnHash();
    FFurCaches = std::make_unique<TFurCaches>();
    FWoodCaches = std::make_unique<TWoodCaches>();
    // The globals only borrow these caches; the form's members own them, and the destructor sets
    // the globals to null.
    ProfHash = FProfHash.get();
    ProfSysHash = FProfSysHash.get();
    GlHash = FGlHash.get();
    ColorHash = FColorHash.get();
    IrnHash = FIrnHash.get();
}

TForm1::~TForm1()
{
    // The stored lambda captures this form, so it is dropped before anything is torn down.
    SetDocsOrderSource({});
    FreeOrderForm();
    // Before the design windows, children of this window, go.
    DDraw.reset();
    State.OrderLog.clear();
    FreePlugIns();
    PricePanelLibrary.Free();
    ListFrm.reset();
    ProfHash = nullptr;
    ProfSysHash = nullptr;
    GlHash = nullptr;
    ColorHash = nullptr;
    IrnHash = nullptr;
    // The hardware module, a child of this window, goes after the caches.
    if (FurDM && FurDM->Caches == FFurCaches.get())
        FurDM->Caches = nullptr;
    // Detached only if the module still points to this form's caches. The members are destroyed
    // after this body, so the comparison still has a valid pointer.
    if (WoodDM && WoodDM->Caches == FWoodCaches.get())
        WoodDM->Caches = nullptr;
    // Each global is cleared only when it refers to this form or its object, so one that has
    // meanwhile been pointed elsewhere is left alone.
    if (::UserDM == UserDM.get())
        ::UserDM = nullptr;
    if (::ChkConds == ChkConds.get())
        ::ChkConds = nullptr;
    FreeStartFrm();
    if (Form1 == this)
        Form1 = nullptr;
    if (MainWindow == this)
        MainWindow = nullptr;
    if (MuntinDefaults == this)
        MuntinDefaults = nullptr;
    if (DesignDialogs == Dialogs.get())
        DesignDialogs = nullptr;
}

// Reading and clearing happen under one lock, so of two threads asking together only one gets
// true. The other gets false at once and does not wait for the token. Whoever got true has to call
// ReturnCalcToken.
bool TForm1::TakeCalcToken()
{
    QMutexLocker lock(&CalcTokenSection);
    return std::exchange(State.CalcToken, false);
}

void TForm1::ReturnCalcToken()
{
    QMutexLocker lock(&CalcTokenSection);
    // Set without asking who held it, so only the holder may call this; a stray call would let a
    // second calculation start beside the first.
    State.CalcToken = true;
}

void TForm1::FreeStartFrm()
{
    // The global goes first so that it does not point to a deleted window.
    if (StartFrm == FStartFrm.get())
        StartFrm = nullptr;
    FStartFrm.reset();
}

void TForm1::CreateProgress(int count)
{
    // A progress window that is already open is reused and starts again from 0.
    if (!FPrgrFrm) {
        FPrgrFrm = std::make_unique<TPrgrFrm>();
        PrgrFrm = FPrgrFrm.get();
    }
    FPrgrFrm->ProgressBar1->setValue(0);
    FPrgrFrm->show();
    // The share of the bar for one step: 4 steps give 25 each. A count of 0 or less gives 0, which
    // avoids the division and leaves the bar still.
    FPrgrFrm->Step = count > 0 ? 100.0 / count : 0;
    FPrgrFrm->Position = 0;
}

void TForm1::StepProgress(double divisor)
{
    if (!FPrgrFrm) {
        FPrgrFrm = std::make_unique<TPrgrFrm>();
        PrgrFrm = FPrgrFrm.get();
    }
    if (divisor != 0)
        FPrgrFrm->Position += FPrgrFrm->Step / divisor;
    // Position keeps its fraction and only the displayed value is rounded, so errors do not add
    // up. With 8 steps of 12.5 the bar shows 12, 25, 38, the halves going to the even number.
    FPrgrFrm->ProgressBar1->setValue(static_cast<int>(vh::text::roundHalfEven(FPrgrFrm->Position)));
}

void TForm1::CloseProgress()
{
    if (!FPrgrFrm)
        return;
    FPrgrFrm->ProgressBar1->setValue(100);
    if (PrgrFrm == FPrgrFrm.get())
        PrgrFrm = nullptr;
    FPrgrFrm.reset();
    // The price panel is not raised while the start window still exists.
    if (!StartFrm)
        PricePanelToTop();
}

void TForm1::BuildDocumentCommandList()
{
    // Emptied first so that a repeated call does not list the commands twice.
    FDocumentCommands.clear();
    static const char *const names[] = {"ToolButton3",
                                        "ToolButton7",
                                        "ToolButton9",
                                        "ToolButton11",
                                        "ToolButton12",
                                        "ToolButton15",
                                        "ToolButton18",
                                        "ToolButton20",
                                        "ToolButton21",
                                        "ToolButton23",
                                        "ToolButton24",
                                        "ToolButton25",
                                        "ToolButton28",
                                        "ToolButton29",
                                        "ToolButton30",
                                        "ToolButton32",
                                        "TB_CalcPrice",
                                        "btListProducts",
                                        "N13",
                                        "N85",
                                        "N67",
                                        "nOrdWShop",
                                        "N72",
                                        "N74",
                                        "N88",
                                        "miRecalcPrice",
                                        "N103",
                                        "N22",
                                        "SaveCommProp",
                                        "miSaveCommPropAs",
                                        "miSaveCommPropAsOrd",
                                        "miCommPropPrint",
                                        "miCommPropInfo",
                                        "N56",
                                        "N53",
                                        "N83",
                                        "N104",
                                        "N101",
                                        "N47",
                                        "N98",
                                        "miAddProduct",
                                        "miDelProduct",
                                        "miListProducts"};
    for (const char *name : names)
        FDocumentCommands << Action(QLatin1String(name));
}

void TForm1::SetNoDocumentState(bool noDocument)
{
    State.NoDocument = noDocument;
    for (QAction *command : std::as_const(FDocumentCommands))
        vh::ui::setEntryEnabled(command, !noDocument);
    // The discount can be changed only with a document open, a user module present and right 7
    // granted. Button and state flag take the same value so that they cannot disagree.
    const bool editable = !noDocument && UserDM && UserDM->CheckRight(RightDiscount, 0);
    Command(QStringLiteral("ButtSkidka"))->setWanted(editable);
    State.DiscountEditable = editable;
    // Off in both cases, with or without a document.
    Command(QStringLiteral("miComplect"))->setWanted(false);
}

void TForm1::SetDocumentPrinting(bool enabled)
{
    // Disabling the menu's own action closes the whole submenu without touching the state of its
    // entries.
    DocumentsMenu->menuAction()->setEnabled(enabled);
    for (const char *name : {"tbPrint", "tbViewComm", "tbWinAllScreen"})
        Command(QLatin1String(name))->setWanted(enabled);
}

void TForm1::ApplyStartupVisibility()
{
    for (const char *name : {"ToolButton15", "ToolButton28", "ToolButton24", "ToolButton31", "N44", "N82", "nOrdWShop",
                             "N98", "N72", "N74", "N103", "miDebug", "N64"})
        Action(QLatin1String(name))->setVisible(false);
    Command(QStringLiteral("N47"))->setWanted(false);
    for (const char *name : {"miCurrency", "miCommFileOpen", "ToolButton16", "ToolButton30", "N83"})
        Action(QLatin1String(name))->setVisible(true);
    Action(QStringLiteral("ToolButton25"))->setVisible(State.OrderPlugInsEnabled);
}

void TForm1::SetInitialMarkupMode() { SetMarkupOnItems(NAC_IZD == 0); }

void TForm1::ListReportTemplates()
{
    const QList<QAction *> items = DocumentsMenu->actions();
    // Templates stand before the fixed entries, so the surplus at the front is what an earlier
    // call added: 8 entries with 3 fixed means the first 5 go. On the first call the two counts
    // are equal and nothing is removed.
    for (qsizetype i = 0; i < items.size() - State.DocumentsFixedItems; ++i) {
        DocumentsMenu->removeAction(items[i]);
        items[i]->deleteLater();
    }
    // Each template is inserted before this same entry, which keeps them in the order of the name
    // list. If the menu has no fixed entry this is null, and insertAction then appends.
    QAction *firstFixed = DocumentsMenu->actions().value(0);
    for (const QString &name : ReportTemplateNames(State.ReportsFolder)) {
        // Folder and name are joined without a separator, so ReportsFolder has to end with one.
        auto *item = new TDocMenuItem(name, State.ReportsFolder + name + ReportTemplateSuffix, DocumentsMenu);
        // Name and path are captured by value because the loop variable is gone by the time the
        // entry is chosen.
        item->SetRun([this, name, path = item->TemplatePath] { FillDocumentData(name, path); });
        DocumentsMenu->insertAction(firstFixed, item);
    }
}

QObject *TForm1::ActiveChildWindow() const
{
    // The MDI area wraps each child in a subwindow; callers want the widget inside it, or null
    // when none is active.
    QMdiSubWindow *active = MdiArea->activeSubWindow();
    return active ? active->widget() : nullptr;
}

bool TForm1::CloseRequest()
{
    const bool held = vh::win::NamedMutex::exists(QLatin1String(ConstrFromOrvellMutex));
    // Set before the question about unsaved changes, so that code run by it already sees whether
    // the program is ending. Each refusal below puts it back to false.
    State.Exiting = !held;
    if (!CheckUnsavedChanges(nullptr)) {
        State.Exiting = false;
        return false;
    }
    // While the mutex exists the window is only minimized and the close is refused, though unsaved
    // changes have been asked about by then.
    if (held) {
        State.Exiting = false;
        showMinimized();
        return false;
    }
    return true;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (DeferCloseWhileOpening()) {
        event->ignore();
        return;
    }
    // FClosing is tested first, so a close that was already decided skips CloseRequest and its
    // question.
    event->setAccepted(FClosing || CloseRequest());
    // The panel, which refuses to close itself, goes with the main window.
    if (event->isAccepted() && PricePanel)
        PricePanel->hide();
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        FormShow();
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        // An empty tip means the pointer has left the entry, and the standing note comes back.
        Panels[0]->setText(tip.isEmpty() ? FStatusNote : tip);
        // Handled here to the end: QMainWindow would show the tip as a temporary status bar
        // message, which hides the panels while it lasts.
        return true;
    }
    return QMainWindow::event(event);
}

void TForm1::N20Click()
{
    // Exiting and FClosing are set before close, because closeEvent runs inside that call and must
    // find them.
    State.Exiting = true;
    FClosing = true;
    close();
}

// Unlike N20Click this leaves State.Exiting as it was.
void TForm1::CloseWithoutQuestions()
{
    FClosing = true;
    close();
}

void TForm1::miClearCacheClick()
{
    if (FurDM)
        FurDM->ClearCostCache();
    if (WoodDM)
        WoodDM->ClearCaches();
    if (OVBase) {
        // The parameters are loaded again right after the clearing, so the module is not left
        // without them.
        OVBase->ClearCaches();
        OVBase->LoadParams();
    }
    // Reading the folder again picks up templates added or removed since the last listing.
    ListReportTemplates();
    LoadShapePlugIns();
}

void TForm1::N18Click() { ShowAboutBox(); }

void TForm1::N99Click()
{
    // The dialog gets the menu's present entries, templates and fixed ones alike, and a pointer to
    // the form's OutputPreview. It lives on the stack and is gone once the modal call returns.
    TPrintMngFrm manager(this, 0, DocumentsMenu->actions(), &State.OutputPreview);
    vh::ui::showModal(&manager);
}
