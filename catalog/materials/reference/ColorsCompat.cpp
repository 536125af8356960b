/*
 * Edits pairs of colours that go together: the grid lists the stored pairs, and seven choice boxes
 * on the panel hold one pair, its kind and two sides of a colour, a wood paint and a standard
 * colour each. RefreshData rereads the lists and refills the boxes, LoadCurrent copies the current
 * row into them, and FromPanel checks them and turns them into a parameterised statement for the
 * base editor. A column without a choice is stored as 0 or an empty code, and both read back as an
 * empty box.
 */
#include "catalog/materials/reference/ColorsCompat.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

using vh::db::Value;

namespace {

// A value that names no row: NULL, 0 or an empty code.
bool IsNone(const Value &value)
{
    // Text counts as empty after trimming, so a code of blanks names nothing, while other kinds
    // are compared as integers.
    return value.isNull() || (value.kind() == Value::Kind::Text ? value.asString().trimmed().isEmpty() : value.asInt() == 0);
}

} // namespace

TCompatChoiceBox::TCompatChoiceBox(const char *name, QWidget *parent) : QComboBox(parent)
{
    setObjectName(QLatin1String(name));
}

// The rows are copied into a model of the box's own, with the key kept beside the text of the
// first column, where Choose and Chosen look for it. Therefore columns must hold at least one
// entry, and later changes in ds show only after another Fill.
void TCompatChoiceBox::Fill(const vh::db::DataSet &ds, const char *key,
                            const std::vector<vh::ui::DataSetColumn> &columns, const std::vector<int> &widths)
{
    auto *model = new QStandardItemModel(0, static_cast<int>(columns.size()), this);
    if (ds.active()) {
        const int keyField = ds.fieldByName(QLatin1String(key)).index();
        for (int row = 0; row < ds.recordCount(); ++row) {
            QList<QStandardItem *> items;
            for (const vh::ui::DataSetColumn &column : columns)
                items << new QStandardItem(ds.valueAt(row, ds.fieldByName(column.fieldName).index()).asString());
            // QComboBox searches and reads data in its model column, 0 unless changed, so the key
            // goes on the first item.
            items.first()->setData(ds.valueAt(row, keyField).toVariant(), Qt::UserRole);
            model->appendRow(items);
        }
    }
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        model->setHeaderData(c, Qt::Horizontal, columns[static_cast<size_t>(c)].caption);
    setModel(model); // the box frees its previous model
    // One column is left to the standard popup; several need a table. The widths come after
    // setView, which hands the view its model, as a view without columns has nothing to size.
    if (columns.size() > 1) {
        auto *view = new QTableView(this);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->verticalHeader()->hide();
        setView(view);
        for (int c = 0; c < static_cast<int>(widths.size()); ++c)
            view->setColumnWidth(c, widths[static_cast<size_t>(c)]);
    }
    // setModel makes the first row current, which would look like a choice nobody made.
    setCurrentIndex(-1);
}

void TCompatChoiceBox::Choose(const Value &value)
{
    // findData gives -1 for a value no row has, so a missing row and an empty value end the same
    // way.
    setCurrentIndex(IsNone(value) ? -1 : findData(value.toVariant(), Qt::UserRole));
}

Value TCompatChoiceBox::Chosen() const
{
    return currentIndex() < 0 ? Value() : Value::fromVariant(currentData(Qt::UserRole));
}

void TCompatChoiceBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier) {
        setCurrentIndex(-1);
        return;
    }
    QComboBox::keyPressEvent(event);
}

TfrColorsCompat::TfrColorsCompat(TDM &dm, QWidget *parent)
    : TSimpleEditor(dm, QStringLiteral("Совместимость цветов"), parent)
{
    setObjectName(QStringLiteral("frColorsCompat"));
    // A row whose kind is gone is left out; a paint is named by the first variant of its PROF.
    SetUpList(QStringLiteral("select C.ID, C.SIDES, C.COLOR, C.WD_COLOR, C.KRAS, C.C_COLOR, C.C_WD_COLOR, C.C_KRAS,\n"
                             "  S.DESCR as SIDES_DESCR, C1.DESCR as COLOR_DESCR, C2.DESCR as C_COLOR_DESCR,\n"
                             "  (select first 1 W.DESCR from WD_COLORS W where W.PROF = C.WD_COLOR order by W.ID)"
                             " as WD_DESCR,\n"
                             "  (select first 1 W.DESCR from WD_COLORS W where W.PROF = C.C_WD_COLOR order by W.ID)"
                             " as C_WD_DESCR\n"
                             "from COLORS_COMPAT C join COLOR_SIDES S on S.ID = C.SIDES\n"
                             "  left join COLORS C1 on C1.ID = C.COLOR left join COLORS C2 on C2.ID = C.C_COLOR\n"
                             "order by S.DESCR, C.ID"),
              {GridColumn("COLOR_DESCR", "Цвет"), GridColumn("WD_DESCR", "Дерево"), GridColumn("KRAS", "Покраска"),
               GridColumn("C_COLOR_DESCR", "Цвет совместимый"), GridColumn("C_WD_DESCR", "Дерево совмест."),
               GridColumn("C_KRAS", "Покраска совместимая")});
    SetUpQuery(WdColors, dm.TrR, QStringLiteral("select PROF, DESCR from WD_COLORS order by DESCR"));
    SetUpQuery(Colors, dm.TrR,
               QStringLiteral("select C.ID, C.DESCR, S.DESCR as SIDES_DESCR from COLORS C\n"
                              "  left join COLOR_SIDES S on S.ID = C.SIDES order by C.SIDES, C.DESCR"));
    // KRAS and C_KRAS hold the colour's DESCR itself, so no ID is read. If one DESCR occurs under
    // two SYST values, both rows give the same code, and Choose picks the one that sorts first by
    // SYST.
    SetUpQuery(StdColors, dm.TrR, QStringLiteral("select DESCR, SYST from STANDART_COLORS order by SYST, DESCR"));
    SetUpQuery(Sides, dm.TrR, QStringLiteral("select ID, DESCR from COLOR_SIDES order by DESCR"));

    auto *form = new QFormLayout(pnEdit);
    // The box pointer is taken by reference, so each call fills the member; the order of the calls
    // is the order of the rows on the form.
    const auto add = [&](TCompatChoiceBox *&box, const char *name, const char *caption) {
        box = new TCompatChoiceBox(name, pnEdit);
        form->addRow(QString::fromUtf8(caption), box);
    };
    add(cbSides, "cbSides", "Тип");
    add(cbColor, "cbColor", "Цвет");
    add(cbWdColor, "cbWdColor", "Дерево");
    add(cbKras, "cbKras", "Покраска");
    add(cbCColor, "cbCColor", "Цвет совместимый");
    add(cbCWdColor, "cbCWdColor", "Дерево совмест.");
    add(cbCKras, "cbCKras", "Покраска совмест.");
}

void TfrColorsCompat::RefreshData()
{
    for (vh::db::DataSet *ds : std::initializer_list<vh::db::DataSet *>{&List, &WdColors, &Colors, &StdColors, &Sides})
        ds->close();
    WdColors.open();
    Colors.open();
    StdColors.open();
    Sides.open();
    List.open();
    const std::vector<vh::ui::DataSetColumn> colours{GridColumn("DESCR", "Наименование"),
                                                     GridColumn("SIDES_DESCR", "Тип")};
    const std::vector<vh::ui::DataSetColumn> standard{GridColumn("DESCR", "Наименование"), GridColumn("SYST", "Тип")};
    cbSides->Fill(Sides, "ID", {GridColumn("DESCR", "")});
    // Both sides take the same list, but each box copies it into its own model, so their choices
    // stay independent.
    for (TCompatChoiceBox *box : {cbColor, cbCColor})
        box->Fill(Colors, "ID", colours, {200, 150});
    for (TCompatChoiceBox *box : {cbWdColor, cbCWdColor})
        box->Fill(WdColors, "PROF", {GridColumn("DESCR", "")});
    for (TCompatChoiceBox *box : {cbKras, cbCKras})
        box->Fill(StdColors, "DESCR", standard, {100, 50});
}

void TfrColorsCompat::ClearCompatEdit()
{
    for (TCompatChoiceBox *box : {cbSides, cbColor, cbWdColor, cbKras, cbCColor, cbCWdColor, cbCKras})
        box->setCurrentIndex(-1);
}

void TfrColorsCompat::LoadCurrent()
{
    const auto field = [this](const char *name) { return List.fieldByName(QLatin1String(name)).value(); };
    cbSides->Choose(field("SIDES"));
    cbColor->Choose(field("COLOR"));
    cbWdColor->Choose(field("WD_COLOR"));
    cbKras->Choose(field("KRAS"));
    cbCColor->Choose(field("C_COLOR"));
    cbCWdColor->Choose(field("C_WD_COLOR"));
    cbCKras->Choose(field("C_KRAS"));
}

std::optional<TSimpleWrite> TfrColorsCompat::FromPanel(const QString &sql)
{
    const auto refuse = [](const char *text) {
        AppMessageBox(QString::fromUtf8(text), vh::ui::MbOk | vh::ui::MbIconError);
        return std::nullopt;
    };
    const auto none = [](std::initializer_list<const TCompatChoiceBox *> boxes) {
        return std::all_of(boxes.begin(), boxes.end(), [](const TCompatChoiceBox *b) { return b->Chosen().isNull(); });
    };
    if (cbSides->Chosen().isNull())
        return refuse("Тип не выбран.");
    if (none({cbColor, cbWdColor, cbKras}))
        return refuse("Исходый цвет не выбран.");
    if (none({cbCColor, cbCWdColor, cbCKras}))
        return refuse("Совместимый цвет не выбран.");
    // With colour 5 chosen and the other two boxes of that side empty, the side is written as
    // COLOR = 5, WD_COLOR = 0 and KRAS as an empty code; Choose turns the last two back into empty
    // boxes.
    const auto id = [](const TCompatChoiceBox *box) { return box->Chosen().isNull() ? Value(0) : box->Chosen(); };
    const auto code = [](const TCompatChoiceBox *box) {
        return box->Chosen().isNull() ? Value(QString()) : Value(box->Chosen().asString());
    };
    // These names must match the placeholders of both statements, so a new column has to be added
    // here, in the insert and in the update.
    return TSimpleWrite{sql,
                        {{QStringLiteral("SIDES"), cbSides->Chosen()},
                         {QStringLiteral("COLOR"), id(cbColor)},
                         {QStringLiteral("WD_COLOR"), id(cbWdColor)},
                         {QStringLiteral("KRAS"), code(cbKras)},
                         {QStringLiteral("C_COLOR"), id(cbCColor)},
                         {QStringLiteral("C_WD_COLOR"), id(cbCWdColor)},
                         {QStringLiteral("C_KRAS"), code(cbCKras)}}};
}

std::optional<TSimpleWrite> TfrColorsCompat::InsertFromPanel()
{
    // The ID is drawn from the generator inside the statement, so FromPanel's parameters are
    // enough.
    return FromPanel(QStringLiteral(
        "insert into COLORS_COMPAT (ID, SIDES, COLOR, WD_COLOR, KRAS, C_COLOR, C_WD_COLOR, C_KRAS)\n"
        "values (gen_id(GEN_COLORS_COMPAT_ID, 1), :SIDES, :COLOR, :WD_COLOR, :KRAS, :C_COLOR, :C_WD_COLOR, :C_KRAS)"));
}

std::optional<TSimpleWrite> TfrColorsCompat::UpdateFromPanel(int32_t id)
{
    std::optional<TSimpleWrite> write =
        FromPanel(QStringLiteral("update COLORS_COMPAT set SIDES = :SIDES, COLOR = :COLOR, WD_COLOR = :WD_COLOR,\n"
                                 "  KRAS = :KRAS, C_COLOR = :C_COLOR, C_WD_COLOR = :C_WD_COLOR, C_KRAS = :C_KRAS\n"
                                 "where ID = :ID"));
    if (write)
        write->Params.emplace_back(QStringLiteral("ID"), id);
    return write;
}

TSimpleWrite TfrColorsCompat::DeleteOf(int32_t id)
{
    return {QStringLiteral("delete from COLORS_COMPAT where ID = :ID"), {{QStringLiteral("ID"), id}}};
}
