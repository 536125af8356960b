/*
 * Drives the cars and drivers editor through its own fields and buttons and checks the outcome in
 * two places: the message boxes shown and the rows committed to the database. A test first changes
 * the demo data with prepare where it needs to, then calls frame() to open the editor, queues an
 * answer for each message box it expects and clicks. The fixture's helpers fill the two pages and
 * collect the message texts.
 */
#include "catalog/business/CarsDrivers.h"

#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

namespace {

using vh::db::Value;

// The demo's cars 1 "Газель 1" (А123ВС) and 2 "Валдай" (В456ОР), driven by the drivers 1 and 2.
class CarsDriversTest : public vh::test::CatalogTest {
protected:
    // Starts the fixture before the editor is made, because the editor needs dm. Changes by
    // prepare belong before this call, so that RefreshData reads them.
    TfrCars_Drivers &frame()
    {
        start();
        editor = std::make_unique<TfrCars_Drivers>(*dm);
        // The window gets a real size and is shown, so that simulated mouse clicks find their
        // rows.
        editor->resize(800, 600);
        editor->show();
        editor->RefreshData();
        return *editor;
    }

    // Fills only these three fields; the others keep what an earlier step left in them. The editor
    // must have been made by frame().
    void fillCar(const QString &descr, const QString &number, bool active = true)
    {
        TCarsPage &c = *editor->Cars;
        c.edDescr->setText(descr);
        c.edGosNomer->setText(number);
        c.chEnabled->setChecked(active);
    }

    void fillDriver(const QString &fio, const QString &shortName, const QString &certificate, int car,
                    bool active = true)
    {
        TDriversPage &d = *editor->Drivers;
        d.edFio->setText(fio);
        d.edFioShort->setText(shortName);
        d.edUdovst->setText(certificate);
        // A car that the box does not offer gives -1 from findData, which leaves the box without a
        // choice.
        d.cbCar->setCurrentIndex(d.cbCar->findData(car));
        d.chEnabled->setChecked(active);
    }

    // The texts of the message boxes so far.
    QStringList said() const
    {
        QStringList texts;
        for (const auto &m : ui.messages())
            texts << m.text;
        return texts;
    }

    std::unique_ptr<TfrCars_Drivers> editor;
};

TEST_F(CarsDriversTest, CarsAreUniqueByDescriptionAndByAGivenNumber)
{
    TfrCars_Drivers &f = frame();
    TCarsPage &c = *f.Cars;
    struct Case {
        const char *descr, *number;
        const char *message; // empty when the car is stored
    };
    // The cases run in this order on one editor, and the stored cars stay for the later ones. The
    // last three are each refused for a different reason.
    const Case cases[] = {
        {"Фургон", "", ""},
        {"Пикап", "  ", ""}, // a second car without a number
        {"Бортовой", "А123ВС", "Машина с таким гос. номером уже существует"},
        {"  Валдай ", "Х000ХХ", "Машина с таким описанием уже существует"},
        {"   ", "Х000ХХ", "Описание пусто."},
    };
    for (const Case &k : cases) {
        // The messages pile up over the whole test; only those after this mark belong to the case.
        const int before = static_cast<int>(ui.messages().size());
        // The answer is queued before the click because the box opens, and has to be answered,
        // while the click is still running.
        if (*k.message)
            ui.answer(vh::ui::IdOk);
        fillCar(k.descr, k.number);
        c.seDischarge->setValue(9.75);
        c.btAdd->click();
        EXPECT_EQ(said().mid(before), *k.message ? QStringList({k.message}) : QStringList()) << k.descr;
    }
    // Only the two accepted cars are there. Both the empty number and the one of blanks come back
    // as '-', so they were stored as null. The discharge 9.75 is compared as the integer 975,
    // which avoids depending on how a fraction is printed.
    EXPECT_EQ(committed("select CARDESCRIPTION, coalesce(GOS_NOMER, '-'), ISENABLED, cast(DISCARGE * 100 as integer) "
                        "from CARDESCRIPTION where ID > 2 order by ID"),
              QStringList({"Фургон|-|1|975", "Пикап|-|1|975"}));
    // The two demo cars only; after the refresh the two new ones make four.
    EXPECT_EQ(f.Drivers->cbCar->count(), 2) << "the car box shows new cars after Обновить";
    f.Drivers->btCompRefresh->click();
    EXPECT_EQ(f.Drivers->cbCar->count(), 4);
}

TEST_F(CarsDriversTest, ACarWithADriverStaysActiveAndACarInUseStays)
{
    // Car 2 keeps a driver, but an inactive one. Car 3 has no driver and is used by a delivery, so
    // the deletion of it can be refused for that reason alone.
    prepare({"update O_DRIVER set ISENABLED = 0 where ID = 2",
             "insert into CARDESCRIPTION (ID, CARDESCRIPTION, NUM, ISENABLED) values (3, 'Свободная', 3, 1)",
             "insert into STAGE (ID, CARDESCRIPTIONID) values (900, 3)"});
    TfrCars_Drivers &f = frame();
    TCarsPage &c = *f.Cars;
    ASSERT_TRUE(c.List.locate("ID", Value(2)));
    c.LoadCurrent();
    c.chEnabled->setChecked(false);
    ui.answer(vh::ui::IdOk);
    c.btUpd->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Нельзя сделать не активной машину, на которую назначен водитель.")
        << "also when its only driver is inactive";
    EXPECT_EQ(committed("select ISENABLED from CARDESCRIPTION where ID = 2"), QStringList({"1"}));

    c.edGosNomer->setText("В456ОР"); // its own number is no collision
    c.chEnabled->setChecked(true);
    c.edNote->setText("после ремонта");
    c.btUpd->click();
    EXPECT_EQ(committed("select NOTE from CARDESCRIPTION where ID = 2"), QStringList({"после ремонта"}));

    // Two answers for the two refusals below: car 1 has a driver and car 3 a delivery.
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    ASSERT_TRUE(c.List.locate("ID", Value(1)));
    c.btDel->click();
    ASSERT_TRUE(c.List.locate("ID", Value(3)));
    c.btDel->click();
    // The first message came from the refused update above, so the comparison starts with the
    // second.
    EXPECT_EQ(said().mid(1), QStringList({"Нельзя удалить машину, на которую назначен водитель.",
                                          "Нельзя удалить машину, на которую назначены доставки."}));
    EXPECT_EQ(committed("select count(*) from CARDESCRIPTION").value(0), "3");
    // The refused commands must not leave a write transaction open.
    EXPECT_FALSE(dm->TrW.isActive());
}

TEST_F(CarsDriversTest, DriversAreCheckedInOrderAndACarTakesOneNewDriver)
{
    prepare({"insert into CARDESCRIPTION (ID, CARDESCRIPTION, NUM, ISENABLED) values (3, 'Свободная', 3, 1)"});
    TfrCars_Drivers &f = frame();
    TDriversPage &d = *f.Drivers;
    struct Case {
        const char *fio, *shortName, *certificate;
        int car;
        const char *message; // empty when the driver is stored
    };
    // Each case gets past the check that stopped the one before. The fourth and the last differ
    // only in the short name, so it is the short name that collides. The fifth and the last differ
    // only in the car, so it is car 1 that is taken.
    const Case cases[] = {
        {"", "", "", 3, "Не заполнены Фамилия, имя и отчество."},
        {"Иванов Иван", "", "", 3, "Не заполнены ФИО(короткое)."},
        {"Иванов Иван", "Иванов И.", " ", 3, "Не заполнено удостоверение."},
        {"Иванов Иван Петрович", "Петров И.С.", "50 ОО 1", 3, "Водитель с такими личными даннымы уже введен."},
        {"Иванов Иван Петрович", "Иванов И.П.", "50 ОО 1", 1, "На эту машину уже назначен водитель."},
        {"Иванов Иван Петрович", "Иванов И.П.", "50 ОО 1", 3, ""},
    };
    for (const Case &k : cases) {
        const int before = static_cast<int>(ui.messages().size());
        if (*k.message)
            ui.answer(vh::ui::IdOk);
        fillDriver(k.fio, k.shortName, k.certificate, k.car);
        d.btAdd->click();
        EXPECT_EQ(said().mid(before), *k.message ? QStringList({k.message}) : QStringList()) << k.message;
    }
    EXPECT_EQ(committed("select FIO, CARDESCRIPTIONID, ISENABLED from O_DRIVER where ID > 2"),
              QStringList({"Иванов Иван Петрович|3|1"}));

    fillDriver("Новиков Олег", "Новиков О.", "50 ОО 2", -1); // no car: nothing is written, nothing said
    d.btAdd->click();
    // The two demo drivers and the one stored above.
    EXPECT_EQ(committed("select count(*) from O_DRIVER").value(0), "3");
    // One message for each of the five refused cases and none for the missing car.
    EXPECT_EQ(ui.messages().size(), 5u);
}

TEST_F(CarsDriversTest, OnUpdateOnlyAnotherActiveDriverTakesTheCar)
{
    // Driver 3 is inactive and shares car 2 with the active driver 2, so the outcome of an update
    // depends only on the active mark.
    prepare({"insert into O_DRIVER (ID, FIO, FIO_SHORT, UDOVST, CARDESCRIPTIONID, ISENABLED) "
             "values (3, 'Запасной Семён', 'Запасной С.', '99', 2, 0)"});
    TfrCars_Drivers &f = frame();
    TDriversPage &d = *f.Drivers;
    ASSERT_TRUE(d.List.locate("ID", Value(3)));
    d.LoadCurrent();
    EXPECT_EQ(d.cbCar->currentData().toInt(), 2);
    d.chEnabled->setChecked(false);
    d.edUdovst->setText("100");
    d.btUpd->click(); // inactive: shares the car
    EXPECT_EQ(committed("select UDOVST from O_DRIVER where ID = 3"), QStringList({"100"}));

    ASSERT_TRUE(d.List.locate("ID", Value(3)));
    d.LoadCurrent();
    d.chEnabled->setChecked(true);
    ui.answer(vh::ui::IdOk);
    d.btUpd->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "На эту машину уже назначен водитель.");
    // The refused update left the stored driver inactive, although the box in the form is ticked.
    EXPECT_EQ(committed("select ISENABLED from O_DRIVER where ID = 3"), QStringList({"0"}));

    ASSERT_TRUE(d.List.locate("ID", Value(1)));
    d.LoadCurrent();
    d.edFioShort->setText("Петров И.");
    d.btUpd->click(); // its own data and car are no collision
    EXPECT_EQ(committed("select FIO_SHORT from O_DRIVER where ID = 1"), QStringList({"Петров И."}));
}

TEST_F(CarsDriversTest, AnInactiveCarIsNotOfferedAndADriverInUseStays)
{
    // Car 2 belongs to driver 2, who has no delivery; driver 1 is the one with a delivery.
    prepare(
        {"update CARDESCRIPTION set ISENABLED = 0 where ID = 2", "insert into STAGE (ID, DRIVERID) values (900, 1)"});
    TfrCars_Drivers &f = frame();
    TDriversPage &d = *f.Drivers;
    EXPECT_EQ(d.cbCar->count(), 1);
    EXPECT_EQ(d.cbCar->itemText(0), "Газель 1");
    // Loads the driver by a real double click on the row, where the other tests call LoadCurrent.
    ASSERT_TRUE(vh::test::doubleClickRowOf(*d.tvList, d.List, 2));
    EXPECT_EQ(d.edFio->text(), "Сидоров Павел Андреевич");
    EXPECT_EQ(d.cbCar->currentIndex(), -1) << "its car is inactive";

    ui.answer(vh::ui::IdOk);
    ASSERT_TRUE(d.List.locate("ID", Value(1)));
    d.btDel->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Нельзя удалить водителя, на которого назначены доставки.");
    // Driver 2 is in no delivery and goes without a message, so only driver 1, whose deletion was
    // refused, remains.
    ASSERT_TRUE(d.List.locate("ID", Value(2)));
    d.btDel->click();
    EXPECT_EQ(committed("select ID from O_DRIVER"), QStringList({"1"}));
}

} // namespace
