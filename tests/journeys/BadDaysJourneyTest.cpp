// The manager's bad days: a save that breaks off half-way, a damaged offer file, a damaged stored
// position and a missing plug-in each say so and lose nothing else.
#include "tests/journeys/OrderJourney.h"

#include <QFileDialog>

namespace {

using vh::ui::ScriptedUi;

const JourneyConstruction Window{"PVC window 1300 x 1400", 1, 1, 1300, 1400, 1, 1, true};
const JourneyConstruction Door{"PVC balcony door 800 x 2100", 1, 1, 800, 2100, 2, 0, true};

class BadDaysJourney : public OrderJourney {
protected:
    // A new order "4001" of `planned` windows with a window and a balcony door, saved.
    static void savedOrder(TForm1 &form, ScriptedUi &ui, int planned = 2)
    {
        createOrder(form, ui,
                    {QStringLiteral("4001"), QStringLiteral("Окна-Сервис"), QStringLiteral("Сидоров"), planned, 0, 10});
        draw(form, 1, Window);
        draw(form, 2, Door);
        form.Action(QStringLiteral("N13"))->trigger();
    }

    // What the database holds of the order: per position its window rows, bars and price.
    QStringList stored(int32_t orderId)
    {
        return committed(QStringLiteral("select W.POS || ':' || count(distinct W.ID) || ':' || "
                                        "(select count(*) from ELEMS E join WINS X on X.ID = E.WIN "
                                        "where X.\"ORDER\" = %1 and X.POS = W.POS) || ':' || sum(W.COST_PROD) "
                                        "from WINS W where W.\"ORDER\" = %1 group by W.POS order by W.POS")
                             .arg(orderId));
    }
};

} // namespace

// The save stops at the third position: on a server the administrator drops the designer's
// connection there, on the embedded engine the database refuses the row. The positions written
// before it go back, the stored order is what it was, and every change is still there to be saved.
TEST_F(BadDaysJourney, ASaveThatFailsHalfWayKeepsTheStoredOrderAndTheChanges)
{
    const QString served = vh::db::Database::connectionString(server, database);
    // Fault injection, the journey's own fixture: the write of position 3 breaks.
    const QStringList breakAtThirdPosition =
        onServer() ? QStringList{QStringLiteral("create trigger JOURNEY_DROP for WINS before insert or update as begin "
                                                "if (new.POS = 3) then execute statement 'delete from MON$ATTACHMENTS "
                                                "where MON$ATTACHMENT_ID = ' || current_connection on external '%1' "
                                                "as user 'SYSDBA' password '%2'; end")
                                     .arg(served, testServerPassword("SYSDBA"))}
                   : QStringList{"create exception JOURNEY_BROKEN 'the connection is gone'",
                                 "create trigger JOURNEY_BREAK for WINS before insert or update as begin "
                                 "if (new.POS = 3) then exception JOURNEY_BROKEN; end",
                                 "grant usage on exception JOURNEY_BROKEN to trigger JOURNEY_BREAK"};
    // The server's words for the ended attachment vary with the moment it ends; they name the connection.
    const QString reason = onServer() ? QStringLiteral("connection") : QStringLiteral("the connection is gone");
    ScriptedUi ui;
    int32_t orderId = -1;
    QStringList before;
    QList<PositionPrint> designed, kept;
    bool stillModified = false;
    QStringList failure;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      savedOrder(form, ui, 4);
                      orderId = form.State.OrderId;
                      before = stored(orderId);
                      // The door becomes two items, and a third position is drawn.
                      TForm2 *door = form.ListFrm->FirstByNumber();
                      door = form.ListFrm->NextByNumber();
                      door->CSpinEdit1->setValue(2);
                      door->SetModified(true);
                      draw(form, 3, Window);
                      designed = prints(form);
                      prepare(breakAtThirdPosition);
                      const qsizetype shownBefore = ui.messages().size();
                      ui.answer(vh::ui::IdOk);
                      form.Action(QStringLiteral("N13"))->trigger();
                      for (qsizetype i = shownBefore; i < ui.messages().size(); ++i)
                          failure << ui.messages()[i].text;
                      stillModified = true;
                      for (TForm2 *w = form.ListFrm->First(); w; w = form.ListFrm->Next())
                          stillModified = stillModified && (w->PosNumber == 1 || w->Modified);
                      kept = prints(form);
                      // Nothing more is asked on the way out: the program ends without saving.
                      for (TForm2 *w = form.ListFrm->First(); w; w = form.ListFrm->Next())
                          w->SetModified(false);
                  }),
              0);
    ASSERT_EQ(before.size(), 2);
    ASSERT_EQ(failure.size(), 1);
    EXPECT_TRUE(failure[0].startsWith(QStringLiteral("Ошибка при сохранении заказа. Заказ не сохранен!\n")) &&
                failure[0].contains(reason))
        << failure[0].toStdString();
    EXPECT_EQ(stored(orderId), before);
    EXPECT_TRUE(stillModified);
    // The constructions as drawn; the save priced the new one on its way.
    for (QList<PositionPrint> *list : {&kept, &designed})
        for (PositionPrint &p : *list)
            p.Kopecks = 0;
    EXPECT_EQ(kept, designed);
}

// A stored position whose design is damaged opens empty with its message; the other position
// opens as it was stored and the damaged row stays as it is in the database.
TEST_F(BadDaysJourney, ADamagedStoredPositionIsNamedAndTheOthersOpen)
{
    ScriptedUi ui;
    int32_t orderId = -1, stageId = -1;
    QList<PositionPrint> saved, reopened;
    QStringList damagedRow;
    bool savedQuietly = false;
    std::string messages;
    EXPECT_EQ(
        run(ui,
            [&](TForm1 &form) {
                savedOrder(form, ui);
                orderId = form.State.OrderId;
                stageId = form.State.StageId;
                saved = prints(form);
                form.Action(QStringLiteral("N22"))->trigger();
                // Fault injection, the journey's own fixture: position 2's stored design damaged.
                prepare({QStringLiteral("update WINS set GRAPH = x'0900000001000000ffff' where \"ORDER\" = %1 "
                                        "and POS = 2")
                             .arg(orderId)});
                damagedRow = committed(
                    QStringLiteral("select ID || ':' || octet_length(GRAPH) from WINS where \"ORDER\" = %1 and POS = 2")
                        .arg(orderId));
                const qsizetype before = ui.messages().size();
                reopen(form, ui, stageId, 1);
                QStringList opening;
                for (qsizetype i = before; i < ui.messages().size(); ++i)
                    opening << ui.messages()[i].text;
                messages = opening.join(u'|').toStdString();
                form.Action(QStringLiteral("TB_CalcPrice"))->trigger();
                reopened = prints(form);
                // Saving the order again keeps the damaged row for whoever can mend it.
                const qsizetype beforeSave = ui.messages().size();
                form.Action(QStringLiteral("N13"))->trigger();
                savedQuietly = ui.messages().size() == beforeSave;
            }),
        0);
    EXPECT_EQ(messages, "Не удалось восстановить конструкции позиций: 2.\nПозиции открыты пустыми.");
    ASSERT_EQ(saved.size(), 2);
    ASSERT_EQ(reopened.size(), 2);
    EXPECT_EQ(reopened[0], saved[0]);
    EXPECT_TRUE(reopened[1].Bars.isEmpty());
    EXPECT_TRUE(savedQuietly);
    EXPECT_EQ(committed(QStringLiteral("select ID || ':' || octet_length(GRAPH) from WINS where \"ORDER\" = %1 and "
                                       "POS = 2")
                            .arg(orderId)),
              damagedRow);
}

// The order is written as an exchange file; the file, damaged on its way, is refused with its
// message and the open order stays as it was.
TEST_F(BadDaysJourney, ADamagedOfferFileIsRefusedAndTheOpenOrderStays)
{
    const QString path = dir.filePath("4001.vhobp");
    ScriptedUi ui;
    QList<PositionPrint> before, after;
    bool opened = true;
    int32_t orderBefore = -1, orderAfter = -2;
    std::string messages;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      savedOrder(form, ui);
                      ui.answerModal(vh::ui::mrOk, [path](QObject *object) {
                          auto *dialog = qobject_cast<QFileDialog *>(object);
                          ASSERT_TRUE(dialog);
                          dialog->selectFile(path);
                      });
                      ui.answer(vh::ui::IdOk); // "Файл ... сохранен"
                      form.Action(QStringLiteral("N85"))->trigger();
                      QFile file(path);
                      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                      ASSERT_GT(file.size(), 64);
                      file.resize(file.size() / 2);
                      file.close();
                      before = prints(form);
                      orderBefore = form.State.OrderId;
                      const qsizetype shownBefore = ui.messages().size();
                      ui.answer(vh::ui::IdOk);
                      opened = form.OpenOfferFile(path);
                      messages = ui.messages().size() > shownBefore ? ui.messages().last().text.toStdString() : "";
                      after = prints(form);
                      orderAfter = form.State.OrderId;
                  }),
              0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages, "Файл коммерческого предложения поврежден. Предложение не открыто.");
    EXPECT_EQ(orderAfter, orderBefore);
    EXPECT_EQ(after, before);
}

// The price panel module is gone from the installation: the designer says so and ends, and the
// orders stored the day before are all still there.
TEST_F(BadDaysJourney, AMissingPricePanelModuleStopsTheStartAndLosesNoOrder)
{
    int32_t orderId = -1;
    QStringList before;
    {
        ScriptedUi ui;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          savedOrder(form, ui);
                          orderId = form.State.OrderId;
                      }),
                  0);
        before = stored(orderId);
    }
    ASSERT_EQ(before.size(), 2);
    ASSERT_TRUE(QFile::remove(installFolder + "/pricepanel.fpl"));
    ScriptedUi ui;
    bool reached = false;
    run(
        ui, [&](TForm1 &) { reached = true; }, [&ui] { ui.answer(vh::ui::IdOk); });
    EXPECT_EQ(shown(ui), "Не найден модуль ценовой панели.\nПрограмма будет завершена.");
    EXPECT_FALSE(reached) << "no order may be worked on without prices";
    EXPECT_EQ(stored(orderId), before);
}
