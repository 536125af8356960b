/*
 * Shows the day-closing settings in two grouped lists, common and per workshop, one visible at a
 * time, and adds, changes and deletes them. An edit copies the current row into a record, hands it
 * to a dialog and turns the dialog's Result into named parameters, which supply both the column
 * names in the SQL and the bound values. The lists read through TrR and the changes go through
 * TrW, after which both lists are reopened. The state of btWorkshop decides which list, dialog and
 * table a command works on.
 */
#include "catalog/business/DayClose.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/DataCell.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using vh::db::Value;
using StatementParams = std::vector<std::pair<QString, Value>>;

namespace {

// The columns both queries begin with. MATERIAL stands seventh and both queries order by 7, so a
// column added before it would change the sort. SORT_KEY pads PAR_ID to ten digits so that text
// order equals number order: material "A" with 42 gives "A0000000042", and 9 comes before 10.
const char SettingColumns[] =
    "S.ID, S.PAR_ID, P.PAR_NAME, P.DESCR, G.DESCR as GRP, G.UNIT, coalesce(S.MATERIAL, ' ') as MATERIAL,\n"
    "  coalesce(M.DESCR, 'нет') as MATERIALS, coalesce(S.AUTO_CLOSE, 0) as AUTO_CLOSE,\n"
    "  coalesce(S.ENABLE_AUTO_CLOSE, 0) as ENABLE_AUTO_CLOSE, coalesce(S.MAX_VALUE, 0) as MAX_VALUE,\n"
    "  coalesce(S.HNDL_CLOSE, 0) as HNDL_CLOSE, coalesce(S.ENABLE_HNDL_CLOSE, 0) as ENABLE_HNDL_CLOSE,\n"
    "  coalesce(S.INTERFACE_SHOW, 0) as INTERFACE_SHOW, coalesce(S.ENABLE_INTERFACE_SHOW, 0) as "
    "ENABLE_INTERFACE_SHOW,\n"
    "  coalesce(S.MATERIAL, ' ') || lpad(cast(S.PAR_ID as varchar(10)), 10, '0') as SORT_KEY";

// The left join keeps settings that have no material; SettingColumns then shows "нет" for them.
// The other two joins drop a setting whose parameter or group does not exist.
const char SettingJoins[] = "join DAY_CLOSE_PARAMS P on P.ID = S.PAR_ID join DAY_CLOSE_PARAM_GRP G on G.ID = P.GRP\n"
                            "  left join MATERIALS M on M.ID = S.MATERIAL";

bool Flag(const vh::db::DataSet &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field)).asInteger() != 0;
}

// An empty text becomes a blank, the same value the query gives for a null MATERIAL, and at(0) is
// reached only with a character to return.
QChar Material(const vh::db::DataSet &ds)
{
    const QString text = ds.fieldByName(QStringLiteral("MATERIAL")).asString();
    return text.isEmpty() ? QLatin1Char(' ') : text.at(0);
}

QString SettingText(const vh::db::DataSet &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field)).asString();
}

// A view of a list: read only, grouped, every group expanded.
QTreeView *Grid(QWidget *parent, const char *name, vh::db::DataSet &ds, std::vector<vh::ui::GroupLevel> levels)
{
    auto *rows = new vh::ui::DataSetModel(&ds, parent);
    rows->setColumns({GridColumn("DESCR", "Наименование"), GridColumn("MATERIALS", "Материал")});
    auto *groups = new vh::ui::DataSetGroupModel(parent);
    groups->setSourceModel(rows);
    groups->setGroupLevels(std::move(levels), QStringLiteral("SORT_KEY"));
    auto *view = new QTreeView(parent);
    view->setObjectName(QLatin1String(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setModel(groups);
    // A tree view forgets its expanded nodes when the model is reset, so the groups are opened
    // again after each reset.
    QObject::connect(groups, &QAbstractItemModel::modelReset, view, &QTreeView::expandAll);
    // CurrentSetting, CurrentWSetting and the delete read the dataset's current row, so it has to
    // be the row focused in the view.
    FollowFocusedRow(view, ds);
    return view;
}

// The counterpart of Flag: flags are written as 1 or 0, while reading takes any number but 0 as
// set.
Value Bit(bool flag) { return Value(flag ? 1 : 0); }

// The columns both setting tables have.
template <class Rec>
StatementParams SharedParams(const Rec &r)
{
    // Each name serves as a column name and as a parameter name, since Insert and Assignments
    // build their SQL from it. A name that is no column of both tables would break the statements
    // of one of them.
    return {{QStringLiteral("PAR_ID"), Value(r.PAR_ID)},
            {QStringLiteral("MATERIAL"), Value(QString(r.MATERIAL))},
            {QStringLiteral("AUTO_CLOSE"), Bit(r.AUTO_CLOSE)},
            {QStringLiteral("ENABLE_AUTO_CLOSE"), Bit(r.ENABLE_AUTO_CLOSE)},
            {QStringLiteral("MAX_VALUE"), Value(r.MAX_VALUE)},
            {QStringLiteral("HNDL_CLOSE"), Bit(r.HNDL_CLOSE)},
            {QStringLiteral("ENABLE_HNDL_CLOSE"), Bit(r.ENABLE_HNDL_CLOSE)},
            {QStringLiteral("INTERFACE_SHOW"), Bit(r.INTERFACE_SHOW)},
            {QStringLiteral("ENABLE_INTERFACE_SHOW"), Bit(r.ENABLE_INTERFACE_SHOW)}};
}

StatementParams CommonParams(const TDayParamRec &r)
{
    StatementParams params = SharedParams(r);
    params.insert(params.end(), {{QStringLiteral("INSERT_PARAM"), Bit(r.INSERT_PARAM)},
                                 {QStringLiteral("ENABLE_INSERT_PARAM"), Bit(r.ENABLE_INSERT_PARAM)},
                                 {QStringLiteral("AVERAGE_VALUE"), Value(r.AVERAGE_VALUE)},
                                 {QStringLiteral("ENABLE_AVERAGE"), Bit(r.ENABLE_AVERAGE)},
                                 {QStringLiteral("BY_WSHOP"), Bit(r.BY_WSHOP)},
                                 {QStringLiteral("ENABLE_BY_WSHOP"), Bit(r.ENABLE_BY_WSHOP)}});
    return params;
}

StatementParams WorkshopParams(const TDayParamWRec &r)
{
    StatementParams params = SharedParams(r);
    params.emplace_back(QStringLiteral("WSHOP_ID"), Value(r.WSHOP_ID));
    return params;
}

// The settings both lists have, read from the current row.
template <class Rec>
Rec SharedSetting(const vh::db::DataSet &ds)
{
    Rec r;
    r.PAR_ID = ds.fieldByName(QStringLiteral("PAR_ID")).asInteger();
    r.MATERIAL = Material(ds);
    r.AUTO_CLOSE = Flag(ds, "AUTO_CLOSE");
    r.ENABLE_AUTO_CLOSE = Flag(ds, "ENABLE_AUTO_CLOSE");
    r.MAX_VALUE = ds.fieldByName(QStringLiteral("MAX_VALUE")).asInteger();
    r.HNDL_CLOSE = Flag(ds, "HNDL_CLOSE");
    r.ENABLE_HNDL_CLOSE = Flag(ds, "ENABLE_HNDL_CLOSE");
    r.INTERFACE_SHOW = Flag(ds, "INTERFACE_SHOW");
    r.ENABLE_INTERFACE_SHOW = Flag(ds, "ENABLE_INTERFACE_SHOW");
    return r;
}

// The statement's parameters among the record's: an update names fewer columns than it has.
StatementParams Only(const StatementParams &all, std::initializer_list<const char *> names)
{
    // The result follows the order of names, not that of all. A name missing from all is passed
    // over without an error, so a misspelt one would leave its column unwritten.
    StatementParams chosen;
    for (const char *name : names)
        for (const auto &p : all)
            if (p.first == QLatin1String(name))
                chosen.push_back(p);
    return chosen;
}

// Builds the set list of an update: PAR_ID and MATERIAL give "PAR_ID = :PAR_ID, MATERIAL =
// :MATERIAL".
QString Assignments(const StatementParams &params)
{
    QStringList parts;
    for (const auto &p : params)
        parts << p.first + QStringLiteral(" = :") + p.first;
    return parts.join(QStringLiteral(", "));
}

// Columns and values are filled in the same pass, so they match by position: PAR_ID and MATERIAL
// give "(PAR_ID, MATERIAL) values (:PAR_ID, :MATERIAL)".
QString Insert(const char *table, const StatementParams &params)
{
    QStringList columns, values;
    for (const auto &p : params) {
        columns << p.first;
        values << QStringLiteral(":") + p.first;
    }
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QToolButton *DayButton(QWidget *parent, const char *name, const char *text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromUtf8(text));
    return button;
}

} // namespace

TfrDayClose::TfrDayClose(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("frDayClose"));
    // The shared columns must stay first in both selects, because order by 7 counts from the start
    // of the list. Columns of one table alone go after them.
    SetUpQuery(qrPar, dm.TrR,
               QStringLiteral(
                   "select %1,\n"
                   "  coalesce(S.INSERT_PARAM, 0) as INSERT_PARAM,\n"
                   "  coalesce(S.ENABLE_INSERT_PARAM, 0) as ENABLE_INSERT_PARAM,\n"
                   "  coalesce(S.AVERAGE_VALUE, 0) as AVERAGE_VALUE, coalesce(S.ENABLE_AVERAGE, 0) as ENABLE_AVERAGE,\n"
                   "  coalesce(S.BY_WSHOP, 0) as BY_WSHOP, coalesce(S.ENABLE_BY_WSHOP, 0) as ENABLE_BY_WSHOP\n"
                   "from DAY_CLOSE_PARAMS_SETTING S %2\n"
                   "order by 7, S.PAR_ID")
                   .arg(QString::fromUtf8(SettingColumns), QString::fromUtf8(SettingJoins)));
    SetUpQuery(qrParW, dm.TrR,
               QStringLiteral("select %1, S.WSHOP_ID, W.DESCR as WORKSHOP\n"
                              "from DAY_CLOSE_PARAM_WSHOP S %2 join WORKSHOP W on W.ID = S.WSHOP_ID\n"
                              "order by 7, S.PAR_ID")
                   .arg(QString::fromUtf8(SettingColumns), QString::fromUtf8(SettingJoins)));

    btRefresh = DayButton(this, "btRefresh", "Обновить");
    btEdit = DayButton(this, "btEdit", "Редактировать");
    btWorkshop = DayButton(this, "btWorkshop", "По цехам");
    btWorkshop->setCheckable(true);
    btAdd = DayButton(this, "btAdd", "Добавить");
    btFullEdit = DayButton(this, "btFullEdit", "Редактировать");
    btDel = DayButton(this, "btDel", "Удалить");
    auto *tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("Параметры закрытия дней"), this));
    for (QToolButton *b : {btRefresh, btEdit, btWorkshop})
        tools->addWidget(b);
    tools->addWidget(new QLabel(QStringLiteral("Полный доступ "), this));
    for (QToolButton *b : {btAdd, btFullEdit, btDel})
        tools->addWidget(b);
    tools->addStretch();

    tvPar = Grid(this, "tvPar", qrPar, {{QStringLiteral("GRP"), Qt::AscendingOrder, {}}});
    tvParW =
        Grid(this, "tvParW", qrParW,
             {{QStringLiteral("WORKSHOP"), Qt::AscendingOrder, {}}, {QStringLiteral("GRP"), Qt::AscendingOrder, {}}});
    // The view is captured by value, as the loop variable is gone when the click comes. An index
    // without a data row opens no dialog.
    for (QTreeView *view : {tvPar, tvParW})
        OnDataCellDoubleClick(*view, [this, view] {
            if (DataRowOf(view, view->currentIndex()) >= 0)
                RunCommand([this] { btEditClick(); });
        });
    // Sets the first state: the button is still unchecked, so tvPar is shown and tvParW hidden.
    // Both views must exist by now.
    btWorkshopClick();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(tvPar, 1);
    layout->addWidget(tvParW, 1);
    connect(btRefresh, &QToolButton::clicked, this, [this] { RunCommand([this] { RefreshData(); }); });
    connect(btWorkshop, &QToolButton::clicked, this, &TfrDayClose::btWorkshopClick);
    connect(btEdit, &QToolButton::clicked, this, [this] { RunCommand([this] { btEditClick(); }); });
    connect(btFullEdit, &QToolButton::clicked, this, [this] { RunCommand([this] { btFullEditClick(); }); });
    connect(btAdd, &QToolButton::clicked, this, [this] { RunCommand([this] { btAddClick(); }); });
    connect(btDel, &QToolButton::clicked, this, [this] { RunCommand([this] { btDelClick(); }); });
}

// The grid goes before the datasets it shows.
TfrDayClose::~TfrDayClose()
{
    // Left to QWidget's destructor, the views would be deleted only after the members qrPar and
    // qrParW are gone.
    delete tvPar;
    delete tvParW;
}

bool TfrDayClose::ByWorkshop() const { return btWorkshop->isChecked(); }

void TfrDayClose::RefreshData()
{
    // Both lists are reopened whichever is shown, so btWorkshopClick can switch views without
    // reading anything.
    Reopen(qrPar);
    Reopen(qrParW);
    tvPar->expandAll();
    tvParW->expandAll();
}

void TfrDayClose::btWorkshopClick()
{
    tvPar->setVisible(!ByWorkshop());
    tvParW->setVisible(ByWorkshop());
}

TDayParamRec TfrDayClose::CurrentSetting() const
{
    // Reads qrPar even while the workshop view is shown. It needs a current row, which Edit makes
    // sure of before calling.
    auto r = SharedSetting<TDayParamRec>(qrPar);
    r.INSERT_PARAM = Flag(qrPar, "INSERT_PARAM");
    r.ENABLE_INSERT_PARAM = Flag(qrPar, "ENABLE_INSERT_PARAM");
    r.AVERAGE_VALUE = qrPar.fieldByName(QStringLiteral("AVERAGE_VALUE")).asFloat();
    r.ENABLE_AVERAGE = Flag(qrPar, "ENABLE_AVERAGE");
    r.BY_WSHOP = Flag(qrPar, "BY_WSHOP");
    r.ENABLE_BY_WSHOP = Flag(qrPar, "ENABLE_BY_WSHOP");
    return r;
}

TDayParamWRec TfrDayClose::CurrentWSetting() const
{
    auto r = SharedSetting<TDayParamWRec>(qrParW);
    r.WSHOP_ID = qrParW.fieldByName(QStringLiteral("WSHOP_ID")).asInteger();
    return r;
}

void TfrDayClose::btEditClick() { Edit(false, false); }

void TfrDayClose::btFullEditClick() { Edit(true, false); }

void TfrDayClose::btAddClick() { Edit(true, true); }

// Runs one dialog and writes its result. An add starts from an empty record and needs no current
// row; an edit does nothing if the list is closed or empty. Leaving the dialog without accepting
// it returns before anything is written.
void TfrDayClose::Edit(bool full, bool adding)
{
    vh::db::QueryDataSet &list = Shown();
    if (!adding && (!list.active() || list.isEmpty()))
        return;
    // The ID is taken before the dialog opens, so the update goes to the row chosen then, whatever
    // row is current when the dialog closes.
    const Value id = adding ? Value() : list.fieldByName(QStringLiteral("ID")).value();
    const QString param = adding ? QString() : SettingText(list, "DESCR");
    const QString material = adding ? QString() : SettingText(list, "MATERIALS");
    QString sql;
    StatementParams params;
    if (ByWorkshop()) {
        auto dialog = std::make_unique<TfmDayParamW>(FDM, this);
        dialog->Adding = adding;
        dialog->Setup(param, material, adding ? QString() : SettingText(list, "WORKSHOP"),
                      adding ? TDayParamWRec() : CurrentWSetting(), full);
        if (vh::ui::showModal(dialog.get()) != vh::ui::mrOk || dialog->result() != QDialog::Accepted)
            return;
        params = WorkshopParams(dialog->Result);
        // An ordinary edit writes the values alone. The ENABLE_ flags, PAR_ID, MATERIAL and
        // WSHOP_ID stay as stored, even if they differ in Result.
        if (!full)
            params = Only(params, {"AUTO_CLOSE", "MAX_VALUE", "HNDL_CLOSE", "INTERFACE_SHOW"});
        sql = adding ? Insert("DAY_CLOSE_PARAM_WSHOP", params)
                     : QStringLiteral("update DAY_CLOSE_PARAM_WSHOP set %1 where ID = :ID").arg(Assignments(params));
    } else {
        auto dialog = std::make_unique<TfmDayParam>(FDM, this);
        dialog->Adding = adding;
        dialog->Setup(param, material, adding ? TDayParamRec() : CurrentSetting(), full);
        if (vh::ui::showModal(dialog.get()) != vh::ui::mrOk || dialog->result() != QDialog::Accepted)
            return;
        params = CommonParams(dialog->Result);
        // The same rule for the common settings, with the three values that only this table has.
        // Their ENABLE_ flags are left out as well.
        if (!full)
            params = Only(params, {"AUTO_CLOSE", "MAX_VALUE", "HNDL_CLOSE", "INTERFACE_SHOW", "INSERT_PARAM",
                                   "AVERAGE_VALUE", "BY_WSHOP"});
        sql = adding ? Insert("DAY_CLOSE_PARAMS_SETTING", params)
                     : QStringLiteral("update DAY_CLOSE_PARAMS_SETTING set %1 where ID = :ID").arg(Assignments(params));
    }
    // Added after Assignments has built the set list, so ID is bound in the where clause and not
    // assigned. An insert names no ID, so the new row's ID has to come from the database.
    if (!adding)
        params.emplace_back(QStringLiteral("ID"), id);
    Write(sql, params);
    RefreshData();
}

void TfrDayClose::Write(const QString &sql, const StatementParams &params)
{
    // Binds by name, so the order of params does not matter, but each name must occur in sql. Edit
    // keeps to this by building both from the same list.
    RunCatalogWrite(FDM, [&] {
        vh::db::Statement st(FDM.TrW, sql);
        for (const auto &[name, value] : params)
            st.setParam(name, value);
        st.execute();
    });
}

void TfrDayClose::btDelClick()
{
    vh::db::QueryDataSet &list = Shown();
    if (!list.active() || list.isEmpty())
        return;
    if (AppMessageBox(QStringLiteral("Вы действительно хотите удалить параметр?"),
                      vh::ui::MbYesNo | vh::ui::MbIconQuestion) != vh::ui::IdYes)
        return;
    // The table is chosen by the same button state as Shown, so the ID and the table belong
    // together. An ID from one list could name another row in the other table.
    Write(QStringLiteral("delete from %1 where ID = :ID")
              .arg(ByWorkshop() ? QStringLiteral("DAY_CLOSE_PARAM_WSHOP") : QStringLiteral("DAY_CLOSE_PARAMS_SETTING")),
          {{QStringLiteral("ID"), list.fieldByName(QStringLiteral("ID")).value()}});
    RefreshData();
}
