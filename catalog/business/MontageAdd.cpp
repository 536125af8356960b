/*
 * Builds the widget and the two dialogs through which installation elements and the members of
 * extras groups are put together. Rows dragged from a source grid reach DropFrom through the event
 * filter on the member grid's viewport; it hands them to TMntgDM and emits membersChanged, which
 * enables the Apply button of the surrounding dialog. Apply then calls SaveExtraItems with a group
 * ID. The add dialog turns the chosen page into a kind and two data IDs and asks for a new element
 * only when qGetGrp lists no such row. All of them work on the datasets of one TMntgDM, so the
 * current rows there decide what is written.
 */
#include "catalog/business/MontageAdd.h"

#include "catalog/business/MntgDM.h"
#include "catalog/business/MontageGrids.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/DialogParts.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/ViewportEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>

#include <exception>
#include <optional>

namespace {

// A read-only grid of many selectable rows whose drags carry the members' type. The dataset
// model offers no drag of its own, so pulling a pressed row far enough starts one.
class TMemberSourceGrid : public QTableView {
protected:
    // Remembers where the left button went down. A press of another button clears the point, so a
    // drag can begin only from a left press.
    void mousePressEvent(QMouseEvent *event) override
    {
        FPressedAt = event->button() == Qt::LeftButton ? std::optional(event->position().toPoint()) : std::nullopt;
        QTableView::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The distance is the sum of both directions: a move of 6 pixels right and 4 down counts
        // as 10. Shorter moves go on to the base class and keep their usual selecting effect.
        if (FPressedAt && (event->buttons() & Qt::LeftButton) &&
            (event->position().toPoint() - *FPressedAt).manhattanLength() >= QApplication::startDragDistance() &&
            selectionModel()->hasSelection()) {
            // Cleared before the drag starts, because exec returns only when the drag is over; the
            // same press must not start a second one afterwards.
            FPressedAt.reset();
            startDrag(Qt::CopyAction);
            return;
        }
        QTableView::mouseMoveEvent(event);
    }

    // The payload is empty: the format name alone marks the drag. The receiver reads the rows from
    // the source grid's selection, so that selection has to stand until the drop.
    void startDrag(Qt::DropActions) override
    {
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setData(QLatin1String(MontageMembersMime), QByteArray());
        // The drag takes ownership of the data, and Qt disposes of the drag object itself after
        // exec, so neither is deleted here.
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    // The point of the left press that may still become a drag; empty when there is none.
    std::optional<QPoint> FPressedAt;
};

// The grid is returned without a parent and belongs to the container it is added to. A view does
// not own its model, so the model is given to the owner instead.
QTableView *SourceGrid(const char *name, vh::db::DataSet &ds, std::vector<vh::ui::DataSetColumn> columns,
                       QObject *owner)
{
    QTableView *grid = new TMemberSourceGrid;
    grid->setObjectName(QLatin1String(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *model = new vh::ui::DataSetModel(&ds, owner);
    model->setColumns(std::move(columns));
    grid->setModel(model);
    FollowFocusedRow(grid, ds);
    return grid;
}

std::vector<vh::ui::DataSetColumn> MemberColumns()
{
    return {GridColumn("ART", "Арт"), GridColumn("DESCR", "Описание"), GridColumn("GABAR", "Габар"),
            GridColumn("COLOR", "Цвет")};
}

void FillIds(QComboBox *box, const TIdItems &items)
{
    box->clear();
    for (const auto &[text, id] : items)
        box->addItem(text, id);
    // Adding to an empty box selects its first entry. Going back to -1 lets AddChosen tell "not
    // chosen" by a negative index.
    box->setCurrentIndex(-1);
}

} // namespace

TMontageExtras::TMontageExtras(TMntgDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    cbPurps = new QComboBox(this);
    cbPurps->setObjectName(QStringLiteral("cbPurps"));
    for (const auto &[text, id] : dm.FillPurposes())
        cbPurps->addItem(text, id);
    // Done before the signal is connected, so filling the box does not run cbPurpsChange and
    // reopen the profiles.
    cbPurps->setCurrentIndex(-1);
    connect(cbPurps, &QComboBox::currentIndexChanged, this, [this] { RunCommand([this] { cbPurpsChange(); }); });

    tvProf = SourceGrid("tvProf", dm.qProf, MemberColumns(), this);
    tvMsk = SourceGrid("tvMsk", dm.qMsk, {GridColumn("DESCR", "Описание")}, this);
    pgSource = new QStackedWidget(this);
    pgSource->addWidget(tvProf);
    pgSource->addWidget(tvMsk);

    tvMembers = MontageGrid("tvMembers", dm.cdsInElem,
                            {GridColumn("Art", "Арт"), GridColumn("Descr", "Описание"), GridColumn("Gabar", "Габар"),
                             GridColumn("Color", "Цвет")},
                            this);
    tvMembers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvMembers->setAcceptDrops(true);
    tvMembers->viewport()->setAcceptDrops(true);
    // Drag and drop events of an item view arrive at its viewport, so the filter sits there and
    // sees them before the view does.
    tvMembers->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cbPurps);
    layout->addWidget(pgSource);
    layout->addWidget(tvMembers);
}

void TMontageExtras::cbPurpsChange()
{
    // The purpose ID is text. With no current entry it is empty, and the page and its rows stay as
    // they are.
    const QString purpose = cbPurps->currentData().toString();
    if (purpose.contains(QStringLiteral("GNAT"))) {
        pgSource->setCurrentWidget(tvMsk);
    } else if (!purpose.isEmpty()) {
        ReopenWith(FDM.qProf, QStringLiteral("PURP"), purpose);
        pgSource->setCurrentWidget(tvProf);
    }
}

bool TMontageExtras::DropFrom(const QObject *source, const QMimeData &data)
{
    if (!data.hasFormat(QLatin1String(MontageMembersMime)) || !source || (source != tvProf && source != tvMsk))
        return false;
    // The cast holds because the source was just compared with the two grids; an object from
    // elsewhere has already been refused.
    const auto *grid = static_cast<const QTableView *>(source);
    vh::db::DataSet &ds = source == tvProf ? static_cast<vh::db::DataSet &>(FDM.qProf) : FDM.qMsk;
    // The kind tells the two origins apart in the member list: 1 for a row of qProf, 2 for a row
    // of qMsk.
    const int kind = source == tvProf ? 1 : 2;
    if (!ds.active())
        return false;
    // Column positions are looked up once, then each selected row is read by its number and not
    // through the current record.
    const int id = ds.fieldByName(QStringLiteral("ID")).index();
    const int descr = ds.fieldByName(QStringLiteral("DESCR")).index();
    for (int row : SelectedDataRows(grid))
        FDM.AddExtraItem(ds.valueAt(row, id).asInt(), ds.valueAt(row, descr).asString(), kind);
    // Sent once per drop, after the last row was added, so Apply becomes available only with the
    // whole selection in the list.
    emit membersChanged();
    return true;
}

bool TMontageExtras::eventFilter(QObject *watched, QEvent *event)
{
    if (!vh::ui::isViewportEvent(tvMembers, watched, event))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move events both derive from QDropEvent, so one cast serves the two cases.
        auto *drag = static_cast<QDropEvent *>(event);
        const QObject *source = drag->source();
        // The same test as in DropFrom, so the cursor already shows during the move whether the
        // drop would be taken.
        const bool ours =
            drag->mimeData()->hasFormat(QLatin1String(MontageMembersMime)) && (source == tvProf || source == tvMsk);
        drag->setDropAction(Qt::CopyAction);
        drag->setAccepted(ours);
        // Returning true keeps the event from the view's own drag handling, which could change the
        // answer given here.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // Starts as false and changes only when DropFrom returns, so a drop that fails halfway is
        // not reported as accepted.
        bool accepted = false;
        RunCommand([&] { accepted = DropFrom(drop->source(), *drop->mimeData()); });
        drop->setAccepted(accepted);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

TfMontageAdd::TfMontageAdd(TMntgDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fMontageAdd"));
    setWindowTitle(QStringLiteral("Добавление вида монтажа"));
    dm.SetLoading(true);
    cbUnit = new QComboBox(this);
    cbUnit->setObjectName(QStringLiteral("cbUnit"));
    cbUnit->addItems(
        {QStringLiteral("Заказ"), QStringLiteral("Изделия"), QStringLiteral("Дополнительная комплектация")});
    connect(cbUnit, &QComboBox::currentIndexChanged, this, &TfMontageAdd::cbUnitChange);

    pgUnits = new QStackedWidget(this);
    // An empty page for the order, which needs no further choice. It keeps page numbers equal to
    // the entries of cbUnit: 0 order, 1 products, 2 extras.
    pgUnits->addWidget(new QWidget);
    auto *products = new QWidget;
    auto *productsLayout = new QVBoxLayout(products);
    cbWinType = new QComboBox(products);
    cbGeo = new QComboBox(products);
    productsLayout->addWidget(new QLabel(QStringLiteral("Тип конструкции"), products));
    productsLayout->addWidget(cbWinType);
    productsLayout->addWidget(new QLabel(QStringLiteral("Тип геометрии"), products));
    productsLayout->addWidget(cbGeo);
    productsLayout->addStretch();
    pgUnits->addWidget(products);

    ReopenWith(dm.DopGr, QStringLiteral("PROV"), dm.CurrentSupplier());
    tvDopGr = MontageGrid("tvDopGr", dm.DopGr, {GridColumn("DESCR", "Группы элементов")}, this);
    Extras = new TMontageExtras(dm, this);
    btApply = new QPushButton(QStringLiteral("Применить"), this);
    btApply->setEnabled(false);
    // The members are removed in the extras editor; here the button has nothing to do.
    btDelMember = new QPushButton(QStringLiteral("Удалить"), this);
    btDelMember->setEnabled(false);
    connect(btApply, &QPushButton::clicked, this, [this] { RunCommand([this] { btApplyClick(); }); });
    connect(Extras, &TMontageExtras::membersChanged, btApply, [this] { btApply->setEnabled(true); });
    // Apply saves to the group that is current at the click, so moving to another group disables
    // it until the members change again. The selection model comes with the grid's model; setting
    // another model later would leave this connection behind.
    connect(tvDopGr->selectionModel(), &QItemSelectionModel::currentRowChanged, btApply,
            [this] { btApply->setEnabled(false); });
    auto *extras = new QSplitter(Qt::Horizontal);
    extras->addWidget(AppendingGrid(extras, tvDopGr, dm.DopGr));
    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(Extras);
    auto *memberButtons = new QHBoxLayout;
    memberButtons->addWidget(btApply);
    memberButtons->addWidget(btDelMember);
    memberButtons->addStretch();
    rightLayout->addLayout(memberButtons);
    extras->addWidget(right);
    pgUnits->addWidget(extras);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Монтажная единица"), this));
    layout->addWidget(cbUnit);
    layout->addWidget(pgUnits, 1);
    layout->addWidget(OkCancelButtons(this, btOk, btCancel));
    // OK must not close the dialog by itself: btOkClick calls accept only after AddChosen has
    // succeeded.
    disconnect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btOk, &QPushButton::clicked, this, &TfMontageAdd::btOkClick);

    FillIds(cbWinType, dm.FillWinTypes());
    FillIds(cbGeo, dm.FillGeoTypes());
    // Adding the entries had selected the first one. Going to -1 fires cbUnitChange, which hides
    // the pages, so pgUnits must exist by now.
    cbUnit->setCurrentIndex(-1);
    dm.SetLoading(false);
}

// Each showing starts without a chosen unit. The pages are hidden explicitly because setting -1
// when it is already -1 sends no signal.
void TfMontageAdd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    cbUnit->setCurrentIndex(-1);
    pgUnits->hide();
}

void TfMontageAdd::cbUnitChange()
{
    const int unit = cbUnit->currentIndex();
    pgUnits->setVisible(unit >= 0);
    if (unit >= 0)
        pgUnits->setCurrentIndex(unit);
}

void TfMontageAdd::btApplyClick()
{
    // The group row is posted before its ID is read, since the members are saved under that ID.
    PostIfEditing(FDM.DopGr);
    FDM.SaveExtraItems(CurrentId(FDM.DopGr));
    btApply->setEnabled(false);
}

void TfMontageAdd::btOkClick()
{
    if (cbUnit->currentIndex() < 0) {
        AppMessageBox(QStringLiteral("Ничего не выбрано!"), 0);
        return;
    }
    try {
        // False means that a choice on the page is still lacking, and the dialog stays open. An
        // exception also keeps it open, after its text was shown.
        if (AddChosen())
            accept();
    } catch (const std::exception &e) {
        // The error's own text: a box without one would tell the user nothing.
        AppMessageBox(QString::fromUtf8(e.what()), 0);
    }
}

bool TfMontageAdd::AddChosen()
{
    const int32_t house = CurrentId(FDM.Houses);
    // These defaults describe the order. With house 7 it is looked up as 7;1;1;0 and the supplier.
    // Construction type 3 with geometry 5 gives kind 2 and the data IDs 3 and 5; extras group 12
    // gives kind 3 with 12 and 0.
    int32_t kind = 1, dataId = 1, dataId2 = 0;
    if (cbUnit->currentIndex() == 1) {
        if (cbWinType->currentIndex() < 0 || cbGeo->currentIndex() < 0)
            return false;
        kind = 2;
        dataId = cbWinType->currentData().toInt();
        dataId2 = cbGeo->currentData().toInt();
    } else if (cbUnit->currentIndex() == 2) {
        PostIfEditing(FDM.DopGr);
        if (!FDM.DopGr.active() || FDM.DopGr.isEmpty())
            return false;
        kind = 3;
        dataId = CurrentId(FDM.DopGr);
    }
    // The values must follow the order of the field names; the same pair serves the duplicate
    // check and the search for the new row.
    const QString key = QStringLiteral("MON_HOUSE_TYPE_ID;MON_GROUP_ID;DATA_ID;DATA_ID2;MON_PROV_ID");
    const std::vector<vh::db::Value> values{house, kind, dataId, dataId2, FDM.CurrentSupplier()};
    // With qGetGrp closed nothing counts as existing, and AddElement is called.
    const bool exists = FDM.qGetGrp.active() && !FDM.qGetGrp.lookup(key, values, QStringLiteral("ID")).isNull();
    if (!exists && FDM.AddElement(house, kind, dataId, dataId2)) {
        FDM.ReloadElements();
        // The new element has to be the current row before the operation groups are read again.
        if (FDM.qGetGrp.locate(key, values))
            FDM.ReloadOperationGroups();
    }
    // An element that is already listed also counts as done, so choosing it closes the dialog
    // without adding a second one.
    return true;
}

// The group ID is fixed when the dialog is made, so Apply saves to that group whatever row DopGr
// stands on later.
TfMontageDopEdit::TfMontageDopEdit(TMntgDM &dm, int32_t groupId, QWidget *parent)
    : QDialog(parent), FDM(dm), FGroupId(groupId)
{
    setObjectName(QStringLiteral("fMontageDopEdit"));
    setWindowTitle(QStringLiteral("Редактирование допов"));
    Extras = new TMontageExtras(dm, this);
    btApply = new QPushButton(QStringLiteral("Применить"), this);
    btApply->setEnabled(false);
    btDel = new QPushButton(QStringLiteral("Удалить"), this);
    btClose = new QPushButton(QStringLiteral("Закрыть"), this);
    connect(btApply, &QPushButton::clicked, this, [this] { RunCommand([this] { btApplyClick(); }); });
    connect(btDel, &QPushButton::clicked, this, [this] { RunCommand([this] { btDelClick(); }); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(Extras, &TMontageExtras::membersChanged, btApply, [this] { btApply->setEnabled(true); });
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {btApply, btDel})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Extras, 1);
    layout->addLayout(buttons);
}

void TfMontageDopEdit::btApplyClick()
{
    FDM.SaveExtraItems(FGroupId);
    btApply->setEnabled(false);
}

void TfMontageDopEdit::btDelClick()
{
    // With an empty list there is no record to delete, and Apply keeps its state.
    if (FDM.cdsInElem.isEmpty())
        return;
    FDM.cdsInElem.deleteRecord();
    // Removing a member emits no membersChanged, so the button is enabled here to let the shorter
    // list be saved.
    btApply->setEnabled(true);
}
