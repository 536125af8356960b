// The catalog's main window: its creation, layout, menu, status bar, show, save and close.
#include "catalog/ui/MainForm.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogFrame.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/ui/CatalogPages.h"
#include "catalog/ui/Panel.h"
#include "catalog/ui/StartFrm.h"
#include "catalog/ui/pages/BeadsPage.h"
#include "catalog/ui/pages/ColorsPage.h"
#include "catalog/ui/pages/CompatPage.h"
#include "catalog/ui/pages/GlassPage.h"
#include "catalog/ui/pages/GlassPricesPage.h"
#include "catalog/ui/pages/HardwarePage.h"
#include "catalog/ui/pages/LaminPage.h"
#include "catalog/ui/pages/ProfSysPage.h"
#include "catalog/ui/pages/StrikerPage.h"
#include "catalog/ui/pages/WoodCutterPage.h"
#include "catalog/ui/pages/ProfilesPage.h"
#include "common/forms/ComponentStrings.h"
#include "designer/util/FileVersion.h"
#include "designer/util/InstallFolder.h"
#include "platform/db/DbError.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, the latter only if it still points to the
// window being destroyed; a window made later takes it over.
TForm1 *Form1 = nullptr;

namespace {
// The cast is unchecked, so the page must carry a QVBoxLayout, as the pages made in CreatePages
// do. A page without a layout gives null.
QVBoxLayout *PageLayout(QWidget *page) { return static_cast<QVBoxLayout *>(page->layout()); }

} // namespace

TForm1::TForm1(TFrameFactories frames, TCatalogDialogs dialogs, QWidget *parent)
    : QMainWindow(parent), FFrames(std::move(frames)), FDialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Varnholt.Справочник"));
    Form1 = this;
    vh::ui::KeepColumnsFitToCaptions();
    // CreatePages has to come first: CreateMenu puts its buttons into ngButtons, and
    // CreateDataModuleViews looks up pages and PageControl2, all of which it makes.
    CreatePages();
    CreateMenu();
    CreateNavigation();
    CreateStatusBar();
    CreateDataModuleViews();
    FormCreate();
}

TForm1::~TForm1()
{
    // Matters for a window that was never shown; otherwise FormShow has already deleted the start
    // window and left null here, and deleting null does nothing.
    delete StartFrm;
    StartFrm = nullptr;
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate()
{
    LocalizeComponentStrings(1251);
    // DecideSillsEditor only raises this flag after finding its parameter, so the false set here
    // is the answer when there is no connection or no such parameter.
    SillsEditorEnabled = false;
    // Made without a parent, so no other widget deletes it; FormShow or the destructor does.
    StartFrm = new TStartFrm();
    StartFrm->ProgressBar1->setMaximum(13);
    StartFrm->show();
    setWindowState(Qt::WindowMaximized);
    SetComponentString(QStringLiteral("scxGridGroupByBoxCaption"), QStringLiteral("Для группировки переместите сюда"));
    pgMain->setCurrentWidget(Page(QStringLiteral("tbStart")));
    // Connected only after the pages are added and the start page is chosen, so building the
    // window does not run pgMainTabShow before BindDataModule has supplied a data module.
    connect(pgMain, &QStackedWidget::currentChanged, this, [this](int index) {
        const QString name = pgMain->widget(index)->objectName();
        // The workshops page has no show handler: its navigation item reopens its data.
        if (name != QLatin1String("tbWShops"))
            pgMainTabShow(name);
    });
    NavItem(QStringLiteral("ngParams"))->setExpanded(true);
    BeadTableModified = false;
}

void TForm1::CreatePages()
{
    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    nvRef = new QTreeWidget(central);
    nvRef->setObjectName(QStringLiteral("nvRef"));
    nvRef->setFixedWidth(193);
    nvRef->setHeaderHidden(true);
    ngButtons = new QWidget(central);
    ngButtons->setObjectName(QStringLiteral("ngButtons"));
    left->addWidget(nvRef, 1);
    left->addWidget(ngButtons);
    row->addLayout(left);

    pnMain = new TPanel(central);
    pnMain->setObjectName(QStringLiteral("pnMain"));
    auto *main = new QVBoxLayout(pnMain);
    main->setContentsMargins(0, 0, 0, 0);
    pnProfSys = new TPanel(pnMain);
    pnProfSys->setObjectName(QStringLiteral("pnProfSys"));
    pnProfSys->setFixedHeight(113);
    tvProfSys = new QTableView(pnProfSys);
    tvProfSys->setObjectName(QStringLiteral("tvProfSys"));
    tvProfSys->setSelectionBehavior(QAbstractItemView::SelectRows);
    (new QVBoxLayout(pnProfSys))->addWidget(tvProfSys);
    sp4 = new QFrame(pnMain);
    sp4->setObjectName(QStringLiteral("sp4"));
    sp4->setFrameShape(QFrame::HLine);
    pgMain = new QStackedWidget(pnMain);
    pgMain->setObjectName(QStringLiteral("pgMain"));
    main->addWidget(pnProfSys);
    main->addWidget(sp4);
    main->addWidget(pgMain, 1);
    row->addWidget(pnMain, 1);
    setCentralWidget(central);

    // Pages are added in table order, which makes a page's index in pgMain equal to its Index in
    // the table. Each gets an empty vertical layout for PageLayout and PlaceFrame to fill, and is
    // entered in FPages under its component name, the key that Page and ShowPage use.
    for (const TCatalogPageDef &def : CatalogPages()) {
        auto *page = new QWidget(pgMain);
        page->setObjectName(QLatin1String(def.Name));
        page->setWindowTitle(QString::fromUtf8(def.Caption));
        new QVBoxLayout(page);
        pgMain->addWidget(page);
        FPages.insert(page->objectName(), page);
    }
    auto *logo = new QLabel(Page(QStringLiteral("tbStart")));
    logo->setObjectName(QStringLiteral("imLogo"));
    logo->setPixmap(QApplication::windowIcon().pixmap(256, 256));
    logo->setAlignment(Qt::AlignCenter);
    PageLayout(Page(QStringLiteral("tbStart")))->addWidget(logo);

    PageControl2 = new QStackedWidget(Page(QStringLiteral("TabSheet9")));
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // The order counts: CreateDataModuleViews takes "TabSheet10" by its position, 1.
    for (const auto &[name, caption] :
         {std::pair{"TabSheet11", "Ценовые группы"}, std::pair{"TabSheet10", "Стеклопакеты"}}) {
        auto *page = new QWidget(PageControl2);
        page->setObjectName(QLatin1String(name));
        page->setWindowTitle(QString::fromUtf8(caption));
        new QVBoxLayout(page);
        PageControl2->addWidget(page);
    }
    PageLayout(Page(QStringLiteral("TabSheet9")))->addWidget(PageControl2);
}

void TForm1::CreateMenu()
{
    miFile = menuBar()->addMenu(QStringLiteral("Файл"));
    miFile->setObjectName(QStringLiteral("miFile"));
    miSave = new vh::ui::Command(QStringLiteral("Сохранить"), this);
    miSave->setObjectName(QStringLiteral("miSave"));
    miSave->handle(this, &TForm1::miSaveClick);
    miClose = new vh::ui::Command(QStringLiteral("Выход"), this);
    miClose->setObjectName(QStringLiteral("miClose"));
    miClose->handle(this, &QWidget::close);
    miSQL = new vh::ui::Command(QStringLiteral("Запросы SQL"), this);
    miSQL->setObjectName(QStringLiteral("miSQL"));
    miSQL->setToolTip(QStringLiteral("Построитель запросов SQL"));
    miSQL->setStatusTip(miSQL->toolTip());
    // The handler is attached only when the call is set, because miSQLClick invokes it without
    // checking. N23 and WhatsNew below follow the same rule; calling an empty std::function would
    // throw.
    if (FDialogs.Scripts)
        miSQL->handle(this, &TForm1::miSQLClick);
    miFile->addAction(miSave);
    miFile->addAction(miClose);
    miFile->addSeparator()->setObjectName(QStringLiteral("N18"));
    miFile->addAction(miSQL);
    N12 = menuBar()->addMenu(QStringLiteral("?"));
    N12->setObjectName(QStringLiteral("N12"));
    N23 = new vh::ui::Command(QStringLiteral("Что нового"), this);
    N23->setObjectName(QStringLiteral("N23"));
    if (FDialogs.WhatsNew)
        N23->handle(this, &TForm1::N23Click);
    N12->addAction(N23);

    auto *buttons = new QHBoxLayout(ngButtons);
    // The buttons take the menu's own commands as default actions, so their text and enabled state
    // follow the commands, and a click runs the same handler.
    for (const auto &[name, command] : {std::pair{"btSave", miSave}, std::pair{"btClose", miClose}}) {
        auto *button = new QToolButton(ngButtons);
        button->setObjectName(QLatin1String(name));
        button->setDefaultAction(command);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
}

void TForm1::CreateStatusBar()
{
    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setMinimumWidth(300);
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setMinimumWidth(200);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // Widgets added this way are covered while a temporary message shows, such as the status tip
    // of miSQL, and come back after it.
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1);
}

void TForm1::CreateDataModuleViews()
{
    // Names the widget and adds it to the page's layout, which also makes the page its parent. Of
    // the trees and grids made here only GlTree is placed at once; CmpTree, FurTree, ShtGrid and
    // cbShowAll have no parent until some layout takes them.
    auto place = [this](const char *page, QWidget *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        PageLayout(Page(QLatin1String(page)))->addWidget(widget);
    };
    CmpTree = new QTreeWidget;
    CmpTree->setObjectName(QStringLiteral("CmpTree"));
    GlTree = new QTreeWidget;
    place("TabSheet4", GlTree, "GlTree");
    FurTree = new QTreeWidget;
    FurTree->setObjectName(QStringLiteral("FurTree"));
    ShtGrid = new QTableWidget;
    ShtGrid->setObjectName(QStringLiteral("ShtGrid"));
    for (QTreeWidget *tree : {CmpTree, GlTree, FurTree})
        tree->setHeaderHidden(true);
    miDWSet = new QMenu(QStringLiteral("Припуски на сварку"), this);
    miDWSet->setObjectName(QStringLiteral("miDWSet"));
    auto *clear = new vh::ui::Command(QStringLiteral("Очистить"), miDWSet);
    clear->setObjectName(QStringLiteral("miDWNull"));
    clear->setData(0);
    miDWSet->addAction(clear);

    // Index 1 is "TabSheet10", the second page CreatePages adds to PageControl2.
    QWidget *glassPrices = PageControl2->widget(1);
    auto *lists = new QHBoxLayout;
    // The loop goes over the addresses of the members so that it can assign them. Its order is the
    // order on screen from left to right: 2, 1, 4, 3.
    for (QComboBox **box : {&ComboBox2, &ComboBox1, &ComboBox4, &ComboBox3}) {
        *box = new QComboBox(glassPrices);
        lists->addWidget(*box);
    }
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    PageLayout(glassPrices)->addLayout(lists);
    miPinSystem = new QAction(QStringLiteral("Закрепить систему"), this);
    miPinSystem->setObjectName(QStringLiteral("miPinSystem"));
    miPinSystem->setCheckable(true);
    cbShowAll = new QCheckBox(QStringLiteral("Показать все записи"));
    cbShowAll->setObjectName(QStringLiteral("cbShowAll"));

    // The page objects come last, since each is handed the window and the widgets above must exist
    // by then. One class serves both hardware pages, told apart by the version 1 or 2.
    ProfilesPage = new TProfilesPage(*this);
    ColorsPage = new TColorsPage(*this);
    CompatPage = new TCompatPage(*this);
    BeadsPage = new TBeadsPage(*this);
    HardwarePage = new THardwarePage(*this, 1);
    HardwarePageV2 = new THardwarePage(*this, 2);
    LaminPage = new TLaminPage(*this);
    GlassPricesPage = new TGlassPricesPage(*this);
    GlassPage = new TGlassPage(*this);
    WoodCutterPage = new TWoodCutterPage(*this);
    StrikerPage = new TStrikerPage(*this);
    ProfSysPage = new TProfSysPage(*this);
}

void TForm1::BindDataModule(TDM &dm)
{
    // Set before any frame is placed, because PlaceFrame returns null while there is no data
    // module.
    FDM = &dm;
    FProfSysModel = new vh::ui::DataSetModel(&dm.ProfSys, this);
    vh::ui::DataSetColumn notUsed = GridColumn("UN_USE", "Не исп.");
    notUsed.check = true;
    FProfSysModel->setColumns({GridColumn("COMPANY", "Производитель"), GridColumn("DESCR", "Система"),
                               GridColumn("MATERIAL", "Материал"), GridColumn("WD_SORT_ID", "Сорт"),
                               GridColumn("WD_W", "Габарит (дерево)"), notUsed});
    tvProfSys->setModel(FProfSysModel);
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(tvProfSys->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // A cleared selection or a closed dataset leaves the current record alone.
                if (!current.isValid() || !FDM->ProfSys.active())
                    return;
                // Rows count from 0 and records from 1, so row 0 moves to record 1.
                FDM->ProfSys.setRecNo(current.row() + 1);
                FDM->ProfSysAfterScroll();
            });

    // A page enters FFilled only if its frame was really made; an instance without a factory
    // leaves its page out. UpdateNavigation runs at the end, once the frames are placed and the
    // pages are bound.
    for (const TCatalogPageDef &def : CatalogPages())
        if (def.Instance && PlaceFrame(QLatin1String(def.Instance), Page(QLatin1String(def.Name))))
            FFilled.insert(QLatin1String(def.Name));
    ProfilesPage->Bind(dm);
    ColorsPage->Bind(dm);
    CompatPage->Bind(dm);
    BeadsPage->Bind(dm);
    HardwarePage->Bind(dm);
    HardwarePageV2->Bind(dm);
    LaminPage->Bind(dm);
    GlassPricesPage->Bind(dm);
    GlassPage->Bind(dm);
    WoodCutterPage->Bind(dm);
    StrikerPage->Bind(dm);
    ProfSysPage->Bind(dm);
    UpdateNavigation();
}

// Makes the frame of an instance, adds it to the host and records it under the instance name,
// where FindFrame, FrameOf and FormClose look for it. Without a factory, a data module or a frame
// from the factory it returns null and records nothing. It does not check for a frame already
// placed, so the caller must.
QWidget *TForm1::PlaceFrame(const QString &instance, QWidget *host)
{
    const auto factory = FFrames.find(instance);
    if (factory == FFrames.end() || !FDM)
        return nullptr;
    QWidget *frame = factory->second(host, *FDM);
    if (!frame)
        return nullptr;
    frame->setObjectName(instance);
    if (!host->layout())
        new QVBoxLayout(host);
    host->layout()->addWidget(frame);
    FFramesPlaced.insert(instance, frame);
    return frame;
}

void TForm1::PlaceModuleFrame(const QString &instance)
{
    // The FFramesPlaced check stands before PlaceFrame, so a repeated call adds no second frame.
    // For "frUsers1" the loop stops at the row of "TabSheet12" and puts the frame there; an
    // unknown instance only refreshes the navigation.
    for (const TCatalogPageDef &def : CatalogPages())
        if (def.Instance && instance == QLatin1String(def.Instance) && !FFramesPlaced.contains(instance)
            && PlaceFrame(instance, Page(QLatin1String(def.Name))))
            FFilled.insert(QLatin1String(def.Name));
    UpdateNavigation();
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Show events come again whenever the window is hidden and shown. FormShow must run once, as
    // it appends the version to the title it finds and would append it again.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    delete StartFrm;
    StartFrm = nullptr;
    QString caption = windowTitle() + QStringLiteral(" (Версия ") + GetFileVersionText() + u')';
    // The database name appears only if BindDataModule ran before the first show; the sills
    // decision below depends on that too.
    if (FDM)
        caption += QStringLiteral(" [") + FDM->IB.databaseName() + u']';
    setWindowTitle(caption);
    DecideSillsEditor();
}

// Enables the sills editor only if the parameter VDTV_SET has a nonzero BOOL and all three tables
// are found. Without a connection it changes nothing.
void TForm1::DecideSillsEditor()
{
    if (!FDM || !FDM->IB.isConnected())
        return;
    // Params is a shared dataset, so it is closed before its parameter changes; opening it then
    // runs the query for the new name.
    FDM->Params.close();
    FDM->Params.setParam(QStringLiteral("PAR_NAME"), QStringLiteral("VDTV_SET"));
    FDM->Params.open();
    if (!FDM->Params.isEmpty() && FDM->Params.fieldByName(QStringLiteral("BOOL")).asInteger() != 0)
        SillsEditorEnabled = true;
    FDM->Params.close();
    for (const char *table : {"VODOTL_COMP", "VODOTL_GRP", "VODOTL_PIC"}) {
        // The first missing table ends the search: if VODOTL_COMP is found and VODOTL_GRP is not,
        // the flag turns false and VODOTL_PIC is not looked up.
        if (!SillsEditorEnabled)
            break;
        FDM->TestTable.close();
        FDM->TestTable.setParam(QStringLiteral("TABLE_NAME"), QString::fromLatin1(table));
        FDM->TestTable.open();
        SillsEditorEnabled = !FDM->TestTable.isEmpty();
        FDM->TestTable.close();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing asks nothing; a failing commit is still shown. Changes that meet a lost connection
    // keep the window open once, for "Сохранить" when the server is back; closing again gives them up.
    event->accept();
    // On the close after a lost connection FLostAtClose is already set, so the checks below are
    // skipped and the event stays accepted.
    if (!FDM || FLostAtClose) {
        FormClose();
        return;
    }
    // Ignoring the event undoes the accept above, and Qt then leaves the window open.
    const auto keepOpen = [&] {
        FLostAtClose = true;
        event->ignore();
    };
    // A loss already known is handled before FormClose, so the frames are not told of a closing
    // that will not happen and no commit is tried.
    if (vh::db::Database::anyConnectionLost()) {
        FDM->TellConnectionLost();
        keepOpen();
        return;
    }
    try {
        FormClose();
    } catch (const vh::db::DbError &error) {
        // The connection may also break during the commit itself. Only that error keeps the window
        // open; other database errors go on to the caller.
        if (!vh::db::Database::isConnectionLost(error))
            throw;
        FDM->TellConnectionLost();
        keepOpen();
    } catch (const vh::db::Abort &) {
        // A frame's post that met the lost connection has said so.
        if (!vh::db::Database::anyConnectionLost())
            throw;
        keepOpen();
    }
}

void TForm1::FormClose()
{
    // Frames are told first and the commit follows, so what a frame posts on closing goes into the
    // same commit. Widgets that do not implement TCatalogFrame are passed over.
    for (QWidget *frame : std::as_const(FFramesPlaced))
        if (auto *hosted = dynamic_cast<TCatalogFrame *>(frame))
            hosted->MainWindowClosing();
    if (FDM)
        FDM->TrW.commitIfActive();
}

void TForm1::miSaveClick()
{
    if (!FDM)
        return;
    try {
        // Has to stand before the commit: when it throws Abort, the commit is not tried and the
        // transaction is left as it was.
        FDM->RequireDiskRoom();
        FDM->TrW.commitIfActive();
    } catch (const vh::db::Abort &) {
        // The full disk is told; the changes stay for the next "Сохранить".
    } catch (const vh::db::DbError &error) {
        if (!vh::db::Database::isConnectionLost(error))
            throw;
        FDM->TellConnectionLost();
    }
}

void TForm1::miSQLClick()
{
    // What escapes the SQL window is dropped, as the window is closed.
    try {
        FDialogs.Scripts();
    } catch (const std::exception &) {
    }
}

void TForm1::N23Click()
{
    // With ConstrPath "D:/base" the file is "D:/base/WhatsNew/catalog/WhatsNew.txt"; an empty
    // ConstrPath passes an empty name, which stands for no file.
    FDialogs.WhatsNew(ConstrPath.isEmpty() ? QString() : ConstrPath + QStringLiteral("/WhatsNew/catalog/WhatsNew.txt"));
}

// An unknown name gives null, so a caller that uses the result unchecked, as CreatePages does,
// must pass a name from the page table.
QWidget *TForm1::Page(const QString &name) const { return FPages.value(name); }

QWidget *TForm1::FindFrame(const QString &instance) const { return FFramesPlaced.value(instance); }

TCatalogFrame *TForm1::FrameOf(const QString &instance) const
{
    // Null has two meanings here: no frame is placed under that instance, or the placed widget
    // does not implement TCatalogFrame.
    return dynamic_cast<TCatalogFrame *>(FindFrame(instance));
}

// For pages filled by other means than PlaceFrame: it adds the page to the same FFilled set and
// refreshes the navigation at once.
void TForm1::PageFilled(const QString &name)
{
    FFilled.insert(name);
    UpdateNavigation();
}

void TForm1::ShowPage(const QString &name)
{
    // An unknown name is ignored. Choosing the page already shown emits no currentChanged, so
    // pgMainTabShow does not run again for it.
    if (QWidget *page = Page(name))
        pgMain->setCurrentWidget(page);
}
