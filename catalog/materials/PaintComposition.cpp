/*
 * Shows and edits the materials that make up one paint variant. SetVariant chooses the variant and
 * Open loads the goods and types, fills their boxes and reads the rows; the two may come in either
 * order. A double click copies the current row into the controls, and the add and change buttons
 * write the controls back through the write transaction. After a successful write the rows are
 * read again through the read transaction, so the grid shows what the database holds.
 */
#include "catalog/materials/PaintComposition.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/DataCell.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/materials/ChoiceBoxes.h"
#include "catalog/materials/ExecWith.h"
#include "designer/data/DataSetSetup.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using vh::db::Value;

TWDComposition::TWDComposition(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("WDComposition"));
    // ID1 is renamed to ID, the name the type query uses too, since both datasets go to
    // FillChoiceBox with only their caption field named.
    SetUpQuery(Goods, dm.TrR,
               QStringLiteral("select ID1 as ID, TOVAR from K_TOVAR where TOVAR_TYPE = 'KRAS' order by ID1"));
    SetUpQuery(Types, dm.TrR, QStringLiteral("select ID, NAME from WD_CL_CM_TYPES order by ID"));
    // PROF is matched against ID_COLOR, and ReopenComp sets it from FProf. The left joins keep a
    // row whose material or type is missing, with a blank caption.
    SetUpQuery(Comp, dm.TrR,
               QStringLiteral("select C.ID, C.ID_TOVAR, C.ID_COLOR, C.COMP_TYPE, C.PART, G.TOVAR, T.NAME as TP_NAME\n"
                              "from WD_CL_COMP C left join K_TOVAR G on G.ID1 = C.ID_TOVAR\n"
                              "  left join WD_CL_CM_TYPES T on T.ID = C.COMP_TYPE\n"
                              "where C.ID_COLOR = :PROF order by C.ID"));

    tvComp = RowGrid("tvComp", QAbstractItemView::SingleSelection);
    // Cells are not edited in place; changes go through the controls below the grid.
    tvComp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *model = new vh::ui::DataSetModel(&Comp, this);
    model->setColumns({GridColumn("TOVAR", "Материал"), GridColumn("TP_NAME", "Тип материала"),
                       GridColumn("PART", "Процентная доля")});
    tvComp->setModel(model);
    // Loading, changing and deleting work on the current row of Comp, so it has to follow the row
    // focused in the grid.
    FollowFocusedRow(tvComp, Comp);

    cbTovar = new QComboBox(this);
    cbTovar->setObjectName(QStringLiteral("cbTovar"));
    cbCompType = new QComboBox(this);
    cbCompType->setObjectName(QStringLiteral("cbCompType"));
    edPart = new QLineEdit(this);
    edPart->setObjectName(QStringLiteral("edPart"));
    // Digits only, so neither a sign nor a fraction can be typed; an empty text is allowed and is
    // saved as 0.
    edPart->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edPart));
    const auto button = [this](const char *name, const char *text) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(text));
        return b;
    };
    btRefreshComp = button("btRefreshComp", "Обновить");
    btAddComp = button("btAddComp", "Добавить");
    btEditComp = button("btEditComp", "Изменить");
    btDelComp = button("btDelComp", "Удалить");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Материал"), cbTovar);
    form->addRow(QStringLiteral("Процентая доля"), edPart);
    form->addRow(QStringLiteral("Тип материала"), cbCompType);
    auto *bar = new QHBoxLayout;
    for (QToolButton *b : {btRefreshComp, btAddComp, btEditComp, btDelComp})
        bar->addWidget(b);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvComp);
    layout->addLayout(form);
    layout->addLayout(bar);

    const auto on = [this](QToolButton *b, std::function<void()> run) {
        // run is captured by value because the parameter is gone by the time the button is
        // clicked.
        connect(b, &QToolButton::clicked, this, [run] { RunCommand(run); });
    };
    on(btRefreshComp, [this] { ReopenComp(); });
    on(btAddComp, [this] { btAddCompClick(false); });
    on(btEditComp, [this] { btAddCompClick(true); });
    on(btDelComp, [this] { btDelCompClick(); });
    OnDataCellDoubleClick(*tvComp, [this] { LoadComp(); });
}

// The grid goes before the dataset it follows.
TWDComposition::~TWDComposition() { delete tvComp; }

void TWDComposition::SetVariant(int32_t prof)
{
    FProf = prof;
    // An active Types marks the panel as open. Before that only the variant is remembered, and
    // Open reads its rows later.
    if (Types.active())
        ReopenComp();
}

void TWDComposition::Open()
{
    Reopen(Goods);
    Reopen(Types);
    // The boxes are filled from the datasets, so both have to be open by now.
    FillChoiceBox(*cbTovar, Goods, "TOVAR");
    FillChoiceBox(*cbCompType, Types, "NAME");
    ReopenComp();
}

void TWDComposition::Close()
{
    // With Types closed, a later SetVariant again only stores the variant.
    for (vh::db::QueryDataSet *ds : {&Comp, &Types, &Goods})
        ds->close();
}

void TWDComposition::ReopenComp()
{
    // Taken before the reopening, which loses the position. An ID that is not among the new rows,
    // after a delete or a change of variant, is simply not found.
    const int32_t current = CurrentId(Comp);
    ReopenWith(Comp, QStringLiteral("PROF"), FProf);
    if (current != 0)
        Comp.locate(QStringLiteral("ID"), Value(current));
}

void TWDComposition::LoadComp()
{
    const auto f = [this](const char *name) { return Comp.fieldByName(QLatin1String(name)).asInteger(); };
    // A material outside the goods query, which takes only TOVAR_TYPE 'KRAS', is not in the box
    // and leaves it unselected.
    cbTovar->setCurrentIndex(cbTovar->findData(f("ID_TOVAR")));
    cbCompType->setCurrentIndex(cbCompType->findData(f("COMP_TYPE")));
    edPart->setText(Comp.fieldByName(QStringLiteral("PART")).asString());
}

void TWDComposition::btAddCompClick(bool change)
{
    // A change needs a current row, while an add also works on an empty list.
    if (change && (!Comp.active() || Comp.isEmpty()))
        return;
    // Both adding and changing stop here without a material type; the controls keep their contents
    // so the entry can be completed.
    if (cbCompType->currentIndex() < 0) {
        AppMessageBox(QStringLiteral("Данные заполнены не полностью"), vh::ui::MbIconError);
        return;
    }
    // ID has two meanings. For a change it is the row's own ID in the where clause; for an add it
    // is the variant, so adding to variant 12 stores 12 in ID_COLOR while the row's ID comes from
    // the generator.
    const std::vector<std::pair<const char *, Value>> values{
        {"TOVAR", ChosenId(*cbTovar)},
        {"TP", ChosenId(*cbCompType)},
        {"PART", static_cast<int>(vh::text::leadingInt(edPart->text()))},
        {"ID", change ? CurrentId(Comp) : FProf}};
    // The rows are read again only when the write reports success; otherwise the grid and the
    // controls stay as they are.
    if (RunCatalogWrite(FDM, [&] {
            ExecWith(FDM.TrW,
                     change ? QStringLiteral("update WD_CL_COMP set ID_TOVAR = :TOVAR, COMP_TYPE = :TP, PART = :PART\n"
                                             "where ID = :ID")
                            : QStringLiteral("insert into WD_CL_COMP (ID, ID_TOVAR, ID_COLOR, COMP_TYPE, PART)\n"
                                             "values (gen_id(GEN_WD_CL_COMP_ID, 1), :TOVAR, :ID, :TP, :PART)"),
                     values);
        }))
        ReopenComp();
}

void TWDComposition::btDelCompClick()
{
    if (!Comp.active() || Comp.isEmpty())
        return;
    // Fixed before the write starts, so the statement deletes the row that was current at the
    // click.
    const int32_t id = CurrentId(Comp);
    if (RunCatalogWrite(FDM, [&] {
            ExecWith(FDM.TrW, QStringLiteral("delete from WD_CL_COMP where ID = :ID"), {{"ID", id}});
        }))
        ReopenComp();
}
