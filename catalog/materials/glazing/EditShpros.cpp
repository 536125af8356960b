/*
 * Shows the profiles of purposes SHPR and SHJN in a tree grouped by system and purpose, with a
 * panel of fields to add or change them. RefreshData has to run first: it opens the lookups, fills
 * the boxes and then opens the list, whose columns and group captions read those lookups. A double
 * click copies the current row into the panel. Adding and changing go through Collect, which
 * checks the panel, and then Write, which runs the statement and decides what to clear and reload;
 * deleting goes straight to Write.
 */
#include "catalog/materials/glazing/EditShpros.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/DataCell.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/materials/ChoiceBoxes.h"
#include "catalog/materials/glazing/JunctionDialogs.h"
#include "catalog/materials/glazing/JunctionGeometry.h"
#include "catalog/materials/glazing/ShprosSys.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Statement.h"
#include "platform/text/Numbers.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

using vh::db::Value;

namespace {

// FULL_NAME appends the colour: COLOR_ID 0 or NULL gives "X (без цвета)", a colour named "Белый"
// gives "X (Белый)". The inner coalesce is needed because joining a NULL makes the whole SQL
// string NULL; a colour ID without a row thus gives "X ()".
const char ListSql[] =
    "select P.ID, P.DESCR, P.W1, P.COST_ZKUP, P.COST_PROD, P.COST_GROUP, P.PURP, P.GEOM_ID, P.COLOR_ID, P.K_ID,\n"
    "  P.GABAR, P.DESCR || iif(coalesce(P.COLOR_ID, 0) = 0, ' (без цвета)', ' (' || coalesce(C.DESCR, '') || ')')\n"
    "  as FULL_NAME, coalesce(K.DESCR, '') as K_DESCR\n"
    "from PROFILE P left join COLORS C on C.ID = P.COLOR_ID left join S_PROD_KOEFF K on K.ID = P.K_ID\n"
    "where P.PURP in ('SHPR', 'SHJN')";

// The validator checks the whole text: the price pattern lets in "12", "12,5", "12." and an empty
// text, but no sign and no letters.
QLineEdit *NumberEdit(QWidget *parent, const char *pattern)
{
    auto *edit = new QLineEdit(parent);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(pattern)), edit));
    return edit;
}

// ID 0 means no choice. findData returns -1 for an ID the box does not hold, so a row that is gone
// also leaves the box empty.
void Choose(QComboBox &box, int32_t id) { box.setCurrentIndex(id ? box.findData(id) : -1); }

// The text of a lookup row by its ID; the ID itself when there is none.
QString LookupText(const vh::db::DataSet &ds, const Value &id, const char *field = "DESCR")
{
    // Keys are compared as trimmed text, so the same search serves the numeric W1 and the textual
    // PURP, even when one side is padded with blanks.
    const int key = ds.fieldByName(QStringLiteral("ID")).index();
    const int text = ds.fieldByName(QLatin1String(field)).index();
    for (int row = 0; ds.active() && row < ds.recordCount(); ++row)
        if (ds.valueAt(row, key).asString().trimmed() == id.asString().trimmed())
            return ds.valueAt(row, text).asString();
    return id.asString();
}

} // namespace

TfrEditShpros::TfrEditShpros(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("frEditShpros"));
    SetUpQuery(Koef, dm.TrR, QStringLiteral("select ID, DESCR, P, W, A from S_PROD_KOEFF order by DESCR"));
    SetUpQuery(Colors, dm.TrR, QStringLiteral("select ID, DESCR from COLORS order by DESCR"));
    SetUpQuery(Geoms, dm.TrR, QStringLiteral("select ID, DESCR, JUNC_COUNT, BORDER from SH_TYPES order by DESCR"));
    SetUpQuery(CostGroups, dm.TrR, QStringLiteral("select ID, DESCR from COST_GROUPS order by DESCR"));
    SetUpQuery(Purps, dm.TrR, QStringLiteral("select ID, DESCR from DOP_ELEM_PURPS where ID in ('SHPR', 'SHJN')"));
    SetUpQuery(Systems, dm.TrR, QStringLiteral("select ID, DESCR from SH_SYSTEM order by DESCR"));
    SetUpQuery(List, dm.TrR, QString::fromUtf8(ListSql));

    auto *model = new vh::ui::DataSetModel(&List, this);
    model->setColumns({GridColumn("FULL_NAME", "Наименование"), FormattedColumn("COST_ZKUP", "Цена закупочная", "0.00"),
                       FormattedColumn("COST_PROD", "Цена продажная", "0.00"),
                       LookupColumn("COST_GROUP", "Ценовая группа", CostGroups),
                       LookupColumn("GEOM_ID", "Геометрия соединителя", Geoms),
                       LookupColumn("COLOR_ID", "Цвет", Colors), GridColumn("K_DESCR", "Коэф-ты прод. цен"),
                       FormattedColumn("GABAR", "Ширина", "0.0")});
    FGroups = new vh::ui::DataSetGroupModel(this);
    FGroups->setSourceModel(model);
    FGroups->setGroupLevels(
        {{QStringLiteral("W1"), Qt::AscendingOrder, [this](const Value &v) { return LookupText(Systems, v); }},
         {QStringLiteral("PURP"), Qt::AscendingOrder, [this](const Value &v) { return LookupText(Purps, v); }}},
        QStringLiteral("DESCR"));
    tvList = new QTreeView(this);
    tvList->setObjectName(QStringLiteral("tvList"));
    tvList->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvList->setModel(FGroups);
    // A reset collapses the tree, so the groups are opened again after it.
    connect(FGroups, &QAbstractItemModel::modelReset, tvList, &QTreeView::expandAll);
    FollowFocusedRow(tvList, List);
    OnDataCellDoubleClick(*tvList, [this] { LoadCurrent(); });

    edName = new QLineEdit(this);
    edName->setMaxLength(256);
    edCostZkup = NumberEdit(this, "\\d*([.,]\\d*)?");
    edCostProd = NumberEdit(this, "\\d*([.,]\\d*)?");
    edWidth = NumberEdit(this, "\\d*");
    cbCostGroup = new QComboBox(this);
    cbSystem = new QComboBox(this);
    cbColor = new QComboBox(this);
    cbKoef = new QComboBox(this);
    auto *koefView = new QTableView(cbKoef);
    auto *koefModel = new vh::ui::DataSetModel(&Koef, this);
    // A combo box shows column 0 when closed, so DESCR must stay first; the coefficients are seen
    // in the dropped table. Rows of the box are rows of Koef, which LoadCurrent and Collect rely
    // on.
    koefModel->setColumns({GridColumn("DESCR", "Описание"), GridColumn("P", "ПВХ"), GridColumn("W", "Дерево"),
                           GridColumn("A", "Алюминий")});
    cbKoef->setModel(koefModel);
    cbKoef->setView(koefView);
    koefView->setSelectionBehavior(QAbstractItemView::SelectRows);
    cbGeometry = new QComboBox(this);
    rbShpr = new QRadioButton(QStringLiteral("Шпрос"), this);
    rbShjn = new QRadioButton(QStringLiteral("Соединитель"), this);
    btGeometry = new QPushButton(QStringLiteral("Редактирование"), this);
    auto *geometry = new QWidget(this);
    auto *gl = new QHBoxLayout(geometry);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(cbGeometry, 1);
    gl->addWidget(btGeometry);
    // The toggled signal comes only on a change, so the hidden starting state is set by hand.
    geometry->setVisible(false);
    connect(rbShjn, &QRadioButton::toggled, geometry, &QWidget::setVisible);
    auto *type = new QGroupBox(QStringLiteral(" Тип "), this);
    auto *tl = new QHBoxLayout(type);
    tl->addWidget(rbShpr);
    tl->addWidget(rbShjn);

    btAdd = new QPushButton(QStringLiteral("Добавить"), this);
    btUpd = new QPushButton(QStringLiteral("Изменить"), this);
    btDel = new QPushButton(QStringLiteral("Удалить"), this);
    btClear = new QPushButton(QStringLiteral("Очистить поля"), this);
    btSystems = new QPushButton(QStringLiteral("Системы шпросов"), this);
    auto *panel = new QFormLayout;
    panel->addRow(QStringLiteral("Наименование"), edName);
    panel->addRow(QStringLiteral("Цена закупочная"), edCostZkup);
    panel->addRow(QStringLiteral("Цена продажная"), edCostProd);
    panel->addRow(QStringLiteral("Ценовая группа"), cbCostGroup);
    panel->addRow(QStringLiteral("Система шпросов"), cbSystem);
    panel->addRow(QStringLiteral("Цвет"), cbColor);
    panel->addRow(QStringLiteral("Коэффициенты прод. цен"), cbKoef);
    panel->addRow(QStringLiteral("Ширина"), edWidth);
    panel->addRow(type);
    panel->addRow(QStringLiteral("Геометрия соединителя"), geometry);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btAdd, btUpd, btDel, btClear, btSystems})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvList, 1);
    layout->addLayout(panel);
    layout->addLayout(buttons);

    connect(btAdd, &QPushButton::clicked, this, &TfrEditShpros::btAddClick);
    connect(btUpd, &QPushButton::clicked, this, &TfrEditShpros::btUpdClick);
    connect(btDel, &QPushButton::clicked, this, &TfrEditShpros::btDelClick);
    connect(btClear, &QPushButton::clicked, this, &TfrEditShpros::ClearEdit);
    connect(btSystems, &QPushButton::clicked, this, &TfrEditShpros::btSystemsClick);
    connect(btGeometry, &QPushButton::clicked, this, &TfrEditShpros::btGeometryClick);
}

// The grids go before the datasets they show.
TfrEditShpros::~TfrEditShpros()
{
    // The datasets are members and go as soon as this body ends, whereas QWidget deletes its
    // children later; without these lines the views would outlive the data they read. cbKoef takes
    // its table view with it.
    delete tvList;
    delete cbKoef;
}

void TfrEditShpros::FillBoxes()
{
    FillChoiceBox(*cbCostGroup, CostGroups, "DESCR");
    FillChoiceBox(*cbSystem, Systems, "DESCR");
    FillChoiceBox(*cbColor, Colors, "DESCR");
    // clear() drops the choice, so its ID is kept and looked up again after the refill.
    const int32_t geometry = ChosenId(*cbGeometry);
    cbGeometry->clear();
    // The numbers 0 to 3 follow the select order of Geoms: ID, DESCR, JUNC_COUNT, BORDER.
    // Reordering that query would break the captions and the IDs kept with them.
    for (int row = 0; row < Geoms.recordCount(); ++row)
        cbGeometry->addItem(JunctionCaption(Geoms.valueAt(row, 1).asString(), Geoms.valueAt(row, 2).asInt(),
                                            Geoms.valueAt(row, 3).asInt() == 1),
                            Geoms.valueAt(row, 0).asInt());
    Choose(*cbGeometry, geometry);
}

void TfrEditShpros::RefreshData()
{
    for (vh::db::QueryDataSet *ds : {&Koef, &Colors, &Geoms, &CostGroups, &Purps, &Systems})
        Reopen(*ds);
    FillBoxes();
    // cbKoef shows Koef directly, so FillBoxes does not touch it and its choice is dropped here.
    cbKoef->setCurrentIndex(-1);
    Reload();
}

void TfrEditShpros::Reload()
{
    // Reopening loses the position, so the current ID is remembered and located again; a closed or
    // empty list gives NULL and skips that.
    const Value id = List.active() && !List.isEmpty() ? List.fieldByName(QStringLiteral("ID")).value() : Value();
    Reopen(List);
    if (!id.isNull())
        List.locate(QStringLiteral("ID"), id);
    tvList->expandAll();
}

void TfrEditShpros::ClearEdit()
{
    for (QLineEdit *e : {edName, edCostZkup, edCostProd, edWidth})
        e->clear();
    for (QComboBox *b : {cbCostGroup, cbSystem, cbColor, cbKoef, cbGeometry})
        b->setCurrentIndex(-1);
    for (QRadioButton *r : {rbShpr, rbShjn}) {
        // A checked auto-exclusive button cannot be unchecked, so the property is lifted for the
        // moment. Unchecking rbShjn also hides the geometry box through toggled.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

void TfrEditShpros::LoadCurrent()
{
    if (!List.active() || List.isEmpty())
        return;
    auto field = [this](const char *name) { return List.fieldByName(QLatin1String(name)).value(); };
    edName->setText(field("DESCR").asString());
    const QString purp = field("PURP").asString().trimmed();
    // Going from a SHPR row to a SHJN one, the first call has no effect, as a checked exclusive
    // button cannot be unchecked; the second checks rbShjn, and Qt then unchecks rbShpr.
    rbShpr->setChecked(purp == QLatin1String("SHPR"));
    rbShjn->setChecked(purp == QLatin1String("SHJN"));
    edCostZkup->setText(FloatToLocalText2(field("COST_ZKUP").asDouble()));
    edCostProd->setText(FloatToLocalText2(field("COST_PROD").asDouble()));
    Choose(*cbCostGroup, field("COST_GROUP").asInt());
    Choose(*cbSystem, field("W1").asInt());
    Choose(*cbGeometry, field("GEOM_ID").asInt());
    Choose(*cbColor, field("COLOR_ID").asInt());
    // Record numbers count from 1 and the box from 0, so coefficients found in the third record
    // give index 2. NULL, or an ID that Koef does not hold, gives no choice.
    cbKoef->setCurrentIndex(field("K_ID").isNull()                             ? -1
                            : Koef.locate(QStringLiteral("ID"), field("K_ID")) ? Koef.recNo() - 1
                                                                               : -1);
    // The edit takes digits only, so the fraction is cut: 25.8 is shown as 25.
    edWidth->setText(QString::number(vh::text::trunc(field("GABAR").asDouble())));
}

// Reads the panel and then checks it; if something required is absent, it shows a box and returns
// nullopt, and the callers stop with the panel still filled. Required are the name, the type, the
// system, the price group and, for SHJN, the geometry; the colour and the coefficients may be left
// out.
std::optional<TShprosInput> TfrEditShpros::Collect() const
{
    TShprosInput in;
    in.Descr = edName->text().trimmed();
    in.System = ChosenId(*cbSystem);
    in.CostGroup = ChosenId(*cbCostGroup);
    in.CostZkup = LocalTextToFloat(edCostZkup->text());
    in.CostProd = LocalTextToFloat(edCostProd->text());
    in.Width = edWidth->text().toInt();
    in.Purp = rbShpr->isChecked() ? QStringLiteral("SHPR") : rbShjn->isChecked() ? QStringLiteral("SHJN") : QString();
    // A geometry still chosen in the hidden box is not taken over for a SHPR profile.
    if (rbShjn->isChecked())
        in.Geometry = ChosenId(*cbGeometry);
    in.Color = ChosenId(*cbColor);
    // With no choice the coefficient stays unset, and BindInput writes NULL.
    if (cbKoef->currentIndex() >= 0)
        in.Koef = Koef.valueAt(cbKoef->currentIndex(), Koef.fieldByName(QStringLiteral("ID")).index()).asInt();
    if (in.Descr.isEmpty() || in.Purp.isEmpty() || !in.System || !in.CostGroup ||
        (in.Purp == QLatin1String("SHJN") && !in.Geometry)) {
        AppMessageBox(QStringLiteral("Данные заполнены не полностью"), vh::ui::MbIconError);
        return std::nullopt;
    }
    return in;
}

// clearPanel is true for adding and changing, false for deleting. A failed add or change keeps the
// typed values and does not reload, so the user can try again; a failed delete still reloads. The
// work captures its caller's locals by reference, so it has to finish before Write returns.
void TfrEditShpros::Write(const std::function<void()> &work, bool clearPanel)
{
    const bool written = RunCatalogWrite(FDM, work);
    if (written && clearPanel)
        ClearEdit();
    if (written || !clearPanel)
        Reload();
}

namespace {

// Binds what both statements share. The prefix fits the names: "I_" gives I_DESCR for the
// procedure, an empty one gives DESCR for the update. System and geometry are named differently in
// the two, so the callers bind them.
void BindInput(vh::db::Statement &st, const TShprosInput &in, const char *prefix)
{
    const QString p = QLatin1String(prefix);
    st.setParam(p + QStringLiteral("DESCR"), in.Descr);
    st.setParam(p + QStringLiteral("COST_ZKUP"), in.CostZkup);
    st.setParam(p + QStringLiteral("COST_PROD"), in.CostProd);
    st.setParam(p + QStringLiteral("COST_GROUP"), in.CostGroup);
    st.setParam(p + QStringLiteral("PURP"), in.Purp);
    st.setParam(p + QStringLiteral("COLOR_ID"), in.Color);
    st.setParam(p + QStringLiteral("K_ID"), in.Koef ? Value(*in.Koef) : Value());
    st.setParam(p + QStringLiteral("GABAR"), static_cast<double>(in.Width));
}

} // namespace

void TfrEditShpros::btAddClick()
{
    const std::optional<TShprosInput> in = Collect();
    if (!in)
        return;
    Write(
        [&] {
            vh::db::Statement st(FDM.TrW, QStringLiteral("execute procedure SH_ADD_PROFILE(:I_DESCR, :I_COST_ZKUP, "
                                                         ":I_COST_PROD, :I_COST_GROUP, :I_SHSYSTEM, :I_PURP, "
                                                         ":I_JUNC_TYPE, :I_COLOR_ID, :I_K_ID, :I_GABAR)"));
            BindInput(st, *in, "I_");
            st.setParam(QStringLiteral("I_SHSYSTEM"), in->System);
            st.setParam(QStringLiteral("I_JUNC_TYPE"), in->Geometry);
            st.execute();
        },
        true);
}

void TfrEditShpros::btUpdClick()
{
    if (!List.active() || List.isEmpty())
        return;
    const std::optional<TShprosInput> in = Collect();
    if (!in)
        return;
    // The row changed is List's current one at the click; the panel keeps no ID of its own.
    const int32_t id = CurrentId(List);
    Write(
        [&] {
            vh::db::Statement st(FDM.TrW, QStringLiteral("update PROFILE set DESCR = :DESCR, COST_ZKUP = :COST_ZKUP, "
                                                         "COST_PROD = :COST_PROD, COST_GROUP = :COST_GROUP, W1 = :W1, "
                                                         "PURP = :PURP, GEOM_ID = :GEOM_ID, COLOR_ID = :COLOR_ID, "
                                                         "K_ID = :K_ID, GABAR = :GABAR where ID = :ID"));
            BindInput(st, *in, "");
            st.setParam(QStringLiteral("W1"), in->System);
            st.setParam(QStringLiteral("GEOM_ID"), in->Geometry);
            st.setParam(QStringLiteral("ID"), id);
            st.execute();
        },
        true);
}

// No question; the list is reloaded whether or not the delete went through.
void TfrEditShpros::btDelClick()
{
    if (!List.active() || List.isEmpty())
        return;
    const int32_t id = CurrentId(List);
    Write(
        [&] {
            vh::db::Statement st(FDM.TrW, QStringLiteral("delete from PROFILE where ID = :ID"));
            st.setParam(QStringLiteral("ID"), id);
            st.execute();
        },
        false);
}

void TfrEditShpros::btSystemsClick()
{
    {
        // The inner block destroys the dialog before Systems is read again and the boxes are
        // refilled from it.
        TfmShprosSys dialog(FDM, this);
        vh::ui::showModal(&dialog);
    }
    Reopen(Systems);
    FillBoxes();
}

void TfrEditShpros::btGeometryClick()
{
    {
        TfmShprossJuncSelect dialog(FDM, this);
        vh::ui::showModal(&dialog);
    }
    Reopen(Geoms);
    // The geometry choice is put back by its ID; if that geometry is no longer in Geoms, the box
    // is left empty.
    FillBoxes();
}
