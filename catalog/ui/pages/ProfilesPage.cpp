// The profiles page: its tool bar, grids and menus.
#include "catalog/ui/pages/ProfilesPage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using vh::db::Value;

namespace {

// The bar must already have a layout, since the button is added to it. As its default action, the
// command supplies the button's text, tool tip and enabled state, so button and menu item stay
// alike.
QToolButton *ToolButton(QWidget *bar, const char *name, vh::ui::Command *command)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setDefaultAction(command);
    bar->layout()->addWidget(button);
    return button;
}

} // namespace

TProfilesPage::TProfilesPage(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("ProfilesPage"));
    // Must run before CreateMenus, which puts the commands made here into the menus and uses the
    // two grids as the menus' parents.
    CreateWidgets();
    CreateMenus();
}

void TProfilesPage::CreateWidgets()
{
    QWidget *page = Form.Page(QStringLiteral("tbProf"));
    const TCatalogDialogs &dialogs = Form.Dialogs();
    // Creates a command and attaches its handler only when the dialog behind it is registered. The
    // handlers call their dialogs without testing them again, so a command attached despite a
    // missing dialog would end up calling an empty function.
    auto command = [this](const char *name, const char *text, auto handler, bool available) {
        auto *c = new vh::ui::Command(QString::fromUtf8(text), this);
        c->setObjectName(QLatin1String(name));
        if (available)
            c->handle(this, handler);
        return c;
    };
    miProfAdd = command("miProfAdd", "Добавить", &TProfilesPage::btProfAddClick, bool(dialogs.AddProf));
    miProfAdd->setToolTip(QStringLiteral("Добавить профиль"));
    miProfEx = command("miProfEx", "Импорт", &TProfilesPage::btProfExClick, bool(dialogs.ImpWiz));
    // Both dialogs are needed: the first returns the supplier that the second is called with.
    miExpVBHXML = command("miExpVBHXML", "VEZ", &TProfilesPage::btExpVBHXMLClick, dialogs.GetPostDlg && dialogs.ExpVEZ);
    miDeltaWeld =
        command("miDeltaWeld", "Припуски на сварку", &TProfilesPage::btDeltaWeldClick, bool(dialogs.DeltaWeld));
    N33 = command("N33", "Расчет продажной цены", &TProfilesPage::N33Click, bool(dialogs.CalcProdCost));
    miProfDopPrms =
        command("miProfDopPrms", "Доп. параметры", &TProfilesPage::miProfDopPrmsClick, bool(dialogs.VodootlLoadSill));
    // As with the export, one dialog picks the elements and the other asks how to link them, so
    // the command needs both.
    N8 = command("N8", "Добавить", &TProfilesPage::N8Click, dialogs.ProfAddLink && dialogs.AddIrn);
    // Deleting opens no dialog, so this command is always attached.
    miIrnDelete = command("miIrnDelete", "Удалить", &TProfilesPage::miIrnDeleteClick, true);

    pnProfTools = new QWidget(page);
    pnProfTools->setObjectName(QStringLiteral("pnProfTools"));
    // A layout constructed with a widget as its parent installs itself there, which ToolButton
    // relies on in the calls below.
    new QHBoxLayout(pnProfTools);
    btProfAdd = ToolButton(pnProfTools, "btProfAdd", miProfAdd);
    btProfEx = ToolButton(pnProfTools, "btProfEx", miProfEx);
    btExpVBHXML = ToolButton(pnProfTools, "btExpVBHXML", miExpVBHXML);
    btDeltaWeld = ToolButton(pnProfTools, "btDeltaWeld", miDeltaWeld);
    // The check box is created by the form and only moved onto this tool bar; the member here is a
    // second pointer to the same widget.
    cbShowAll = Form.cbShowAll;
    cbShowAll->setParent(pnProfTools);
    pnProfTools->layout()->addWidget(cbShowAll);
    static_cast<QHBoxLayout *>(pnProfTools->layout())->addStretch();
    // clicked reports only user action, so ticking the box from code does not run the query again.
    connect(cbShowAll, &QCheckBox::clicked, this, [this] { RunCommand([this] { cbShowAllClick(); }); });

    auto *splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("spProf"));
    // The tree gets a container with its own vertical layout so that Bind can later insert the
    // navigator above it.
    auto *top = new QWidget(splitter);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    tvProf = new QTreeView(top);
    tvProf->setObjectName(QStringLiteral("tvProf"));
    tvProf->setSelectionMode(QAbstractItemView::SingleSelection);
    tvProf->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A view does not take ownership of its delegate; making the view its parent ties their
    // lifetimes together.
    tvProf->setItemDelegate(new TColumnChoiceDelegate(tvProf));
    tvProf->setContextMenuPolicy(Qt::CustomContextMenu);
    topLayout->addWidget(tvProf);

    auto *bottom = new QSplitter(Qt::Horizontal, splitter);
    tvProfLink = new QTableView(bottom);
    tvProfLink->setObjectName(QStringLiteral("tvProfLink"));
    // Several links can be selected at once, and miIrnDeleteClick deletes them all in one go.
    tvProfLink->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvProfLink->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvProfLink->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvProfLink->setContextMenuPolicy(Qt::CustomContextMenu);
    pnProfPrms = new QWidget(bottom);
    pnProfPrms->setObjectName(QStringLiteral("pnProfPrms"));
    new QVBoxLayout(pnProfPrms);
    // When the splitter grows, the tree receives roughly three parts of the extra height and the
    // lower half one.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    page->layout()->addWidget(pnProfTools);
    page->layout()->addWidget(splitter);
}

void TProfilesPage::CreateMenus()
{
    PopupMenu7 = new QMenu(tvProf);
    PopupMenu7->setObjectName(QStringLiteral("PopupMenu7"));
    PopupMenu7->addAction(miProfAdd);
    PopupMenu7->addAction(N33);
    // This submenu belongs to the form and already exists when the page is built.
    PopupMenu7->addMenu(Form.miDWSet);
    PopupMenu7->addAction(miProfDopPrms);
    // PopupMenu7Popup has to come before popup: it decides whether miProfDopPrms is visible and
    // records whether a cell was hit, which that command checks later.
    connect(tvProf, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopupMenu7Popup(at);
        PopupMenu7->popup(tvProf->viewport()->mapToGlobal(at));
    });
    // "Очистить" of the welding-allowance menu; the module's items attach themselves as it adds them.
    auto *clear = static_cast<vh::ui::Command *>(Form.miDWSet->actions().constFirst());
    // The first action of miDWSet must exist by now and be a Command, because the cast above is
    // unchecked. Tag 0 makes miDWNullClick store null instead of a group number.
    clear->handle(this, [this] { miDWNullClick(0); });

    PopupMenu3 = new QMenu(tvProfLink);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    PopupMenu3->addAction(N8);
    PopupMenu3->addAction(miIrnDelete);
    connect(tvProfLink, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu3->popup(tvProfLink->viewport()->mapToGlobal(at)); });
}

void TProfilesPage::Bind(TDM &dm)
{
    DM = &dm;
    QWidget *grid = tvProf->parentWidget();
    // Position 0 places the navigator above the tree. The cast holds because CreateWidgets gave
    // this container a QVBoxLayout.
    static_cast<QVBoxLayout *>(grid->layout())->insertWidget(0, GridNavigator(grid, dm.Profs, true));
    SetUpProfilesGrid(dm);
    SetUpLinksGrid(dm);
    Form.PlaceFrame(QStringLiteral("frmProfPrms1"), pnProfPrms);
    Form.PageFilled(QStringLiteral("tbProf"));
}

void TProfilesPage::SetUpProfilesGrid(TDM &dm)
{
    const Value one(1), zero(0);
    const char money[] = ",0.00;-,0.00";
    const char allowance[] = "#0.0##'мм';-#0.0##'мм'";
    FProfs = new vh::ui::DataSetModel(&dm.Profs, this);
    // MILL feeds two check columns: one has "M" as its first value and the other "C", with "A" as
    // the second value of both, so the two boxes show one field. UNITS keeps the numbers 1, 1000
    // and 1000000 behind the labels for piece, metre and square metre; a changed number would no
    // longer match the stored records.
    FProfs->setColumns({
        GridColumn("ID", "№"),
        GridColumn("ART", "Арт."),
        FormattedColumn("GABAR", "Габар.", "##0.###мм;?"),
        LookupColumn("COLOR_ID", "Цвет", dm.ColorsLookup),
        GridColumn("W1", ""),
        GridColumn("W2", ""),
        GridColumn("W3", ""),
        ChoiceColumn("ZT", "Z/T", {{Value(""), "-"}, {Value("Z"), "Z"}, {Value("T"), "T"}, {Value("L"), "L"}}),
        GridColumn("ZAGLEN", "Длина заготовки"),
        FormattedColumn("BURN", "Припуск на сварку", allowance),
        FormattedColumn("TECHN", "Припуск на мех. соед.", allowance),
        GridColumn("DORM", "Дорнмас"),
        CheckColumn("MILL", "Только ручное пр-во", Value("M"), Value("A"), Value("C")),
        CheckColumn("MILL", "Руч. (возможно авто.)", Value("C"), Value("A"), Value("M")),
        FormattedColumn("COST_ZKUP", "Цена (закуп.)", money),
        FormattedColumn("COST_PROD", "Цена (прод.)", money),
        FormattedColumn("COST_PROD_DOP", "Цена (прод. доп.)", money),
        LookupColumn("COST_GROUP", "Ценовая группа", dm.CGLookup),
        ChoiceColumn("UNITS", "Цена за...", {{Value(1), "шт."}, {Value(1000), "м"}, {Value(1000000), "кв.м."}}),
        FormattedColumn("NORM", "% отходов", ",0%"),
        CheckColumn("CONSTRUCT", "Конструктив", one, zero),
        CheckColumn("PRN_INVOICE", "В накл.", one, zero),
        LookupColumn("K_ID", "Коэф-ты прод. цен", dm.qrKP),
        FormattedColumn("ARM_GABAR", "Арм. габар.", money),
        LookupColumn("DELTA_GRP_ID", "Припуски на сварку от углов", dm.qrDWGrp),
        LookupColumn("WD_PROF_BRUS", "Брус", dm.ProfBrus),
        CheckColumn("UN_USE", "Не исп.", one, zero),
        CheckColumn("FIXED_PRICE", "Фикс. цена", one, zero),
    });
    // With the page as context object, the connection ends when the page is destroyed.
    connect(FProfs, &vh::ui::DataSetModel::editFailed, this, [](const QString &message) {
        vh::ui::messageBox(message, vh::ui::applicationTitle(), vh::ui::MbOk | vh::ui::MbIconError);
    });

    // Purpose, then description (descending); the records by colour.
    FProfGroups = new vh::ui::DataSetGroupModel(this);
    // The tree shows the group model, not FProfs, so a row of the view is not a row of the
    // dataset. Code that needs the dataset row goes through DataRowOf or SelectedDataRows.
    FProfGroups->setSourceModel(FProfs);
    FProfGroups->setEditable(true);
    // The PURP level is labelled with the description looked up by ID, or with the raw code while
    // the purposes dataset is closed. The lambda holds dm by reference, so the data module must
    // outlive this model.
    FProfGroups->setGroupLevels(
        {{QStringLiteral("PURP"), Qt::AscendingOrder,
          [&dm](const Value &purp) {
              return dm.ProfPurps.active()
                         ? dm.ProfPurps.lookup(QStringLiteral("ID"), {purp}, QStringLiteral("DESCR")).asString()
                         : purp.asString();
          }},
         {QStringLiteral("DESCR"), Qt::DescendingOrder, {}}},
        QStringLiteral("COLOR"));
    tvProf->setModel(FProfGroups);
    // A reset makes the tree forget which branches were open, so they are all opened again.
    // Connected after setModel, expandAll runs once the view has handled the reset itself, as
    // slots are called in the order of connection.
    connect(FProfGroups, &QAbstractItemModel::modelReset, tvProf, &QTreeView::expandAll);
    // The callback passes on to the data module, whose ProfsAfterScroll the commands also call
    // directly after changing the links.
    FollowFocusedRow(tvProf, dm.Profs, [&dm] { dm.ProfsAfterScroll(); });
}

void TProfilesPage::SetUpLinksGrid(TDM &dm)
{
    // All columns are read-only: links are added and removed by the two commands of PopupMenu3,
    // not by typing in the grid.
    FLinks = new vh::ui::DataSetModel(&dm.IrnProfs, this);
    FLinks->setColumns({vh::ui::readOnlyColumn(QStringLiteral("ID"), QStringLiteral("ID")),
                        vh::ui::readOnlyColumn(QStringLiteral("ART"), QStringLiteral("Арт")),
                        vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Элемент")),
                        vh::ui::readOnlyColumn(QStringLiteral("COLOR"), QStringLiteral("Цвет")),
                        vh::ui::readOnlyColumn(QStringLiteral("CNT"), QStringLiteral("Кол")),
                        vh::ui::readOnlyColumn(QStringLiteral("VAR"), QStringLiteral("Вар"))});
    tvProfLink->setModel(FLinks);
}

// Gives 0 before Bind, when there is no dataset to ask.
int32_t TProfilesPage::FocusedProfileId() const { return DM ? CurrentId(DM->Profs) : 0; }
