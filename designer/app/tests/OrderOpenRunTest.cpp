// Opening a stored order in the running designer: the positions stored by the position store come
// back as hidden windows with their buttons, the header as the order row holds it.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/data/OVBase.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/orders/forms/CngNumFrm.h"
#include "designer/orders/offers/OfferFileHead.h"
#include "designer/orders/offers/OfferStream.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/DateDouble.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

constexpr int32_t Order = 72;
// Packed percentages: whole percent in the low byte, hundredths in the high one; a markup's
// hundredths above 100 clear the items flag.
constexpr int32_t Skid = 5 + 25 * 256;   // 5.25 %
constexpr int32_t Nacen = 10 + 150 * 256 - 65536; // 10.50 %, items flag clear, as the 16-bit column holds it

// What the main window shows of the open order.
struct Opened {
    QString caption;
    bool noDocument = true;
    int32_t orderId = -1, stageId = -1, planned = 0, designed = 0;
    QList<int32_t> windows;         // position numbers, ascending
    QList<int32_t> frames;          // frames per window
    QList<int32_t> buttons;         // position numbers of the bar's buttons
    QList<int32_t> itemCounts;      // the buttons' item counts
    QList<bool> shown;              // whether each window is an MDI child
    QList<QString> stageWindows;    // material:ordered of the stage
    double discount = 0, markup = 0;
    bool markupOnItems = true;
    QString discountLabel;
};

class OrderOpenRunTest : public RunningDesigner {
protected:
    void SetUp() override
    {
        RunningDesigner::SetUp();
        prepareOrder();
    }

    // A new demo copy and installation holding only the order.
    void freshOrder()
    {
        startAgain();
        writeSettledSettings();
        prepareOrder();
    }

    // Order 2001/1 of the demo dealer, MANAGER's, with its stage ordering 3 PVC windows.
    void prepareOrder()
    {
        prepare({"insert into WINORDER (ID, NUMBER) values (52, '2001')",
                 "insert into STAGE (ID, ORDERID, CUSER_MAN) values (62, 52, 'MANAGER')",
                 QStringLiteral("insert into ORDERS (ID, DEALER, NUMBER, MAN_ID, WIN_NUM, SKID, NACEN, CUSER) "
                                "values (%1, 1, '2001/1  ', 62, 3, %2, %3, 'MANAGER')")
                     .arg(Order)
                     .arg(Skid)
                     .arg(Nacen),
                 "insert into STAGE_WINNUM (ID, STAGE_ID, MATERIAL, WINNUM) values (1, 62, 'P', 3)"});
    }

    // Stores a position of the demo's system 1 with constructions of these widths (1200 high),
    // its count of window rows, through the position store.
    static void storePosition(TForm1 &form, int32_t pos, std::initializer_list<double> widths, int32_t rows = 1)
    {
        TDesignParams params;
        params.Mat = 1;
        params.IdProfSys = 1;
        TForm2 source(&form, params);
        std::vector<TSaveFrame> records;
        TGlassDescr glass;
        glass.IdShtpClr = 1;
        for (double width : widths)
            records.push_back(
                TMainFrame::CreateFromContour(width, 1200, 1, 0, 0, 1, &source, 1, 1, glass, 1)->SaveToSvFrame());
        QByteArray stream;
        vh::bin::BinaryWriter out(&stream);
        WriteSvFrameBlock(records, out);
        storeStream(pos, stream, rows);
    }

    // Stores a position whose window rows carry that design stream.
    static void storeStream(int32_t pos, const QByteArray &stream, int32_t rows = 1, bool infoOnly = false)
    {
        QVector<TWindowSave> windows(rows);
        for (TWindowSave &w : windows) {
            w.Values.OrderId = Order;
            w.Values.Pos = pos;
            w.Values.W = 1000;
            w.Values.H = 1200;
            w.Values.InfoOnly = infoOnly;
            w.Unprojected = infoOnly;
            w.Design = stream;
        }
        OVBase->SavePositionWindows(Order, pos, windows, TBarPricing{});
        OVBase->TrW.commit();
    }

    // The order list on one order, as the start-up loader leaves it for "b <id>".
    static void selectOrder(int32_t id)
    {
        vh::db::QueryDataSet &orders = OVBase->LocOrders;
        orders.close();
        orders.setParam(QStringLiteral("ORD_BY"), QStringLiteral("SINGLE"));
        orders.setParam(QStringLiteral("ARCH"), 1);
        orders.setParam(QStringLiteral("ORD_ID"), id);
        orders.open();
    }

    // What the start-up does for "b <id>": the order list on that order, then the opening.
    static void openCommandLineOrder(TForm1 &form, int32_t id)
    {
        selectOrder(id);
        OrderFromCommandLine = true;
        form.SetNoDocumentState(false);
        form.State.PositionToShow = 1;
        form.OpenOrder(nullptr);
        OrderFromCommandLine = false;
    }

    static Opened opened(TForm1 &form)
    {
        Opened o;
        o.caption = form.windowTitle();
        o.noDocument = form.State.NoDocument;
        o.orderId = form.State.OrderId;
        o.stageId = form.State.StageId;
        o.planned = form.State.PlannedWindows;
        o.designed = form.State.DesignedWindows;
        for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
            o.windows << w->PosNumber;
            o.frames << static_cast<int32_t>(w->BlockManager->Frames().size());
            o.shown << form.ListFrm->MdiChildren().contains(w);
        }
        for (TSpeedPos *b : form.Panel1->findChildren<TSpeedPos *>()) {
            o.buttons << b->PositionNumber();
            o.itemCounts << b->ItemCount();
        }
        for (const TMaterialWindows &m : form.OrderHead.LoadedWindows)
            o.stageWindows << m.MaterialId + ':' + QString::number(m.WinNum);
        o.discount = form.State.Discount;
        o.markup = form.State.Markup;
        o.markupOnItems = form.State.MarkupOnItems;
        o.discountLabel = form.Label1->text();
        return o;
    }
};

} // namespace

// "Заказ" > "Открыть" with the order chosen in the dialog, and the command line's order: the
// positions come back in their windows, the first one shown, the header as the row holds it.
TEST_F(OrderOpenRunTest, AStoredOrderOpensWithItsPositionsAndHeader)
{
    for (const bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu ? "menu" : "command line");
        if (!fromMenu)
            freshOrder();
        ScriptedUi ui;
        Opened o;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 2, {800});
                          storePosition(form, 1, {1000, 600}, 2);
                          if (fromMenu) {
                              ui.answerModal(vh::ui::mrOk, [](QObject *) {
                                  ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), Order));
                              });
                              form.Action(QStringLiteral("N10"))->trigger();
                          } else {
                              openCommandLineOrder(form, Order);
                          }
                          o = opened(form);
                      }),
                  0);
        EXPECT_EQ(o.caption, QStringLiteral("Заказ № 2001/1"));
        EXPECT_FALSE(o.noDocument);
        EXPECT_EQ(o.orderId, Order);
        EXPECT_EQ(o.stageId, 62);
        EXPECT_EQ(o.planned, 3);
        EXPECT_EQ(o.designed, 3) << "the stored window rows";
        EXPECT_EQ(o.windows, (QList<int32_t>{1, 2}));
        EXPECT_EQ(o.frames, (QList<int32_t>{2, 1}));
        EXPECT_EQ(o.shown, (QList<bool>{true, false})) << "only the first position is shown";
        EXPECT_EQ(o.buttons, (QList<int32_t>{1, 2}));
        EXPECT_EQ(o.itemCounts, (QList<int32_t>{2, 1}));
        EXPECT_EQ(o.stageWindows, QStringList{QStringLiteral("P:3")});
        EXPECT_DOUBLE_EQ(o.discount, 5.25);
        EXPECT_DOUBLE_EQ(o.markup, 10.5);
        EXPECT_FALSE(o.markupOnItems);
        EXPECT_EQ(o.discountLabel, QStringLiteral("Скидка : 5,25%"));
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

// An order the list does not hold (deleted, or an unknown number on the command line) is named in
// a message; nothing opens, and a cancelled dialog leaves no order open either.
TEST_F(OrderOpenRunTest, AMissingOrderOrACancelledChoiceOpensNothing)
{
    ScriptedUi ui;
    Opened missing, cancelled;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      storePosition(form, 1, {1000});
                      ui.answer(vh::ui::IdOk);
                      openCommandLineOrder(form, 999);
                      missing = opened(form);
                      ui.answerModal(vh::ui::mrCancel);
                      form.Action(QStringLiteral("N10"))->trigger();
                      cancelled = opened(form);
                  }),
              0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Заказ не найден."));
    for (const Opened &o : {missing, cancelled}) {
        EXPECT_EQ(o.caption, QStringLiteral("Нет открытых заказов"));
        EXPECT_TRUE(o.noDocument);
        EXPECT_EQ(o.orderId, -1);
        EXPECT_TRUE(o.windows.isEmpty());
        EXPECT_TRUE(o.buttons.isEmpty());
    }
}

// Only the first drawn position's design is asked for its version (a described one is not): one
// before 5 is named; a position whose design cannot be rebuilt opens as an empty window, named in
// a warning.
TEST_F(OrderOpenRunTest, TheFirstDrawnPositionsOldDesignWarnsAndAnUnreadableOneOpensEmpty)
{
    QByteArray version2;
    vh::bin::BinaryWriter(&version2).i32(2);
    version2.append(16, '\0');
    // A block of one record cut short.
    QByteArray broken;
    vh::bin::BinaryWriter cut(&broken);
    cut.i32(9);
    cut.i32(1);
    cut.i32(7);
    const QString oldDesign = QStringLiteral("Для просмотра и редактирования дополнительной комлектации данного\r\n "
                                             "заказа используйте более старую версию OVDesigner.exe!");
    const QString unreadable = QStringLiteral("Не удалось восстановить конструкции позиций: 4.\nПозиции открыты пустыми.");
    const struct {
        bool secondOld; // else the third position is the old one
        QStringList messages;
    } cases[] = {{true, {oldDesign, unreadable}}, {false, {unreadable}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.secondOld);
        freshOrder();
        ScriptedUi ui;
        Opened o;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storeStream(1, version2, 1, true);
                          if (c.secondOld) {
                              storeStream(2, version2);
                              storePosition(form, 3, {900});
                          } else {
                              storePosition(form, 2, {900});
                              storeStream(3, version2);
                          }
                          storeStream(4, broken);
                          for (qsizetype i = 0; i < c.messages.size(); ++i)
                              ui.answer(vh::ui::IdOk);
                          openCommandLineOrder(form, Order);
                          o = opened(form);
                      }),
                  0);
        QStringList texts;
        for (const vh::ui::MessageRequest &m : ui.messages())
            texts << m.text;
        EXPECT_EQ(texts.join('|'), c.messages.join('|')) << texts.join('|').toStdString();
        EXPECT_EQ(o.windows, (QList<int32_t>{1, 2, 3, 4}));
        EXPECT_EQ(o.frames, (c.secondOld ? QList<int32_t>{0, 0, 1, 0} : QList<int32_t>{0, 1, 0, 0}));
        EXPECT_EQ(o.caption, QStringLiteral("Заказ № 2001/1"));
    }
}

// With right 7 the discount button works, unless the order's discount (5.25) or markup (10.50) lies
// beyond the user's limits: then the order keeps them as they are.
TEST_F(OrderOpenRunTest, TheDiscountButtonNeedsRight7AndTheOrderWithinTheUsersLimits)
{
    const struct {
        bool right7;
        int minRed, maxRed, minChrg, maxChrg;
        bool editable;
    } cases[] = {{true, 0, 10, 0, 20, true},  {false, 0, 10, 0, 20, false}, {true, 6, 10, 0, 20, false},
                 {true, 0, 5, 0, 20, false},  {true, 0, 10, 11, 20, false}, {true, 0, 10, 0, 10, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.right7 << " " << c.minRed << ".." << c.maxRed << " " << c.minChrg << ".."
                                        << c.maxChrg);
        freshOrder();
        prepare({QStringLiteral("update USERS set MIN_RED = %1, MAX_RED = %2, MIN_CHRG = %3, MAX_CHRG = %4 "
                                "where LOGIN = 'MANAGER'")
                     .arg(c.minRed)
                     .arg(c.maxRed)
                     .arg(c.minChrg)
                     .arg(c.maxChrg)});
        if (c.right7)
            prepare({"insert into RIGHTS_FOR_USR (USR, RGHT) values (1, 7)"});
        ScriptedUi ui;
        bool enabled = !c.editable, editable = !c.editable;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 1, {1000});
                          openCommandLineOrder(form, Order);
                          enabled = form.Action(QStringLiteral("ButtSkidka"))->isEnabled();
                          editable = form.State.DiscountEditable;
                      }),
                  0);
        EXPECT_EQ(enabled, c.editable);
        EXPECT_EQ(editable, c.editable);
    }
}

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The save dialog of the exchange file answered with that path.
void chooseFile(ScriptedUi &ui, const QString &path)
{
    ui.answerModal(vh::ui::mrOk, [path](QObject *form) {
        auto *dialog = qobject_cast<QFileDialog *>(form);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Сохранение коммерческого предложения"));
        dialog->selectFile(path);
    });
}

} // namespace

// "Сохранить как файл обмена": nothing without an open order; the open order with its stage's
// delivery data and notes, as an exchange file that the offer file search lists too; No to the
// overwrite question and a file that cannot be saved both report "не сохранен!" and leave what
// was there.
TEST_F(OrderOpenRunTest, TheExchangeFileOfTheOpenOrder)
{
    prepare({QStringLiteral("update WINORDER set NOTE1 = 'первая', NOTE3 = 'третья' where ID = 52"),
             QStringLiteral("update STAGE set ADDRESS = 'ул. Лесная, 5', FIO = 'Петров', KONTAKTDATA = '+7 000', "
                            "NOTE = 'этап', MAKEDATE = '2026-12-20', DELIVERYTIME = 'утро' where ID = 62")});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("2001.vhobp"));
    const QString kept = folder.filePath(QStringLiteral("kept.vhobp"));
    const QString unwritable = folder.filePath(QStringLiteral("missing/x.vhobp"));
    {
        QFile old(kept);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ScriptedUi ui;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      storePosition(form, 2, {800});
                      storePosition(form, 1, {1000, 600}, 2);
                      form.N85Click();
                      ui.answerModal(vh::ui::mrOk, [](QObject *) {
                          ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), Order));
                      });
                      form.Action(QStringLiteral("N10"))->trigger();
                      chooseFile(ui, path);
                      ui.answer(vh::ui::IdOk);
                      form.Action(QStringLiteral("N85"))->trigger();
                      chooseFile(ui, kept);
                      ui.answer(vh::ui::IdNo).answer(vh::ui::IdOk);
                      form.N85Click();
                      chooseFile(ui, unwritable);
                      ui.answer(vh::ui::IdOk);
                      form.N85Click();
                  }),
              0);
    const QString notSaved = QStringLiteral(" для заказа №2001/1 не сохранен!");
    QStringList texts;
    for (const vh::ui::MessageRequest &m : ui.messages())
        texts << m.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Файл ") + path + QStringLiteral(" для заказа №2001/1 сохранен"),
                                  QStringLiteral("Файл с таким именем существует! Заменить?"),
                                  QStringLiteral("Файл ") + kept + notSaved,
                                  QStringLiteral("Файл ") + unwritable + notSaved}));
    EXPECT_EQ(fileBytes(kept), "old");
    EXPECT_FALSE(QFile::exists(unwritable));

    TOfferStream offer;
    ASSERT_EQ(ReadOfferStream(fileBytes(path), offer), TOfferRead::Read);
    EXPECT_EQ(offer.Exchange, 1);
    EXPECT_EQ(offer.Number, QStringLiteral("2001/1"));
    EXPECT_EQ(offer.Address, QStringLiteral("ул. Лесная, 5"));
    EXPECT_EQ(offer.Contact, QStringLiteral("Петров"));
    EXPECT_EQ(offer.Phone, QStringLiteral("+7 000"));
    EXPECT_EQ(offer.DeliveryTime, QStringLiteral("утро"));
    EXPECT_EQ(offer.ReadyDate, vh::text::dateTimeToDouble(QDateTime(QDate(2026, 12, 20), QTime())));
    EXPECT_EQ(offer.Notes, (std::array<QString, 4>{QStringLiteral("первая"), QString(), QStringLiteral("третья"),
                                                   QStringLiteral("этап")}));
    EXPECT_EQ(offer.ItemTotal, 3);
    ASSERT_EQ(offer.Positions.size(), 2);
    EXPECT_EQ(offer.Positions[0].Number, 1);
    EXPECT_EQ(offer.Positions[0].ItemCount, 2);
    EXPECT_EQ(offer.Positions[0].Frames.size(), 2u) << "both frames of the first position";
    EXPECT_EQ(offer.Positions[1].Number, 2);
    EXPECT_EQ(offer.Positions[1].Frames.size(), 1u);
    EXPECT_EQ(offer.PricePeriodId, -1);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<TOfferFileHead> head = ReadOfferFileHead(file);
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->Number, QStringLiteral("2001/1"));
    EXPECT_EQ(head->WindowCount, 3);
}

// "Изменить номер заказа": with no order open the order of the typed old number is renamed and the
// caption stays; the open order is renamed with the number it shows, caption following; a number
// in use is refused; a rename the database refuses is rolled back and named.
TEST_F(OrderOpenRunTest, TheOrderNumberChange)
{
    prepare({"insert into WINORDER (ID, NUMBER) values (53, '3001')",
             "create trigger WINORDER_NO_RENAME for WINORDER before update as begin "
             "if (new.NUMBER = '9999') then new.ID = null; end"});
    ScriptedUi ui;
    QString closedCaption, closedProposal, openCaption, openProposal, usedCaption, failedCaption;
    bool writeOpen = true;
    const auto renumber = [&](QString &proposed, const QString &oldNumber, const QString &newNumber) {
        ui.answerModal(vh::ui::mrOk, [&proposed, oldNumber, newNumber](QObject *form) {
            auto *dialog = qobject_cast<TCngNumFrm *>(form);
            ASSERT_TRUE(dialog);
            proposed = dialog->Edit1->text();
            if (!oldNumber.isEmpty())
                dialog->Edit1->setText(oldNumber);
            dialog->Edit2->setText(newNumber);
        });
    };
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      storePosition(form, 1, {1000});
                      const QString before = form.windowTitle();
                      renumber(closedProposal, QStringLiteral("3001"), QStringLiteral("3002"));
                      form.N88Click();
                      closedCaption = form.windowTitle() == before ? QStringLiteral("unchanged") : form.windowTitle();
                      openCommandLineOrder(form, Order);
                      renumber(openProposal, {}, QStringLiteral("2002"));
                      form.Action(QStringLiteral("N88"))->trigger();
                      openCaption = form.windowTitle();
                      QString ignored;
                      renumber(ignored, {}, QStringLiteral("3002"));
                      ui.answer(vh::ui::IdOk);
                      form.N88Click();
                      usedCaption = form.windowTitle();
                      renumber(ignored, {}, QStringLiteral("9999"));
                      ui.answer(vh::ui::IdOk);
                      form.N88Click();
                      failedCaption = form.windowTitle();
                      writeOpen = OVBase->TrW.isActive();
                  }),
              0);
    EXPECT_EQ(closedProposal, QString()) << "no order open: the old number starts empty";
    EXPECT_EQ(closedCaption, QStringLiteral("unchanged"));
    EXPECT_EQ(openProposal, QStringLiteral("2001/1"));
    EXPECT_EQ(openCaption, QStringLiteral("Заказ № 2002"));
    EXPECT_EQ(usedCaption, QStringLiteral("Заказ № 2002"));
    EXPECT_EQ(failedCaption, QStringLiteral("Заказ № 2002")) << "a failed rename keeps the number";
    EXPECT_FALSE(writeOpen) << "a failed rename is rolled back";
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Номер заказа уже существует"));
    EXPECT_TRUE(ui.messages()[1].text.startsWith(QStringLiteral("Не удалось изменить номер заказа.")));
    EXPECT_EQ(committed("select trim(NUMBER) from WINORDER where ID in (52, 53) order by ID"),
              (QStringList{QStringLiteral("2002"), QStringLiteral("3002")}));
}
