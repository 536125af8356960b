/*
 * Provides the editing page for paint bases, paint colours and the components that combine them
 * with a material type and a price. The list classes supply only their queries, panel controls and
 * write statements, while TSimpleEditor, their common base, is handed these through overridden
 * methods. The page owns the type query and joins the lists: when the bases or colours are reset,
 * the component choice boxes are filled again. Components refer to the other tables by ID, and the
 * captions are joined in for display. RefreshData must run before the type box has anything to
 * offer.
 */
#include "catalog/materials/PaintComponents.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/materials/ChoiceBoxes.h"
#include "designer/data/DataSetSetup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using vh::db::Value;

namespace {

// findData gives -1 for an ID that the box does not hold, and index -1 leaves the box without a
// selection.
void Choose(QComboBox &box, const Value &id) { box.setCurrentIndex(box.findData(id.asInt())); }

} // namespace

TWDNameList::TWDNameList(TDM &dm, const QString &title, const QString &table, QWidget *parent)
    : TSimpleEditor(dm, title, parent), FTable(table)
{
    ServerErrorTexts = true;
    // The table name is put into the text because an SQL parameter can stand only for a value. The
    // names come from the page's constructor, which passes two fixed ones.
    SetUpList(QStringLiteral("select ID, DESCR from %1").arg(table), {GridColumn("DESCR", "Название")});
    auto *form = new QFormLayout(pnEdit);
    edName = new QLineEdit(pnEdit);
    edName->setObjectName(QStringLiteral("edName"));
    form->addRow(QStringLiteral("Название"), edName);
}

void TWDNameList::ClearEdit() { edName->clear(); }

void TWDNameList::LoadCurrent() { edName->setText(List.fieldByName(QStringLiteral("DESCR")).asString()); }

std::optional<TSimpleWrite> TWDNameList::InsertFromPanel()
{
    // arg replaces both places of %1, so WD_CL_BASE draws its ID from GEN_WD_CL_BASE_ID. A table
    // given to this class needs a generator named in that way. The name itself is bound as a
    // parameter, so quotes in it need no escaping.
    return TSimpleWrite{QStringLiteral("insert into %1 (ID, DESCR) values (gen_id(GEN_%1_ID, 1), :DESCR)").arg(FTable),
                        {{QStringLiteral("DESCR"), edName->text().trimmed()}}};
}

std::optional<TSimpleWrite> TWDNameList::UpdateFromPanel(int32_t id)
{
    return TSimpleWrite{QStringLiteral("update %1 set DESCR = :DESCR where ID = :ID").arg(FTable),
                        {{QStringLiteral("DESCR"), edName->text().trimmed()}, {QStringLiteral("ID"), id}}};
}

TSimpleWrite TWDNameList::DeleteOf(int32_t id)
{
    return {QStringLiteral("delete from %1 where ID = :ID").arg(FTable), {{QStringLiteral("ID"), id}}};
}

TWDComponList::TWDComponList(TDM &dm, QWidget *parent) : TSimpleEditor(dm, QStringLiteral("ЛКМ"), parent)
{
    ServerErrorTexts = true;
    // Left joins keep a component in the list when its type, base or colour is 0 or no longer
    // exists; its caption is then blank. The plain ID columns are selected as well because
    // LoadCurrent sets the boxes from them.
    SetUpList(QStringLiteral("select C.ID, C.TP, C.ID_BASE_CL, C.ID_CL_COLOR, C.ZCUP_COST, T.NAME,\n"
                             "  B.DESCR as BASE_DESCR, L.DESCR as COLOR_DESCR\n"
                             "from WD_CL_COMPON C left join WD_CL_CM_TYPES T on T.ID = C.TP\n"
                             "  left join WD_CL_BASE B on B.ID = C.ID_BASE_CL\n"
                             "  left join WD_CL_COLOR L on L.ID = C.ID_CL_COLOR\n"
                             "order by C.ID"),
              {GridColumn("NAME", "Тип"), GridColumn("BASE_DESCR", "База"), GridColumn("COLOR_DESCR", "Цвет"),
               FormattedColumn("ZCUP_COST", "Цена закупочная", ",0.00;-,0.00")});
    auto *form = new QFormLayout(pnEdit);
    const auto box = [this](const char *name) {
        auto *b = new QComboBox(pnEdit);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cbBase = box("cbBase");
    cbType = box("cbType");
    cbColor = box("cbColor");
    edCost = new QLineEdit(pnEdit);
    edCost->setObjectName(QStringLiteral("edCost"));
    // Accepts digits with at most one point or comma after the first digit, such as "12", "12," or
    // "12.5". A minus sign or a leading comma cannot be typed.
    edCost->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d+((\\.|\\,)?(\\d+)?)?")), edCost));
    form->addRow(QStringLiteral("База"), cbBase);
    form->addRow(QStringLiteral("Тип материала"), cbType);
    form->addRow(QStringLiteral("Цвет"), cbColor);
    form->addRow(QStringLiteral("Цена закупочная"), edCost);
}

void TWDComponList::FillChoices(const vh::db::DataSet &types, const vh::db::DataSet &bases,
                                const vh::db::DataSet &colors)
{
    FillChoiceBox(*cbType, types, "NAME");
    FillChoiceBox(*cbBase, bases, "DESCR");
    FillChoiceBox(*cbColor, colors, "DESCR");
}

void TWDComponList::ClearComponEdit()
{
    // Index -1 means no selection; without this, a new component would start with the choices of
    // the row shown before.
    for (QComboBox *b : {cbBase, cbType, cbColor})
        b->setCurrentIndex(-1);
    edCost->clear();
}

void TWDComponList::LoadCurrent()
{
    // The boxes are set by ID and not by caption, so two bases with the same name are still told
    // apart.
    Choose(*cbBase, List.fieldByName(QStringLiteral("ID_BASE_CL")).value());
    Choose(*cbColor, List.fieldByName(QStringLiteral("ID_CL_COLOR")).value());
    Choose(*cbType, List.fieldByName(QStringLiteral("TP")).value());
    edCost->setText(FloatToLocalText2(List.fieldByName(QStringLiteral("ZCUP_COST")).asFloat()));
}

std::vector<std::pair<QString, Value>> TWDComponList::PanelValues() const
{
    const QString cost = edCost->text().trimmed();
    // The names must match the placeholders of both the insert and the update, which share these
    // values. An empty price is stored as 0 and does not go through the number conversion.
    return {{QStringLiteral("TP"), Value(ChosenId(*cbType))},
            {QStringLiteral("ID_BASE_CL"), Value(ChosenId(*cbBase))},
            {QStringLiteral("ID_CL_COLOR"), Value(ChosenId(*cbColor))},
            {QStringLiteral("ZCUP_COST"), cost.isEmpty() ? 0.0 : LocalTextToFloat(cost)}};
}

std::optional<TSimpleWrite> TWDComponList::InsertFromPanel()
{
    return TSimpleWrite{QStringLiteral("insert into WD_CL_COMPON (ID, TP, ID_BASE_CL, ID_CL_COLOR, ZCUP_COST)\n"
                                       "values (gen_id(GEN_WD_CL_COMPON_ID, 1), :TP, :ID_BASE_CL, :ID_CL_COLOR, "
                                       ":ZCUP_COST)"),
                        PanelValues()};
}

std::optional<TSimpleWrite> TWDComponList::UpdateFromPanel(int32_t id)
{
    TSimpleWrite write{QStringLiteral("update WD_CL_COMPON set TP = :TP, ID_BASE_CL = :ID_BASE_CL,\n"
                                      "  ID_CL_COLOR = :ID_CL_COLOR, ZCUP_COST = :ZCUP_COST where ID = :ID"),
                       PanelValues()};
    // The ID is added here and not in PanelValues, because the insert has no :ID placeholder and
    // takes its ID from the generator.
    write.Params.emplace_back(QStringLiteral("ID"), id);
    return write;
}

TSimpleWrite TWDComponList::DeleteOf(int32_t id)
{
    return {QStringLiteral("delete from WD_CL_COMPON where ID = :ID"), {{QStringLiteral("ID"), id}}};
}

TfmWDColorsCompon::TfmWDColorsCompon(TDM &dm, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmWDColorsCompon"));
    // Only set up here, on the read transaction; RefreshData opens it.
    SetUpQuery(CmTypes, dm.TrR, QStringLiteral("select ID, NAME from WD_CL_CM_TYPES"));
    frBase = new TWDNameList(dm, QStringLiteral("База"), QStringLiteral("WD_CL_BASE"), this);
    frBase->setObjectName(QStringLiteral("frBase"));
    frCol = new TWDNameList(dm, QStringLiteral("Цвет"), QStringLiteral("WD_CL_COLOR"), this);
    frCol->setObjectName(QStringLiteral("frCol"));
    frComp = new TWDComponList(dm, this);
    frComp->setObjectName(QStringLiteral("frComp"));
    // A base or colour written is offered by the components at once.
    for (TWDNameList *list : {frBase, frCol})
        connect(&list->List, &vh::db::DataSet::resetDone, this, &TfmWDColorsCompon::FillChoices);
    auto *top = new QHBoxLayout;
    top->addWidget(frBase);
    top->addWidget(frCol);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frComp);
}

void TfmWDColorsCompon::RefreshData()
{
    // All four datasets are closed before the first is opened again, so no list is reread while
    // another still holds its old rows.
    for (vh::db::DataSet *ds :
         std::initializer_list<vh::db::DataSet *>{&CmTypes, &frComp->List, &frCol->List, &frBase->List})
        ds->close();
    CmTypes.open();
    frComp->RefreshData();
    frCol->RefreshData();
    frBase->RefreshData();
    // The type query has no resetDone connection, and a signal from one list can come while
    // another is still closed. This last call fills the boxes once every list has been refreshed.
    FillChoices();
}

// All three boxes are refilled even when only one list has changed, as the signal does not say
// which.
void TfmWDColorsCompon::FillChoices() { frComp->FillChoices(CmTypes, frBase->List, frCol->List); }
