/*
 * Runs the dialog in which the hardware of several sashes is edited by hand. Components flow from
 * qrFur through dsFur and the grouping model tvFur into the tree on the left; the chosen sash's
 * lines stand in lbOut on the right. The buttons change copies held in Items, and EditSashHardware
 * writes them to the sashes after OK. LoadItems must run before the dialog is used, as it fills
 * Items and opens the queries. Rows of lbOut must match the line indexes of the selected item,
 * because deletion goes by row number.
 */
#include "designer/hardware/forms/FurnituraSelect.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/OVBase.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using vh::db::Value;

namespace {

QFrame *Panel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

} // namespace

TfmFurnituraSelect::TfmFurnituraSelect(TOVBase &base, THardwareLookup &hardware, QWidget *parent)
    : QDialog(parent), FHardware(hardware)
{
    setObjectName(QStringLiteral("fmFurnituraSelect"));
    setWindowTitle(QStringLiteral("Ручной выбор фурнитуры"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(782, 395);

    // The left join keeps components whose colour has no record; their COL_DESCR is then null. The
    // three queries are set up here and opened in LoadItems.
    SetUpQuery(qrFur, base.Tr1,
               QStringLiteral("select fc.id, fc.descr, fc.syst_id, fc.cost_zkup, fc.cost_prod, fc.purp, fc.art,\n"
                              "  fc.cost_group, fc.l1, fc.l2, fc.h1, fc.h2, fc.lr, fc.hand, fc.prio, fc.prof_sys,\n"
                              "  fc.w1, fc.w2, fc.w3, fc.dorm, fc.op_cnt, fc.shtulp, fc.color, fc.col_mark, fc.ico,\n"
                              "  fc.txt_mark, fc.place, fc.last_upd, fc.store_id, colors.descr col_descr\n"
                              "from fur_components fc\n"
                              "  left join colors on colors.id = fc.color"));
    SetUpQuery(qrFurPurps, base.Tr1, QStringLiteral("select purp, descr, bands, in_win from fur_purps"));
    SetUpQuery(qrCostGrp, base.Tr1, QStringLiteral("select id, descr, k, b, kprod, recalc, subtype from cost_groups"));

    dsFur = new vh::ui::DataSetModel(&qrFur, this);
    const auto column = [](const char *field, const QString &caption) {
        vh::ui::DataSetColumn c;
        c.fieldName = QLatin1String(field);
        c.caption = caption;
        c.readOnly = true;
        return c;
    };
    // The order here fixes the header sections sized further down: 0 is ART, 1 is DESCR, 2 is
    // COL_DESCR.
    dsFur->setColumns({column("ART", QStringLiteral("АРТ")), column("DESCR", QStringLiteral("Наименование")),
                       column("COL_DESCR", QStringLiteral("Цвет"))});
    tvFur = new vh::ui::DataSetGroupModel(this);
    tvFur->setSourceModel(dsFur);
    tvFur->setGrouping(QStringLiteral("PURP"), QString());
    // The callback looks names up in qrFurPurps through this dialog, so the model must not ask for
    // group texts once the dialog's members are gone.
    tvFur->groupText = [this](const Value &purp) { return tvFurPURPGetDisplayText(purp); };

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Panel1 = Panel(Splitter1);
    Panel2 = Panel(Splitter1);
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel2);
    // The two parts add up to the initial window width, 400 + 382 = 782.
    Splitter1->setSizes({400, 382});

    gdFur = new QTreeView(Panel1);
    gdFur->setModel(tvFur);
    gdFur->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gdFur->setSelectionBehavior(QAbstractItemView::SelectRows);
    gdFur->setWordWrap(true);
    gdFur->header()->resizeSection(0, 50);
    gdFur->header()->resizeSection(1, 274);
    gdFur->header()->resizeSection(2, 57);
    auto *left = new QVBoxLayout(Panel1);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(gdFur);

    // The sash list above, the buttons beside the line list, OK and cancel below.
    Panel3 = Panel(Panel2);
    Panel4 = Panel(Panel2);
    Panel5 = Panel(Panel2);
    cbItems = new QComboBox(Panel2);
    cbItems->setEditable(false);
    btAdd = new QPushButton(QStringLiteral(">"), Panel3);
    edCnt = new QSpinBox(Panel3);
    // With a minimum of 1, an added line can't have a zero or negative quantity.
    edCnt->setRange(1, 100);
    edCnt->setValue(1);
    btDel = new QPushButton(QStringLiteral("X"), Panel3);
    btDelAll = new QPushButton(QStringLiteral("XX"), Panel3);
    btAuto = new QPushButton(QStringLiteral("Авт"), Panel3);
    lbOut = new QListWidget(Panel4);
    btOK = new QPushButton(QStringLiteral("ОК"), Panel5);
    btCancel = new QPushButton(QStringLiteral("Отмена"), Panel5);
    auto *buttons = new QVBoxLayout(Panel3);
    for (QWidget *w : std::initializer_list<QWidget *>{btAdd, edCnt, btDel, btDelAll, btAuto})
        buttons->addWidget(w);
    buttons->addStretch();
    auto *lines = new QHBoxLayout(Panel4);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->addWidget(Panel3);
    lines->addWidget(lbOut, 1);
    auto *closing = new QHBoxLayout(Panel5);
    closing->addStretch();
    closing->addWidget(btOK);
    closing->addWidget(btCancel);
    auto *right = new QVBoxLayout(Panel2);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(cbItems);
    right->addWidget(Panel4, 1);
    right->addWidget(Panel5);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Splitter1);

    connect(btAdd, &QPushButton::clicked, this, [this] { btAddClick(); });
    connect(btDel, &QPushButton::clicked, this, [this] { btDelClick(); });
    // A double click has already made the line current, so btDelClick finds it through currentRow.
    connect(lbOut, &QListWidget::itemDoubleClicked, this, [this] { btDelClick(); });
    connect(btDelAll, &QPushButton::clicked, this, [this] { btDelAllClick(); });
    connect(btAuto, &QPushButton::clicked, this, [this] { btAutoClick(); });
    connect(btOK, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    // Fires on changes of the index, not when the same sash is picked again.
    connect(cbItems, &QComboBox::currentIndexChanged, this, [this] { cbItemsPropertiesChange(); });
    connect(gdFur, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) { tvFurDblClick(index); });
    // A reset makes the tree forget its spanned and expanded rows, so both are set again each time
    // the model is rebuilt.
    connect(tvFur, &QAbstractItemModel::modelReset, this, [this] { ShowGroups(); });
}

TfmFurnituraSelect::~TfmFurnituraSelect()
{
    // The grid's models reset while the queries close; the dialog is no longer there to regroup.
    disconnect(tvFur, nullptr, this, nullptr);
    // The model is a child object and is deleted by the base class destructor, after the query
    // members are gone; detaching it first keeps it from using a destroyed dataset.
    dsFur->setDataSet(nullptr);
    qrFur.close();
    qrFurPurps.close();
    qrCostGrp.close();
}

void TfmFurnituraSelect::showEvent(QShowEvent *event)
{
    // Runs on every show, so a reopened dialog returns to the centre. The available geometry
    // leaves out taskbars and docks.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TfmFurnituraSelect::LoadItems(const std::vector<TFurSelectItem> &input)
{
    // Replaces the whole vector, so a pointer obtained earlier from SelectedItem is no longer
    // valid.
    Items = input;
    {
        // Without the blocker, filling the box would emit index changes and redraw the lines while
        // the list is half built.
        const QSignalBlocker quiet(cbItems);
        cbItems->clear();
        for (size_t i = 0; i < Items.size(); ++i)
            cbItems->addItem(FurSelectItemText(static_cast<int>(i), Items[i]));
    }
    // The purposes are opened before the components, because a group caption falls back to the raw
    // PURP code while qrFurPurps is closed.
    Reopen(qrFurPurps);
    Reopen(qrFur);
    Reopen(qrCostGrp);
    cbItems->setCurrentIndex(Items.empty() ? -1 : 0);
    // Called directly because the box already selected index 0 when its first entry was added
    // under the blocker, so setting 0 again emits nothing.
    cbItemsPropertiesChange();
}

TFurSelectItem *TfmFurnituraSelect::SelectedItem()
{
    const int index = cbItems->currentIndex();
    // An empty box has index -1 and gives null, which the button handlers test before working on
    // an item.
    return index >= 0 && index < static_cast<int>(Items.size()) ? &Items[static_cast<size_t>(index)] : nullptr;
}

void TfmFurnituraSelect::ShowLines(const TFurSelectItem &item)
{
    lbOut->clear();
    lbOut->addItems(item.Lines);
}

void TfmFurnituraSelect::ShowGroups()
{
    // The top-level rows are the groups; spanning lets a caption use the full width instead of the
    // 50 pixels of the ART column.
    for (int g = 0; g < tvFur->rowCount(); ++g)
        gdFur->setFirstColumnSpanned(g, QModelIndex(), true);
    gdFur->expandAll();
}

void TfmFurnituraSelect::cbItemsPropertiesChange()
{
    if (const TFurSelectItem *item = SelectedItem())
        ShowLines(*item);
}

void TfmFurnituraSelect::btAddClick()
{
    TFurSelectItem *item = SelectedItem();
    // Maps the tree position back to a record of qrFur. A negative row means that no component is
    // selected, for example a group heading, and nothing is added.
    const int row = tvFur->sourceRow(gdFur->currentIndex());
    if (!item || row < 0 || !qrFur.active())
        return;
    const auto value = [&](const char *field) {
        // Takes the value by row number, so the result doesn't depend on which record is current
        // in qrFur.
        return qrFur.valueAt(row, qrFur.fieldByName(QLatin1String(field)).index());
    };
    TFurComponentPick component;
    component.Id = value("ID").asInt();
    component.Descr = value("DESCR").asString();
    component.Art = value("ART").asString();
    component.Purp = value("PURP").asString();
    component.CostZkup = value("COST_ZKUP").asDouble();
    component.CostProd = value("COST_PROD").asDouble();
    const Value costGroup = value("COST_GROUP");
    // The locate makes the found group current, and K and B are read from that record. With a null
    // or unknown group CostGroup stays empty and the purchase cost is used as stored.
    if (!costGroup.isNull() && qrCostGrp.locate(QStringLiteral("ID"), costGroup))
        component.CostGroup = std::pair(qrCostGrp.fieldByName(QStringLiteral("K")).asFloat(),
                                        qrCostGrp.fieldByName(QStringLiteral("B")).asFloat());
    const int32_t count = edCnt->value();
    // The count falls back to 1 after an addition, so a larger number isn't carried over to the
    // next component by accident.
    edCnt->setValue(1);
    AddFurSelectLine(*item, component, count);
    // AddFurSelectLine appends at the end, so appending the same text here keeps the rows aligned
    // without rebuilding the list.
    lbOut->addItem(item->Lines.last());
}

void TfmFurnituraSelect::btDelClick()
{
    TFurSelectItem *item = SelectedItem();
    const int line = lbOut->currentRow();
    // With no line selected the row is -1, DeleteFurSelectLine refuses it and the list stays as it
    // is.
    if (!item || !DeleteFurSelectLine(*item, line))
        return;
    ShowLines(*item);
    // ShowLines dropped the selection. The same row is chosen again, or the new last one: deleting
    // row 2 of three lines selects row 1, and deleting the sole line gives -1, no selection.
    // Repeated clicks thus delete line after line.
    lbOut->setCurrentRow(std::min(line, item->Count() - 1));
}

void TfmFurnituraSelect::btDelAllClick()
{
    if (TFurSelectItem *item = SelectedItem()) {
        lbOut->clear();
        ClearFurSelectItem(*item);
    }
}

void TfmFurnituraSelect::btAutoClick()
{
    TFurSelectItem *item = SelectedItem();
    if (!item)
        return;
    QString message;
    // A refused calculation leaves the item untouched, so the list on screen still matches it and
    // needs no redraw.
    if (!RecalcFurSelectItem(*item, FHardware, message)) {
        vh::ui::messageBox(message, vh::ui::applicationTitle(), vh::ui::MbIconError);
        return;
    }
    ShowLines(*item);
}

QString TfmFurnituraSelect::tvFurPURPGetDisplayText(const Value &purp)
{
    // Moves the cursor of qrFurPurps. A purpose that isn't found shows its own code, so its group
    // still has a caption.
    if (qrFurPurps.active() && qrFurPurps.locate(QStringLiteral("PURP"), purp))
        return qrFurPurps.fieldByName(QStringLiteral("DESCR")).asString();
    return purp.asString();
}

void TfmFurnituraSelect::tvFurDblClick(const QModelIndex &index)
{
    // A double click on a group heading adds nothing. For a component the click has made its row
    // current, which is where btAddClick reads it.
    if (tvFur->sourceRow(index) >= 0)
        btAddClick();
}

int EditSashHardware(TfmFurnituraSelect &form, const std::vector<TMainFrame *> &sashes)
{
    std::vector<TFurSelectItem> input;
    // The pointers must not be null, and the sashes must outlive the dialog, since each entry
    // keeps the address for recalculation and storing.
    for (TMainFrame *sash : sashes)
        input.push_back(FurSelectItemOf(*sash));
    form.LoadItems(input);
    const int result = vh::ui::showModal(&form);
    // Any other result drops the edited copies and leaves the sashes' lines as they were. OK
    // stores every entry, including those the user didn't change.
    if (result == vh::ui::mrOk)
        for (const TFurSelectItem &item : form.Items)
            StoreFurSelectItem(item);
    return result;
}
