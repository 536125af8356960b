/*
 * Edits the rows of a number template table through the panel of the base list editor. The same
 * code serves two tables: the constructor takes the table's name and a flag that either adds the
 * dealer prefix type or, when false, the test number row. The list's current row reaches the
 * controls through LoadCurrent; on the way back insert and update both pass through FromPanel,
 * which checks the controls and binds them as parameters. Statements for changes are only built
 * here and returned as TSimpleWrite, not executed.
 */
#include "catalog/business/OrderNumberFrame.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <limits>

namespace {

// The first letter of an entry is the code stored in TYPE: FromPanel cuts it off and LoadCurrent
// finds the entry by it, so the letters must stay distinct. The dealer prefix must stay last,
// because the factory's box is filled by stopping after three entries.
const char *const TypeEntries[] = {"N - Номер", "Y - Текущий год", "S - Строка", "D - Префикс дилера"};

// The first check of the panel that fails, or none.
const char *PanelFault(const QString &name, int typeIndex, const QString &type, const QString &value)
{
    if (name.isEmpty())
        return "Название пусто.";
    if (typeIndex < 0)
        return "Тип не выбран.";
    // Only a fixed text needs a value; the other types pass with an empty one. The value is not
    // trimmed, so a single space counts as filled, while a name of spaces arrives here already
    // empty.
    if (type == QLatin1String("S") && value.isEmpty())
        return "Значение пусто.";
    return nullptr;
}

} // namespace

TfrOrderNumber::TfrOrderNumber(TDM &dm, const QString &table, bool dealers, QWidget *parent)
    : TSimpleEditor(dm, dealers ? QStringLiteral("Шаблон номер заказа дилеров") : QStringLiteral("Шаблон номер заказа"),
                    parent),
      FTable(table)
{
    setObjectName(dealers ? QStringLiteral("frOrderNumberDealer") : QStringLiteral("frOrderNumber"));
    SetUpList(
        QStringLiteral("select ID, NAME, \"VALUE\", \"ORDER\", \"TYPE\", \"LENGTH\" from %1 order by \"ORDER\", ID")
            .arg(FTable),
        {GridColumn("NAME", "Название"), GridColumn("VALUE", "Значение"), GridColumn("TYPE", "Тип"),
         GridColumn("LENGTH", "Длина"), GridColumn("ORDER", "Порядок")});
    auto *form = new QFormLayout(pnEdit);
    edName = new QLineEdit(pnEdit);
    edName->setMaxLength(50);
    form->addRow(QStringLiteral("Название"), edName);
    edValue = new QLineEdit(pnEdit);
    edValue->setMaxLength(10);
    form->addRow(QStringLiteral("Значение"), edValue);
    cbType = new QComboBox(pnEdit);
    for (int i = 0; i < (dealers ? 4 : 3); ++i)
        cbType->addItem(QString::fromUtf8(TypeEntries[i]));
    form->addRow(QStringLiteral("Тип"), cbType);
    seLength = new QSpinBox(pnEdit);
    // The spin box clamps what LoadCurrent sets: a stored length of 12 is shown as 10, and an
    // update then writes 10.
    seLength->setRange(1, 10);
    form->addRow(QStringLiteral("Длина"), seLength);
    seOrder = new QSpinBox(pnEdit);
    seOrder->setRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    form->addRow(QStringLiteral("Порядок"), seOrder);
    // For dealers both test number pointers stay null, so btTestNumberClick, which writes to
    // edTestNumber, may run only on the factory's frame.
    if (!dealers) {
        auto *testRow = new QHBoxLayout;
        btTestNumber = new QPushButton(QStringLiteral("Тестовый номер"), pnEdit);
        edTestNumber = new QLineEdit(QStringLiteral("00000"), pnEdit);
        edTestNumber->setReadOnly(true);
        testRow->addWidget(btTestNumber);
        testRow->addWidget(edTestNumber);
        form->addRow(testRow);
        connect(btTestNumber, &QPushButton::clicked, this, &TfrOrderNumber::btTestNumberClick);
    }
    // Must come after the controls are created, since it touches five of them. During construction
    // the virtual call resolves to this class's own version.
    ClearEdit();
}

void TfrOrderNumber::ClearEdit()
{
    edName->clear();
    edValue->clear();
    cbType->setCurrentIndex(-1);
    seLength->setValue(1);
    seOrder->setValue(0);
}

void TfrOrderNumber::LoadCurrent()
{
    edName->setText(List.fieldByName(QStringLiteral("NAME")).asString());
    edValue->setText(List.fieldByName(QStringLiteral("VALUE")).asString());
    const QString type = List.fieldByName(QStringLiteral("TYPE")).asString();
    // Cleared first so that a code without an entry does not keep the previous row's type. A row
    // of type D in the factory's list, for example, ends with index -1, and FromPanel refuses it
    // until a type is chosen.
    cbType->setCurrentIndex(-1);
    for (int i = 0; i < cbType->count(); ++i)
        if (!type.isEmpty() && cbType->itemText(i).startsWith(type.at(0)))
            cbType->setCurrentIndex(i);
    seLength->setValue(List.fieldByName(QStringLiteral("LENGTH")).asInteger());
    seOrder->setValue(List.fieldByName(QStringLiteral("ORDER")).asInteger());
}

std::optional<TSimpleWrite> TfrOrderNumber::FromPanel(const QString &sql)
{
    const QString name = edName->text().trimmed();
    const QString type = cbType->currentText().left(1);
    if (const char *fault = PanelFault(name, cbType->currentIndex(), type, edValue->text())) {
        AppMessageBox(QString::fromUtf8(fault), vh::ui::MbIconError);
        return std::nullopt;
    }
    // The parameter names must match the placeholders in the statements of both InsertFromPanel
    // and UpdateFromPanel. A table name cannot be bound, which is why those two put FTable into
    // the text instead.
    return TSimpleWrite{sql,
                        {{QStringLiteral("NAME"), vh::db::Value(name)},
                         {QStringLiteral("VALUE"), vh::db::Value(edValue->text())},
                         {QStringLiteral("TYPE"), vh::db::Value(type)},
                         {QStringLiteral("LENGTH"), vh::db::Value(seLength->value())},
                         {QStringLiteral("ORDER"), vh::db::Value(seOrder->value())}}};
}

std::optional<TSimpleWrite> TfrOrderNumber::InsertFromPanel()
{
    return FromPanel(QStringLiteral("insert into %1 (NAME, \"VALUE\", \"ORDER\", \"TYPE\", \"LENGTH\")\n"
                                    "values (:NAME, :VALUE, :ORDER, :TYPE, :LENGTH)")
                         .arg(FTable));
}

std::optional<TSimpleWrite> TfrOrderNumber::UpdateFromPanel(int32_t id)
{
    std::optional<TSimpleWrite> write = FromPanel(
        QStringLiteral("update %1 set NAME = :NAME, \"VALUE\" = :VALUE, \"ORDER\" = :ORDER, \"TYPE\" = :TYPE,\n"
                       "\"LENGTH\" = :LENGTH where ID = :ID")
            .arg(FTable));
    // The key is added only after the panel has passed its checks; the five shared parameters do
    // not include it because the insert has no :ID.
    if (write)
        write->Params.emplace_back(QStringLiteral("ID"), vh::db::Value(id));
    return write;
}

TSimpleWrite TfrOrderNumber::DeleteOf(int32_t id)
{
    return {QStringLiteral("delete from %1 where ID = :ID").arg(FTable), {{QStringLiteral("ID"), vh::db::Value(id)}}};
}

void TfrOrderNumber::btTestNumberClick()
{
    QString number;
    try {
        // The query runs in the shared read transaction, which is started only if needed and is
        // not ended here.
        FDM.TrR.startIfNotActive();
        vh::db::Statement st(FDM.TrR, QStringLiteral("select NUMBER from TEST_NUMBER"));
        st.execute();
        // Without a row the number stays empty, so the box looks the same as after a database
        // error.
        if (st.fetch())
            number = st.value(0).asString();
    } catch (const vh::db::DbError &) {
        number.clear(); // an empty box is the answer; no message
    }
    edTestNumber->setText(number);
}
