/*
 * Edits the list of drivers and the car each one is assigned to. The base editor supplies the list
 * and the panel; the methods here fill the panel and turn it into a write, where an empty result
 * means that nothing is to be saved. RefreshData fills the car box, and LoadCurrent and FromPanel
 * depend on the car IDs it stores there. FromPanel serves both insert and update, so both obey the
 * same checks.
 */
#include "catalog/business/CarsDrivers.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

using vh::db::Value;

TDriversPage::TDriversPage(TDM &dm, QWidget *parent) : TSimpleEditor(dm, QStringLiteral("Водители"), parent)
{
    setObjectName(QStringLiteral("frDrivers"));
    // The join does not look at the car's own ISENABLED, so drivers of inactive cars stay in the
    // list. A driver whose car row does not exist is left out.
    SetUpList(QStringLiteral("select D.ID, D.FIO, D.FIO_SHORT, D.UDOVST, D.CARDESCRIPTIONID, D.ISENABLED,\n"
                             "  C.CARDESCRIPTION\n"
                             "from O_DRIVER D join CARDESCRIPTION C on C.ID = D.CARDESCRIPTIONID\n"
                             "order by D.FIO"),
              {GridColumn("FIO", "Фамилия, Имя, Отчество"), GridColumn("FIO_SHORT", "ФИО (короткое)"),
               GridColumn("UDOVST", "№ удостоверения"), GridColumn("CARDESCRIPTION", "Автомашина"),
               CheckColumn("ISENABLED", "Активен", Value(1), Value(0))});
    // A car whose ISENABLED is null counts as inactive and is not offered.
    SetUpQuery(ActiveCars, dm.TrR,
               QStringLiteral("select ID, CARDESCRIPTION from CARDESCRIPTION where coalesce(ISENABLED, 0) = 1\n"
                              "order by NUM"));
    ActiveCars.setParent(this);
    edFio = new QLineEdit(pnEdit);
    edFio->setMaxLength(150);
    edFioShort = new QLineEdit(pnEdit);
    edFioShort->setMaxLength(150);
    edUdovst = new QLineEdit(pnEdit);
    edUdovst->setMaxLength(50);
    cbCar = new QComboBox(pnEdit);
    cbCar->setObjectName(QStringLiteral("cbCar"));
    chEnabled = new QCheckBox(QStringLiteral("Активен"), pnEdit);
    auto *form = new QFormLayout(pnEdit);
    form->addRow(QStringLiteral("Фамилия, Имя, Отчество"), edFio);
    form->addRow(QStringLiteral("ФИО (короткое)"), edFioShort);
    form->addRow(QStringLiteral("№ удостоверения"), edUdovst);
    form->addRow(QStringLiteral("Автомашина"), cbCar);
    form->addRow(chEnabled);
}

void TDriversPage::RefreshData()
{
    TSimpleEditor::RefreshData();
    Reopen(ActiveCars);
    // The choice is remembered by car ID and not by position, because the reopened list may have
    // shifted. If car 7 moves from the third place to the second, it is still found.
    const QVariant chosen = cbCar->currentData();
    cbCar->clear();
    for (ActiveCars.first(); !ActiveCars.eof(); ActiveCars.next())
        cbCar->addItem(ActiveCars.fieldByName(QStringLiteral("CARDESCRIPTION")).asString(),
                       ActiveCars.fieldByName(QStringLiteral("ID")).asInteger());
    // Also undoes the automatic selection of the first added item. A car that is no longer active
    // leaves the box without a choice.
    cbCar->setCurrentIndex(chosen.isValid() ? cbCar->findData(chosen) : -1);
}

void TDriversPage::ClearEdit()
{
    for (QLineEdit *box : {edFio, edFioShort, edUdovst})
        box->clear();
    cbCar->setCurrentIndex(-1);
    chEnabled->setChecked(false);
}

// A driver of an inactive car shows no car.
void TDriversPage::LoadCurrent()
{
    edFio->setText(List.fieldByName(QStringLiteral("FIO")).asString());
    edFioShort->setText(List.fieldByName(QStringLiteral("FIO_SHORT")).asString());
    edUdovst->setText(List.fieldByName(QStringLiteral("UDOVST")).asString());
    // Relies on the box having been filled by RefreshData. When no car is shown, FromPanel yields
    // no write until the user picks one.
    cbCar->setCurrentIndex(cbCar->findData(List.fieldByName(QStringLiteral("CARDESCRIPTIONID")).asInteger()));
    // Only the value 1 counts as active; saving the panel then stores a plain 1 or 0.
    chEnabled->setChecked(List.fieldByName(QStringLiteral("ISENABLED")).asInteger() == 1);
}

// An id of 0 stands for a new driver. The checks run from the cheap ones on the panel to those
// that query the database, and the first that fails ends the call.
std::optional<TSimpleWrite> TDriversPage::FromPanel(const QString &sql, int32_t id)
{
    // Trimmed once here, so the emptiness test, the duplicate search and the stored values all use
    // the same text; a box with only spaces counts as empty.
    const QString fio = edFio->text().trimmed(), shortName = edFioShort->text().trimmed(),
                  certificate = edUdovst->text().trimmed();
    // Shows the reason and hands back the empty result, so each check can return it in one step.
    auto refuse = [](const char *text) {
        AppMessageBox(QString::fromUtf8(text), vh::ui::MbIconError);
        return std::nullopt;
    };
    if (fio.isEmpty())
        return refuse("Не заполнены Фамилия, имя и отчество.");
    if (shortName.isEmpty())
        return refuse("Не заполнены ФИО(короткое).");
    if (certificate.isEmpty())
        return refuse("Не заполнено удостоверение.");
    const Value driver(id);
    // A match in any one of the three fields is enough: two drivers with the same full name are
    // refused even if their certificates differ. The ID condition keeps a changed driver from
    // matching its own row.
    if (Finds({QStringLiteral("select first 1 ID from O_DRIVER\n"
                              "where (FIO = :FIO or FIO_SHORT = :FIO_SHORT or UDOVST = :UDOVST) and ID <> :ID"),
               {{QStringLiteral("FIO"), Value(fio)},
                {QStringLiteral("FIO_SHORT"), Value(shortName)},
                {QStringLiteral("UDOVST"), Value(certificate)},
                {QStringLiteral("ID"), driver}}}))
        return refuse("Водитель с такими личными даннымы уже введен.");
    // A driver needs a car; the box offers none when it is empty.
    if (cbCar->currentIndex() < 0)
        return std::nullopt;
    const Value car(cbCar->currentData().toInt());
    // A new driver takes a car nobody has; a changed active one a car no other active driver has.
    const bool taken = id == 0
                           ? Finds({QStringLiteral("select first 1 ID from O_DRIVER where CARDESCRIPTIONID = :CAR"),
                                    {{QStringLiteral("CAR"), car}}})
                           : chEnabled->isChecked() &&
                                 Finds({QStringLiteral("select first 1 ID from O_DRIVER\n"
                                                       "where CARDESCRIPTIONID = :CAR and ID <> :ID and ISENABLED = 1"),
                                        {{QStringLiteral("CAR"), car}, {QStringLiteral("ID"), driver}}});
    // If car 5 belongs only to an inactive driver, a new driver is refused it, while an existing
    // active driver may be moved to it. An existing driver saved as inactive is not checked for
    // the car at all.
    if (taken)
        return refuse("На эту машину уже назначен водитель.");
    // The names must match the placeholders of both statements passed in by InsertFromPanel and
    // UpdateFromPanel.
    TSimpleWrite write{sql,
                       {{QStringLiteral("FIO"), Value(fio)},
                        {QStringLiteral("FIO_SHORT"), Value(shortName)},
                        {QStringLiteral("UDOVST"), Value(certificate)},
                        {QStringLiteral("CARDESCRIPTIONID"), car},
                        {QStringLiteral("ISENABLED"), Value(chEnabled->isChecked() ? 1 : 0)}}};
    // Only the update statement has an :ID placeholder.
    if (id != 0)
        write.Params.emplace_back(QStringLiteral("ID"), driver);
    return write;
}

std::optional<TSimpleWrite> TDriversPage::InsertFromPanel()
{
    return FromPanel(QStringLiteral("insert into O_DRIVER (FIO, FIO_SHORT, UDOVST, CARDESCRIPTIONID, ISENABLED)\n"
                                    "values (:FIO, :FIO_SHORT, :UDOVST, :CARDESCRIPTIONID, :ISENABLED)"),
                     0);
}

std::optional<TSimpleWrite> TDriversPage::UpdateFromPanel(int32_t id)
{
    return FromPanel(QStringLiteral("update O_DRIVER set FIO = :FIO, FIO_SHORT = :FIO_SHORT, UDOVST = :UDOVST,\n"
                                    "  CARDESCRIPTIONID = :CARDESCRIPTIONID, ISENABLED = :ISENABLED\n"
                                    "where ID = :ID"),
                     id);
}

// A driver referred to by a STAGE row must stay. The refusal is explained to the user here, so the
// caller gets only the answer.
bool TDriversPage::MayDelete(int32_t id)
{
    if (!Finds(
            {QStringLiteral("select first 1 ID from STAGE where DRIVERID = :ID"), {{QStringLiteral("ID"), Value(id)}}}))
        return true;
    AppMessageBox(QStringLiteral("Нельзя удалить водителя, на которого назначены доставки."), vh::ui::MbIconError);
    return false;
}

TSimpleWrite TDriversPage::DeleteOf(int32_t id)
{
    return {QStringLiteral("delete from O_DRIVER where ID = :ID"), {{QStringLiteral("ID"), Value(id)}}};
}
