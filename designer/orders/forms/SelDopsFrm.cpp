/*
 * Builds and drives the window for picking additional items: a navigation tree chooses a page of
 * the stack, and a grouped tree lists the lines already in the order. DopInf is the shared state:
 * DopRows exposes it, DopGroups groups it, cxDopLst shows it, and selecting a line moves DopInf's
 * current record, on which deleting and double-click editing then work. Navigation clicks and the
 * keypad both end in a group handler or a page switch. ShowForPosition resets the pages for a
 * position, while ShowModal or EditItem brings the window up. Showing the window installs an
 * application-wide key filter and hiding it removes that filter.
 */
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/ui/dialogs/DopCnstr.h"
#include "designer/ui/dialogs/SelRalFrm.h"

#include "designer/core/LocalSettings.h"
#include "designer/hardware/AccessoryDefaults.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/items/PositionList.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/forms/ListWidgetPositionList.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/MoneyText.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

TSelDopsFrm *SelDopsWindow = nullptr;

namespace {

// The item data of a navigation entry: its page, and for a purpose its code.
constexpr int PageRole = Qt::UserRole;
// An entry without this role reads back as an empty string, which is how NavItemClicked tells
// purpose entries from the others.
constexpr int CodeRole = Qt::UserRole + 1;

// The money column of the list.
const QString MoneyField = QStringLiteral("COST_PROD");
// Adds an empty named page to the stack, which owns it. The name is read as Latin-1, so it must
// stay plain ASCII or Latin-1.
QWidget *NewPage(QStackedWidget *pages, const char *name)
{
    auto *page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    pages->addWidget(page);
    return page;
}

} // namespace

// The order of the build calls matters: BuildPages creates the pages that the navigation later
// points to, BuildList creates the models that FormCreate formats, and FormCreate comes last
// because it measures the finished stack.
TSelDopsFrm::TSelDopsFrm(TOVBase &base, TFurDM &fur, TOrderHost &host, QWidget *parent)
    : QDialog(parent), TSelDopsStore(base, fur, host)
{
    setObjectName(QStringLiteral("SelDopsFrm"));
    setWindowTitle(QStringLiteral("Дополнительная комплектация"));
    SelRALFrm = new TSelRALFrm(fur, this);

    auto *layout = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    layout->addLayout(body, 1);
    pnBar = new QWidget(this);
    pnBar->setObjectName(QStringLiteral("pnBar"));
    pnBar->setFixedWidth(200);
    auto *barLayout = new QVBoxLayout(pnBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    NBar = new QTreeWidget(pnBar);
    NBar->setObjectName(QStringLiteral("NBar"));
    NBar->setHeaderHidden(true);
    barLayout->addWidget(NBar);
    body->addWidget(pnBar);

    spDop = new QSplitter(Qt::Horizontal, this);
    spDop->setObjectName(QStringLiteral("spDop"));
    PControl = new QStackedWidget(spDop);
    PControl->setObjectName(QStringLiteral("PControl"));
    pnDop = new QWidget(spDop);
    pnDop->setObjectName(QStringLiteral("pnDop"));
    body->addWidget(spDop, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btClose = new QPushButton(QStringLiteral("Закрыть"), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    // Closing through the button ends a modal run with mrOk. The window is only hidden, so its
    // pages and list survive until the next showing.
    connect(btClose, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    buttons->addWidget(btClose);
    layout->addLayout(buttons);

    BuildPages();
    BuildSillPage();
    BuildDripPages();
    BuildNetPage();
    BuildProfilePage();
    BuildGlassPage();
    BuildSlopePage();
    BuildList();
    // Taken once BuildList has given pnDop its layout and minimum width; SetMode uses it as the
    // list's width until a real one has been measured.
    FListWidth = pnDop->sizeHint().width();
    FormCreate();
}

TSelDopsFrm::~TSelDopsFrm()
{
    if (FKbdHook)
        qApp->removeEventFilter(this);
    // The store goes before the window's children: the list lets go of its lines first.
    DopGroups->rowBackground = nullptr;
    // The models are children of the window and are deleted in the QDialog part of the
    // destruction, which runs after the TSelDopsStore base is gone. Detaching them here, outer
    // model first, keeps them from reading a dataset that no longer exists.
    DopGroups->setSourceModel(nullptr);
    DopRows->setDataSet(nullptr);
}

// The first page added becomes the stack's current one, so TS_Dop_All is what shows before any
// handler has run.
void TSelDopsFrm::BuildPages()
{
    TS_Dop_All = NewPage(PControl, "TS_Dop_All");
    TS_Podok_All = NewPage(PControl, "TS_Podok_All");
    TS_Vod_Stnd = NewPage(PControl, "TS_Vod_Stnd");
    TS_Vod_Zag = NewPage(PControl, "TS_Vod_Zag");
    TS_Maskit_All = NewPage(PControl, "TS_Maskit_All");
    TS_Gls = NewPage(PControl, "TS_Gls");
    tbOtks = NewPage(PControl, "tbOtks");
}

void TSelDopsFrm::BuildList()
{
    auto *listLayout = new QVBoxLayout(pnDop);
    listLayout->setContentsMargins(0, 0, 0, 0);
    DopRows = new vh::ui::DataSetModel(&DopInf, this);
    DopRows->setColumns({vh::ui::readOnlyColumn(QStringLiteral("CHARACT"), QStringLiteral("Характеристика")),
                         vh::ui::readOnlyColumn(QStringLiteral("POS"), QStringLiteral("П")),
                         vh::ui::readOnlyColumn(QStringLiteral("CNT"), QStringLiteral("К")),
                         vh::ui::readOnlyColumn(MoneyField, QStringLiteral("Ц"), QStringLiteral(",0.00;-,0.00"))});
    DopGroups = new vh::ui::DataSetGroupModel(this);
    DopGroups->setSourceModel(DopRows);
    // Lines are gathered by GROUP with POS in descending order, so within a group the lines of
    // positions come before the order's own lines with POS 0.
    DopGroups->setGrouping(QStringLiteral("GROUP"), QStringLiteral("POS"), Qt::DescendingOrder);
    // The group's piece count is summed from CNT_SUMM, not from the CNT column that is displayed.
    DopGroups->setGroupSummaries(
        {{MoneyField, QStringLiteral("0.00 уе")}, {QStringLiteral("CNT_SUMM"), QStringLiteral("0 шт")}});
    DopGroups->setFooterSummaries({{MoneyField, QStringLiteral("0.00 у.е.")}});
    // The lines of positions are drawn green; the order's own keep the normal background.
    DopGroups->rowBackground = [this](int row) {
        // Both a null POS and "0" mean a line of the order itself; any other value, such as "3",
        // gets the green background.
        const vh::db::Value pos = DopInf.valueAt(row, DopInf.fieldByName(QStringLiteral("POS")).index());
        return !pos.isNull() && pos.asString() != QStringLiteral("0") ? QVariant(QColor(0, 255, 153)) : QVariant();
    };
    // Transferred lines are written red, over the green of a position's line.
    DopGroups->rowForeground = [this](int row) {
        // An empty TRANS counts as not transferred, the same as "0"; any other text turns the line
        // red.
        const QString trans = DopInf.valueAt(row, DopInf.fieldByName(QStringLiteral("TRANS")).index()).asString();
        return !trans.isEmpty() && trans != QStringLiteral("0") ? QVariant(QColor(Qt::red)) : QVariant();
    };

    cxDopLst = new QTreeView(pnDop);
    cxDopLst->setObjectName(QStringLiteral("cxDopLst"));
    cxDopLst->setModel(DopGroups);
    cxDopLst->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxDopLst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxDopLst->header()->setStretchLastSection(false);
    cxDopLst->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cxDopLst->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxDopLst->setContextMenuPolicy(Qt::CustomContextMenu);
    listLayout->addWidget(cxDopLst, 1);
    cxDopLstFooter = new QLabel(pnDop);
    cxDopLstFooter->setObjectName(QStringLiteral("cxDopLstFooter"));
    cxDopLstFooter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    listLayout->addWidget(cxDopLstFooter);
    auto *markupRow = new QHBoxLayout;
    lbNacen = new QLabel(QStringLiteral("Наценка, %"), pnDop);
    edNacen = new QLineEdit(pnDop);
    edNacen->setObjectName(QStringLiteral("edNacen"));
    // Accepts digits with an optional dot or comma and at most two decimals: "12", "12," and
    // "12.50" pass, while "-5" and "12.505" cannot be typed. The trailing separator has to be
    // allowed, or the decimals could never be entered.
    edNacen->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d+((\\.|\\,)(\\d(\\d)?)?)?")), edNacen));
    markupRow->addWidget(lbNacen);
    markupRow->addWidget(edNacen, 1);
    listLayout->addLayout(markupRow);
    // Room for a line's characteristic and its position, count and price columns.
    pnDop->setMinimumWidth(cxDopLst->fontMetrics().averageCharWidth() * 60);
    // textChanged fires for setText as well as for typing, so code that fills the edit has to set
    // FLoading first, as ShowMarkup does.
    connect(edNacen, &QLineEdit::textChanged, this, [this] { edNacenPropertiesChange(); });
    // A model reset makes the tree view forget which groups were expanded, so they are opened
    // again and the footer totals are read anew.
    const auto refresh = [this] {
        cxDopLst->expandAll();
        cxDopLstFooter->setText(DopGroups->footerTexts().join(QStringLiteral("  ")));
    };
    // Connected after setModel, so the view's own reset handling runs first and expandAll works on
    // the new rows.
    connect(DopGroups, &QAbstractItemModel::modelReset, cxDopLst, refresh);
    connect(DopGroups, &QAbstractItemModel::dataChanged, cxDopLst, refresh);
    refresh();
    // The list's current line is the store's.
    connect(cxDopLst->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Group headings have no source row and give a negative number, so selecting one
                // leaves the store's current record where it was. Record numbers start at 1:
                // source row 0 becomes record 1.
                const int row = DopGroups->sourceRow(current);
                if (row >= 0 && row < DopInf.recordCount())
                    DopInf.setRecNo(row + 1);
            });

    // The press that starts a double click has already made the line current, so the handler can
    // read it from DopInf. Double clicks on group headings are ignored.
    connect(cxDopLst, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (DopGroups->sourceRow(index) >= 0)
            cxDopLstDBTableView1DblClick();
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("Удалить"));
    N1->setObjectName(QStringLiteral("N1"));
    connect(N1, &QAction::triggered, this, &TSelDopsFrm::N1Click);
    N3 = PopupMenu1->addAction(QStringLiteral("Состав конструктива"));
    N3->setObjectName(QStringLiteral("N3"));
    connect(N3, &QAction::triggered, this, &TSelDopsFrm::N3Click);
    // The menu is adjusted before it opens. The position arrives in viewport coordinates, so it is
    // the viewport, not the tree with its header, that maps it to the screen.
    connect(cxDopLst, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopupMenu1Popup();
        PopupMenu1->popup(cxDopLst->viewport()->mapToGlobal(at));
    });
}

void TSelDopsFrm::FormCreate()
{
    // Measured with all the pages in the stack, so the width suits the widest of them; SetMode
    // sizes the window from it.
    FPageWidth = PControl->sizeHint().width();
    vh::ui::applyMoneyFormat(*DopRows, *DopGroups, MoneyField, FHost.CurrencyFormat());
    // The purposes have to be loaded first, because BuildNavigation makes an entry from each of
    // them.
    LoadPurposes();
    BuildNavigation();
}

// The page is stored as a QObject pointer because NavItemClicked reads it back as that exact type.
// It may be null; clicking such an entry leaves the shown page unchanged.
QTreeWidgetItem *TSelDopsFrm::AddNavItem(QTreeWidgetItem *group, const QString &caption, QWidget *page)
{
    auto *item = new QTreeWidgetItem(group, {caption});
    item->setData(0, PageRole, QVariant::fromValue(static_cast<QObject *>(page)));
    return item;
}

void TSelDopsFrm::BuildNavigation()
{
    struct TGroupSpec {
        const char *Name;
        const char *Caption;
        QWidget *Page;
    };
    // The rows must stay in the order of TNavGroup: the enum value serves directly as the index of
    // the top-level item and of FGroupPages. Swapping two rows would make a heading run another
    // group's handler.
    const TGroupSpec groups[NavGroupCount] = {
        {"DopProf", "Дополнительный профиль", TS_Dop_All},
        {"DopFur", "Фурнитура", TS_Dop_All},
        {"Vodootliv", "Водоотливы", TS_Vod_Zag},
        {"Podok", "Подоконники", TS_Podok_All},
        {"MaskNet", "Москитные сетки", TS_Maskit_All},
        {"Gls", "Стеклопакеты", TS_Gls},
        {"ngOtks", "Откосы", tbOtks},
    };
    for (int i = 0; i < NavGroupCount; ++i) {
        auto *group = new QTreeWidgetItem(NBar, {QString::fromUtf8(groups[i].Caption)});
        // A third role, next to PageRole and CodeRole, holding the group's name.
        group->setData(0, Qt::UserRole + 2, QString::fromLatin1(groups[i].Name));
        group->setData(0, PageRole, QVariant::fromValue(static_cast<QObject *>(groups[i].Page)));
        FGroupPages[static_cast<size_t>(i)] = groups[i].Page;
    }
    // The first child of a group is special: NavItemClicked runs the whole group's handler for it.
    // An entry that only switches to its page must therefore be added later.
    AddNavItem(GroupItem(TNavGroup::DopProf), QStringLiteral("Все"), TS_Dop_All);
    AddNavItem(GroupItem(TNavGroup::DopFur), QStringLiteral("Все"), TS_Dop_All);
    for (const TPurposeItem &purpose : PurposeItems()) {
        // Purposes of interface 'F' go under the hardware group, and those of any other interface
        // under the profiles.
        QTreeWidgetItem *group = GroupItem(purpose.Iniface == 'F' ? TNavGroup::DopFur : TNavGroup::DopProf);
        AddNavItem(group, purpose.Descr, TS_Dop_All)->setData(0, CodeRole, purpose.Id);
    }
    AddNavItem(GroupItem(TNavGroup::Vodootliv), QStringLiteral("Заготовки"), TS_Vod_Zag);
    AddNavItem(GroupItem(TNavGroup::Vodootliv), QStringLiteral("Фабричные"), TS_Vod_Stnd);
    AddNavItem(GroupItem(TNavGroup::Vodootliv), QStringLiteral("Нарисовать"), nullptr)->setHidden(true);
    AddNavItem(GroupItem(TNavGroup::Podok), QStringLiteral("Все"), TS_Podok_All);
    AddNavItem(GroupItem(TNavGroup::MaskNet), QStringLiteral("Все"), TS_Maskit_All);
    AddNavItem(GroupItem(TNavGroup::Gls), QStringLiteral("Все"), TS_Gls);
    AddNavItem(GroupItem(TNavGroup::ngOtks), QStringLiteral("Все"), tbOtks);
    connect(NBar, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { NavItemClicked(item); });
    // Only marks the first group as active and expands it; its handler first runs when
    // ShowForPosition activates it or the user clicks.
    ActivateGroup(TNavGroup::DopProf, false);
}

QTreeWidgetItem *TSelDopsFrm::GroupItem(TNavGroup group) const { return NBar->topLevelItem(static_cast<int>(group)); }

bool TSelDopsFrm::GroupVisible(TNavGroup group) const { return !GroupItem(group)->isHidden(); }

// Leaves exactly one group expanded. setCurrentItem does not emit itemClicked, so selecting the
// heading here does not lead back into NavItemClicked.
void TSelDopsFrm::ActivateGroup(TNavGroup group, bool runHandler)
{
    FActiveGroup = group;
    for (int i = 0; i < NavGroupCount; ++i)
        NBar->topLevelItem(i)->setExpanded(i == static_cast<int>(group));
    NBar->setCurrentItem(GroupItem(group));
    if (runHandler)
        RunGroupHandler(group);
}

void TSelDopsFrm::RunGroupHandler(TNavGroup group)
{
    switch (group) {
    case TNavGroup::DopProf:
        Dop_AllClick();
        break;
    case TNavGroup::DopFur:
        Fur_AllClick();
        break;
    case TNavGroup::ngOtks:
        niOtksAllClick();
        break;
    case TNavGroup::Podok:
        PodokClick();
        break;
    case TNavGroup::Vodootliv:
        VodootlivClick();
        break;
    case TNavGroup::MaskNet:
        MaskNet_AllClick();
        break;
    case TNavGroup::Gls:
        GlsClick();
        break;
    // A group without a case of its own just shows the page that BuildNavigation stored for it.
    default:
        PControl->setCurrentWidget(FGroupPages[static_cast<size_t>(group)]);
        break;
    }
}

// A heading activates its group. Under a heading, a purpose code is tried first, then the first
// child runs the group's handler, and any other child only switches the page: "Фабричные", second
// under the drips, shows TS_Vod_Stnd without running VodootlivClick.
void TSelDopsFrm::NavItemClicked(QTreeWidgetItem *item)
{
    if (!item->parent()) {
        ActivateGroup(static_cast<TNavGroup>(NBar->indexOfTopLevelItem(item)), true);
        return;
    }
    const auto group = static_cast<TNavGroup>(NBar->indexOfTopLevelItem(item->parent()));
    // Recorded for child entries too, so that NextGroup continues from the group the user is
    // really in.
    FActiveGroup = group;
    const QString code = item->data(0, CodeRole).toString();
    if (!code.isEmpty())
        PurposeItemClick(code);
    else if (item->parent()->indexOfChild(item) == 0)
        RunGroupHandler(group);
    else if (auto *page = qobject_cast<QWidget *>(item->data(0, PageRole).value<QObject *>()))
        PControl->setCurrentWidget(page);
}

// Walks in a circle past hidden groups: with Gls (5) hidden, MaskNet (4) leads to ngOtks (6), and
// that leads back to DopProf (0). The walk is limited to seven steps, so it ends even when no
// other group is visible, back at the active one.
void TSelDopsFrm::NextGroup()
{
    int next = static_cast<int>(FActiveGroup);
    for (int step = 0; step < NavGroupCount; ++step) {
        next = (next + 1) % NavGroupCount;
        if (GroupVisible(static_cast<TNavGroup>(next)))
            break;
    }
    ActivateGroup(static_cast<TNavGroup>(next), true);
}

// Modes 1 and 2 hide the list and narrow the window by its width; mode 0 brings both back. Any
// other value is only recorded. The height is kept throughout.
void TSelDopsFrm::SetMode(int mode)
{
    if (mode == FMode)
        return;
    if (mode == 0) {
        pnDop->show();
        spDop->setSizes({FPageWidth, FListWidth});
        resize(pnBar->width() + FPageWidth + spDop->handleWidth() + FListWidth, height());
    } else if (mode == 1 || mode == 2) {
        // pnDop counts as visible only while the window itself is shown. Otherwise, as when going
        // from mode 1 to 2, the last remembered width is kept rather than overwritten by a
        // meaningless one.
        if (pnDop->isVisible())
            FListWidth = pnDop->width();
        pnDop->hide();
        resize(pnBar->width() + FPageWidth, height());
    }
    FMode = mode;
}

// Prepares the window for a position without showing it. Whatever the previous use left in the
// pages is reset before the position's colours are set and the first page is opened.
void TSelDopsFrm::ShowForPosition(int mode, int32_t posNumber, int32_t count, QListWidget *list, const QString &colors)
{
    FFur.ResetDopLists();
    SetMode(mode);
    FPos = posNumber;
    FPosCount = count;
    // FPosListLink owns the adapter and FPosList only points to it, so both must change together:
    // assigning the owner destroys the previous adapter. Without a list, both are null.
    FPosListLink = list ? std::make_unique<TListWidgetPositionList>(list) : nullptr;
    FPosList = FPosListLink.get();
    // No line is being edited; EditItem and the double click put a line's LOC_ID here.
    FEditLocId = -1;
    ResetSillPage();
    ResetDripPages();
    ResetNetPage();
    ResetProfilePage();
    ResetGlassPage();
    ResetSlopePage();
    // Glass units are not added to a position.
    GroupItem(TNavGroup::Gls)->setHidden(mode == 1 && list);
    SetPositionColors(colors);
    // The pages tick their colour boxes from the position's colours when they are opened: the
    // extra-profile page now, the next page the user opens after it.
    FNoColorClick = true;
    ActivateGroup(TNavGroup::DopProf, true);
    // Set again so that the flag is true on return, whatever opening the extra-profile page did
    // with it.
    FNoColorClick = true;
    ShowMarkup();
}

void TSelDopsFrm::ShowMarkup()
{
    // Without this, setText would run edNacenPropertiesChange and write the order's own mark-up
    // back to it as if the user had changed it.
    FLoading = true;
    const bool shown = FHost.MayChangeMarkup() && FHost.MarkupOnItems();
    lbNacen->setVisible(shown);
    edNacen->setVisible(shown);
    edNacen->setText(FormatMoney(FHost.Markup()));
    FLoading = false;
}

void TSelDopsFrm::edNacenPropertiesChange()
{
    if (FLoading)
        return;
    double markup = ParseFloat(edNacen->text());
    // std::clamp requires the minimum not to exceed the maximum. It returns a reference, possibly
    // to one of the converted limits, which are temporaries, so the result is copied. A value
    // within the limits comes back unchanged, which makes the exact comparison below valid.
    const double held = std::clamp(markup, double(FHost.MinMarkup()), double(FHost.MaxMarkup()));
    if (held != markup) {
        // Writing the edit comes back here once more, now within the limits.
        edNacen->setText(FormatMoney(held));
        // The nested call has already handed the corrected value to the order. With limits of 0
        // and 30, typing 45 writes 30 into the edit, that change calls SetMarkup with 30, and the
        // outer call stops here with its outdated 45.
        return;
    }
    FHost.SetMarkup(true, markup);
}

bool TSelDopsFrm::DeleteItemByLocId(int32_t locId, bool force, bool trace)
{
    return TSelDopsStore::DeleteItemByLocId(locId, force, trace);
}

bool TSelDopsFrm::IsShown() const { return isVisible(); }

// Does nothing when the store's current record has no row in the list.
void TSelDopsFrm::ShowCurrentLine()
{
    const QModelIndex line = DopGroups->indexOfSourceRow(DopInf.currentRow());
    if (!line.isValid())
        return;
    // Selecting the row fires currentRowChanged, which sets DopInf to the record it is already on.
    cxDopLst->setCurrentIndex(line);
    cxDopLst->scrollTo(line);
}

// The given point becomes the bottom right corner of the window including its frame: for (1900,
// 1000) and a frame of 800 by 600, the window moves to (1100, 400).
void TSelDopsFrm::PlaceBottomRight(QPoint screen)
{
    move(screen - QPoint(frameGeometry().width(), frameGeometry().height()));
}

void TSelDopsFrm::ShowModal() { vh::ui::showModal(this); }

int32_t TSelDopsFrm::AddItem(int32_t articleId, int32_t posNumber, int32_t count, int32_t width, int32_t length,
                             const QString &purpose, const QString &colors, int32_t transom, int32_t trans,
                             QListWidget *list, bool hidden, int32_t valveProfId, int32_t valveFrom, int32_t valveTrns,
                             const QString &dripText)
{
    // The adapter lives only for this call. It is built even for a null list, but then the store
    // is given a null pointer instead of it.
    TListWidgetPositionList echo(list);
    return TSelDopsStore::AddItem(articleId, posNumber, count, width, length, purpose, colors, transom, trans,
                                  list ? &echo : nullptr, hidden, valveProfId, valveFrom, valveTrns, dripText);
}

void TSelDopsFrm::PriceNet(int32_t netType, int32_t quantity, int32_t height, int32_t width, double &sale,
                           double &purchase)
{
    // The caller's height and width swap places here: CalcNetPrice is given the width first.
    CalcNetPrice(netType, quantity, width, height, sale, purchase);
}

void TSelDopsFrm::PriceSubProfile(int32_t subProfId, int32_t quantity, int32_t bottomLength, double &sale,
                                  double &purchase)
{
    bool ok = true;
    CalcProfilePrice(subProfId, quantity, QString(), bottomLength, ok, sale, purchase);
}

// The two UpdateItem overloads order their arguments differently: here the prices come before the
// sizes, sale and length first, while the store's takes the sizes first, then purchase before
// sale. Mixing them up would still compile, since int32_t and double convert to each other.
void TSelDopsFrm::UpdateItem(int32_t itemId, int32_t count, double sale, double purchase, int32_t length, int32_t width)
{
    TSelDopsStore::UpdateItem(itemId, count, width, length, purchase, sale);
}

std::optional<int32_t> TSelDopsFrm::ItemTrans(int32_t locId) const
{
    const vh::db::Value trans =
        DopInf.lookup(QStringLiteral("LOC_ID"), {vh::db::Value(locId)}, QStringLiteral("TRANS"));
    // A null TRANS can mean either an empty field or no such line, so LOC_ID itself is looked up
    // to tell them apart. Only a missing line gives nullopt.
    if (trans.isNull() &&
        DopInf.lookup(QStringLiteral("LOC_ID"), {vh::db::Value(locId)}, QStringLiteral("LOC_ID")).isNull())
        return std::nullopt;
    return trans.asInt();
}

void TSelDopsFrm::EditItem(int32_t locId)
{
    // PURP is read from DopInf's current record, so the line must be located before its page can
    // be chosen.
    if (LocateItem(locId)) {
        FEditLocId = locId;
        LoadItemIntoTab(FieldText(DopInf, "PURP"));
    }
    FEditing = true;
    AddInf.emptyDataSet();
    show();
}

void TSelDopsFrm::cxDopLstDBTableView1DblClick()
{
    // Lines of positions and lines in production are edited elsewhere.
    if (DopInf.isEmpty() || FieldInt(DopInf, "TRANS") != 0 || FieldInt(DopInf, "POS") != 0)
        return;
    LoadItemIntoTab(FieldText(DopInf, "PURP"));
    FEditing = true;
    // Read after the page has been loaded, so LoadItemIntoTab must leave DopInf on the line that
    // was double-clicked.
    FEditLocId = FieldInt(DopInf, "LOC_ID");
    AddInf.emptyDataSet();
}

// Decided anew each time the menu opens, since the components depend on the current line.
void TSelDopsFrm::PopupMenu1Popup() { N3->setVisible(!DopInf.isEmpty() && !ConstrInf.isEmpty()); }

void TSelDopsFrm::N3Click()
{
    // ConstrInf follows DopInf: the current line's components.
    TfmDopCnstr form(ConstrInf, this);
    // The dialog lives on the stack and works on ConstrInf itself, so the modal run has to finish
    // before this method returns.
    vh::ui::showModal(&form);
}

void TSelDopsFrm::N1Click()
{
    if (DopInf.isEmpty())
        return;
    // Checked before POS, so a valve belonging to a position gets the explanation too.
    if (DopInf.fieldByName(QStringLiteral("PURP")).asString() == QLatin1String("VEVA")) {
        ShowMsg(QStringLiteral("Вентиляционные клапаны можно удалить только на чертеже"),
                vh::ui::MbOk | vh::ui::MbIconInformation);
        return;
    }
    // Lines of a position are left alone without a message; only the order's own lines are deleted
    // here.
    if (DopInf.fieldByName(QStringLiteral("POS")).asInteger() == 0)
        DeleteCurrentItem(true, true);
}

void TSelDopsFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come again without a hideEvent in between, for instance when a minimised
    // window is restored; the flag keeps installing and removing paired.
    if (!FKbdHook) {
        qApp->installEventFilter(this);
        FKbdHook = true;
    }
    // The pages open on the user's default net, drip cap and sill (the settings form's fill).
    if (LocalSettings)
        SelectAccessoryDefaults(*LocalSettings, FFur);
}

// With the filter gone, the keypad's "+" reaches the other windows again while this one is hidden.
void TSelDopsFrm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (FKbdHook) {
        qApp->removeEventFilter(this);
        FKbdHook = false;
    }
    FHost.PricePanelToTop();
}

// The numeric keypad's "+" walks the navigation groups: on its release and on every automatic
// repeat, which it takes for itself; its first press passes.
bool TSelDopsFrm::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application, so it sees the events of every object in this thread;
    // only these two types may be cast to QKeyEvent.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier separates this key from the "+" of the main keyboard, which stays
        // available for typing.
        const bool keypadPlus = key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier);
        // A held key may send repeated releases as well as repeated presses. Only the presses
        // count, plus the final release, so a tap moves one group and a hold with three repeats
        // moves four.
        const bool taken = event->type() == QEvent::KeyRelease ? !key->isAutoRepeat() : key->isAutoRepeat();
        // Taken at its first receiver, so it reaches no other.
        if (keypadPlus && taken) {
            NextGroup();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
