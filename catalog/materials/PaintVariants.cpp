/*
 * Shows the paint variants in a grid and edits them through a panel of boxes above it. A double
 * click copies the current variant into the panel, and Save writes the panel back as a new variant
 * or over the current one, then clears it and reloads the grid. The extra colours are held as keys
 * in ClUplt, ClWotl, ClWotlRal and ClWotlZagl, with labels that just display them. Each scroll of
 * Colors hands the variant's PROF to the consumption and composition panels. The constructor opens
 * no dataset, so RefreshData has to run before there is data to work on.
 */
#include "catalog/materials/PaintVariants.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/DataCell.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/materials/ChoiceBoxes.h"
#include "catalog/materials/ColorsDop.h"
#include "catalog/materials/PaintComposition.h"
#include "catalog/materials/PaintConsumption.h"
#include "catalog/materials/SetRALRange.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Statement.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using vh::db::Value;

namespace {

// The flags and extra colour keys read null as 0. NM_WOTL prefers the RAL number to the catalogue
// colour: a CL_WOTL_RAL of 9016 gives "9016 RAL (White)" if STANDART_COLORS names it White, "9016
// RAL" if it has no name, and a 0 gives the description of CL_WOTL. The coalesce around the
// subselect is needed because a null in a concatenation would blank the whole text. The left joins
// keep variants whose type, colours or coefficient are not found.
const char VariantsSql[] =
    "select W.ID, W.DESCR, W.PROF, W.\"TYPE\", T.NAME as TYPE_NAME, W.NSTD, W.BASE, W.WEIGHT, W.COST_ZKUP, "
    "W.COST_PROD,\n"
    "  W.COST_GROUP, W.NORM, W.RAL, W.K_ID, coalesce(W.CL_UPLT, 0) as CL_UPLT, coalesce(W.CL_WOTL, 0) as CL_WOTL,\n"
    "  coalesce(W.CL_WOTL_RAL, 0) as CL_WOTL_RAL, coalesce(W.CL_WOTL_ZAGL, 0) as CL_WOTL_ZAGL,\n"
    "  coalesce(W.DISABLED, 0) as DISABLED, cast(U.DESCR as varchar(30)) as NM_UPLT,\n"
    "  cast(iif(coalesce(W.CL_WOTL_RAL, 0) <> 0,\n"
    "    W.CL_WOTL_RAL || ' RAL' || coalesce((select first 1 iif(coalesce(S.NAME, '') <> '', ' (' || S.NAME || ')', "
    "'')\n"
    "      from STANDART_COLORS S where S.DESCR = cast(W.CL_WOTL_RAL as varchar(7))), ''),\n"
    "    O.DESCR) as varchar(48)) as NM_WOTL,\n"
    "  Z.DESCR as NM_WOTL_ZAGL, coalesce(K.DESCR, '') as K_ID_DESCR\n"
    "from WD_COLORS W left join WD_CL_TYPES T on T.ID = W.\"TYPE\"\n"
    "  left join COLORS U on U.ID = W.CL_UPLT left join COLORS O on O.ID = W.CL_WOTL\n"
    "  left join COLORS Z on Z.ID = W.CL_WOTL_ZAGL left join S_PROD_KOEFF K on K.ID = W.K_ID\n"
    "order by W.ID";

// The validator is a child of the edit and is deleted with it.
QLineEdit *NumberEdit(QWidget *parent, const char *name, const char *pattern)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(pattern)), edit));
    return edit;
}

QComboBox *Choice(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// An absent colour shows as a dash, the same text ClearColorEdit puts into the labels.
QString ColorText(const QString &text) { return text.isEmpty() ? QStringLiteral("-") : text; }

QToolButton *Tool(QWidget *parent, const char *name, const char *text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromUtf8(text));
    return button;
}

} // namespace

TfmColorsFrame::TfmColorsFrame(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fmColorsFrame"));
    SetUpQuery(KProd, dm.TrR, QStringLiteral("select ID, P, W, A, DESCR from S_PROD_KOEFF order by ID"));
    SetUpQuery(CostGroups, dm.TrR,
               QStringLiteral("select ID, DESCR, K, B, KPROD, RECALC, SUBTYPE from COST_GROUPS order by ID"));
    SetUpQuery(ClTypes, dm.TrR, QStringLiteral("select ID, NAME from WD_CL_TYPES order by ID"));
    SetUpQuery(Colors, dm.TrR, QString::fromUtf8(VariantsSql));

    auto *panel = new QWidget(this);
    auto *form = new QFormLayout(panel);
    edDescr = new QLineEdit(panel);
    edDescr->setObjectName(QStringLiteral("edDescr"));
    edDescr->setMaxLength(256);
    cbType = Choice(panel, "cbType");
    cbKProd = Choice(panel, "cbKProd");
    cbCostGroup = Choice(panel, "cbCostGroup");
    chNstd = new QCheckBox(QStringLiteral("Нестандарт"), panel);
    chBase = new QCheckBox(QStringLiteral("Основной поставщик"), panel);
    chRal = new QCheckBox(QStringLiteral("RAL"), panel);
    // The prices and the waste percentage take a point or a comma, such as "12,5"; the weight
    // takes digits alone.
    const char *decimal = "\\d+((\\.|\\,)?(\\d+)?)?";
    edWeight = NumberEdit(panel, "edWeight", "\\d+");
    edCostZkup = NumberEdit(panel, "edCostZkup", decimal);
    edCostProd = NumberEdit(panel, "edCostProd", decimal);
    edNorm = NumberEdit(panel, "edNorm", decimal);
    form->addRow(QStringLiteral("Название"), edDescr);
    form->addRow(QStringLiteral("Тип"), cbType);
    form->addRow(QStringLiteral("Коэффициенты прод. цен"), cbKProd);
    auto *flags = new QHBoxLayout;
    for (QCheckBox *box : {chNstd, chBase, chRal})
        flags->addWidget(box);
    form->addRow(flags);
    auto *extra = new QGroupBox(QStringLiteral(" Дополнительные цвета "), panel);
    auto *extraForm = new QFormLayout(extra);
    lbUplt = new QLabel(QStringLiteral("-"), extra);
    lbWotl = new QLabel(QStringLiteral("-"), extra);
    lbZagl = new QLabel(QStringLiteral("-"), extra);
    extraForm->addRow(QStringLiteral("Цвет уплотнителя"), lbUplt);
    extraForm->addRow(QStringLiteral("Цвет в/о бортиков"), lbWotl);
    extraForm->addRow(QStringLiteral("Цвет заглушек в/о"), lbZagl);
    btColorsDop = Tool(extra, "btColorsDop", "...");
    extraForm->addRow(btColorsDop);
    form->addRow(extra);
    // Kept on the form but not shown: filled by a double click and read by a save all the same.
    const std::pair<const char *, QWidget *> hidden[] = {{"Удельный вес", edWeight},
                                                         {"Цена закупочная", edCostZkup},
                                                         {"Цена продажная", edCostProd},
                                                         {"% отходов", edNorm},
                                                         {"Ценовая группа", cbCostGroup}};
    for (const auto &[caption, widget] : hidden) {
        form->addRow(QString::fromUtf8(caption), widget);
        // Hides the caption together with its box.
        form->setRowVisible(widget, false);
    }

    auto *bar = new QHBoxLayout;
    btRefresh = Tool(this, "btRefresh", "Обновить");
    btAdd = Tool(this, "btAdd", "Добавить");
    btEdit = Tool(this, "btEdit", "Изменить");
    btDel = Tool(this, "btDel", "Удалить");
    for (QToolButton *button : {btRefresh, btAdd, btEdit, btDel})
        bar->addWidget(button);
    bar->addStretch();

    tvColors = RowGrid("tvColors", QAbstractItemView::SingleSelection);
    tvColors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *model = new vh::ui::DataSetModel(&Colors, this);
    const std::vector<std::pair<Value, QString>> yesNo{{Value(1), QStringLiteral("Да")},
                                                       {Value(0), QStringLiteral("Нет")}};
    model->setColumns({GridColumn("DESCR", "Название"), GridColumn("TYPE_NAME", "Тип"),
                       CheckColumn("RAL", "", Value(1), Value(0)), ChoiceColumn("NSTD", "Нестанд.", yesNo),
                       ChoiceColumn("BASE", "Осн. поставщик", yesNo), GridColumn("NM_UPLT", "Уплотнитель"),
                       GridColumn("NM_WOTL", "В/о бортик"), GridColumn("NM_WOTL_ZAGL", "Загл. в/о бортика"),
                       GridColumn("K_ID_DESCR", "Коэф-ты прод. цен"),
                       CheckColumn("DISABLED", "Выключено", Value(1), Value(0))});
    tvColors->setModel(model);
    FollowFocusedRow(tvColors, Colors);
    OnDataCellDoubleClick(*tvColors, [this] { LoadCurrent(); });
    mnCol = new QMenu(this);
    // The column stores the opposite of the caption: switching on writes DISABLED = 0, switching
    // off writes 1.
    miColOn = mnCol->addAction(QStringLiteral("Включить"), this, [this] { SetColorDisabled(0); });
    miColOff = mnCol->addAction(QStringLiteral("Выключить"), this, [this] { SetColorDisabled(1); });
    miRAL = mnCol->addAction(QStringLiteral("Диапазон RAL"), this, [this] { miRALClick(); });
    // The menu opens over a data row alone, and its items are set for the current variant just
    // before it shows.
    connect(tvColors, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (DataRowOf(tvColors, tvColors->indexAt(at)) < 0)
            return;
        mnColPopup();
        mnCol->popup(tvColors->viewport()->mapToGlobal(at));
    });

    connect(btRefresh, &QToolButton::clicked, this, [this] { RunCommand([this] { RefreshData(); }); });
    connect(btAdd, &QToolButton::clicked, this, &TfmColorsFrame::btAddClick);
    connect(btEdit, &QToolButton::clicked, this, &TfmColorsFrame::btEditClick);
    connect(btDel, &QToolButton::clicked, this, &TfmColorsFrame::btDelClick);
    connect(btColorsDop, &QToolButton::clicked, this, [this] { RunCommand([this] { btColorsDopClick(); }); });

    frWDCons = new TWDConsumption(dm, this);
    // Kept hidden: the composition of a variant is not edited here.
    frComposition = new TWDComposition(dm, this);
    frComposition->hide();
    // Set after both panels exist, since the hook uses them. The consumption panel reloads at once
    // if it is open and otherwise just keeps the variant. With Colors closed, both get PROF 0.
    Colors.afterScroll = [this](vh::db::DataSet &) {
        RunCommand([this] {
            frComposition->SetVariant(Colors.active() ? Colors.fieldByName(QStringLiteral("PROF")).asInteger() : 0);
            frWDCons->SetVariant(Colors.active() ? Colors.fieldByName(QStringLiteral("PROF")).asInteger() : 0,
                                 Colors.active() ? Colors.fieldByName(QStringLiteral("DESCR")).asString() : QString());
        });
    };
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Покраска деревянных изделий"), this));
    layout->addLayout(bar);
    layout->addWidget(panel);
    layout->addWidget(new QLabel(QStringLiteral("Варианты покраски"), this));
    layout->addWidget(tvColors);
    layout->addWidget(frWDCons);
    layout->addWidget(frComposition);
    ClearColorEdit();
}

// The grid goes before the datasets it follows.
TfmColorsFrame::~TfmColorsFrame() { delete tvColors; }

// Reloads everything from the database. The panels close first, so a scroll of Colors during the
// reload makes the consumption panel store the variant without querying for it. The lookup lists
// open before Colors and must be open when FillChoices reads them.
void TfmColorsFrame::RefreshData()
{
    frWDCons->Close();
    frComposition->Close();
    for (vh::db::QueryDataSet *ds : {&Colors, &ClTypes, &CostGroups, &KProd})
        ds->close();
    for (vh::db::QueryDataSet *ds : {&KProd, &CostGroups, &ClTypes, &Colors})
        ds->open();
    FillChoices();
    // The variant is handed over before Open, because Open loads the rows of the stored PROF.
    frWDCons->SetVariant(Colors.fieldByName(QStringLiteral("PROF")).asInteger(),
                         Colors.fieldByName(QStringLiteral("DESCR")).asString());
    frWDCons->Open();
    frComposition->SetVariant(Colors.fieldByName(QStringLiteral("PROF")).asInteger());
    frComposition->Open();
}

void TfmColorsFrame::FillChoices()
{
    FillChoiceBox(*cbType, ClTypes, "NAME");
    FillChoiceBox(*cbKProd, KProd, "DESCR");
    FillChoiceBox(*cbCostGroup, CostGroups, "DESCR");
}

// The colour keys and their labels are reset together. If the keys were left, the next save would
// write colours that the panel no longer shows.
void TfmColorsFrame::ClearColorEdit()
{
    for (QLineEdit *edit : {edDescr, edWeight, edCostZkup, edCostProd, edNorm})
        edit->clear();
    for (QComboBox *box : {cbType, cbKProd, cbCostGroup})
        box->setCurrentIndex(-1);
    chNstd->setChecked(false);
    chBase->setChecked(false);
    ClUplt = ClWotl = ClWotlRal = ClWotlZagl = 0;
    for (QLabel *label : {lbUplt, lbWotl, lbZagl})
        label->setText(QStringLiteral("-"));
}

// Colors keeps its old rows until it is reopened, so each write ends here. The id is taken before
// the reopen to find the same variant again; 0 means there was none.
void TfmColorsFrame::ReopenColors()
{
    const int32_t current = CurrentId(Colors);
    Reopen(Colors);
    if (current != 0)
        Colors.locate(QStringLiteral("ID"), Value(current));
}

// Fills the hidden boxes too, as Save reads them. The colour labels and the colour keys come from
// the same row: the labels are for display, the keys are what gets saved. A key missing from a
// combo box leaves it without a choice, since findData then gives -1.
void TfmColorsFrame::LoadCurrent()
{
    const auto f = [this](const char *name) { return Colors.fieldByName(QLatin1String(name)).value(); };
    edDescr->setText(f("DESCR").asString());
    cbType->setCurrentIndex(cbType->findData(f("TYPE").asInt()));
    cbCostGroup->setCurrentIndex(cbCostGroup->findData(f("COST_GROUP").asInt()));
    cbKProd->setCurrentIndex(cbKProd->findData(f("K_ID").asInt()));
    edCostZkup->setText(FloatToLocalText2(f("COST_ZKUP").asDouble()));
    edCostProd->setText(FloatToLocalText2(f("COST_PROD").asDouble()));
    edNorm->setText(FloatToLocalText2(f("NORM").asDouble()));
    edWeight->setText(f("WEIGHT").asString());
    chNstd->setChecked(f("NSTD").asInt() != 0);
    chBase->setChecked(f("BASE").asInt() != 0);
    chRal->setChecked(f("RAL").asInt() == 1);
    lbUplt->setText(ColorText(f("NM_UPLT").asString()));
    lbWotl->setText(ColorText(f("NM_WOTL").asString()));
    lbZagl->setText(ColorText(f("NM_WOTL_ZAGL").asString()));
    ClUplt = f("CL_UPLT").asInt();
    ClWotl = f("CL_WOTL").asInt();
    ClWotlRal = f("CL_WOTL_RAL").asInt();
    ClWotlZagl = f("CL_WOTL_ZAGL").asInt();
}

void TfmColorsFrame::btAddClick() { Save(true); }

// A change needs a current variant to write over; an add goes straight to Save.
void TfmColorsFrame::btEditClick()
{
    if (Colors.active() && !Colors.isEmpty())
        Save(false);
}

// Writes the panel as a new variant or over the current one. A change goes to the row that is
// current at the time of saving, which need not be the one that was double-clicked into the panel.
void TfmColorsFrame::Save(bool add)
{
    // A name of spaces alone counts as empty after trimming. The cost group is required although
    // its box is hidden; LoadCurrent selects it from the double-clicked variant.
    const QString name = edDescr->text().trimmed();
    const int32_t type = ChosenId(*cbType), group = ChosenId(*cbCostGroup);
    if (name.isEmpty() || type == 0 || group == 0) {
        AppMessageBox(QStringLiteral("Данные заполнены не полностью"), vh::ui::MbIconError);
        return;
    }
    // Each name, with I_ in front, is a parameter of both statements below, so a new field has to
    // go into this list, the procedure call and the update together. K_ID is saved as 0 when no
    // coefficient is chosen.
    const std::vector<std::pair<const char *, Value>> values{
        {"DESCR", name},
        {"TYPE", type},
        {"WEIGHT", static_cast<int>(vh::text::leadingInt(edWeight->text()))},
        {"NSTD", chNstd->isChecked() ? 1 : 0},
        {"BASE", chBase->isChecked() ? 1 : 0},
        {"COST_ZKUP", LocalTextToFloat(edCostZkup->text())},
        {"COST_PROD", LocalTextToFloat(edCostProd->text())},
        {"COST_GROUP", group},
        {"NORM", LocalTextToFloat(edNorm->text())},
        {"CL_UPLT", ClUplt},
        {"CL_WOTL", ClWotl},
        {"CL_WOTL_RAL", ClWotlRal},
        {"CL_WOTL_ZAGL", ClWotlZagl},
        {"K_ID", cbKProd->currentText().isEmpty() ? 0 : ChosenId(*cbKProd)},
        {"RAL", chRal->isChecked() ? 1 : 0},
    };
    const int32_t id = CurrentId(Colors);
    const bool written = RunCatalogWrite(FDM, [&] {
        // The procedure takes its arguments by position, so their order in the call matters. The
        // update names its columns and can list them in another order.
        vh::db::Statement st(
            FDM.TrW,
            add ? QStringLiteral("execute procedure WD_COLOR_ADD_PROFILE(:I_DESCR, :I_TYPE, :I_WEIGHT, :I_NSTD, "
                                 ":I_BASE, :I_COST_ZKUP, :I_COST_PROD, :I_COST_GROUP, :I_NORM, :I_CL_UPLT, :I_CL_WOTL, "
                                 ":I_CL_WOTL_RAL, :I_CL_WOTL_ZAGL, :I_K_ID, :I_RAL)")
                : QStringLiteral("update WD_COLORS set DESCR = :I_DESCR, COST_ZKUP = :I_COST_ZKUP, "
                                 "COST_PROD = :I_COST_PROD, COST_GROUP = :I_COST_GROUP, \"TYPE\" = :I_TYPE, "
                                 "NSTD = :I_NSTD, BASE = :I_BASE, WEIGHT = :I_WEIGHT, NORM = :I_NORM, "
                                 "CL_UPLT = :I_CL_UPLT, CL_WOTL = :I_CL_WOTL, CL_WOTL_RAL = :I_CL_WOTL_RAL, "
                                 "CL_WOTL_ZAGL = :I_CL_WOTL_ZAGL, K_ID = :I_K_ID, RAL = :I_RAL where ID = :ID"));
        // DESCR binds to :I_DESCR, TYPE to :I_TYPE and so on. Binding by name lets one loop serve
        // both statements.
        for (const auto &[field, value] : values)
            st.setParam(QStringLiteral("I_") + QLatin1String(field), value);
        // The procedure call has no :ID, so it is set for the update alone.
        if (!add)
            st.setParam(QStringLiteral("ID"), id);
        st.execute();
    });
    // After a failed write the panel keeps its values and the save can be tried again.
    if (!written)
        return;
    ClearColorEdit();
    ReopenColors();
}

// The id is read before the write. ReopenColors then looks for a row that is gone, so it cannot
// return to the same variant.
void TfmColorsFrame::btDelClick()
{
    if (!Colors.active() || Colors.isEmpty())
        return;
    const int32_t id = CurrentId(Colors);
    if (RunCatalogWrite(FDM, [&] {
            vh::db::Statement st(FDM.TrW, QStringLiteral("delete from WD_COLORS where ID = :ID"));
            st.setParam(QStringLiteral("ID"), id);
            st.execute();
        }))
        ReopenColors();
}

// Sets or clears the flag on the current variant. The row stays in the grid, since VariantsSql
// reads DISABLED but does not filter by it.
void TfmColorsFrame::SetColorDisabled(int disabled)
{
    if (!Colors.active() || Colors.isEmpty())
        return;
    const int32_t id = CurrentId(Colors);
    if (RunCatalogWrite(FDM, [&] {
            vh::db::Statement st(FDM.TrW, QStringLiteral("update WD_COLORS set DISABLED = :DISABLED where ID = :ID"));
            st.setParam(QStringLiteral("DISABLED"), disabled);
            st.setParam(QStringLiteral("ID"), id);
            st.execute();
        }))
        ReopenColors();
}

// With a current variant exactly one of the two switching items shows: DISABLED = 1 offers
// switching on, 0 switching off. The RAL item needs the variant's RAL flag to be 1. Without a
// variant the three are hidden.
void TfmColorsFrame::mnColPopup()
{
    const bool any = Colors.active() && !Colors.isEmpty();
    const int disabled = any ? Colors.fieldByName(QStringLiteral("DISABLED")).asInteger() : 0;
    miColOn->setVisible(any && disabled != 0);
    miColOff->setVisible(any && disabled == 0);
    miRAL->setVisible(any && Colors.fieldByName(QStringLiteral("RAL")).asInteger() == 1);
}

// Hands the four colour keys to the dialog and takes them back if it is confirmed. Nothing is
// written to the database here: the keys wait in the members until Save, and ClearColorEdit or a
// double click on a variant replaces them.
void TfmColorsFrame::btColorsDopClick()
{
    TfmColorsDop dialog(FDM, this);
    dialog.WotlMode = true;
    dialog.Uplt = ClUplt;
    dialog.Wotl = ClWotl;
    dialog.WotlRal = ClWotlRal;
    dialog.WotlZagl = ClWotlZagl;
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    // With the keys unchanged the labels stay as they are and are not replaced by the dialog's own
    // texts.
    if (dialog.Uplt == ClUplt && dialog.Wotl == ClWotl && dialog.WotlRal == ClWotlRal && dialog.WotlZagl == ClWotlZagl)
        return;
    ClUplt = dialog.Uplt;
    ClWotl = dialog.Wotl;
    ClWotlRal = dialog.WotlRal;
    ClWotlZagl = dialog.WotlZagl;
    lbUplt->setText(dialog.UpltText);
    lbWotl->setText(dialog.WotlText);
    lbZagl->setText(dialog.ZaglText);
}

// The ranges are loaded for the current variant before the dialog shows. Its result is not used,
// and the grid is not reloaded afterwards.
void TfmColorsFrame::miRALClick()
{
    if (!Colors.active() || Colors.isEmpty())
        return;
    TfmSetRALRange dialog(FDM, this);
    dialog.LoadRanges(CurrentId(Colors));
    vh::ui::showModal(&dialog);
}
