/*
 * Builds either hardware page, binds it to the data module and carries out its menu, double-click
 * and drop actions. The constructor creates the views, menus and zone pictures; Bind later
 * supplies the datasets, and until then DM is null, which the handlers that use it check. Menu
 * handlers act on the current record of FurCompon, while a drop brings its own list of component
 * IDs. Zone actions start from a picture's tag, which holds both page version and zone, and write
 * under a kit on version 1 or a hardware group on version 2. The zone menu passes its zone through
 * ZoneUnderMouse and the Copied fields.
 */
#include "catalog/ui/pages/HardwarePage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "catalog/ui/pages/FurKitTree.h"
#include "catalog/ui/pages/FurSystemsPanel.h"
#include "catalog/ui/pages/HardwareCells.h"
#include "catalog/ui/pages/ZonePicture.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"

#include <QDrag>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using vh::db::Value;

namespace {

// Reads the current record, so a caller that wants a particular row has to locate it first.
QString Text(const vh::db::DataSet &ds, const char *field) { return ds.fieldByName(QLatin1String(field)).asString(); }

// The order matters: the colour and picture delegates are attached by column position. The lookup
// columns take their choices from datasets of dm, so the list can be built only once the data
// module is known.
std::vector<vh::ui::DataSetColumn> CatalogueColumns(TDM &dm, int version)
{
    const Value yes("Y"), no("N");
    std::vector<vh::ui::DataSetColumn> columns{
        vh::ui::readOnlyColumn(QStringLiteral("COL_MARK"), QString()),
        GridColumn("ART", "Арт."),
        GridColumn("DESCR", "Описание"),
        vh::ui::readOnlyColumn(QStringLiteral("ID"), QStringLiteral("ID")),
        LookupColumn("COLOR", "Цвет", dm.FurColors),
        vh::ui::readOnlyColumn(QStringLiteral("IN_WIN"), QStringLiteral("В окне")),
        LookupColumn("PURP", "Назн.", dm.FurPurps, "PURP", "DESCR"),
        GridColumn("L1", "L1"),
        GridColumn("L2", "L2"),
        GridColumn("H1", "H1"),
        GridColumn("H2", "H2"),
        GridColumn("LR", "L/R"),
        ChoiceColumn("HAND", "Тип ручки",
                     {{Value(0), QStringLiteral("Постоянная")}, {Value(1), QStringLiteral("Средняя/Переменная")}}),
        FormattedColumn("COST_ZKUP", "Цена закуп.", ",0.00;-,0.00"),
        FormattedColumn("COST_PROD", "Цена прод.", ",0.00;-,0.00"),
        LookupColumn("COST_GROUP", "Цен. группа", dm.CGLookup),
        vh::ui::readOnlyColumn(QStringLiteral("PROF_SYS_STR"), QStringLiteral("Сист. проф.")),
        GridColumn("W1", "ФФ1"),
        GridColumn("W2", "ФФ2"),
        GridColumn("W3", "ФФ3"),
        GridColumn("DORM", "Дорнмас"),
        GridColumn("OP_CNT", "Кол. ответных планок"),
        CheckColumn("SHTULP", "Штульп", yes, no),
        vh::ui::readOnlyColumn(QStringLiteral("ICO"), QStringLiteral("Пиктограмма")),
        GridColumn("TXT_MARK", "Показ.текст"),
        GridColumn("PLACE", "Размещение"),
        GridColumn("TXT_LBL", "Текст метки"),
    };
    // The version 2 columns go at the end, so the positions of the columns before them are the
    // same on both pages.
    if (version == 2) {
        columns.push_back(LookupColumn("K_ID", "Коэф-ты прод. цен", dm.qrKP));
        columns.push_back(CheckColumn("FIXED_PRICE", "Фикс. цена", Value(1), Value(0)));
    }
    return columns;
}

// Positions of COL_MARK and ICO in CatalogueColumns, counted from 0. A column inserted before ICO
// shifts it, and PictureColumn has to move with it, or the picture delegate paints the wrong
// column.
constexpr int ColourMarkColumn = 0;
constexpr int PictureColumn = 23;

// The purpose text of a side row made from a component.
QString SidePurpose(const vh::db::DataSet &c)
{
    // Optional parts are added only when filled. With PURP_DESCR "X", LR "L", W1 to W3 "1", "2",
    // "3", DORM "15" and SHTULP "Y", the result is "X L 1-2-3 DORM=15 Y".
    QString text = Text(c, "PURP_DESCR");
    if (!Text(c, "LR").isEmpty())
        text += u' ' + Text(c, "LR");
    if (!Text(c, "PROF_SYS_STR").isEmpty())
        text += u' ' + Text(c, "PROF_SYS_STR");
    // W1 alone decides whether the three values appear; with W2 and W3 empty, a W1 of "1" gives "
    // 1--".
    if (!Text(c, "W1").isEmpty())
        text += u' ' + Text(c, "W1") + u'-' + Text(c, "W2") + u'-' + Text(c, "W3");
    if (!Text(c, "DORM").isEmpty())
        text += QStringLiteral(" DORM=") + Text(c, "DORM");
    if (Text(c, "SHTULP") == QLatin1String("Y"))
        text += QStringLiteral(" Y");
    return text;
}

} // namespace

// The list is empty when the view has no dataset yet or the dataset is closed, so callers need to
// test only for an empty list.
QList<int32_t> TCatalogueView::SelectedComponentIds() const
{
    QList<int32_t> ids;
    vh::db::DataSet *ds = ViewDataSet(this);
    if (!ds || !ds->active())
        return ids;
    // The field index is looked up once, and the values are then read by row number rather than
    // from the current record.
    const int id = ds->fieldByName(QStringLiteral("ID")).index();
    for (int row : SelectedDataRows(this))
        ids << ds->valueAt(row, id).asInt();
    return ids;
}

// Replaces Qt's own drag data with the list of component IDs, which is what the zone pictures hand
// on to ZoneDragDrop. With nothing selected no drag begins. Qt disposes of the QDrag object itself
// after the drag, so it isn't deleted here.
void TCatalogueView::startDrag(Qt::DropActions)
{
    const QList<int32_t> ids = SelectedComponentIds();
    if (ids.isEmpty())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(FurComponentsMime(ids));
    drag->exec(Qt::CopyAction);
}

QTreeWidgetItem *SelectedKit(const TForm1 &form)
{
    QTreeWidgetItem *node = form.FurTree->currentItem();
    // The null test has to come first, since NodeLevel reads the node's parent at once.
    return node && NodeLevel(node) >= 1 ? node : nullptr;
}

int NodeLevel(const QTreeWidgetItem *node)
{
    // Counts the ancestors: a child of a top item gives 1, a grandchild 2.
    int level = 0;
    for (const QTreeWidgetItem *up = node->parent(); up; up = up->parent())
        ++level;
    return level;
}

THardwarePage::THardwarePage(TForm1 &form, int version) : QObject(&form), Version(version), Form(form)
{
    setObjectName(version == 1 ? QStringLiteral("HardwarePage") : QStringLiteral("HardwarePageV2"));
    Catalogue = new TCatalogueView;
    Catalogue->setObjectName(version == 1 ? QStringLiteral("cxGrid1DBTableView1") : QStringLiteral("tvFurCatV2"));
    Catalogue->setSelectionBehavior(QAbstractItemView::SelectRows);
    Catalogue->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Catalogue->setDragEnabled(true);
    Catalogue->setDragDropMode(QAbstractItemView::DragOnly);
    Catalogue->setItemDelegate(new TColumnChoiceDelegate(Catalogue));
    // A delegate set for a column takes precedence over the general one set above, so these two
    // columns are drawn and the others keep the choice delegate.
    Catalogue->setItemDelegateForColumn(ColourMarkColumn, new TColourMarkDelegate(Catalogue));
    Catalogue->setItemDelegateForColumn(PictureColumn, new TPictureCellDelegate(nullptr, Catalogue));
    // With this policy the view emits customContextMenuRequested, which CreateMenus connects to
    // FurPopup.
    Catalogue->setContextMenuPolicy(Qt::CustomContextMenu);
    Invoice = new QTableView;
    Invoice->setObjectName(version == 1 ? QStringLiteral("tvInvoice") : QStringLiteral("tvInvoiceV2"));
    Invoice->setSelectionBehavior(QAbstractItemView::SelectRows);
    Invoice->setSelectionMode(QAbstractItemView::SingleSelection);
    // Has to follow the creation of Catalogue, which becomes the parent of both menus and the
    // source of the connected signals.
    CreateMenus();

    QWidget *page = Form.Page(version == 1 ? QStringLiteral("TabSheet8") : QStringLiteral("TabSheet19"));
    auto *splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(version == 1 ? QStringLiteral("spFur") : QStringLiteral("spFurV2"));
    // Only one of KitTree and Systems is created; the other stays null, and Bind tests both.
    if (version == 1) {
        KitTree = new TFurKitTree(form);
        auto *left = new QSplitter(Qt::Vertical, splitter);
        left->addWidget(KitTree->tvFurSysV1);
        left->addWidget(TitledBox(" Комплекты ", KitTree->FurTree));
        splitter->addWidget(left);
    } else {
        Systems = new TFurSystemsPanel(form);
        splitter->addWidget(Systems->Widget());
    }
    auto *middle = new QSplitter(Qt::Vertical, splitter);
    middle->addWidget(TitledBox(version == 1 ? " Каталог" : " Каталог ", Catalogue));
    middle->addWidget(TitledBox(" Отображение в накладной ", Invoice));
    middle->setStretchFactor(0, 3);
    splitter->addWidget(middle);
    // Pictures is handed over here and walked by the loop below, so this call has to come before
    // the handlers are attached.
    splitter->addWidget(MakeZonePictures(version, Pictures, splitter));
    // Index 1 is the middle part with catalogue and invoice. It takes the extra width when the
    // page grows, while the left part and the pictures keep theirs.
    splitter->setStretchFactor(1, 1);
    page->layout()->addWidget(splitter);

    for (TZonePicture *picture : Pictures) {
        picture->OnDoubleClick = [this](TZonePicture &p) { RunCommand([&] { ZoneDoubleClick(p.Tag()); }); };
        picture->OnRightClick = [this](TZonePicture &p, const QPoint &at) {
            // The tag is stored before the menu opens, because the menu's commands aren't told
            // which picture was clicked.
            ZoneUnderMouse = p.Tag();
            ZonePopup->popup(at);
        };
        picture->OnDragOver = [this](TZonePicture &) { return ZoneDragOver(); };
        picture->OnDrop = [this](TZonePicture &p, const QList<int32_t> &ids) { ZoneDragDrop(p.Tag(), ids); };
    }
}

void THardwarePage::CreateMenus()
{
    const TCatalogDialogs &dialogs = Form.Dialogs();
    // Creates a command, names it and appends it to the menu, so the order of calls is the order
    // of the items. The handler is attached separately further down, as some depend on a dialog
    // hook.
    auto command = [this](QMenu *menu, const char *name, const char *text) {
        auto *c = new vh::ui::Command(QString::fromUtf8(text), this);
        c->setObjectName(QLatin1String(name));
        menu->addAction(c);
        return c;
    };
    FurPopup = new QMenu(Catalogue);
    FurPopup->setObjectName(Version == 1 ? QStringLiteral("FurPopup") : QStringLiteral("FurPopupV2"));
    const QString suffix = Version == 1 ? QString() : QStringLiteral("V2");
    miStrikers = command(FurPopup, "miStrikers", "Ответные планки");
    miHandleParams = command(FurPopup, "miHandleParams", "Дополнительные параметры");
    miIcon = command(FurPopup, "miIcon", "Пиктограмма");
    if (Version == 2) {
        miHandlePict = command(FurPopup, "miHandlePict", "Рисунок на чертеже");
        miGroups = command(FurPopup, "miGroups", "Группы");
    }
    miSalePrices = command(FurPopup, "miSalePrices", "Расчет продажной стоимости");
    // Gives the items of the second page their own object names, for example miIcon becomes
    // miIconV2; on version 1 the suffix is empty and the names stay as they are.
    for (QAction *item : FurPopup->actions())
        item->setObjectName(item->objectName() + suffix);
    // The hooks are tested while the page is being built, so they have to be set before its
    // construction; one set later leaves its item without a handler.
    if (dialogs.OpForGetr)
        miStrikers->handle(this, [this] { RunCommand([this] { StrikersClick(); }); });
    // HandleClick calls these hooks without testing them again, so the item gets a handler only
    // when all three are there.
    if (dialogs.CheckHandle && dialogs.AddHandle && dialogs.HandleFrm)
        miHandleParams->handle(this, [this] { RunCommand([this] { HandleClick(false); }); });
    // The item exists only on version 2, so the pointer is tested before the hooks.
    if (miHandlePict && dialogs.CheckHandle && dialogs.AddHandle && dialogs.HandlePict)
        miHandlePict->handle(this, [this] { RunCommand([this] { HandleClick(true); }); });
    miIcon->handle(this, [this] { RunCommand([this] { IconClick(); }); });
    if (miGroups && dialogs.FurCompGrps)
        miGroups->handle(this, [this] { RunCommand([this] { GroupsClick(); }); });
    if (dialogs.CalcProdCost)
        miSalePrices->handle(this, [this] { RunCommand([this] { Form.CalcSalePrices(Catalogue); }); });
    connect(Catalogue, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The handle items depend on the focused component, which may have changed since the last
        // opening, so they are updated just before the menu shows.
        UpdateHandleItems();
        FurPopup->popup(Catalogue->viewport()->mapToGlobal(at));
    });
    connect(Catalogue, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // The colour mark column opens the colour dialog; a double click on another column opens
        // the strike plates if that dialog is set.
        if (index.column() == ColourMarkColumn)
            RunCommand([this] { ColorMarkClick(); });
        else if (Form.Dialogs().OpForGetr)
            RunCommand([this] { StrikersClick(); });
    });

    ZonePopup = new QMenu(Catalogue);
    ZonePopup->setObjectName(Version == 1 ? QStringLiteral("ZonePopup") : QStringLiteral("ZonePopupV2"));
    miZoneCopy = command(ZonePopup, "miZoneCopy", "Копировать");
    miZonePaste = command(ZonePopup, "miZonePaste", "Вставить");
    for (QAction *item : ZonePopup->actions())
        item->setObjectName(item->objectName() + suffix);
    miZoneCopy->handle(this, [this] { ZoneCopyClick(); });
    miZonePaste->handle(this, [this] { ZonePasteClick(); });
}

// Connects the views made by the constructor to the datasets. DM is set first, since HasComponent
// and the drop and paste handlers refuse to work while it is null.
void THardwarePage::Bind(TDM &dm)
{
    DM = &dm;
    FCatalogue = new vh::ui::DataSetModel(&dm.FurCompon, this);
    FCatalogue->setColumns(CatalogueColumns(dm, Version));
    // Without draggable rows the view never starts a drag from a pressed and pulled row.
    FCatalogue->setRowsDraggable(true);
    Catalogue->setModel(FCatalogue);
    // The menu handlers take the component from the current record of FurCompon, so that record
    // has to be the row the user has focused.
    FollowFocusedRow(Catalogue, dm.FurCompon);
    FInvoice = new vh::ui::DataSetModel(&dm.FurCompon_PrnInvoce, this);
    FInvoice->setColumns({GridColumn("DESCR", "Описание"), CheckColumn("IS_COLOR", "Цвет", Value(1), Value(0)),
                          GridColumn("CNT", "Кол-во")});
    Invoice->setModel(FInvoice);
    Invoice->horizontalHeader()->setStretchLastSection(true);
    FollowFocusedRow(Invoice, dm.FurCompon_PrnInvoce);
    if (KitTree)
        KitTree->Bind(dm);
    if (Systems)
        Systems->Bind(dm);
    Form.PageFilled(Version == 1 ? QStringLiteral("TabSheet8") : QStringLiteral("TabSheet19"));
}

// Searches by zone number, not by tag: on the second page a tag of 22 stands for zone 2. The
// result is null when no picture has the zone.
TZonePicture *THardwarePage::Picture(int zone) const
{
    for (TZonePicture *picture : Pictures)
        if (picture->Zone() == zone)
            return picture;
    return nullptr;
}

// The order of the tests matters: the dataset is reached only through a bound DM and asked for
// rows only when open.
bool THardwarePage::HasComponent() const { return DM && DM->FurCompon.active() && !DM->FurCompon.isEmpty(); }

bool THardwarePage::FocusedIsHandle() const
{
    // The code is trimmed before the comparison, so padding around HNDL in the stored value
    // doesn't matter.
    return HasComponent() && Text(DM->FurCompon, "PURP").trimmed() == QLatin1String("HNDL");
}

void THardwarePage::UpdateHandleItems()
{
    const bool handle = FocusedIsHandle();
    miHandleParams->setWanted(handle);
    if (miHandlePict)
        miHandlePict->setWanted(handle);
}

// Version 2 accepts the drag even without a current group; ZoneDragDrop then shows the message and
// writes nothing.
bool THardwarePage::ZoneDragOver() const { return Version == 2 || SelectedKit(Form); }

// Works in three stages: find the kit or group, check that left and right components balance, then
// write the rows in one undoable step. Both checks return before anything is written.
void THardwarePage::ZoneDragDrop(int tag, const QList<int32_t> &ids)
{
    if (!DM || !DM->FurCompon.active())
        return;
    TDM &dm = *DM;
    // On version 2 the tag is the zone plus 20, so tag 24 gives zone 4.
    const int zone = Version == 1 ? tag : tag % 20;
    // At most one of the two is filled, depending on the version. The other stays null and is
    // written to the rows as null, which tells kit rows from group rows.
    Value kit, group;
    if (Version == 1) {
        if (QTreeWidgetItem *node = SelectedKit(Form))
            kit = Value(node->data(0, TreeDataRole).toInt());
    } else if (dm.FurGroups.active() && CurrentId(dm.FurGroups) != 0) {
        group = Value(CurrentId(dm.FurGroups));
    }
    if (kit.isNull() && group.isNull()) {
        AppMessageBox(QStringLiteral("Необходимо выбрать подтип"), vh::ui::MbIconError);
        return;
    }
    vh::db::DataSet &c = dm.FurCompon;
    // Counts components marked L and R; those with another or no mark count for neither side. Two
    // L and one R are refused, while one L, one R and one unmarked pass.
    int left = 0, right = 0;
    for (int32_t id : ids) {
        // Locating also makes the component the current record, which the Text calls below read.
        // An ID no longer in the catalogue is skipped here and again when the rows are written.
        if (!c.locate(QStringLiteral("ID"), Value(id)))
            continue;
        left += Text(c, "LR") == QLatin1String("L");
        right += Text(c, "LR") == QLatin1String("R");
    }
    if (left != right) {
        AppMessageBox(QStringLiteral("Количество левых и правых элементов должно быть равным"), vh::ui::MbIconError);
        return;
    }
    // Even zones from 2 to 8 are sides; the remaining zones take corner rows. The choice decides
    // both the dataset for the rows and the procedure for the strike plates.
    const bool side = zone == 2 || zone == 4 || zone == 6 || zone == 8;
    vh::db::QueryDataSet &rows = side ? dm.FurSideS : dm.FurEdgesS;
    vh::db::QueryDataSet &striker = side ? dm.OpToSide : dm.OpToEdge;
    auto set = [](vh::db::DataSet &ds, const char *field, const Value &value) {
        ds.fieldByName(QLatin1String(field)).setValue(value);
    };
    auto work = [&] {
        // Both datasets are reopened for the target zone and owner, whichever of them receives the
        // rows, so they show the same place after the drop.
        for (vh::db::QueryDataSet *ds : {&dm.FurSideS, &dm.FurEdgesS}) {
            ds->close();
            ds->setParam(QStringLiteral("TREE_ID"), kit);
            ds->setParam(QStringLiteral("ZONE"), Value(zone));
            ds->setParam(QStringLiteral("GROUP_ID"), group);
            ds->open();
        }
        for (int32_t id : ids) {
            if (!c.locate(QStringLiteral("ID"), Value(id)))
                continue;
            rows.append();
            set(rows, "ZONE", Value(zone));
            set(rows, "TREE_ID", kit);
            set(rows, "GROUP_ID", group);
            set(rows, "COMPON_ID", Value(id));
            if (side) {
                for (const char *field : {"H1", "H2", "L1", "L2", "HAND"})
                    set(rows, field, c.fieldByName(QLatin1String(field)).value());
                // With both lengths 0 the upper one becomes 10000, so the row gets 0 to 10000
                // instead of 0 to 0. A component with 0 and 800 keeps its values.
                if (c.fieldByName(QStringLiteral("L1")).asInteger() == 0 &&
                    c.fieldByName(QStringLiteral("L2")).asInteger() == 0)
                    set(rows, "L2", Value(10000));
                set(rows, "PURP", Value(SidePurpose(c)));
            } else {
                set(rows, "DW", Value(0));
                set(rows, "DH", Value(0));
                set(rows, "PURP", Value(Text(c, "PURP_DESCR") + u' ' + Text(c, "LR")));
            }
            set(rows, "DISBL", Value());
            // The component's row is posted before its strike plates are added by the procedure.
            rows.post();

            CloseOnExit plates(dm.OpForZone);
            // The plates are looked up afresh for each component by its ID. One without plates
            // gives no pairs, and only its own row is written.
            ReopenWith(dm.OpForZone, QStringLiteral("GETR_ID"), Value(id));
            // Every plate row is read before the procedure adds rows that a later read could see.
            std::vector<std::pair<Value, Value>> pairs;
            for (int row = 0; row < dm.OpForZone.recordCount(); ++row)
                pairs.emplace_back(dm.OpForZone.valueAt(row, dm.OpForZone.fieldByName(QStringLiteral("ID1")).index()),
                                   dm.OpForZone.valueAt(row, dm.OpForZone.fieldByName(QStringLiteral("ID2")).index()));
            // The procedure runs for ID1 and then ID2 of a pair, so three plate rows lead to six
            // calls.
            for (const auto &[plateLeft, plateRight] : pairs)
                for (const Value &plate : {plateLeft, plateRight}) {
                    striker.setParam(QStringLiteral("OP_ID"), plate);
                    // On version 2 the procedure gets 0 as the kit, whereas the component rows
                    // carry null there.
                    striker.setParam(QStringLiteral("TREE_ID"), Version == 1 ? kit : Value(0));
                    striker.setParam(QStringLiteral("ZONE"), Value(zone));
                    striker.setParam(QStringLiteral("GROUP_ID"), group);
                    striker.execSql();
                }
        }
    };
    try {
        dm.RunUndoable(work);
        // Reached only when the whole of work has succeeded; an exception for any component skips
        // the commit.
        dm.TrW.commitIfActive();
    } catch (...) {
        // The rows of the drop are gone from the database; their datasets forget them too.
        dm.FurSideS.close();
        dm.FurEdgesS.close();
        if (Version == 2)
            vh::ui::showException(std::current_exception());
    }
}

void THardwarePage::ZoneDoubleClick(int tag)
{
    // A tag holds the version and the zone: 5 gives version 1, zone 5, and 31 gives 31 / 20 + 1 =
    // version 2, zone 11.
    const int version = tag / 20 + 1;
    const int zone = tag % 20;
    if (version == 1 && !SelectedKit(Form)) {
        AppMessageBox(QStringLiteral("Нет комплекта на этом уровне"), vh::ui::MbIconError);
        return;
    }
    // Zone 0 and zones 12 to 19 have no editor. Of those left, 2, 4, 6 and 8 open the side editor,
    // 11 the zone editor, and 1, 3, 5, 7, 9 and 10 the corner editor.
    if (zone == 0 || zone > 11)
        return;
    const TCatalogDialogs &dialogs = Form.Dialogs();
    const TFurZoneRequest request{zone, version};
    if (zone == 2 || zone == 4 || zone == 6 || zone == 8) {
        if (dialogs.FurSide)
            dialogs.FurSide(request);
    } else if (zone == 11) {
        // Both hooks are needed: one supplies the tree to be filled, the other opens the dialog.
        if (!dialogs.FurZone || !dialogs.FurZoneTree)
            return;
        QTreeWidget *target = dialogs.FurZoneTree();
        if (!target)
            return;
        // The kit tree is the first page's, whichever page asks.
        Form.HardwarePage->KitTree->FillCopy(target);
        // Called after the tree is filled, so the dialog opens with the current kits in it.
        dialogs.FurZone(request);
    } else if (dialogs.FurEdges) {
        dialogs.FurEdges(request);
    }
}

// Only remembers the source; the database is first touched by ZonePasteClick. A second copy
// replaces the first, and without a current node the earlier one is kept.
void THardwarePage::ZoneCopyClick()
{
    QTreeWidgetItem *node = Form.FurTree->currentItem();
    if (!node)
        return;
    CopiedZoneKitId = node->data(0, TreeDataRole).toInt();
    // The level is stored one higher than NodeLevel gives: a top item is 1 and its child 2.
    CopiedZoneKitLevel = NodeLevel(node) + 1;
    CopiedZone = ZoneUnderMouse;
}

// Copies the remembered zone to the current node under the same zone number. With zone 4 copied
// from kit 12 and kit 15 current, the parameters are 12, 15, 4 and 4; the picture the menu was
// opened on for pasting plays no part.
void THardwarePage::ZonePasteClick()
{
    QTreeWidgetItem *node = Form.FurTree->currentItem();
    if (!node || !DM)
        return;
    TDM &dm = *DM;
    try {
        dm.RunUndoable([&] {
            dm.FurZoneCopy.setParam(QStringLiteral("TREE_ID_FROM"), Value(CopiedZoneKitId));
            dm.FurZoneCopy.setParam(QStringLiteral("TREE_ID_TO"), Value(node->data(0, TreeDataRole).toInt()));
            dm.FurZoneCopy.setParam(QStringLiteral("ZONE_FROM"), Value(CopiedZone));
            dm.FurZoneCopy.setParam(QStringLiteral("ZONE_TO"), Value(CopiedZone));
            dm.FurZoneCopy.execSql();
        });
        dm.TrW.commitIfActive();
    } catch (...) {
    }
}

void THardwarePage::StrikersClick()
{
    // The hook isn't tested here: the menu item and the double click lead here only when OpForGetr
    // is set.
    if (HasComponent())
        Form.Dialogs().OpForGetr(CurrentId(DM->FurCompon));
}

// Makes sure the handle has its record before a dialog opens on it: CheckHandle asks for it, and
// AddHandle creates it when the answer is no.
void THardwarePage::HandleClick(bool picture)
{
    if (!FocusedIsHandle())
        return;
    const TCatalogDialogs &dialogs = Form.Dialogs();
    const int32_t id = CurrentId(DM->FurCompon);
    if (!dialogs.CheckHandle(id)) {
        DM->TrW.startIfNotActive();
        dialogs.AddHandle(id);
        // Committed before the dialog opens, so the new record stays even if the user then closes
        // the dialog without changes.
        DM->TrW.commit();
    }
    (picture ? dialogs.HandlePict : dialogs.HandleFrm)(id);
}

void THardwarePage::GroupsClick()
{
    if (!HasComponent())
        return;
    // The dialog hook takes no component ID, so the dataset has to be reopened for the focused
    // component before the call.
    ReopenWith(DM->GrpForCompon, QStringLiteral("COMPON_ID"), Value(CurrentId(DM->FurCompon)));
    Form.Dialogs().FurCompGrps();
}
