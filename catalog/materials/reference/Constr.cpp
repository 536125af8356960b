/*
 * Edits constructs, which are PROFILE rows with CONSTRUCT = 1, together with the materials each is
 * made of (IRON) and the lines it puts on the invoice (K_PRINT_INVOCE). The construct list is the
 * master: the component, invoice and link-choice lists follow its current row. Edits are cached,
 * and each post or delete writes them at once through ApplyOrReport. An invoice line points to a
 * component, not to a material, so component changes reopen the choice of links and a linked
 * component is kept from deletion. Setting up opens no list; RefreshData does.
 */
#include "catalog/materials/reference/Constr.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/materials/ProfPickers.h"
#include "catalog/materials/reference/ColorSettings.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using vh::db::DataSet;
using vh::db::QueryDataSet;
using vh::db::Value;

namespace {

// The unit text of the select's type letter in a column of its own.
QString UnitSql(const char *letter)
{
    // One arg call replaces both %1 marks, so a letter other than M or 1 comes through as it is,
    // as in UnitText.
    return QStringLiteral("case %1 when 'M' then 'м.' when '1' then 'шт.' else %1 end").arg(QLatin1String(letter));
}

void ShowError(const QString &text) { vh::ui::messageBox(text, QStringLiteral("Ошибка"), vh::ui::MbOk | vh::ui::MbIconError); }

// A cached list written through its update object in TrW; a written row is read again by its ID.
void SetUpCached(TDM &dm, QueryDataSet &ds, TvhIBUpdateSQL &u, const QString &rows, const QString &listed,
                 const QString &key, const char *generator, const QString &insert, const QString &modify,
                 const QString &remove)
{
    // The filter in listed applies to the whole list only. The reread statement below looks for
    // the key alone, so a written row is found whether or not it meets the filter.
    SetUpCachedList(dm, ds, u, rows + QStringLiteral("\nwhere ") + listed + QStringLiteral(" order by ") + key,
                    QLatin1String(generator), insert, modify, remove);
    u.refreshSql().setText(rows + QStringLiteral("\nwhere ") + key + QStringLiteral(" = :ID"));
}

vh::ui::DataSetColumn ReadOnly(vh::ui::DataSetColumn column)
{
    column.readOnly = true;
    return column;
}

} // namespace

// The mapping must agree with UnitSql: ConstrBeforePost uses this one to fill UNT_TEXT before the
// row is stored, and the select uses the other when the row is read.
QString Tfr_Constr::UnitText(const QString &unit)
{
    if (unit == QLatin1String("M"))
        return QStringLiteral("м.");
    if (unit == QLatin1String("1"))
        return QStringLiteral("шт.");
    return unit;
}

Tfr_Constr::Tfr_Constr(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fr_Constr"));
    // The grids are bound to the datasets, so the lists are set up first.
    SetUpLists();
    SetUpGrids();
}

// The grids go before the lists they show.
Tfr_Constr::~Tfr_Constr()
{
    for (QTableView *grid : {tvConstr, tvComplect, tvPrintInvoce})
        delete grid;
    for (QueryDataSet *ds : {&PrintInvoce, &Complect, &LinkChoice, &Constr})
        ds->close();
}

void Tfr_Constr::SetUpLists()
{
    SetUpQuery(Colors, FDM.TrR,
               QStringLiteral("select ID, DESCR from COLORS where SIDES in (0, 1, 2, 20) order by DESCR"));
    SetUpQuery(Purps, FDM.TrR, QStringLiteral("select ID, DESCR, UNT from DOP_ELEM_PURPS order by DESCR"));
    SetUpQuery(CostGroups, FDM.TrR, QStringLiteral("select ID, DESCR, K, B from COST_GROUPS order by ID"));

    // The joins to DOP_ELEM_PURPS and COST_GROUPS are inner, so a construct without a matching
    // type or cost group is not listed. The insert writes CONSTRUCT as a constant 1, which is what
    // the list filter asks for, and the update leaves it alone.
    SetUpCached(FDM, Constr, ConstrU,
                QStringLiteral("select P.ID, P.DESCR, P.PURP, P.UNITS, P.COST_GROUP, coalesce(P.COST_ZKUP, 0) as COST_ZKUP,\n"
                               "  coalesce(P.COST_PROD, 0) as COST_PROD, P.COLOR_ID, D.UNT, %1 as UNT_TEXT\n"
                               "from PROFILE P join DOP_ELEM_PURPS D on D.ID = P.PURP\n"
                               "  join COST_GROUPS G on G.ID = P.COST_GROUP")
                    .arg(UnitSql("D.UNT")),
                QStringLiteral("coalesce(P.CONSTRUCT, 0) = 1"), QStringLiteral("P.ID"), "GEN_PROFILE_ID",
                QStringLiteral("insert into PROFILE (ID, DESCR, PURP, UNITS, CONSTRUCT, COST_GROUP, COST_ZKUP, COST_PROD, "
                               "NORM, COLOR_ID)\n"
                               "values (:ID, :DESCR, :PURP, :UNITS, 1, :COST_GROUP, :COST_ZKUP, :COST_PROD, 0, :COLOR_ID)"),
                QStringLiteral("update PROFILE set DESCR = :DESCR, PURP = :PURP, UNITS = :UNITS, COST_GROUP = :COST_GROUP,\n"
                               "  COST_ZKUP = :COST_ZKUP, COST_PROD = :COST_PROD, COLOR_ID = :COLOR_ID where ID = :OLD_ID"),
                QStringLiteral("delete from PROFILE where ID = :OLD_ID"));
    // A new construct needs a cost group to show up in the list, so it gets the first one, the
    // lowest ID because of the query's order: with groups 3 and 7 it gets 3. If there are no
    // groups the field stays unset.
    Constr.onNewRecord = [this](DataSet &d) {
        if (!CostGroups.active())
            CostGroups.open();
        CostGroups.first();
        if (!CostGroups.isEmpty())
            d.fieldByName(QStringLiteral("COST_GROUP")).setValue(CostGroups.fieldByName(QStringLiteral("ID")).value());
        d.fieldByName(QStringLiteral("COST_PROD")).setValue(0);
        d.fieldByName(QStringLiteral("COST_ZKUP")).setValue(0);
    };
    Constr.beforePost = [this](DataSet &d) { ConstrBeforePost(d); };
    Constr.afterPost = [this](DataSet &) { ApplyOrReport(FDM, ConstrU); };
    Constr.afterDelete = Constr.afterPost;

    // Material DESCR 'A' with colour 'B' gives 'A (B)', and without a colour just 'A'. The iif
    // keeps a missing colour from turning the whole name into NULL, as concatenating NULL would,
    // and an empty one from leaving bare brackets.
    const QString name = QStringLiteral("coalesce(P.DESCR, '') || iif(coalesce(C.DESCR, '') <> '', ' (' || C.DESCR "
                                        "|| ')', '')");
    // The update names neither PROF_ID nor IRN_ID, so a component keeps its construct and
    // material; another material means deleting the row and adding a new one. ART, NAME and the
    // unit are joined for display.
    SetUpCached(FDM, Complect, ComplectU,
                QStringLiteral("select I.ID, I.PROF_ID, I.IRN_ID, coalesce(I.INT_COL, 0) as INT_COL,\n"
                               "  coalesce(I.OUT_COL, 0) as OUT_COL, coalesce(I.FAL_COL, 0) as FAL_COL,\n"
                               "  coalesce(I.INVERT_COL, 0) as INVERT_COL, coalesce(I.CORRECT, 0) as CORRECT, I.CNT,\n"
                               "  coalesce(I.NO_RAL, 0) as NO_RAL, coalesce(I.NO_REN, 0) as NO_REN, P.ART,\n"
                               "  %1 as NAME, D.DESCR as PURP_DESCR, %2 as UNT_TEXT\n"
                               "from IRON I join PROFILE P on P.ID = I.IRN_ID join DOP_ELEM_PURPS D on D.ID = P.PURP\n"
                               "  left join COLORS C on C.ID = P.COLOR_ID")
                    .arg(name, UnitSql("D.UNT")),
                QStringLiteral("I.PROF_ID = :ID"), QStringLiteral("I.ID"), "GEN_IRON_ID",
                QStringLiteral("insert into IRON (ID, PROF_ID, IRN_ID, INT_COL, OUT_COL, FAL_COL, INVERT_COL, CORRECT, CNT,\n"
                               "  NO_RAL, NO_REN)\n"
                               "values (:ID, :PROF_ID, :IRN_ID, :INT_COL, :OUT_COL, :FAL_COL, :INVERT_COL, :CORRECT, :CNT,\n"
                               "  :NO_RAL, :NO_REN)"),
                QStringLiteral("update IRON set INT_COL = :INT_COL, OUT_COL = :OUT_COL, FAL_COL = :FAL_COL,\n"
                               "  INVERT_COL = :INVERT_COL, CORRECT = :CORRECT, CNT = :CNT, NO_RAL = :NO_RAL,\n"
                               "  NO_REN = :NO_REN where ID = :OLD_ID"),
                QStringLiteral("delete from IRON where ID = :OLD_ID"));
    Complect.setMasterSource(&Constr);
    // An insert passes through three handlers: this one asks for the material, afterInsert posts
    // the row, and afterPost writes it. An Abort in the first ends the chain before anything is
    // stored.
    Complect.onNewRecord = [this](DataSet &d) { ComplectNewRecord(d); };
    // The new row is stored as soon as its material is chosen.
    Complect.afterInsert = [](DataSet &d) { d.post(); };
    Complect.beforeDelete = [this](DataSet &d) { ComplectBeforeDelete(d); };
    Complect.afterPost = [this](DataSet &) {
        ApplyOrReport(FDM, ComplectU);
        // LinkChoice lists the same IRON rows, so it is reread for a new component to be
        // selectable and a deleted one to vanish. This is not reached when the write fails, as
        // ApplyOrReport throws.
        Reopen(LinkChoice);
    };
    Complect.afterDelete = Complect.afterPost;

    // PROF_ID is here the ID of an IRON row, not of a PROFILE row; the material and its unit are
    // reached through it. As the join with IRON is inner, a line whose component is gone would
    // drop out of the list.
    SetUpCached(FDM, PrintInvoce, PrintInvoceU,
                QStringLiteral("select K.ID, K.CONSTR_ID, K.PROF_ID, K.DESCR, K.CNT, %1 as UNT_TEXT\n"
                               "from K_PRINT_INVOCE K join IRON I on I.ID = K.PROF_ID\n"
                               "  left join PROFILE P on P.ID = I.IRN_ID left join DOP_ELEM_PURPS D on D.ID = P.PURP")
                    .arg(UnitSql("D.UNT")),
                QStringLiteral("K.CONSTR_ID = :ID"), QStringLiteral("K.ID"), "GEN_K_PRINT_INVOCE_ID",
                QStringLiteral("insert into K_PRINT_INVOCE (ID, CONSTR_ID, PROF_ID, DESCR, CNT)\n"
                               "values (:ID, :CONSTR_ID, :PROF_ID, :DESCR, :CNT)"),
                QStringLiteral("update K_PRINT_INVOCE set PROF_ID = :PROF_ID, DESCR = :DESCR, CNT = :CNT where ID = :OLD_ID"),
                QStringLiteral("delete from K_PRINT_INVOCE where ID = :OLD_ID"));
    PrintInvoce.setMasterSource(&Constr);
    PrintInvoce.onNewRecord = [this](DataSet &d) {
        d.fieldByName(QStringLiteral("CONSTR_ID")).setValue(CurrentId(Constr));
    };
    PrintInvoce.afterPost = [this](DataSet &) { ApplyOrReport(FDM, PrintInvoceU); };
    PrintInvoce.afterDelete = PrintInvoce.afterPost;

    // A row reads like '12/ ART name (colour)'. The IRON ID comes first, so two components of the
    // same material can be told apart.
    SetUpQuery(LinkChoice, FDM.TrR,
               QStringLiteral("select I.ID, cast(I.ID as varchar(6)) || '/ ' || coalesce(P.ART, '') || ' ' || %1 as NAME\n"
                              "from IRON I join PROFILE P on P.ID = I.IRN_ID left join COLORS C on C.ID = P.COLOR_ID\n"
                              "where I.PROF_ID = :ID order by I.ID")
                   .arg(name));
    LinkChoice.setMasterSource(&Constr);
}

void Tfr_Constr::SetUpGrids()
{
    const Value one(1), zero(0);
    tvConstr = DataSetGrid("tvConstr", Constr,
                        {LookupColumn("PURP", "Тип", Purps), GridColumn("DESCR", "Наименование"),
                         LookupColumn("COLOR_ID", "Цвет", Colors), ReadOnly(GridColumn("UNT_TEXT", "Ед.изм.")),
                         LookupColumn("COST_GROUP", "Ценовая группа", CostGroups),
                         FormattedColumn("COST_ZKUP", "Зак. цена", ",0.0000;-,0.0000"),
                         FormattedColumn("COST_PROD", "Прод.цена", ",0.0000;-,0.0000")},
                        this);
    tvComplect = DataSetGrid(
        "tvComplect", Complect,
        {ReadOnly(GridColumn("ID", "#")), ReadOnly(GridColumn("PURP_DESCR", "Тип")), ReadOnly(GridColumn("ART", "Артикул")),
         ReadOnly(GridColumn("NAME", "Наименование")), ReadOnly(GridColumn("UNT_TEXT", "Ед.изм.")),
         CheckColumn("INT_COL", "Вн.Цв.", one, zero), CheckColumn("OUT_COL", "Нар.Цв.", one, zero),
         CheckColumn("FAL_COL", "Фал.Цв.", one, zero), CheckColumn("INVERT_COL", "Инверт", one, zero),
         FormattedColumn("CORRECT", "Коррекц.", ",0.000;-,0.000"), GridColumn("CNT", "Кол-во"),
         CheckColumn("NO_RAL", "Не RAL", one, zero), CheckColumn("NO_REN", "Не REN", one, zero)},
        this);
    tvPrintInvoce = DataSetGrid("tvPrintInvoce", PrintInvoce,
                             {GridColumn("DESCR", "Описание"), GridColumn("CNT", "Кол-во"),
                              LookupColumn("PROF_ID", "Связанный материал", LinkChoice, "ID", "NAME"),
                              ReadOnly(GridColumn("UNT_TEXT", "Ед.изм."))},
                             this);

    btRefresh = new QPushButton(QStringLiteral("Обновить"), this);
    btRefresh->setObjectName(QStringLiteral("cxButton2"));
    btColors = new QPushButton(QStringLiteral("Цвета"), this);
    btColors->setObjectName(QStringLiteral("cxButton1"));
    connect(btRefresh, &QPushButton::clicked, this, [this] { RunCommand([this] { RefreshData(); }); });
    connect(btColors, &QPushButton::clicked, this, [this] { RunCommand([this] { cxButton1Click(); }); });

    auto *right = new QSplitter(Qt::Vertical);
    right->addWidget(TitledBox("Состав конструктива", GridWithNavigator(right, tvComplect, Complect, true)));
    right->addWidget(TitledBox("Отображение в накладной", GridWithNavigator(right, tvPrintInvoce, PrintInvoce, true)));
    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(TitledBox("Список конструктивов", GridWithNavigator(split, tvConstr, Constr, true)));
    split->addWidget(right);
    auto *bar = new QHBoxLayout;
    bar->addWidget(btRefresh);
    bar->addWidget(btColors);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split);
}

void Tfr_Constr::RefreshData()
{
    // Everything is closed first, details before their master. Constr is then opened before
    // Complect, PrintInvoce and LinkChoice, since their :ID comes from its current row.
    for (QueryDataSet *ds : {&PrintInvoce, &Complect, &LinkChoice, &Constr, &Colors, &Purps, &CostGroups})
        ds->close();
    Colors.open();
    Constr.open();
    Purps.open();
    Complect.open();
    PrintInvoce.open();
    LinkChoice.open();
    CostGroups.open();
}

void Tfr_Constr::cxButton1Click()
{
    Tf_ColorSettings dialog(FDM, this);
    vh::ui::showModal(&dialog);
}

// The units follow the type's unit letter; a failure here leaves them as they are.
void Tfr_Constr::ConstrBeforePost(DataSet &d)
{
    try {
        const Value unit = Purps.lookup(QStringLiteral("ID"), {d.fieldByName(QStringLiteral("PURP")).value()},
                                        QStringLiteral("UNT"));
        const QString letter = unit.asString().trimmed();
        // Changing a type from unit 1 to unit M takes UNITS from 1 to 1000 and the text to 'м.'. A
        // type with another letter leaves UNITS as it was.
        if (letter == QLatin1String("M"))
            d.fieldByName(QStringLiteral("UNITS")).setValue(1000);
        else if (letter == QLatin1String("1"))
            d.fieldByName(QStringLiteral("UNITS")).setValue(1);
        // UNT and UNT_TEXT are not in the insert or the update; they are set so that the row
        // itself carries the new unit.
        d.fieldByName(QStringLiteral("UNT")).setValue(unit);
        d.fieldByName(QStringLiteral("UNT_TEXT")).setValue(UnitText(letter));
    } catch (const std::exception &) {
    }
}

void Tfr_Constr::ComplectNewRecord(DataSet &d)
{
    const int32_t constructId = CurrentId(Constr);
    Tf_Profile picker(FDM, this);
    picker.ProfileId = constructId;
    // The test for a construct comes first, so the picker does not open without one to add to.
    // Cancelling it or leaving it without a material aborts the insert too, since a row with no
    // IRN_ID would fail the inner join with PROFILE and not be listed.
    if (constructId == 0 || vh::ui::showModal(&picker) != vh::ui::mrOk || picker.SelectedId() == 0)
        throw vh::db::Abort();
    const auto set = [&d](const char *field, const Value &value) {
        d.fieldByName(QLatin1String(field)).setValue(value);
    };
    set("PROF_ID", constructId);
    set("IRN_ID", picker.SelectedId());
    set("CNT", 1);
    for (const char *flag : {"INT_COL", "OUT_COL", "FAL_COL", "INVERT_COL", "CORRECT", "NO_RAL", "NO_REN"})
        set(flag, 0);
}

void Tfr_Constr::ComplectBeforeDelete(DataSet &d)
{
    const Value id = d.fieldByName(QStringLiteral("ID")).value();
    // PrintInvoce holds the lines of the current construct, whose link choice offers this
    // component. With a line whose PROF_ID is 12, component 12 is refused until that line is
    // deleted or linked elsewhere. When the list is closed the check is passed over.
    if (PrintInvoce.active() && !PrintInvoce.lookup(QStringLiteral("PROF_ID"), {id}, QStringLiteral("ID")).isNull()) {
        ShowError(QStringLiteral("Нельзя удалить элемент конструктива связанный с отображением в накладной! \n"
                                 " Сначала удалите существующую связь!"));
        throw vh::db::Abort();
    }
}
