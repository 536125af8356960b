// Offer streams read into the running designer's main window and written back from it.
#include "designer/app/tests/OfferRunFixture.h"
#include "designer/core/SystemParams.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/data/OVBase.h"
#include "designer/orders/DilerGUID.h"
#include "designer/orders/forms/CustInfoFrm.h"
#include "designer/orders/forms/CustInfoFull.h"
#include "designer/orders/forms/OpenProp.h"
#include "designer/orders/forms/SelVarSaveFrm.h"
#include "designer/orders/money/PackedPercent.h"
#include "designer/orders/offers/OfferStream.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/DateDouble.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace offer_run;

namespace {

using vh::ui::ScriptedUi;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class OfferStreamRunTest : public OfferRunFixture {};

} // namespace

// An offer read into the window opens its positions with their frames, item counts and markings,
// the number, notes, markup and discount; written back from the window it carries them again.
TEST_F(OfferStreamRunTest, AnOfferOpensAndIsWrittenBack)
{
    // Answers are queued on this object before the step that asks for them, and the messages shown
    // can be read from it afterwards. None is queued here, as opening an intact offer of one's own
    // asks nothing.
    ScriptedUi ui;
    OfferShown s;
    TOfferStream back;
    bool loaded = false;
    // The callback works on the live window and the checks follow after the run. A failed ASSERT
    // inside the lambda leaves only the lambda, so the variables outside start with values that
    // the later checks would refuse.
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ownChain(form);
                      // The offer goes from struct to bytes to window here, and further down from
                      // window to bytes to struct. Comparing the parsed fields leaves the two byte
                      // arrays free to differ.
                      loaded = form.LoadOfferStream(WriteOfferStream(offer(form)));
                      s = offerShown(form);
                      QByteArray written;
                      ASSERT_TRUE(form.WriteOfferStream(written, TDeliveryInfo{}, false));
                      ASSERT_EQ(ReadOfferStream(written, back), TOfferRead::Read);
                  }),
              0);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(s.offerOpen);
    EXPECT_FALSE(s.noDocument);
    // Numbers, frame counts, item counts and markings are parallel lists: position 1 has two
    // frames, two items and marking A, position 3 has one frame, one item and marking B.
    EXPECT_EQ(s.windows, (QList<int32_t>{1, 3}));
    EXPECT_EQ(s.frames, (QList<int32_t>{2, 1}));
    EXPECT_EQ(s.itemCounts, (QList<int32_t>{2, 1}));
    EXPECT_EQ(s.markings, (QStringList{"A", "B"}));
    EXPECT_EQ(s.designed, 3);
    EXPECT_EQ(s.number, QStringLiteral("П-17"));
    EXPECT_EQ(s.notes[0], QStringLiteral("первая"));
    EXPECT_DOUBLE_EQ(s.markup, 7.5);
    EXPECT_DOUBLE_EQ(s.discount, 2);
    // The label shows the discount with a decimal comma and two digits, so 2 becomes 2,00.
    EXPECT_EQ(s.discountLabel, QStringLiteral("Скидка : 2,00%"));
    EXPECT_EQ(s.dealerId, 1);

    // An ASSERT, because the lines below index positions 0 and 1 and must not run on a shorter
    // list.
    ASSERT_EQ(back.Positions.size(), 2);
    EXPECT_EQ(back.Positions[0].Frames.size(), 2u);
    EXPECT_EQ(back.Positions[1].Number, 3);
    EXPECT_EQ(back.Positions[1].Marking, "B");
    EXPECT_EQ(back.Number, QStringLiteral("П-17"));
    // Compares all four notes with those the window showed, so the two empty ones in the middle
    // must keep their places too.
    EXPECT_EQ(back.Notes, s.notes);
    EXPECT_EQ(back.Chain, guidChain({1, 2}));
    // The sum of the item counts, 2 + 1. The fixture leaves this field unset, so the value comes
    // from the window's writing.
    EXPECT_EQ(back.ItemTotal, 3);
}

// A stream cut anywhere before the end of its items is refused with the damage message and the
// window stays without a document; one without the magic is refused without a word.
TEST_F(OfferStreamRunTest, ADamagedStreamChangesNothing)
{
    ScriptedUi ui;
    int refused = 0, cuts = 0;
    bool silent = true;
    OfferShown after;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ownChain(form);
                      TOfferStream o = offer(form);
                      // Empty notes give the end of the stream a known length. The parts
                      // subtracted below add up to 87 bytes, 16 of them for the four notes.
                      o.Notes = {};
                      const QByteArray full = WriteOfferStream(o);
                      // After the items: four empty notes, the ready date, ready time and empty
                      // delivery time, no installation, the delivery conditions, F = 0, the
                      // exchange flag, the period, no module data and the unprojected marks.
                      const int mandatory = int(full.size()) - (16 + 8 + 2 + 4 + 4 + 17 + 4 + 4 + 4 + 4 + 20);
                      // Checks the subtraction before the loop relies on it: the stream cut
                      // exactly at this length must still read, with no optional part marked
                      // present. When the layout after the items changes, the sum above has to
                      // change with it.
                      TOfferStream check;
                      ASSERT_EQ(ReadOfferStream(full.left(mandatory), check), TOfferRead::Read);
                      ASSERT_EQ(check.Present, 0u);
                      // Starts at 4 because the first four bytes are the magic, and without them a
                      // stream is not taken for a damaged offer. It stops one byte before the
                      // shortest readable length, which gives mandatory - 4 cuts.
                      for (int size = 4; size < mandatory; ++size) {
                          ++cuts;
                          // Each refusal shows one message, so each cut needs its own OK queued
                          // before the load.
                          ui.answer(vh::ui::IdOk);
                          if (!form.LoadOfferStream(full.left(size)))
                              ++refused;
                      }
                      // The count is taken just before the load with the wrong magic, so that
                      // messages from the cuts are not charged to it.
                      const int messages = int(ui.messages().size());
                      // Replaces the first four bytes and keeps the rest whole, so the magic alone
                      // is the reason for the refusal.
                      form.LoadOfferStream("XSPF" + full.mid(4));
                      silent = ui.messages().size() == messages;
                      // One snapshot after all the loads is enough: positions left behind by a
                      // half-read stream would still be in the window.
                      after = offerShown(form);
                  }),
              0);
    // Both counters grow in the same loop, so a single cut that was accepted makes them differ.
    EXPECT_EQ(refused, cuts);
    for (const vh::ui::MessageRequest &m : ui.messages()) {
        EXPECT_EQ(m.text, DamagedOfferText);
    }
    EXPECT_TRUE(silent);
    EXPECT_TRUE(after.noDocument);
    EXPECT_FALSE(after.offerOpen);
    EXPECT_TRUE(after.windows.isEmpty());
}

// An installation block whose lengths hold but whose packets are not datasets is left out: the
// positions, items and texts open, one message names the damaged block, and storing the offer
// asks first (answered no, nothing is stored).
TEST_F(OfferStreamRunTest, AnOfferWithADamagedInstallationBlockOpensWithoutIt)
{
    const QString damagedMontage =
        QStringLiteral("Блок монтажа в файле коммерческого предложения поврежден и не загружен. Предложение открыто "
                       "без монтажа.");
    const QString storeWithout =
        QStringLiteral("Блок монтажа этого предложения был поврежден и не загружен. Сохранить предложение без монтажа?");
    // The packets differ in how far a reader gets: nothing to read, 17 bytes of plain text, and 5
    // bytes that end right after the signature. The last one has an explicit length, so its size
    // does not depend on a terminating zero.
    const struct {
        const char *name;
        QByteArray packet;
    } cases[] = {{"empty packets", QByteArray()},
                 {"bytes of no packet", QByteArray("no dataset at all")},
                 {"a packet cut after its signature", QByteArray("\x96\x19\xe0\xbd\x01", 5)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        // Each flag starts opposite to the expected result, so a callback that ends early cannot
        // pass.
        bool loaded = false, stored = true, damagedAfter = false;
        OfferShown after;
        int32_t provider = 0;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          ownChain(form);
                          TOfferStream o = offer(form);
                          // Builds the block by hand: two 32-bit ids, then three packets, each
                          // behind its own length. With empty packets that makes 8 + 3 * 4 = 20
                          // bytes, with the 17-byte text 8 + 3 * 21 = 71. The lengths are right,
                          // so only the contents of the packets can be found damaged.
                          vh::bin::BinaryWriter montage(&o.Montage);
                          montage.i32(1); // provider
                          montage.i32(1); // house type
                          for (int i = 0; i < 3; ++i) {
                              montage.i32(static_cast<int32_t>(c.packet.size()));
                              montage.bytes(c.packet);
                          }
                          // Confirms the message about the damaged block. Loading goes on after it
                          // and still answers true.
                          ui.answer(vh::ui::IdOk);
                          loaded = form.LoadOfferStream(WriteOfferStream(o));
                          after = offerShown(form);
                          QByteArray written;
                          // Writing to a byte array asks nothing; the question comes only when the
                          // offer is stored in the database.
                          ASSERT_TRUE(form.WriteOfferStream(written, TDeliveryInfo{}, false));
                          TOfferStream back;
                          ASSERT_EQ(ReadOfferStream(written, back), TOfferRead::Read);
                          // The provider is the first integer of the block. The loaded stream
                          // carried 1 there, so a smaller value shows that the damaged block was
                          // not passed on.
                          provider = vh::bin::BinaryReader(back.Montage).i32();
                          // Declines to store without the installation, so StoreOfferInDatabase
                          // answers false.
                          ui.answer(vh::ui::IdNo);
                          stored = form.StoreOfferInDatabase(false);
                          // The mark must outlive the declined store, as the offer in the window
                          // still lacks its installation.
                          damagedAfter = form.State.OfferMontageDamaged;
                      }),
                  0);
        EXPECT_TRUE(loaded);
        QStringList texts;
        for (const vh::ui::MessageRequest &m : ui.messages())
            texts << m.text;
        // Compares the whole list, so order and number count: one message on loading, one question
        // on storing, nothing between them.
        EXPECT_EQ(texts, (QStringList{damagedMontage, storeWithout}));
        EXPECT_TRUE(after.offerOpen);
        EXPECT_EQ(after.windows, (QList<int32_t>{1, 3}));
        EXPECT_EQ(after.markings, (QStringList{"A", "B"}));
        EXPECT_EQ(after.number, QStringLiteral("П-17"));
        EXPECT_LT(provider, 1) << "the window holds no installation";
        EXPECT_FALSE(stored);
        EXPECT_TRUE(damagedAfter);
    }
}

// Whose offer it is: a foreign chain, another user of the level with and without right 43, a
// sub-dealer's offer whose dealer is known or not.
TEST_F(OfferStreamRunTest, TheOwnerOfTheOffer)
{
    prepare({"update S_CUSTOMERS set GUID = 77 where ID = 1"});
    const QString noRight = QStringLiteral("Нет прав на выполнение операции.");
    // The own chain is {1, 2}. A chain with another first guid is foreign, while one that goes on
    // after {1, 2} belongs to a sub-dealer, who is looked up by the last guid: 77 was given to
    // customer 1 above, 78 to nobody. The messages are listed in the order they appear, and that
    // order is reversed for another user's sub-dealer offer.
    const struct {
        const char *name;
        QByteArray chain;
        bool otherUser, right43;
        bool opens;
        QStringList messages;
        int32_t dealer;
    } cases[] = {
        {"foreign", guidChain({5, 2}), false, false, false, {QStringLiteral("Дилер не опознан.")}, -1},
        {"another user without 43", guidChain({1, 2}), true, false, false, {OtherUserText, noRight}, -1},
        {"another user with 43", guidChain({1, 2}), true, true, true, {OtherUserText}, 1},
        {"a known sub-dealer", guidChain({1, 2, 77}), false, false, true, {}, 1},
        {"an unknown sub-dealer", guidChain({1, 2, 78}), false, false, false, {QStringLiteral("У вас нет такого дилера.")},
         -1},
        {"a known sub-dealer of another user without 43", guidChain({1, 2, 77}), true, false, false, {noRight, OtherUserText}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh start, because a case may delete right 43 and a later one
        // depends on having it. The settings and the guid are therefore written again as well.
        startAgain();
        writeSettledSettings();
        prepare({"update S_CUSTOMERS set GUID = 77 where ID = 1"});
        // The right is also taken away in the cases where the offer is the user's own, so the
        // known sub-dealer's offer shows that opening it does not need right 43.
        if (!c.right43)
            prepare({"delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 43"});
        ScriptedUi ui;
        // Starts as the opposite of the expected answer, so the check fails if the load was never
        // reached.
        bool opened = !c.opens;
        OfferShown s;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          ownChain(form);
                          // Queues one OK for each expected message; a case without messages gets
                          // none.
                          for (qsizetype i = 0; i < c.messages.size(); ++i)
                              ui.answer(vh::ui::IdOk);
                          // Starts from an offer that would open without a question and then
                          // changes only the chain and the user, so the outcome depends on these
                          // two.
                          TOfferStream o = offer(form);
                          o.Chain = c.chain;
                          o.DealerId = 1;
                          if (c.otherUser)
                              o.UserId = CurrentUserId + 100;
                          opened = form.LoadOfferStream(WriteOfferStream(o));
                          s = offerShown(form);
                      }),
                  0);
        EXPECT_EQ(opened, c.opens);
        QStringList texts;
        for (const vh::ui::MessageRequest &m : ui.messages())
            texts << m.text;
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(s.offerOpen, c.opens);
        EXPECT_EQ(s.dealerId, c.dealer);
        // Applies to the one case where another user's offer opens. The stream holds a markup of
        // 7.5, yet the window must show 0.
        if (c.opens && c.otherUser) {
            EXPECT_DOUBLE_EQ(s.markup, 0) << "another user's markup is not taken without the full information";
        }
    }
}

// "Предложение" > "Открыть" opens the offer chosen in the list, named by its number and customer;
// a damaged one is named as not opened; an offer file opens under its file name.
TEST_F(OfferStreamRunTest, OffersOpenFromTheListAndFromFiles)
{
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        if (damaged) {
            startAgain();
            writeSettledSettings();
        }
        ScriptedUi ui;
        QString caption, fileCaption;
        // The two start values differ from each other, and openedId also differs from the -1
        // expected for a damaged offer, so neither branch can pass on untouched variables.
        int32_t offerId = -1, openedId = 0;
        bool fileOpened = false;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          ownChain(form);
                          QByteArray data = WriteOfferStream(offer(form));
                          // The first 600 bytes keep the magic but end before the items do, so the
                          // data counts as a damaged offer and not as something else.
                          if (damaged)
                              data.truncate(600);
                          // The row is numbered K-5 while the stream inside it says П-17. The
                          // caption checked below therefore shows which of the two names the
                          // offer.
                          offerId = storeOfferRow(QStringLiteral("K-5"), data);
                          // Accepts the list without choosing a row, so the offer opened is the
                          // one the dialog has selected by itself. The comparison of openedId with
                          // offerId checks that it is the stored one.
                          ui.answerModal(vh::ui::mrOk);
                          // Two messages follow for a damaged offer: the damage itself, then that
                          // the offer could not be opened.
                          if (damaged)
                              ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
                          // The dialogs run inside this call, so all answers must be queued before
                          // it, and the caption can be read right after it.
                          form.Action(QStringLiteral("OpenCommProp"))->trigger();
                          caption = form.windowTitle();
                          openedId = form.State.OfferId;
                          if (damaged)
                              return;
                          // The file is opened while the offer from the list is still open, and it
                          // must take over the caption.
                          const QString path = folder.filePath(QStringLiteral("Петров.vhobp"));
                          QFile file(path);
                          ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                          file.write(data);
                          file.close();
                          fileOpened = form.OpenOfferFile(path);
                          fileCaption = form.windowTitle();
                      }),
                  0);
        QStringList texts;
        for (const vh::ui::MessageRequest &m : ui.messages())
            texts << m.text;
        if (damaged) {
            // The order matters: the reason comes first, the outcome second.
            EXPECT_EQ(texts, (QStringList{DamagedOfferText, QStringLiteral("Не удалось открыть коммерческое предложение.")}));
            EXPECT_EQ(caption, QStringLiteral("Нет открытых заказов"));
            EXPECT_EQ(openedId, -1);
        } else {
            EXPECT_TRUE(texts.isEmpty()) << texts.join('\n').toStdString();
            EXPECT_EQ(caption, QStringLiteral("Коммерческое предложение - K-5 (Петров)"));
            EXPECT_EQ(openedId, offerId);
            EXPECT_TRUE(fileOpened);
            // The same bytes as in the row, but the caption now carries the file name and neither
            // of the two numbers.
            EXPECT_EQ(fileCaption, QStringLiteral("Коммерческое предложение - Петров.vhobp"));
        }
    }
}

// "Как предложение": the first store appends a PROPOSAL row kept 30 days without a date, the
// second updates it, the group command makes it a group's head and appends the new version to
// the group; a store the database refuses answers false and keeps the offer open.
TEST_F(OfferStreamRunTest, StoringAnOfferInTheDatabase)
{
    // Fault injection, the test's own fixture: the database refuses an offer numbered "FAIL".
    prepare({"create trigger PROPOSAL_NO_FAIL for PROPOSAL before insert or update as begin "
             "if (new.NUMBER = 'FAIL') then new.ID = null; end"});
    ScriptedUi ui;
    bool first = false, second = false, failed = true, openAfterFailure = false, asOrderOffered = false;
    bool groupEnabled = false;
    int32_t firstId = 0, groupedId = 0;
    QStringList rowsAfterSecond;
    // Queues the answer to the customer dialog: the given number, a fixed customer and no storage
    // date. The missing date is what leads to the 30 days checked below. The cast also proves that
    // this dialog is the one being answered, so answers queued in the wrong order fail here.
    const auto info = [&ui](const QString &number) {
        ui.answerModal(vh::ui::mrOk, [number](QObject *form) {
            auto *dialog = qobject_cast<TfmCustInfoFull *>(form);
            ASSERT_TRUE(dialog);
            dialog->edNumber->setText(number);
            dialog->edFIO->setText(QStringLiteral("Сидоров"));
            dialog->SetStorageDate(std::nullopt);
        });
    };
    // Queues the answer to the choice that comes before the customer dialog. It presses nothing
    // but notes whether storing as an order is enabled; each use overwrites the note, so the last
    // store decides the value checked.
    const auto choose = [&] {
        ui.answerModal(vh::ui::mrOk, [&asOrderOffered](QObject *form) {
            auto *dialog = qobject_cast<TSelVarSaveFrm *>(form);
            ASSERT_TRUE(dialog);
            asOrderOffered = dialog->btAsOrder->isEnabled();
        });
    };
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ownChain(form);
                      ASSERT_TRUE(form.LoadOfferStream(WriteOfferStream(offer(form))));
                      // The queue follows the order in which SaveOffer asks: the choice, the
                      // customer data, then the closing message.
                      choose();
                      info(QStringLiteral("K-7"));
                      ui.answer(vh::ui::IdOk);
                      first = form.SaveOffer(false);
                      firstId = form.State.OfferId;
                      choose();
                      info(QStringLiteral("K-8"));
                      ui.answer(vh::ui::IdOk);
                      second = form.SaveOffer(false);
                      // Read between the stores, as the group command adds a second row. A single
                      // row with the first id and the new number proves an update in place.
                      rowsAfterSecond = committed("select ID, trim(NUMBER), CUST_NAME from PROPOSAL");
                      // No choice is queued this time, because StoreOfferInDatabase is called
                      // directly and goes straight to the customer data.
                      info(QStringLiteral("K-9"));
                      ui.answer(vh::ui::IdOk);
                      groupEnabled = form.Action(QStringLiteral("btSaveGroup"))->isEnabled();
                      form.StoreOfferInDatabase(true);
                      groupedId = form.State.OfferId;
                      // The number FAIL sets off the trigger created above, which clears the row's
                      // ID and makes the database refuse the write. The queued OK confirms the
                      // message about it.
                      choose();
                      info(QStringLiteral("FAIL"));
                      ui.answer(vh::ui::IdOk);
                      failed = form.SaveOffer(false);
                      openAfterFailure = form.State.OfferOpen;
                  }),
              0);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(failed) << "a failed store answers false";
    EXPECT_TRUE(openAfterFailure);
    EXPECT_TRUE(asOrderOffered);
    EXPECT_TRUE(groupEnabled) << "the group command follows the open offer";
    EXPECT_EQ(rowsAfterSecond, QStringList{QString::number(firstId) + QStringLiteral("|K-8|Сидоров")});
    EXPECT_NE(groupedId, firstId);
    // Only the day is compared, so the query casts DELDATE to a date and the time of storing plays
    // no part.
    const QString keep = QDate::currentDate().addDays(30).toString(QStringLiteral("dd.MM.yyyy"));
    // Expects two rows that share the first id as their group. The first keeps K-8, the number of
    // the second store, and heads the group; the other holds K-9 under its own id. Both have the
    // same counts and data starting with KSPF. As the list is complete, the refused store must
    // have left neither a row nor a change of number.
    EXPECT_EQ(committed("select ID, GROUP_ID, trim(NUMBER), WINS_P, WINS_W, WINNUM, cast(DELDATE as date), "
                        "cast(substring(DATA from 1 for 4) as varchar(4)) from PROPOSAL order by ID")
                  .join(';')
                  .toStdString(),
              QStringLiteral("%1|%1|K-8|3|0|3|%2|KSPF;%3|%1|K-9|3|0|3|%2|KSPF").arg(firstId).arg(keep).arg(groupedId)
                  .toStdString());
    QStringList texts;
    for (const vh::ui::MessageRequest &m : ui.messages())
        texts << m.text;
    // Three of the four stores succeed, so the confirmation must appear exactly three times.
    EXPECT_EQ(texts.count(QStringLiteral("Данные сохранены в базе.")), 3) << texts.join('\n').toStdString();
}

// "Информация о заказчике" shows the open offer's customer data, number and ready date and takes
// back what the user changed; a cancelled dialog changes nothing. An offer without a date (as one
// stored in the database) shows today's, not the day the date count starts from.
TEST_F(OfferStreamRunTest, TheCustomerInformationOfTheOffer)
{
    ScriptedUi ui;
    QString shownNumber, shownAddress;
    QDate shownReady, shownDate;
    QString number, contact, cancelledContact;
    double ready = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ownChain(form);
                      TOfferStream o = offer(form);
                      // The ready date is set here because the fixture's offer has none. The
                      // offer's own date stays unset, which is the case where the dialog must show
                      // today's.
                      o.ReadyDate = vh::text::dateTimeToDouble(QDateTime(QDate(2027, 2, 1), QTime(0, 0)));
                      ASSERT_TRUE(form.LoadOfferStream(WriteOfferStream(o)));
                      // Runs while the dialog is open: it first reads what was filled in, then
                      // types the changes, and the OK follows afterwards.
                      ui.answerModal(vh::ui::mrOk, [&](QObject *f) {
                          auto *dialog = qobject_cast<TCustInfoFrm *>(f);
                          ASSERT_TRUE(dialog);
                          shownNumber = dialog->edNumber->text();
                          shownAddress = dialog->edAddress->text();
                          shownReady = dialog->GetMakeDate();
                          shownDate = dialog->edDate->date();
                          dialog->edNumber->setText(QStringLiteral("П-18"));
                          dialog->edKont->setText(QStringLiteral("Иванов"));
                          dialog->SetMakeDate(QDate(2027, 3, 1));
                      });
                      form.Action(QStringLiteral("miCommPropInfo"))->trigger();
                      number = form.State.OrderNumber;
                      contact = form.State.CustomerName;
                      ready = form.State.OfferReadyDate;
                      // The second round goes through the tool button and is cancelled after
                      // typing another contact, so it covers both the other command and the
                      // discarding of input.
                      ui.answerModal(vh::ui::mrCancel, [](QObject *f) {
                          qobject_cast<TCustInfoFrm *>(f)->edKont->setText(QStringLiteral("Никто"));
                      });
                      form.Action(QStringLiteral("ToolButton21"))->trigger();
                      cancelledContact = form.State.CustomerName;
                  }),
              0);
    EXPECT_EQ(shownNumber, QStringLiteral("П-17"));
    EXPECT_EQ(shownAddress, QStringLiteral("ул. Лесная, 5"));
    EXPECT_EQ(shownReady, QDate(2027, 2, 1));
    EXPECT_EQ(shownDate, QDate::currentDate());
    EXPECT_EQ(number, QStringLiteral("П-18"));
    EXPECT_EQ(contact, QStringLiteral("Иванов"));
    // Both sides come from the same conversion of midnight on the same day, so exact equality of
    // the doubles is justified.
    EXPECT_EQ(ready, vh::text::dateTimeToDouble(QDateTime(QDate(2027, 3, 1), QTime(0, 0))));
    // Still the contact from the confirmed round, not the one typed before cancelling.
    EXPECT_EQ(cancelledContact, QStringLiteral("Иванов"));
}

// "Заказ" > "Сохранить как файл обмена" writes an order's stage: while an offer is open it is
// disabled, not a click that does nothing.
TEST_F(OfferStreamRunTest, TheExchangeFileIsAnOrdersCommand)
{
    ScriptedUi ui;
    // Starts as true, so the check fails if the callback stops before reading the action.
    bool exchange = true;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ownChain(form);
                      ASSERT_TRUE(form.LoadOfferStream(WriteOfferStream(offer(form))));
                      // Read after the load, since the state of the command has to follow the
                      // offer that has just been opened.
                      exchange = form.Action(QStringLiteral("N85"))->isEnabled();
                  }),
              0);
    EXPECT_FALSE(exchange);
    EXPECT_TRUE(ui.messages().isEmpty());
}
