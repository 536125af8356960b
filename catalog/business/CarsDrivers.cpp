/*
 * Edits the factory's cars through a list and a panel of boxes, and sets that page beside the
 * drivers' page in a tabbed frame. LoadCurrent copies the list's current row into the boxes, and
 * FromPanel turns the boxes back into a parameterised statement for InsertFromPanel and
 * UpdateFromPanel. Those methods return the statement without running it, and a refused write
 * comes back as an empty optional after a message. MayDelete looks for deliveries and drivers that
 * still use a car. The frame reloads both pages together, because the drivers' page also holds the
 * active cars.
 */
#include "catalog/business/CarsDrivers.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using vh::db::Value;

namespace {

// The limit also applies to loaded text: setText cuts a longer value, so a 12-character text put
// into a 10-character box keeps its first 10 characters.
QLineEdit *TextBox(QWidget *parent, int length)
{
    auto *box = new QLineEdit(parent);
    box->setMaxLength(length);
    return box;
}

// setValue clamps to the range, so with a maximum of 32767 a stored 40000 is shown as 32767 and a
// negative value as 0.
QSpinBox *NumberBox(QWidget *parent, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setRange(0, maximum);
    return box;
}

} // namespace

TCarsPage::TCarsPage(TDM &dm, QWidget *parent) : TSimpleEditor(dm, QStringLiteral("Автомашины"), parent)
{
    setObjectName(QStringLiteral("frCars"));
    // LoadCurrent reads these fields by name, so a column dropped from the query breaks the panel
    // as well as the grid. Cars with an equal NUM are ordered by description.
    SetUpList(QStringLiteral("select ID, CARDESCRIPTION, GOS_NOMER, MARKA, NOTE, NUM, ISENABLED, TONNAGE, MAX_SIZE1,\n"
                             "  MAX_SIZE2, DISCARGE from CARDESCRIPTION order by NUM, CARDESCRIPTION"),
              {GridColumn("CARDESCRIPTION", "Описание"), GridColumn("GOS_NOMER", "Гос.номер"),
               GridColumn("MARKA", "Марка"), GridColumn("NOTE", "Примечание"), GridColumn("NUM", "Порядок"),
               CheckColumn("ISENABLED", "Активен", Value(1), Value(0)), GridColumn("TONNAGE", "Тоннаж, кг"),
               GridColumn("MAX_SIZE1", "Макс. ширина, мм"), GridColumn("MAX_SIZE2", "Макс. высота, мм"),
               FormattedColumn("DISCARGE", "Расход топлива, литр на 100 кв.", "0.##")});
    // Qt's Tab order follows the order of creation, so the boxes are created in the same order as
    // the form rows below.
    edDescr = TextBox(pnEdit, 50);
    edGosNomer = TextBox(pnEdit, 10);
    edMarka = TextBox(pnEdit, 20);
    edNote = TextBox(pnEdit, 100);
    seNum = NumberBox(pnEdit, 32767);
    seTonnage = NumberBox(pnEdit, 1000000);
    seMaxSize1 = NumberBox(pnEdit, 100000);
    seMaxSize2 = NumberBox(pnEdit, 100000);
    seDischarge = new QDoubleSpinBox(pnEdit);
    // Values are rounded to two decimals, so 12.347 is held as 12.35; the grid's "0.##" format
    // shows the same precision.
    seDischarge->setDecimals(2);
    seDischarge->setRange(0, 1000);
    seDischarge->setSuffix(QStringLiteral(" литров на 100 км."));
    chEnabled = new QCheckBox(QStringLiteral("Активен"), pnEdit);
    auto *form = new QFormLayout(pnEdit);
    form->addRow(QStringLiteral("Описание"), edDescr);
    form->addRow(QStringLiteral("Гос. номер"), edGosNomer);
    form->addRow(QStringLiteral("Марка"), edMarka);
    form->addRow(QStringLiteral("Примечание"), edNote);
    form->addRow(QStringLiteral("Порядок"), seNum);
    form->addRow(QStringLiteral("Тоннаж, кг"), seTonnage);
    form->addRow(QStringLiteral("Макс. ширина, мм"), seMaxSize1);
    form->addRow(QStringLiteral("Макс. высота, мм"), seMaxSize2);
    form->addRow(QStringLiteral("Расход топлива"), seDischarge);
    // The check box carries its own caption, so its row has no separate label.
    form->addRow(chEnabled);
}

// Leaves the panel ready for a new car. The active box is cleared too, so a car inserted from a
// cleared panel is stored with ISENABLED 0 unless the user ticks it.
void TCarsPage::ClearEdit()
{
    for (QLineEdit *box : {edDescr, edGosNomer, edMarka, edNote})
        box->clear();
    for (QSpinBox *box : {seNum, seTonnage, seMaxSize1, seMaxSize2})
        box->setValue(0);
    seDischarge->setValue(0);
    chEnabled->setChecked(false);
}

void TCarsPage::LoadCurrent()
{
    auto field = [this](const char *name) { return List.fieldByName(QLatin1String(name)); };
    edDescr->setText(field("CARDESCRIPTION").asString());
    edGosNomer->setText(field("GOS_NOMER").asString());
    edMarka->setText(field("MARKA").asString());
    edNote->setText(field("NOTE").asString());
    seNum->setValue(field("NUM").asInteger());
    seTonnage->setValue(field("TONNAGE").asInteger());
    seMaxSize1->setValue(field("MAX_SIZE1").asInteger());
    seMaxSize2->setValue(field("MAX_SIZE2").asInteger());
    seDischarge->setValue(field("DISCARGE").asFloat());
    // Just the value 1 counts as active, matching the 1 and 0 that FromPanel writes.
    chEnabled->setChecked(field("ISENABLED").asInteger() == 1);
}

// An id of 0 means a new car, any other id the car being updated. The checks run in order and the
// first failure shows its message and ends the method, so the user sees one reason at a time. The
// parameter names must match the placeholders in both statements passed as sql.
std::optional<TSimpleWrite> TCarsPage::FromPanel(const QString &sql, int32_t id)
{
    // Taking the focus away from the panel ends typing there, so a spin box has settled its value
    // before it is read below.
    tvList->setFocus();
    // Trimmed once here, so the uniqueness checks compare exactly the text that will be stored: "
    // A1 " is checked and written as "A1".
    const QString descr = edDescr->text().trimmed(), number = edGosNomer->text().trimmed();
    const Value editedId(id);
    auto refuse = [](const char *text) {
        AppMessageBox(QString::fromUtf8(text), vh::ui::MbIconError);
        return std::nullopt;
    };
    if (descr.isEmpty())
        return refuse("Описание пусто.");
    // The edited car is excluded by its ID, otherwise saving it with an unchanged description
    // would find itself and be refused. For a new car the excluded ID is 0.
    if (Finds({QStringLiteral("select 1 from CARDESCRIPTION where CARDESCRIPTION = :TEXT and ID <> :ID"),
               {{QStringLiteral("TEXT"), Value(descr)}, {QStringLiteral("ID"), editedId}}}))
        return refuse("Машина с таким описанием уже существует");
    // An empty number skips the check, so several cars may go without one.
    if (!number.isEmpty() &&
        Finds({QStringLiteral("select 1 from CARDESCRIPTION where GOS_NOMER = :TEXT and ID <> :ID"),
               {{QStringLiteral("TEXT"), Value(number)}, {QStringLiteral("ID"), editedId}}}))
        return refuse("Машина с таким гос. номером уже существует");
    // A new car has no ID that a driver could refer to, so this check is for updates. Unticking
    // the box for a car that some O_DRIVER row points to is refused.
    if (id != 0 && !chEnabled->isChecked() &&
        Finds({QStringLiteral("select first 1 ID from O_DRIVER where CARDESCRIPTIONID = :ID"),
               {{QStringLiteral("ID"), editedId}}}))
        return refuse("Нельзя сделать не активной машину, на которую назначен водитель.");
    // An empty registration number is written as null rather than as empty text, in line with the
    // uniqueness check that ignores it.
    TSimpleWrite write{sql,
                       {{QStringLiteral("CARDESCRIPTION"), Value(descr)},
                        {QStringLiteral("ISENABLED"), Value(chEnabled->isChecked() ? 1 : 0)},
                        {QStringLiteral("NUM"), Value(seNum->value())},
                        {QStringLiteral("NOTE"), Value(edNote->text().trimmed())},
                        {QStringLiteral("GOS_NOMER"), number.isEmpty() ? Value() : Value(number)},
                        {QStringLiteral("MARKA"), Value(edMarka->text().trimmed())},
                        {QStringLiteral("TONNAGE"), Value(seTonnage->value())},
                        {QStringLiteral("MAX_SIZE1"), Value(seMaxSize1->value())},
                        {QStringLiteral("MAX_SIZE2"), Value(seMaxSize2->value())},
                        {QStringLiteral("DISCARGE"), Value(seDischarge->value())}}};
    // The update ends in "where ID = :ID", while the insert has no such placeholder, so the
    // parameter is added for an existing car alone.
    if (id != 0)
        write.Params.emplace_back(QStringLiteral("ID"), editedId);
    return write;
}

std::optional<TSimpleWrite> TCarsPage::InsertFromPanel()
{
    return FromPanel(
        QStringLiteral("insert into CARDESCRIPTION (CARDESCRIPTION, ISENABLED, NUM, NOTE, GOS_NOMER, MARKA,\n"
                       "  TONNAGE, MAX_SIZE1, MAX_SIZE2, DISCARGE)\n"
                       "values (:CARDESCRIPTION, :ISENABLED, :NUM, :NOTE, :GOS_NOMER, :MARKA, :TONNAGE,\n"
                       "  :MAX_SIZE1, :MAX_SIZE2, :DISCARGE)"),
        0);
}

std::optional<TSimpleWrite> TCarsPage::UpdateFromPanel(int32_t id)
{
    return FromPanel(
        QStringLiteral("update CARDESCRIPTION set CARDESCRIPTION = :CARDESCRIPTION, ISENABLED = :ISENABLED,\n"
                       "  NUM = :NUM, NOTE = :NOTE, GOS_NOMER = :GOS_NOMER, MARKA = :MARKA,\n"
                       "  TONNAGE = :TONNAGE, MAX_SIZE1 = :MAX_SIZE1, MAX_SIZE2 = :MAX_SIZE2,\n"
                       "  DISCARGE = :DISCARGE\n"
                       "where ID = :ID"),
        id);
}

// Deliveries in STAGE are checked before drivers, so a car with both is refused with the delivery
// message. "first 1" lets the database stop at the first match, since one is enough to refuse.
bool TCarsPage::MayDelete(int32_t id)
{
    const std::vector<std::pair<QString, Value>> car{{QStringLiteral("ID"), Value(id)}};
    if (Finds({QStringLiteral("select first 1 ID from STAGE where CARDESCRIPTIONID = :ID"), car})) {
        AppMessageBox(QStringLiteral("Нельзя удалить машину, на которую назначены доставки."), vh::ui::MbIconError);
        return false;
    }
    if (Finds({QStringLiteral("select first 1 ID from O_DRIVER where CARDESCRIPTIONID = :ID"), car})) {
        AppMessageBox(QStringLiteral("Нельзя удалить машину, на которую назначен водитель."), vh::ui::MbIconError);
        return false;
    }
    return true;
}

// Holds no checks of its own; MayDelete has to be asked first.
TSimpleWrite TCarsPage::DeleteOf(int32_t id)
{
    return {QStringLiteral("delete from CARDESCRIPTION where ID = :ID"), {{QStringLiteral("ID"), Value(id)}}};
}

TfrCars_Drivers::TfrCars_Drivers(TDM &dm, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frCars_Drivers"));
    pcPages = new QTabWidget(this);
    Cars = new TCarsPage(dm, pcPages);
    Drivers = new TDriversPage(dm, pcPages);
    pcPages->addTab(Cars, QStringLiteral("Автомашины"));
    pcPages->addTab(Drivers, QStringLiteral("Водители"));
    (new QVBoxLayout(this))->addWidget(pcPages);
    // "Обновить" on either page reloads both.
    for (TSimpleEditor *page : std::initializer_list<TSimpleEditor *>{Cars, Drivers}) {
        // Drops the button's connections to its own page before the frame connects it; otherwise a
        // click would also reload that page a second time. The list type is spelled out in the
        // loop because Cars and Drivers are pointers to different classes.
        disconnect(page->btCompRefresh, nullptr, page, nullptr);
        connect(page->btCompRefresh, &QToolButton::clicked, this, &TfrCars_Drivers::RefreshData);
    }
}

// Reloading the drivers as well brings their list of active cars up to date after a car was added,
// renamed or made inactive.
void TfrCars_Drivers::RefreshData()
{
    RefreshCars();
    RefreshDrivers();
}

void TfrCars_Drivers::RefreshCars() { Cars->RefreshData(); }

void TfrCars_Drivers::RefreshDrivers() { Drivers->RefreshData(); }

void TfrCars_Drivers::ClearCarEdit() { Cars->ClearEdit(); }

void TfrCars_Drivers::ClearDriverEdit() { Drivers->ClearEdit(); }
