/*
 * Runs a three-level editor of paint use: the profile systems of a variant, the components of the
 * focused system row and the ranges of the focused component. Focus cascades down through the
 * afterScroll hooks: Mats reopens KrasComps, which reopens Ranges. The add and change buttons read
 * the boxes under a grid, write through FDM.TrW inside Write and then reopen datasets that read
 * through FDM.TrR. SetVariant just stores the variant until Open has opened Systems. Choice, a
 * separate query over the known components, feeds the type, base and colour boxes, and Buffer
 * keeps copied components in memory for a paste.
 */
#include "catalog/materials/PaintConsumption.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/DataCell.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/materials/ChoiceBoxes.h"
#include "catalog/materials/ExecWith.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Statement.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>

using vh::db::Value;

namespace {

// The model belongs to owner; the grid has no parent yet and gets one from its panel's layout.
// setModel gives the view a fresh selection model, so the row tracking is attached after it.
QTableView *ConsumptionGrid(const char *name, vh::db::DataSet &ds, std::vector<vh::ui::DataSetColumn> columns,
                            QObject *owner)
{
    QTableView *grid = RowGrid(name, QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *model = new vh::ui::DataSetModel(&ds, owner);
    model->setColumns(std::move(columns));
    grid->setModel(model);
    FollowFocusedRow(grid, ds);
    return grid;
}

QToolButton *PanelButton(QWidget *parent, const char *name, const char *text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromUtf8(text));
    return button;
}

QLineEdit *PanelEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// The filter value of a box: its key, -1 when nothing is chosen.
int32_t FilterValue(const QComboBox &box) { return box.currentIndex() < 0 ? -1 : box.currentData().toInt(); }

} // namespace

TWDConsumption::TWDConsumption(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("WDConsumption"));
    // A null UN_USE counts as in use. The Mats query has no such condition, so a saved row still
    // shows the name of a system this list leaves out.
    SetUpQuery(Systems, dm.TrR,
               QStringLiteral("select ID, DESCR from PROF_SYSTM\n"
                              "where MATERIAL in ('W', 'V') and coalesce(UN_USE, 0) <> 1 order by ID"));
    SetUpQuery(Mats, dm.TrR,
               QStringLiteral("select C.ID, C.ID as ID1, C.ID_SYS, C.ID_COLOR, C.PROD_COST, S.DESCR as SYS_NAME\n"
                              "from WD_CL_COMP C left join PROF_SYSTM S on S.ID = C.ID_SYS\n"
                              "where C.ID_COLOR = :PROF order by C.ID"));
    // Shared tail of the KrasComps and Choice queries. %1 takes the source tables, which must give
    // WD_CL_COMPON the alias M that the joins refer to. The joins are inner, so a component
    // without a matching type, base or colour comes up in neither query.
    const QString names = QStringLiteral("T.NAME as TP_NAME, B.DESCR as BS_NAME, L.DESCR as COL_NAME\n"
                                         "from %1 join WD_CL_CM_TYPES T on T.ID = M.TP\n"
                                         "  join WD_CL_BASE B on B.ID = M.ID_BASE_CL\n"
                                         "  join WD_CL_COLOR L on L.ID = M.ID_CL_COLOR\n");
    SetUpQuery(KrasComps, dm.TrR,
               QStringLiteral("select K.ID, K.ID as ID_KRAS, K.ID_CL_COMPON, M.TP, M.ID_BASE_CL, M.ID_CL_COLOR, ") +
                   names.arg(QStringLiteral("WD_CL_KRAS_COMP K join WD_CL_COMPON M on M.ID = K.ID_CL_COMPON")) +
                   QStringLiteral("where K.ID_CL_COMP = :ID_CL_COMP order by K.ID"));
    SetUpQuery(Ranges, dm.TrR,
               QStringLiteral("select ID, ID as RNG_ID, RANGE_FROM, RANGE_TO, NORM, RASHOD from WD_CL_RANGE_RASHOD\n"
                              "where ID_CL_KRAS_COMP = :ID_KRAS order by ID"));
    // A parameter of -1 switches its condition off: TP = 2, BASE = -1, COL = -1 gives the
    // components of type 2 in whatever base and colour.
    SetUpQuery(Choice, dm.TrR,
               QStringLiteral("select M.ID, M.TP, M.ID_BASE_CL as BASE, M.ID_CL_COLOR as COL, ") +
                   names.arg(QStringLiteral("WD_CL_COMPON M")) +
                   QStringLiteral("where (:TP = -1 or M.TP = :TP) and (:BASE = -1 or M.ID_BASE_CL = :BASE)\n"
                                  "  and (:COL = -1 or M.ID_CL_COLOR = :COL)\n"
                                  "order by M.ID"));
    // A new current row reloads its details. ReopenKrasComps calls ReopenRanges itself, so the
    // ranges follow a change of system row without relying on a scroll of KrasComps.
    Mats.afterScroll = [this](vh::db::DataSet &) { RunCommand([this] { ReopenKrasComps(); }); };
    KrasComps.afterScroll = [this](vh::db::DataSet &) { RunCommand([this] { ReopenRanges(); }); };

    // Digits, then an optional point or comma with optional further digits: "12", "12," and "12.5"
    // match, ",5" and "-3" do not.
    const char *decimal = "\\d+((\\.|\\,)?(\\d+)?)?";
    // "Материал"
    auto *mats = new QGroupBox(QStringLiteral("Материал"), this);
    tvWdMats = ConsumptionGrid(
        "tvWdMats", Mats,
        {GridColumn("SYS_NAME", "Материал"), FormattedColumn("PROD_COST", "Цена продажи покр", ",0.00;-,0.00")}, this);
    cbSys = new QComboBox(mats);
    cbSys->setObjectName(QStringLiteral("cbSys"));
    edProdCost = PanelEdit(mats, "edProdCost");
    edProdCost->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(decimal)), edProdCost));
    btAddMats = PanelButton(mats, "btAddMats", "Доб");
    btEditMats = PanelButton(mats, "btEditMats", "Изм");
    btDelMats = PanelButton(mats, "btDelMats", "Удалить");
    // "Компоненты"
    auto *comps = new QGroupBox(QStringLiteral("Компоненты"), this);
    tvClComps = ConsumptionGrid(
        "tvClComps", KrasComps,
        {GridColumn("TP_NAME", "Тип"), GridColumn("BS_NAME", "База"), GridColumn("COL_NAME", "Цвет")}, this);
    cbClTp = new QComboBox(comps);
    cbClBase = new QComboBox(comps);
    cbClCol = new QComboBox(comps);
    btClearCol = PanelButton(comps, "btClearCol", "X");
    btAddComps = PanelButton(comps, "btAddComps", "Доб");
    btEditComps = PanelButton(comps, "btEditComps", "Изм");
    btDelComps = PanelButton(comps, "btDelComps", "Удалить");
    // "Диапазоны"
    auto *ranges = new QGroupBox(QStringLiteral("Диапазоны"), this);
    tvRange = ConsumptionGrid("tvRange", Ranges,
                              {GridColumn("RANGE_FROM", "От"), GridColumn("RANGE_TO", "До"),
                               FormattedColumn("RASHOD", "Расход", ",0.00;-,0.00"),
                               FormattedColumn("NORM", "% отходов", ",0.00;-,0.00")},
                              this);
    edFrom = PanelEdit(ranges, "edFrom");
    edTo = PanelEdit(ranges, "edTo");
    edRashod = PanelEdit(ranges, "edRashod");
    edNorm = PanelEdit(ranges, "edNorm");
    btAddRng = PanelButton(ranges, "btAddRng", "Доб");
    btEditRng = PanelButton(ranges, "btEditRng", "Изм");
    btDelRng = PanelButton(ranges, "btDelRng", "Удалить");

    // Stacks the grid, the captioned boxes and the buttons. Putting the widgets into a layout
    // installed on box also makes box their parent.
    const auto panel = [](QGroupBox *box, QTableView *grid, std::vector<std::pair<QString, QWidget *>> rows,
                          std::vector<QToolButton *> buttons) {
        auto *layout = new QVBoxLayout(box);
        layout->addWidget(grid);
        auto *form = new QFormLayout;
        for (const auto &[caption, widget] : rows)
            form->addRow(caption, widget);
        layout->addLayout(form);
        auto *bar = new QHBoxLayout;
        for (QToolButton *button : buttons)
            bar->addWidget(button);
        bar->addStretch();
        layout->addLayout(bar);
    };
    panel(mats, tvWdMats, {{QStringLiteral("Материал"), cbSys}, {QStringLiteral("Цена продажи"), edProdCost}},
          {btAddMats, btEditMats, btDelMats});
    panel(comps, tvClComps,
          {{QStringLiteral("Тип"), cbClTp}, {QStringLiteral("База"), cbClBase}, {QStringLiteral("Цвет"), cbClCol}},
          {btClearCol, btAddComps, btEditComps, btDelComps});
    panel(ranges, tvRange,
          {{QStringLiteral("От"), edFrom},
           {QStringLiteral("До"), edTo},
           {QStringLiteral("Расход"), edRashod},
           {QStringLiteral("% отходов"), edNorm}},
          {btAddRng, btEditRng, btDelRng});
    auto *layout = new QHBoxLayout(this);
    for (QGroupBox *box : {mats, comps, ranges})
        layout->addWidget(box);

    // run is captured by value, because the parameter is gone by the time a click comes.
    const auto on = [this](QToolButton *button, std::function<void()> run) {
        connect(button, &QToolButton::clicked, this, [run] { RunCommand(run); });
    };
    on(btAddMats, [this] { btAddMatsClick(false); });
    on(btEditMats, [this] { btAddMatsClick(true); });
    on(btDelMats, [this] { btDelMatsClick(); });
    on(btAddComps, [this] { btAddCompsClick(false); });
    on(btEditComps, [this] { btAddCompsClick(true); });
    on(btDelComps, [this] { btDelCompsClick(); });
    on(btClearCol, [this] { FilterComponents(false); });
    on(btAddRng, [this] { btAddRngClick(false); });
    on(btEditRng, [this] { btAddRngClick(true); });
    on(btDelRng, [this] { btDelRngClick(); });
    // activated is sent for a choice by the user, not for setCurrentIndex. FilterComponents
    // refills these same boxes and would otherwise set itself off again.
    for (QComboBox *box : {cbClTp, cbClBase, cbClCol})
        connect(box, &QComboBox::activated, this, [this] { RunCommand([this] { FilterComponents(true); }); });
    OnDataCellDoubleClick(*tvWdMats, [this] { LoadMat(); });
    OnDataCellDoubleClick(*tvClComps, [this] { LoadComp(); });
    OnDataCellDoubleClick(*tvRange, [this] { LoadRange(); });
    mnMats = new QMenu(this);
    miCopy = mnMats->addAction(QStringLiteral("Копировать настройки"), this,
                               [this] { RunCommand([this] { miCopyClick(); }); });
    miIns = mnMats->addAction(QStringLiteral("Вставить"), this, [this] { RunCommand([this] { miInsClick(); }); });
    // The position arrives in viewport coordinates, hence the mapping through the viewport. A
    // click outside the data rows opens no menu.
    connect(tvWdMats, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (DataRowOf(tvWdMats, tvWdMats->indexAt(at)) < 0)
            return;
        mnMatsPopup();
        mnMats->popup(tvWdMats->viewport()->mapToGlobal(at));
    });
    mnMatsPopup();
}

// The grids go before the datasets they follow.
TWDConsumption::~TWDConsumption()
{
    // Left to QWidget, the grids would be deleted in the base destructor, which runs after the
    // dataset members are gone. Deleting a child here also takes it off its parent's list.
    for (QTableView *grid : {tvWdMats, tvClComps, tvRange})
        delete grid;
}

// An active Systems is the sign that the panel is open. Before Open and after Close the variant is
// just remembered, and the next Open loads its rows.
void TWDConsumption::SetVariant(int32_t prof, const QString &name)
{
    FProf = prof;
    FVariantName = name;
    if (Systems.active())
        ReopenMats();
}

// Systems comes first, since cbSys is filled from it and SetVariant tests it.
// FilterComponents(false) is also what opens Choice.
void TWDConsumption::Open()
{
    Reopen(Systems);
    FillChoiceBox(*cbSys, Systems, "DESCR");
    ReopenMats();
    FilterComponents(false);
}

// Details close before their masters. Buffer is left alone, so a copy outlives a close and a
// change of variant.
void TWDConsumption::Close()
{
    for (vh::db::QueryDataSet *ds : {&Ranges, &KrasComps, &Mats, &Systems, &Choice})
        ds->close();
}

// Reloads the rows and goes back to the one that was current. Its id must be taken before the
// reopen; 0 means there is no row to return to. After an insert this leads to the formerly current
// row, not to the new one.
void TWDConsumption::ReopenMats()
{
    const int32_t current = CurrentId(Mats);
    ReopenWith(Mats, QStringLiteral("PROF"), FProf);
    if (current != 0)
        Mats.locate(QStringLiteral("ID"), Value(current));
    ReopenKrasComps();
}

void TWDConsumption::ReopenKrasComps()
{
    ReopenWith(KrasComps, QStringLiteral("ID_CL_COMP"), CurrentId(Mats));
    ReopenRanges();
}

void TWDConsumption::ReopenRanges() { ReopenWith(Ranges, QStringLiteral("ID_KRAS"), CurrentId(KrasComps)); }

// Passes on whether the write went through. The add, change and delete handlers clear boxes or
// reload on true alone, so after a failed save the entered values are still in the boxes.
bool TWDConsumption::Write(const std::function<void()> &work) { return RunCatalogWrite(FDM, work); }

void TWDConsumption::LoadMat()
{
    cbSys->setCurrentIndex(cbSys->findData(Mats.fieldByName(QStringLiteral("ID_SYS")).asInteger()));
    edProdCost->setText(FloatToLocalText2(Mats.fieldByName(QStringLiteral("PROD_COST")).asFloat()));
}

// A change needs a current row, an add does not. The boxes and the id are read before the write
// starts. A new row takes its key from the generator and is tied to the variant by FProf.
void TWDConsumption::btAddMatsClick(bool change)
{
    if (change && (!Mats.active() || Mats.isEmpty()))
        return;
    const Value sys(ChosenId(*cbSys)), cost(LocalTextToFloat(edProdCost->text()));
    const int32_t id = CurrentId(Mats);
    if (!Write([&] {
            if (change)
                ExecWith(FDM.TrW,
                         QStringLiteral("update WD_CL_COMP set ID_SYS = :SYS, PROD_COST = :COST where ID = :ID"),
                         {{"SYS", sys}, {"COST", cost}, {"ID", id}});
            else
                ExecWith(FDM.TrW,
                         QStringLiteral("insert into WD_CL_COMP (ID, ID_COLOR, ID_SYS, PROD_COST)\n"
                                        "values (gen_id(GEN_WD_CL_COMP_ID, 1), :PROF, :SYS, :COST)"),
                         {{"PROF", FProf}, {"SYS", sys}, {"COST", cost}});
        }))
        return;
    cbSys->setCurrentIndex(-1);
    edProdCost->clear();
    ReopenMats();
}

void TWDConsumption::btDelMatsClick()
{
    if (!Mats.active() || Mats.isEmpty())
        return;
    const int32_t id = CurrentId(Mats);
    // The row goes with its components and their ranges, or nothing goes.
    if (Write([&] {
            // The ranges go first: the subselect finds them through the component rows that the
            // next statement removes. In the opposite order it would find none and leave the
            // ranges behind.
            ExecWith(FDM.TrW,
                     QStringLiteral("delete from WD_CL_RANGE_RASHOD where ID_CL_KRAS_COMP in\n"
                                    "(select ID from WD_CL_KRAS_COMP where ID_CL_COMP = :ID)"),
                     {{"ID", id}});
            ExecWith(FDM.TrW, QStringLiteral("delete from WD_CL_KRAS_COMP where ID_CL_COMP = :ID"), {{"ID", id}});
            ExecWith(FDM.TrW, QStringLiteral("delete from WD_CL_COMP where ID = :ID"), {{"ID", id}});
        }))
        ReopenMats();
}

// Rebuilds the filter boxes from the rows now in Choice, which must be open. The rows (TP 1, BASE
// 3, COL 4), (1, 3, 5) and (2, 3, 4) give types 1 and 2, base 3 and colours 4 and 5.
void TWDConsumption::FillFilterBoxes(int32_t tp, int32_t base, int32_t col)
{
    struct Box {
        QComboBox *Combo;
        const char *Key, *Name;
        int32_t Chosen;
    } boxes[] = {{cbClTp, "TP", "TP_NAME", tp}, {cbClBase, "BASE", "BS_NAME", base}, {cbClCol, "COL", "COL_NAME", col}};
    for (const Box &b : boxes) {
        // The map keeps one item per key, with the first name met, and sorts by key, not by name.
        std::map<int32_t, QString> items;
        const int key = Choice.fieldByName(QLatin1String(b.Key)).index();
        const int name = Choice.fieldByName(QLatin1String(b.Name)).index();
        for (int row = 0; row < Choice.recordCount(); ++row)
            items.emplace(Choice.valueAt(row, key).asInt(), Choice.valueAt(row, name).asString());
        b.Combo->clear();
        for (const auto &[id, text] : items)
            b.Combo->addItem(text, id);
        // Adding the first item to an empty combo box selects it, so -1 has to be set outright.
        // Otherwise an unfiltered box would look chosen and narrow the next query.
        b.Combo->setCurrentIndex(b.Chosen == -1 ? -1 : b.Combo->findData(b.Chosen));
    }
}

// Reopens Choice with the chosen keys and refills the boxes from the result. After type 2 is
// picked, the type box itself lists just type 2 and the others what occurs with it, so picking
// another type takes a reset, for example with btClearCol.
void TWDConsumption::FilterComponents(bool narrow)
{
    const int32_t tp = narrow ? FilterValue(*cbClTp) : -1;
    const int32_t base = narrow ? FilterValue(*cbClBase) : -1;
    const int32_t col = narrow ? FilterValue(*cbClCol) : -1;
    Choice.close();
    Choice.setParam(QStringLiteral("TP"), tp);
    Choice.setParam(QStringLiteral("BASE"), base);
    Choice.setParam(QStringLiteral("COL"), col);
    Choice.open();
    // A single remaining component settles the open boxes too: if type 2 and colour 5 leave just
    // the row (2, 7, 5), base 7 is selected as well. A reset skips this and leaves the boxes
    // without a choice.
    if (narrow && Choice.recordCount() == 1) {
        const auto key = [this](const char *name) { return Choice.fieldByName(QLatin1String(name)).asInteger(); };
        FillFilterBoxes(key("TP"), key("BASE"), key("COL"));
    } else {
        FillFilterBoxes(tp, base, col);
    }
}

// The reset comes first, because an earlier choice may have narrowed the boxes and findData would
// then miss the keys of this component. The last call narrows them again, as if the user had
// picked the three values.
void TWDConsumption::LoadComp()
{
    const auto f = [this](const char *name) { return KrasComps.fieldByName(QLatin1String(name)).asInteger(); };
    const int32_t tp = f("TP"), base = f("ID_BASE_CL"), col = f("ID_CL_COLOR");
    FilterComponents(false);
    cbClTp->setCurrentIndex(cbClTp->findData(tp));
    cbClBase->setCurrentIndex(cbClBase->findData(base));
    cbClCol->setCurrentIndex(cbClCol->findData(col));
    FilterComponents(true);
}

// A component is saved by its own key, not by its three parts, so each box needs a choice (-1
// marks an empty one) and the combination must be found in Choice.
void TWDConsumption::btAddCompsClick(bool change)
{
    if (change && (!KrasComps.active() || KrasComps.isEmpty()))
        return;
    const std::vector<Value> key{FilterValue(*cbClTp), FilterValue(*cbClBase), FilterValue(*cbClCol)};
    if (key[0].asInt() < 0 || key[1].asInt() < 0 || key[2].asInt() < 0 ||
        !Choice.locate(QStringLiteral("TP;BASE;COL"), key)) {
        AppMessageBox(QStringLiteral("Данные заполнены не полностью"), vh::ui::MbIconError);
        return;
    }
    // locate has moved Choice to the matching row, so its current id is the key to save. It has to
    // be read before the reset below reopens Choice.
    const int32_t compon = CurrentId(Choice), row = CurrentId(Mats), current = CurrentId(KrasComps);
    if (!Write([&] {
            if (change)
                ExecWith(FDM.TrW, QStringLiteral("update WD_CL_KRAS_COMP set ID_CL_COMPON = :COMPON where ID = :ID"),
                         {{"COMPON", compon}, {"ID", current}});
            else
                ExecWith(FDM.TrW,
                         QStringLiteral("insert into WD_CL_KRAS_COMP (ID, ID_CL_COMP, ID_CL_COMPON)\n"
                                        "values (gen_id(GEN_WD_CL_KRAS_COMP_ID, 1), :ROW, :COMPON)"),
                         {{"ROW", row}, {"COMPON", compon}});
        }))
        return;
    ReopenKrasComps();
    FilterComponents(false);
}

void TWDConsumption::btDelCompsClick()
{
    if (!KrasComps.active() || KrasComps.isEmpty())
        return;
    const int32_t id = CurrentId(KrasComps);
    if (Write([&] {
            ExecWith(FDM.TrW, QStringLiteral("delete from WD_CL_RANGE_RASHOD where ID_CL_KRAS_COMP = :ID"),
                     {{"ID", id}});
            ExecWith(FDM.TrW, QStringLiteral("delete from WD_CL_KRAS_COMP where ID = :ID"), {{"ID", id}});
        }))
        ReopenKrasComps();
}

void TWDConsumption::LoadRange()
{
    const auto f = [this](const char *name) { return Ranges.fieldByName(QLatin1String(name)).value(); };
    edFrom->setText(f("RANGE_FROM").asString());
    edTo->setText(f("RANGE_TO").asString());
    edNorm->setText(FloatToLocalText2(f("NORM").asDouble()));
    edRashod->setText(FloatToLocalText2(f("RASHOD").asDouble()));
}

void TWDConsumption::btAddRngClick(bool change)
{
    if (change && (!Ranges.active() || Ranges.isEmpty()))
        return;
    // ID has two meanings. With component 7 and range 31 current, a change binds 31 to the range's
    // own key, while an add binds 7 to ID_CL_KRAS_COMP and the generator supplies the new key. The
    // other names fit both statements, so one list serves either.
    const std::vector<std::pair<const char *, Value>> values{
        {"RANGE_FROM", static_cast<int>(vh::text::leadingInt(edFrom->text()))},
        {"RANGE_TO", static_cast<int>(vh::text::leadingInt(edTo->text()))},
        {"NORM", LocalTextToFloat(edNorm->text())},
        {"RASHOD", LocalTextToFloat(edRashod->text())},
        {"ID", change ? CurrentId(Ranges) : CurrentId(KrasComps)}};
    if (!Write([&] {
            ExecWith(
                FDM.TrW,
                change
                    ? QStringLiteral("update WD_CL_RANGE_RASHOD set RANGE_FROM = :RANGE_FROM, RANGE_TO = :RANGE_TO,\n"
                                     "  NORM = :NORM, RASHOD = :RASHOD where ID = :ID")
                    : QStringLiteral("insert into WD_CL_RANGE_RASHOD (ID, ID_CL_KRAS_COMP, RANGE_FROM, RANGE_TO, "
                                     "NORM, RASHOD)\n"
                                     "values (gen_id(GEN_WD_CL_RANGE_RASHOD_ID, 1), :ID, :RANGE_FROM, :RANGE_TO, "
                                     ":NORM, :RASHOD)"),
                values);
        }))
        return;
    for (QLineEdit *edit : {edFrom, edTo, edRashod, edNorm})
        edit->clear();
    ReopenRanges();
}

void TWDConsumption::btDelRngClick()
{
    if (!Ranges.active() || Ranges.isEmpty())
        return;
    const int32_t id = CurrentId(Ranges);
    if (Write([&] {
            ExecWith(FDM.TrW, QStringLiteral("delete from WD_CL_RANGE_RASHOD where ID = :ID"), {{"ID", id}});
        }))
        ReopenRanges();
}

// Runs before the menu shows. The caption names the source as variant and system, the label put
// together in miCopyClick.
void TWDConsumption::mnMatsPopup()
{
    miIns->setVisible(!Buffer.empty());
    miIns->setText(QStringLiteral("Вставить из ") + BufferLabel);
}

// The buffer is emptied before the check, so a copy without a current row also takes the paste
// item away.
void TWDConsumption::miCopyClick()
{
    Buffer.clear();
    BufferLabel.clear();
    if (!Mats.active() || Mats.isEmpty())
        return;
    BufferLabel = FVariantName + QStringLiteral(", ") + Mats.fieldByName(QStringLiteral("SYS_NAME")).asString();
    // The inner join brings in the components that have at least one range.
    vh::db::Statement st(FDM.TrR, QStringLiteral("select K.ID_CL_COMPON, R.RANGE_FROM, R.RANGE_TO, R.NORM, R.RASHOD\n"
                                                 "from WD_CL_RANGE_RASHOD R join WD_CL_KRAS_COMP K on K.ID = "
                                                 "R.ID_CL_KRAS_COMP\n"
                                                 "where K.ID_CL_COMP = :ID order by K.ID, R.ID"));
    st.setParam(QStringLiteral("ID"), CurrentId(Mats));
    st.execute();
    while (st.fetch()) {
        // Groups the rows by component. Component 5 with ranges 0 to 10 and 11 to 20 and component
        // 8 with 0 to 50 give two entries, the first with two ranges. A component entered twice
        // under the row becomes one entry.
        const int32_t compon = st.value(0).asInt();
        auto entry =
            std::find_if(Buffer.begin(), Buffer.end(), [compon](const TWDComp &c) { return c.Compon == compon; });
        // insert may move the vector's storage, so entry is taken anew from its result.
        if (entry == Buffer.end())
            entry = Buffer.insert(Buffer.end(), TWDComp{compon, {}});
        // The braces follow the field order of TWDCompRange (Norm, Rashod, From, To), hence
        // columns 3, 4, 1, 2 and not the order of the query.
        entry->Ranges.push_back(
            {st.value(3).asDouble(), st.value(4).asDouble(), st.value(1).asInt(), st.value(2).asInt()});
    }
}

// Adds the buffered components to the current row, which may belong to another variant than the
// copied one. The paste runs inside a single Write. Buffer is kept, so the same copy can be pasted
// again.
void TWDConsumption::miInsClick()
{
    if (Buffer.empty() || !Mats.active() || Mats.isEmpty())
        return;
    const int32_t target = CurrentId(Mats);
    Write([&] {
        for (const TWDComp &entry : Buffer) {
            vh::db::Statement add(FDM.TrW, QStringLiteral("execute procedure WD_ADD_KRAS_COMPON(:COMP, :COMPON)"));
            add.setParam(QStringLiteral("COMP"), target);
            add.setParam(QStringLiteral("COMPON"), entry.Compon);
            add.execute();
            // The first output of the procedure serves as the component row's key, to which the
            // ranges below are tied.
            const Value kras = add.value(0);
            for (const TWDCompRange &r : entry.Ranges)
                ExecWith(
                    FDM.TrW,
                    QStringLiteral("insert into WD_CL_RANGE_RASHOD (ID, ID_CL_KRAS_COMP, RANGE_FROM, RANGE_TO, NORM, "
                                   "RASHOD)\n"
                                   "values (gen_id(GEN_WD_CL_RANGE_RASHOD_ID, 1), :KRAS, :F, :T, :N, :R)"),
                    {{"KRAS", kras}, {"F", r.From}, {"T", r.To}, {"N", r.Norm}, {"R", r.Rashod}});
        }
    });
}
