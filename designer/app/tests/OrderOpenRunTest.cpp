// Opening a stored order in the running designer: the positions stored by the position store come
// back as hidden windows with their buttons, the header as the order row holds it.
#include "common/files/FileCont.h"
#include "designer/app/AutomationServer.h"
#include "designer/app/tests/NewWindowAnswers.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/app/tests/StoredOrders.h"
#include "designer/core/LocalSettings.h"
#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/reports/forms/DocumentItem.h"
#include "designer/orders/forms/CngNumFrm.h"
#include "designer/orders/offers/OfferFileHead.h"
#include "designer/orders/offers/OfferStream.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/NewWindowDialog.h"
#include "designer/ui/PropFrm.h"
#include "designer/ui/StartPanel.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/WinParamsStream.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/FrameOrigin.h"
#include "designer/ui/dialogs/SelectColorFrame.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/SetWoodProfFrame.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"
#include "platform/dataset/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/text/DateDouble.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QSet>
#include <QXmlStreamReader>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <utility>

namespace {

using vh::ui::ScriptedUi;

// Id of the ORDERS row that prepareOrder inserts. Several SQL strings further down write 72 out
// instead of using this constant, for example the update of WIN_NUM and the query of saved
// positions, so a new value here has to be carried into them too.
constexpr int32_t Order = 72;
// The first marker takes the designed count and the second the ordered count, filled by two
// chained arg calls. The expectations compare whole message texts, so the line break and the
// quoted menu name are part of the check.
const QString AllWindowsDesigned =
    QStringLiteral("Все окна заказа спроектированы (%1 из %2).\nКоличество окон заказа меняется в \"Инфо/деньги\".");
// A profile of the demo's system 1 and one that may replace it.
constexpr int32_t OldProfile = 1, NewProfile = 2;
// Packed percentages: whole percent in the low byte, hundredths in the high one; a markup's
// hundredths above 100 clear the items flag.
constexpr int32_t Skid = 5 + 25 * 256;   // 5.25 %
// 10 + 150 * 256 is 38410, more than the 32767 a signed 16-bit column can hold, so the same bits
// are written as 38410 - 65536 = -27126. The high byte 150 is above 100, which gives 150 - 100 =
// 50 hundredths and the cleared flag. The opening reads this back as a markup of 10.5 with
// markupOnItems false.
constexpr int32_t Nacen = 10 + 150 * 256 - 65536; // 10.50 %, items flag clear, as the 16-bit column holds it

// What the main window shows of the open order.
struct Opened {
    // Window title of the main form. With no order open it reads "Нет открытых заказов", so the
    // caption alone tells whether an opening took effect.
    QString caption;
    // The starting values here and below describe a program without an order. If a run stops
    // before opened is called, the expectations of a successful opening therefore fail instead of
    // passing by accident.
    bool noDocument = true;
    // planned and designed count windows, not positions: a position of two items counts twice. The
    // id -1 is also what the main form itself holds while nothing is open.
    int32_t orderId = -1, stageId = -1, planned = 0, designed = 0;
    // windows, frames and shown are filled in one loop, so the same index means the same position
    // window in all three lists.
    QList<int32_t> windows;         // position numbers, ascending
    // Number of constructions in the window; 0 means that the position opened empty, as one does
    // whose stored design could not be rebuilt.
    QList<int32_t> frames;          // frames per window
    // Parallel to itemCounts, but taken from the button bar and not from the window list.
    // Comparing it with windows shows that buttons and windows agree.
    QList<int32_t> buttons;         // position numbers of the bar's buttons
    QList<int32_t> itemCounts;      // the buttons' item counts
    QList<bool> shown;              // whether each window is an MDI child
    // One text per material, such as "P:3" for three ordered windows of material P. It comes from
    // the loaded stage rows, not from the order's WIN_NUM.
    QList<QString> stageWindows;    // material:ordered of the stage
    // Percentages already unpacked from the SKID and NACEN columns, so 5.25 stands for 5.25 %.
    double discount = 0, markup = 0;
    bool markupOnItems = true;
    QString discountLabel;
};

// Puts one order into the database and leaves its positions to the tests. The helpers that build a
// construction need the running main form, so a test stores its positions inside the function
// given to run, opens the order afterwards, copies what it wants to check into locals and compares
// them once run has returned. Tests with several cases call freshOrder in between, so that no case
// sees the rows of the one before.
class OrderOpenRunTest : public RunningDesignerWithOrder {
protected:
    // Order 2001/1 of the demo dealer, MANAGER's, with its stage ordering 3 PVC windows.
    void prepareOrder() override
    {
        // The rows go in from parent to child: the customer order 52, its stage 62, the order that
        // names the stage, and the ordered count per material. NUMBER is stored with two trailing
        // blanks while the expected caption ends at "2001/1", so the padding has to be dropped on
        // reading. The ordered count 3 stands both in WIN_NUM and in WINNUM, and tests that need
        // more room raise the two together.
        prepare({"insert into WINORDER (ID, NUMBER) values (52, '2001')",
                 "insert into STAGE (ID, ORDERID, CUSER_MAN) values (62, 52, 'MANAGER')",
                 QStringLiteral("insert into ORDERS (ID, DEALER, NUMBER, MAN_ID, WIN_NUM, SKID, NACEN, CUSER) "
                                "values (%1, 1, '2001/1  ', 62, 3, %2, %3, 'MANAGER')")
                     .arg(Order)
                     .arg(Skid)
                     .arg(Nacen),
                 "insert into STAGE_WINNUM (ID, STAGE_ID, MATERIAL, WINNUM) values (1, 62, 'P', 3)"});
    }

    // Positions, the order list and the opening on this fixture's order.
    static void storePosition(TForm1 &form, int32_t pos, std::initializer_list<double> widths, int32_t rows = 1,
                              bool priced = false)
    {
        // Each width gives one construction and rows gives the item count: widths {1000, 600} with
        // rows 2 come back as a window with two frames whose button counts 2. Positions may be
        // stored in any order of their numbers.
        StoredOrders::StorePosition(form, Order, pos, widths, rows, priced);
    }

    // Stores a single-construction position that is a member of the block, saved at that revision,
    // its block data naming the colour the block window takes and its place in the block.
    static void storeBlockMember(TForm1 &form, int32_t pos, int32_t block, int32_t revision, int32_t color, double x)
    {
        // The material and profile system given here belong to a helper window that exists just to
        // build the construction. What the block window is to take over is written separately,
        // into the window parameters further down.
        TDesignParams params;
        params.Mat = 1;
        params.IdProfSys = 1;
        // A local window with the main form as its parent. It is destroyed when the function ends,
        // which also takes it off the form, so everything needed from it must be in the saved
        // record by then.
        TForm2 source(&form, params);
        TGlassDescr glass;
        glass.IdShtpClr = 1;
        // The construction is turned into its stored record at once; from here on the function
        // changes the record and no longer the construction.
        TSaveFrame record =
            TMainFrame::CreateFromContour(1000, 1200, 1, 0, 0, 1, &source, 1, 1, glass, 1)->SaveToSvFrame();
        // These parameters are what a block window is rebuilt from. The colour is the value to
        // watch: it differs between the members in the revision case, so it shows which member's
        // data was used.
        TWinParams stored;
        stored.IdProfSys = 1;
        stored.IdClr = color;
        stored.DescrProfSys = QStringLiteral("Система");
        // Starts from the extras the construction saved itself and adds the block's keys, so that
        // the entries already there stay. The result has to be put back with Serialize, since the
        // record holds only the packed bytes.
        TBufData extras(record.Extras);
        extras.SetBlob(KeyWindowParams, WriteWinParams(stored));
        // Place of the construction inside the block. The members are given x = 0 and x = 1000
        // with y = 0, and the block window must show the same values as its placements.
        extras.SetDouble(KeyBlockItemX, x);
        extras.SetDouble(KeyBlockItemY, 0);
        // Among the members of one block the highest revision decides whose window parameters
        // count: with revisions 3 and 4 and colours 11 and 12, the block window takes colour 12.
        extras.SetInt(KeyBlockValue, revision);
        record.Extras = extras.Serialize();
        const std::vector<TSaveFrame> records{record};
        QByteArray stream;
        // The writer appends to stream through the pointer, so stream must outlive it and is
        // complete once the block of records has been written.
        vh::bin::BinaryWriter out(&stream);
        WriteSvFrameBlock(records, out);
        // The block number is stored beside the stream and not in it. With block 0 the record
        // still carries block data, yet the opening makes no block window: membership follows from
        // the number alone.
        storeStream(pos, stream, 1, false, block);
    }

    static void storeStream(int32_t pos, const QByteArray &stream, int32_t rows = 1, bool infoOnly = false,
                            int32_t block = 0)
    {
        // Stores the bytes as they are, without building a construction first. This lets a test
        // store an old version or a stream that breaks off, which storePosition cannot produce.
        StoredOrders::StoreStream(Order, pos, stream, rows, infoOnly, block);
    }

    static void selectOrder(int32_t id) { StoredOrders::SelectOrder(id); }
    // Once this returns the order is open with its windows and buttons, so callers read the state
    // directly afterwards. An id that is not in the table ends in a message, for which the caller
    // must have queued an answer.
    static void openCommandLineOrder(TForm1 &form, int32_t id) { StoredOrders::OpenCommandLineOrder(form, id); }

    // Copies plain values out of the running program, so that the result can be compared after run
    // has returned. It changes nothing and may be called several times in one run, for example
    // before and after a command that should leave the order alone.
    static Opened opened(TForm1 &form)
    {
        Opened o;
        o.caption = form.windowTitle();
        o.noDocument = form.State.NoDocument;
        o.orderId = form.State.OrderId;
        o.stageId = form.State.StageId;
        o.planned = form.State.PlannedWindows;
        o.designed = form.State.DesignedWindows;
        // FirstByNumber and NextByNumber take no window, so the list itself remembers how far the
        // walk has come. The body must not start another walk on the same list.
        for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
            o.windows << w->PosNumber;
            o.frames << static_cast<int32_t>(w->BlockManager->Frames().size());
            // Every position of the order has its window in the list, but one that was opened
            // hidden is not among the MDI children until the user goes to it.
            o.shown << form.ListFrm->MdiChildren().contains(w);
        }
        // Finds the buttons as children of the bar, whether visible or hidden, in child order.
        // Nothing sorts them here, so the expected ascending numbers also check the order in which
        // the buttons were made.
        for (TSpeedPos *b : form.Panel1->findChildren<TSpeedPos *>()) {
            o.buttons << b->PositionNumber();
            o.itemCounts << b->ItemCount();
        }
        // Joins the material and its ordered count into one text, which keeps the comparison a
        // plain list of strings.
        for (const TMaterialWindows &m : form.OrderHead.LoadedWindows)
            o.stageWindows << m.MaterialId + ':' + QString::number(m.WinNum);
        o.discount = form.State.Discount;
        o.markup = form.State.Markup;
        o.markupOnItems = form.State.MarkupOnItems;
        // The label is read as well as the number, because it is formatted separately, with a
        // comma as the decimal separator.
        o.discountLabel = form.Label1->text();
        return o;
    }

    // The profiles of every bar of the open order's constructions and their sashes.
    static QSet<int32_t> profileIds(TForm1 &form)
    {
        // A set, since the tests ask only whether a profile occurs. It is read from the open
        // windows and not from the database, so the order must be opened again before the result
        // says anything about what was stored.
        QSet<int32_t> ids;
        // A std::function and not a plain lambda, because the body calls itself for the sashes,
        // which may hold sashes of their own. It captures itself by reference and therefore must
        // not outlive this function.
        std::function<void(const TMainFrame &)> collect = [&](const TMainFrame &frame) {
            for (const TImpost *bar : frame.Bars)
                ids << bar->ProfId;
            for (const TMainFrame *sash : frame.Sashes)
                collect(*sash);
        };
        // First and Next walk the list without regard to the position numbers, which does not
        // matter for a set.
        for (TForm2 *w = form.ListFrm->First(); w; w = form.ListFrm->Next())
            for (const TMainFrame *frame : w->BlockManager->Frames())
                collect(*frame);
        return ids;
    }
};

} // namespace

// "Заказ" > "Открыть" with the order chosen in the dialog, and the command line's order: the
// positions come back in their windows, the first one shown, the header as the row holds it.
TEST_F(OrderOpenRunTest, AStoredOrderOpensWithItsPositionsAndHeader)
{
    // The fixture has prepared the order for the first round; the second needs a fresh one,
    // because the first has already stored its positions.
    for (const bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu ? "menu" : "command line");
        if (!fromMenu)
            freshOrder();
        // A new script for each round, so that the answers queued and the messages recorded belong
        // to one run of the program.
        ScriptedUi ui;
        Opened o;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          // Position 2 is stored before position 1 on purpose: the expected {1, 2}
                          // then shows that the opening sorts by number and does not follow the
                          // order of storing.
                          storePosition(form, 2, {800});
                          storePosition(form, 1, {1000, 600}, 2);
                          if (fromMenu) {
                              // The answer has to be queued before the command runs, since trigger
                              // returns only after the modal dialog has closed. The handler plays
                              // the user's choice by moving the order list's dataset to the wanted
                              // row, and mrOk then confirms it.
                              ui.answerModal(vh::ui::mrOk, [](QObject *) {
                                  ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), Order));
                              });
                              form.Action(QStringLiteral("N10"))->trigger();
                          } else {
                              openCommandLineOrder(form, Order);
                          }
                          // Taken inside run, while the form and its windows exist.
                          o = opened(form);
                      }),
                  0);
        EXPECT_EQ(o.caption, QStringLiteral("Заказ № 2001/1"));
        EXPECT_FALSE(o.noDocument);
        EXPECT_EQ(o.orderId, Order);
        // The stage id comes from the order's MAN_ID column, 62, and not from its own id.
        EXPECT_EQ(o.stageId, 62);
        // WIN_NUM of the order row.
        EXPECT_EQ(o.planned, 3);
        // Position 1 has two items and position 2 has one, so 2 + 1 = 3 windows are designed
        // although there are two positions.
        EXPECT_EQ(o.designed, 3) << "the stored window rows";
        EXPECT_EQ(o.windows, (QList<int32_t>{1, 2}));
        // Position 1 was stored with widths 1000 and 600, so it has two constructions; position 2
        // has one. The item counts below happen to be the same numbers but come from the rows.
        EXPECT_EQ(o.frames, (QList<int32_t>{2, 1}));
        EXPECT_EQ(o.shown, (QList<bool>{true, false})) << "only the first position is shown";
        EXPECT_EQ(o.buttons, (QList<int32_t>{1, 2}));
        EXPECT_EQ(o.itemCounts, (QList<int32_t>{2, 1}));
        EXPECT_EQ(o.stageWindows, QStringList{QStringLiteral("P:3")});
        // SKID holds 5 + 25 * 256 = 6405: 6405 modulo 256 is 5 whole percent, and 6405 divided by
        // 256 is 25 hundredths, which makes 5.25.
        EXPECT_DOUBLE_EQ(o.discount, 5.25);
        EXPECT_DOUBLE_EQ(o.markup, 10.5);
        EXPECT_FALSE(o.markupOnItems);
        EXPECT_EQ(o.discountLabel, QStringLiteral("Скидка : 5,25%"));
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

// The windows an opening fills hidden draw nothing until shown: the shown position's picture is on
// the canvas, and a hidden position gets its own picture when the user goes to it.
TEST_F(OrderOpenRunTest, HiddenPositionsDrawWhenTheUserGoesToThem)
{
    ScriptedUi ui;
    // True at the first pixel that is not pure white. An image without pixels gives false, so a
    // picture that was never made fails the check just as an empty canvas does.
    const auto drawn = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    // The bound controls and windows are kept for comparing addresses after the run; nothing is
    // read through these pointers then.
    QObject *boundFirst = nullptr, *boundSecond = nullptr;
    TForm2 *first = nullptr, *second = nullptr;
    QImage firstPicture, secondPicture;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      storePosition(form, 1, {1000});
                      // Two constructions here against one in the first position, so that the two
                      // pictures cannot be alike if both are drawn.
                      storePosition(form, 2, {800, 600});
                      openCommandLineOrder(form, Order);
                      first = form.ListFrm->FindByNumber(1);
                      second = form.ListFrm->FindByNumber(2);
                      // An ASSERT inside this function leaves only the function. The program still
                      // runs to its end, and the expectations after run then work on the starting
                      // values, which is why those are chosen to fail.
                      ASSERT_TRUE(first && second);
                      // The mark is still set while the window is hidden: its drawing is owed and
                      // will be made on the first show. It has to be read before GoToPosition,
                      // which clears it.
                      EXPECT_EQ(second->DrawOnFirstShow, 1);
                      boundFirst = form.GetDirectDraw()->BoundControl;
                      // The canvas is shared by the positions and drawn over when the user moves
                      // on, so the picture is copied before the second position is shown.
                      firstPicture = form.GetDirectDraw()->Shown().copy();
                      second->PositionButton->GoToPosition();
                      // Showing the window leaves work in the event queue; the mark and the canvas
                      // are read after it has been handled.
                      QApplication::processEvents();
                      EXPECT_EQ(second->DrawOnFirstShow, 0);
                      boundSecond = form.GetDirectDraw()->BoundControl;
                      secondPicture = form.GetDirectDraw()->Shown().copy();
                  }),
              0);
    EXPECT_EQ(boundFirst, first);
    EXPECT_TRUE(drawn(firstPicture));
    EXPECT_EQ(boundSecond, second);
    EXPECT_TRUE(drawn(secondPicture));
    // A canvas that still showed the first position would also count as drawn, so the pictures
    // must differ as well.
    EXPECT_NE(firstPicture, secondPicture);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The windows an opening fills hidden make their tool bars and lists only when shown, and then
// show what they hold: the bars' rows, the glass rows and the tool bars' buttons in their state.
TEST_F(OrderOpenRunTest, HiddenPositionsMakeTheirPanelsWhenTheUserGoesToThem)
{
    ScriptedUi ui;
    // Each value starts as the wrong outcome: true where false is expected, false where true is
    // expected and -1 for the row counts.
    bool builtWhileHidden = true, shownBuilt = false;
    QObject *hiddenBar = nullptr, *hiddenList = nullptr;
    int bars = 0, barRows = -1, glassItems = 0, glassRows = -1;
    bool impostButtons = false, muntinBarHidden = false, blockBarHidden = false, listsAboveGrips = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      storePosition(form, 1, {1000});
                      storePosition(form, 2, {800});
                      openCommandLineOrder(form, Order);
                      TForm2 *first = form.ListFrm->FindByNumber(1);
                      TForm2 *second = form.ListFrm->FindByNumber(2);
                      ASSERT_TRUE(first && second);
                      // Both states are read before going to the second position, since that is
                      // what makes its panels.
                      shownBuilt = first->DeferredPanels.isBuilt();
                      builtWhileHidden = second->DeferredPanels.isBuilt();
                      // Looked up by name, because the window's own pointer could not tell a bar
                      // that does not exist. Both lookups must find nothing while the position is
                      // hidden.
                      hiddenBar = second->findChild<QToolBar *>(QStringLiteral("PanImp"));
                      hiddenList = second->findChild<QListWidget *>(QStringLiteral("FurInf"));
                      // The window holds its glass items although the list that shows them has not
                      // been made yet. The number is taken now and compared with the rows later.
                      glassItems = int(second->GlassItems.size());
                      // Adds up the bars of the window's own constructions; sashes are not
                      // descended into. The profile list must later have one top-level row for
                      // each of these bars.
                      for (const TMainFrame *frame : second->BlockManager->Frames())
                          bars += int(frame->Bars.size());
                      // Goes there through the position button, the user's way, which shows the
                      // window and so builds its panels.
                      second->PositionButton->GoToPosition();
                      QApplication::processEvents();
                      barRows = second->ListView1->topLevelItemCount();
                      glassRows = second->ListView4->topLevelItemCount();
                      impostButtons = second->PanImp->actions().contains(second->HorImpTB) &&
                                      second->PanImp->actions().contains(second->VertImpTB);
                      // isHidden tells whether the widget itself was hidden, whatever the state of
                      // its parents. isVisible would also be false because of a hidden parent.
                      muntinBarHidden = second->PanShpros->isHidden();
                      // In the group's box layout a smaller index lies nearer the start, so the
                      // list must come before the grip that resizes it. indexOf gives -1 for a
                      // widget outside the layout; without the check for it, a list missing from
                      // the layout would count as lying above the grip.
                      const auto aboveGrip = [](TNavGroup *group, QWidget *list, const char *grip) {
                          QBoxLayout *body = group->BodyLayout();
                          const int gripAt = body->indexOf(group->findChild<QWidget *>(QLatin1String(grip)));
                          return gripAt >= 0 && body->indexOf(list) >= 0 && body->indexOf(list) < gripAt;
                      };
                      listsAboveGrips = aboveGrip(second->nbProf, second->ListView1, "pnProfSz") &&
                                        aboveGrip(second->nbGlass, second->ListView4, "pnGlsSz");
                      blockBarHidden = second->PanBlk->isHidden();
                  }),
              0);
    EXPECT_TRUE(shownBuilt);
    EXPECT_FALSE(builtWhileHidden);
    EXPECT_EQ(hiddenBar, nullptr);
    EXPECT_EQ(hiddenList, nullptr);
    // Guards the comparison that follows: without it, 0 rows for 0 bars would pass. The glass
    // items are checked in the same way.
    EXPECT_GT(bars, 0);
    EXPECT_EQ(barRows, bars);
    EXPECT_GT(glassItems, 0);
    EXPECT_EQ(glassRows, glassItems);
    EXPECT_TRUE(impostButtons);
    EXPECT_TRUE(muntinBarHidden);
    EXPECT_TRUE(blockBarHidden);
    EXPECT_TRUE(listsAboveGrips);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// An order the list does not hold (deleted, or an unknown number on the command line) is named in
// a message; nothing opens, and a cancelled dialog leaves no order open either.
TEST_F(OrderOpenRunTest, AMissingOrderOrACancelledChoiceOpensNothing)
{
    ScriptedUi ui;
    Opened missing, cancelled;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      // The fixture's order exists and has a position, so an opening that fell
                      // back to some other order would be noticed.
                      storePosition(form, 1, {1000});
                      // One answer for the message about the missing order. The cancelled dialog
                      // is expected to bring no message, so no second one is queued.
                      ui.answer(vh::ui::IdOk);
                      openCommandLineOrder(form, 999);
                      missing = opened(form);
                      // mrCancel without a handler: nothing is chosen in the dialog, and the
                      // command must end without touching the main window.
                      ui.answerModal(vh::ui::mrCancel);
                      form.Action(QStringLiteral("N10"))->trigger();
                      cancelled = opened(form);
                  }),
              0);
    // ASSERT and not EXPECT, since the next line reads element 0. The single message also shows
    // that cancelling said nothing.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Заказ не найден."));
    // Both snapshots must look like the program before its first opening, down to the order id -1.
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
    // The stream begins with its version as an int32; 2 lies below the limit of 5. The zero bytes
    // after it give no construction, so such a position opens with 0 frames, yet it is not named
    // among the unreadable ones.
    QByteArray version2;
    vh::bin::BinaryWriter(&version2).i32(2);
    version2.append(16, '\0');
    // A block of one record cut short.
    QByteArray broken;
    // Three int32 values make 12 bytes, after which the stream ends inside its only record. This
    // is the position that must be named as not rebuilt.
    vh::bin::BinaryWriter cut(&broken);
    cut.i32(9);
    cut.i32(1);
    cut.i32(7);
    // The text is compared exactly, with its spelling, the carriage return and the blank at the
    // start of the second line.
    const QString oldDesign = QStringLiteral("Для просмотра и редактирования дополнительной комлектации данного\r\n "
                                             "заказа используйте более старую версию OVDesigner.exe!");
    const QString unreadable = QStringLiteral("Не удалось восстановить конструкции позиций: 4.\nПозиции открыты пустыми.");
    // In the first case position 1 is old but only described, so position 2 is the first drawn
    // one; it is old too and is named. In the second case position 2 is current and position 3 is
    // old: nothing is said about it, because only the first drawn design is asked.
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
                          // Stored as described only. Its old version must bring no warning in
                          // either case.
                          storeStream(1, version2, 1, true);
                          if (c.secondOld) {
                              storeStream(2, version2);
                              storePosition(form, 3, {900});
                          } else {
                              storePosition(form, 2, {900});
                              storeStream(3, version2);
                          }
                          storeStream(4, broken);
                          // One answer per expected message, so a script with two expected
                          // messages gets two and the other gets one.
                          for (qsizetype i = 0; i < c.messages.size(); ++i)
                              ui.answer(vh::ui::IdOk);
                          openCommandLineOrder(form, Order);
                          o = opened(form);
                      }),
                  0);
        QStringList texts;
        for (const vh::ui::MessageRequest &m : ui.messages())
            texts << m.text;
        // Joined into one text, so that a failure prints the complete messages side by side.
        EXPECT_EQ(texts.join('|'), c.messages.join('|')) << texts.join('|').toStdString();
        // All four positions get a window, the old and the unreadable ones included; a bad design
        // costs the construction but not the position.
        EXPECT_EQ(o.windows, (QList<int32_t>{1, 2, 3, 4}));
        // The single frame belongs to the position stored with width 900, which is position 3 in
        // the first case and position 2 in the second.
        EXPECT_EQ(o.frames, (c.secondOld ? QList<int32_t>{0, 0, 1, 0} : QList<int32_t>{0, 1, 0, 0}));
        EXPECT_EQ(o.caption, QStringLiteral("Заказ № 2001/1"));
    }
}

// With right 7 the discount button works, unless the order's discount (5.25) or markup (10.50) lies
// beyond the user's limits: then the order keeps them as they are.
TEST_F(OrderOpenRunTest, TheDiscountButtonNeedsRight7AndTheOrderWithinTheUsersLimits)
{
    // The order has a discount of 5.25 and a markup of 10.50. Limits 0..10 and 0..20 hold both, so
    // the button works with right 7 and not without it. The last four cases each break one bound:
    // 5.25 is below 6, above 5 in the next, 10.50 is below 11 and finally above 10.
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
        // The limits are stored before run, because the login is part of the run.
        prepare({QStringLiteral("update USERS set MIN_RED = %1, MAX_RED = %2, MIN_CHRG = %3, MAX_CHRG = %4 "
                                "where LOGIN = 'MANAGER'")
                     .arg(c.minRed)
                     .arg(c.maxRed)
                     .arg(c.minChrg)
                     .arg(c.maxChrg)});
        // The demo user has the right from the start, so just the case without it needs a change,
        // and freshOrder gives the right back for the next case.
        if (!c.right7)
            prepare({"delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 7"});
        ScriptedUi ui;
        // Both start as the opposite of what is expected, so a run that never gets to read them
        // fails.
        bool enabled = !c.editable, editable = !c.editable;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 1, {1000});
                          openCommandLineOrder(form, Order);
                          // The button and the state are checked separately: the button is what
                          // the user sees, the state is what the main form itself keeps.
                          enabled = form.Action(QStringLiteral("ButtSkidka"))->isEnabled();
                          editable = form.State.DiscountEditable;
                      }),
                  0);
        EXPECT_EQ(enabled, c.editable);
        EXPECT_EQ(editable, c.editable);
    }
}

// The blocks stored with the positions come back as block windows, one per block in block order,
// each rebuilt from its member saved last and holding its members' constructions at their places;
// positions in no block make none.
TEST_F(OrderOpenRunTest, BlocksOfTheStoredPositionsComeBackAsBlockWindows)
{
    // The values go to storeBlockMember in the same order; block 0 means that the position belongs
    // to no block.
    struct Member {
        int32_t pos, block, revision, color;
        double x;
    };
    // The caption and the number are different things: captions are counted from 1 in the order of
    // the blocks, while number keeps the one stored with the positions.
    struct BlockWindow {
        QString caption;
        int32_t number = 0, color = 0;
        QList<double> placesX;
        QList<int32_t> memberPositions;
        bool blockLayout = false;
    };
    // Blocks 5 and 2 come back sorted by number: block 2 is "Б1" with positions 2 and 3 at x = 0
    // and 1000, and block 5 is "Б2" with position 1. In the second case both positions are in
    // block 3, and colour 12 comes from revision 4. The third case has block data in the records
    // but block number 0, so no window is expected.
    const struct {
        const char *name;
        QList<Member> members;
        QList<BlockWindow> expected;
    } cases[] = {
        {"blocks 5 and 2",
         {{1, 5, 0, 7, 0}, {2, 2, 0, 8, 0}, {3, 2, 0, 8, 1000}},
         {{QStringLiteral("Б1"), 2, 8, {0, 1000}, {2, 3}, true}, {QStringLiteral("Б2"), 5, 7, {0}, {1}, true}}},
        {"revisions 3 and 4", {{1, 3, 3, 11, 0}, {2, 3, 4, 12, 1000}}, {{QStringLiteral("Б1"), 3, 12, {0, 1000}, {1, 2}, true}}},
        {"no block", {{1, 0, 0, 7, 0}, {2, 0, 0, 7, 0}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        ScriptedUi ui;
        QList<BlockWindow> made;
        bool panelShown = false;
        QList<bool> membersRed;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          for (const Member &m : c.members)
                              storeBlockMember(form, m.pos, m.block, m.revision, m.color, m.x);
                          openCommandLineOrder(form, Order);
                          // Asks whether the panel would be visible if the form were, which makes
                          // the answer independent of the form's own state.
                          panelShown = form.PnlBlkPosBtn->isVisibleTo(&form);
                          for (TForm2 *w : form.ListFrm->BlockWindows()) {
                              BlockWindow b;
                              // The button may be missing, and an empty caption then fails the
                              // comparison instead of ending the program.
                              b.caption = w->PositionButton ? w->PositionButton->text() : QString();
                              b.number = w->BlockNumber;
                              b.color = w->IdClr;
                              b.blockLayout = w->EditMode == TEditMode::BlockLayout;
                              // A construction without a placement adds nothing to the list, so a
                              // lost place shows up as a list that is too short.
                              for (const TMainFrame *frame : w->BlockManager->Frames())
                                  if (const TBasePntDescr *place = w->BlockManager->GetPlacement(frame))
                                      b.placesX << double(place->Placement.X);
                              // The block window keeps a button for each member position; their
                              // numbers tell which positions it was put together from.
                              for (const TSpeedPos *member : w->BlockLinkButtons)
                                  b.memberPositions << member->PositionNumber();
                              made << b;
                          }
                          // The position buttons of block members carry red in their style sheet.
                          // All buttons of the bar are looked at, so a button marked without
                          // belonging to a block is counted too.
                          for (TSpeedPos *b : form.Panel1->findChildren<TSpeedPos *>())
                              membersRed << b->styleSheet().contains(QStringLiteral("red"));
                      }),
                  0);
        // The loop below reads the expected list by the same index, so the sizes have to agree
        // before it starts.
        ASSERT_EQ(made.size(), c.expected.size());
        for (qsizetype i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].caption, c.expected[i].caption);
            EXPECT_EQ(made[i].number, c.expected[i].number);
            EXPECT_EQ(made[i].color, c.expected[i].color) << "the block data of the member saved last";
            EXPECT_EQ(made[i].placesX, c.expected[i].placesX);
            EXPECT_EQ(made[i].memberPositions, c.expected[i].memberPositions);
            EXPECT_TRUE(made[i].blockLayout);
        }
        EXPECT_EQ(panelShown, !c.expected.isEmpty());
        // In the cases that expect blocks, each position stored is a member of one, so the number
        // of red buttons equals the number of members; without blocks it is 0.
        EXPECT_EQ(membersRed.count(true), c.expected.isEmpty() ? 0 : c.members.size());
    }
}

// The order's glass-unit menu: two positions of one glass unit list it once; with no position
// window active the refresh leaves the menu as it is; the order-wide commands need positions.
TEST_F(OrderOpenRunTest, TheGlassMenuListsTheOrdersDistinctGlassUnits)
{
    // The menu is filled from the event loop some time after the refresh was asked for. With
    // untilFilled the wait ends as soon as an entry appears or after 5 seconds. Without it the
    // full half second is used, so that a fill that should not happen has time to show itself.
    const auto settle = [](QMenu *menu, bool untilFilled) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < (untilFilled ? 5000 : 500) && !(untilFilled && !menu->actions().isEmpty()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    ScriptedUi ui;
    QStringList withoutOrder, opened, inactive, active;
    bool menuFound = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      QMenu *menu = form.GlassChoiceMenu(true);
                      menuFound = menu != nullptr;
                      if (!menu)
                          return;
                      // Without an order the command answers with one message, which the script
                      // must be ready to close.
                      ui.answer(vh::ui::IdOk);
                      form.ASPOrderClick();
                      for (const vh::ui::MessageRequest &m : ui.messages())
                          withoutOrder << m.text;
                      // Three constructions in two positions, all with the same glass unit, so one
                      // menu entry is expected and not three.
                      storePosition(form, 1, {1000});
                      storePosition(form, 2, {800, 700});
                      openCommandLineOrder(form, Order);
                      // Returns before the menu is filled; settle does the waiting.
                      form.StartGlassMenuUpdate();
                      settle(menu, true);
                      for (const QAction *a : menu->actions())
                          opened << a->text();
                      // Emptied first, so that whatever is found afterwards comes from the next
                      // refresh and not from the one before.
                      form.ClearGlassMenu(true);
                      QMdiSubWindow *shown = form.MdiArea->activeSubWindow();
                      // Passing nullptr leaves no position window active. The window was
                      // remembered on the line before, so that it can be made active again for the
                      // last part.
                      form.MdiArea->setActiveSubWindow(nullptr);
                      form.StartGlassMenuUpdate();
                      // Waits out the whole time, since the expected result is that nothing
                      // arrives.
                      settle(menu, false);
                      for (const QAction *a : menu->actions())
                          inactive << a->text();
                      form.MdiArea->setActiveSubWindow(shown);
                      form.StartGlassMenuUpdate();
                      settle(menu, true);
                      for (const QAction *a : menu->actions())
                          active << a->text();
                  }),
              0);
    ASSERT_TRUE(menuFound);
    EXPECT_EQ(withoutOrder, QStringList{QStringLiteral("Нет открытых заказов!")});
    // Checked with ASSERT because the next line reads the entry.
    ASSERT_EQ(opened.size(), 1) << opened.join('|').toStdString();
    EXPECT_FALSE(opened[0].isEmpty());
    EXPECT_TRUE(inactive.isEmpty());
    EXPECT_EQ(active, opened);
}

// Creating, copying (plainly or mirrored) and deleting a position each rebuild the order's glass
// menu, which was emptied before the command.
TEST_F(OrderOpenRunTest, PositionCommandsRebuildTheGlassMenu)
{
    // Queues the answer to the dialog that asks for count and number. The number is captured by
    // value, since the handler runs long after this function has returned.
    const auto countDialog = [](ScriptedUi &ui, int32_t number) {
        ui.answerModal(vh::ui::mrOk, [number](QObject *count) {
            auto *c = qobject_cast<TCntWinFrm *>(count);
            ASSERT_TRUE(c);
            c->WinCount = 1;
            c->PosNumber = number;
        });
    };
    const struct {
        const char *name;
        qsizetype units; // the new position brings the dialog's own unit
        std::function<void(TForm1 &, ScriptedUi &)> command;
    } cases[] = {
        {"create", 2,
         [&countDialog](TForm1 &form, ScriptedUi &ui) {
             form.State.WindowDefaults.IdShtpStyle = 1; // the demo's bead style
             // The count dialog opens from inside the new-window dialog, when its button is
             // pressed. Its answer is therefore queued within this handler, just before the press.
             ui.answerModal(vh::ui::mrOk, [&ui, &countDialog](QObject *object) {
                 auto *dialog = qobject_cast<TForm3 *>(object);
                 ASSERT_TRUE(dialog);
                 dialog->PInf->SetColor(1);
                 dialog->UsePodstav->setChecked(false);
                 countDialog(ui, 3);
                 // Calls the button's handler directly. It returns after the nested count dialog
                 // has been answered, and the new-window dialog is then finished.
                 dialog->Button2Click(dialog->Button2);
             });
             form.N9Click();
         }},
        {"copy", 1,
         [&countDialog](TForm1 &form, ScriptedUi &ui) {
             // A copy asks only for count and number. It takes over the unit of its source, so the
             // menu must again hold one entry.
             countDialog(ui, 3);
             form.N5Click();
         }},
        {"mirrored copy", 1,
         [&countDialog](TForm1 &form, ScriptedUi &ui) {
             countDialog(ui, 3);
             form.N58Click();
         }},
        {"delete", 1,
         [](TForm1 &form, ScriptedUi &ui) {
             // Deletes whichever position is active and works out the other one from it: with
             // positions 1 and 2 the remaining number is the one that is not active.
             TForm2 *active = TForm2::GetActiveDesignWindow(true);
             ASSERT_TRUE(active);
             TForm2 *left = form.ListFrm->FindByNumber(active->PosNumber == 1 ? 2 : 1);
             ASSERT_TRUE(left);
             // Confirms the question whether the position is to be deleted.
             ui.answer(vh::ui::IdOk);
             form.N4Click();
             // The remaining position is the active one when the menu is collected.
             left->PositionButton->GoToPosition();
         }},
    };
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            freshOrder();
        ScriptedUi ui;
        QStringList before, after;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 1, {1000});
                          storePosition(form, 2, {800});
                          openCommandLineOrder(form, Order);
                          // The opening's own refresh runs first, so that it cannot refill the menu later.
                          QElapsedTimer clock;
                          // Waits for the refresh that the opening itself started. If it arrived
                          // after the menu had been emptied, the menu would fill without any work
                          // of the command and the check would prove nothing.
                          clock.start();
                          while (clock.elapsed() < 5000 && form.GlassChoiceMenu(true)->actions().isEmpty())
                              QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                          // Empties the menu and returns it. The entries are read straight away,
                          // before any events run, to show that the command starts from an empty
                          // menu.
                          QMenu *menu = form.ClearGlassMenu(true);
                          ASSERT_TRUE(menu);
                          for (const QAction *a : menu->actions())
                              before << a->text();
                          c.command(form, ui);
                          clock.restart();
                          // Waits for the exact number of entries, not just for the first one,
                          // because the "create" case expects two. A wrong number uses up the 5
                          // seconds and then fails on the size below.
                          while (clock.elapsed() < 5000 && menu->actions().size() != c.units)
                              QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                          for (const QAction *a : menu->actions())
                              after << a->text();
                      }),
                  0);
        EXPECT_TRUE(before.isEmpty());
        EXPECT_EQ(after.size(), c.units) << after.join('|').toStdString();
    }
}

// "Инфо/деньги" shows the order form over the open order's head, and nothing without an order; an
// order that orders no windows and has none designed opens with nothing created and the form shown.
TEST_F(OrderOpenRunTest, TheOrderFormShowsTheOpenOrdersHead)
{
    // No position is stored either. With ordered windows left to design, the opening would ask for
    // the first position through the new-window dialog; with 0 ordered there is nothing to ask
    // for.
    prepare({QStringLiteral("update ORDERS set WIN_NUM = 0 where ID = %1").arg(Order)});
    ScriptedUi ui;
    bool formBeforeOrder = true, formShown = false;
    int32_t formOrder = 0;
    Opened o;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      // With nothing open the command must not create the form at all, hence the
                      // search among the children instead of a look at its visibility.
                      form.N67Click();
                      formBeforeOrder = form.findChild<TFNewOrder2Full *>() != nullptr;
                      openCommandLineOrder(form, Order);
                      o = opened(form);
                      // The opening itself brought the form up; no command is given for it here.
                      if (const auto *orderForm = form.findChild<TFNewOrder2Full *>()) {
                          formShown = orderForm->isVisible();
                          formOrder = orderForm->OrderId;
                      }
                  }),
              0);
    EXPECT_FALSE(formBeforeOrder);
    EXPECT_EQ(o.caption, QStringLiteral("Заказ № 2001/1"));
    EXPECT_TRUE(o.windows.isEmpty());
    EXPECT_TRUE(o.buttons.isEmpty());
    EXPECT_TRUE(formShown);
    // The form works on the customer order, row 52 in WINORDER, and not on the order row 72 by
    // which the opening was asked.
    EXPECT_EQ(formOrder, 52) << "the customer order of the open stage";
}

// The start panel stands centred while nothing is open, at any size; "ОТКРЫТЬ ЗАКАЗ" and the open
// button's "Открыть заказ" open the chosen order and put the panel away.
TEST_F(OrderOpenRunTest, TheStartPanelAndTheOpenButtonOpenAnOrder)
{
    // The first name is a button on the start panel, the second a menu action. Both lead to the
    // same choice dialog and must end in the same state.
    for (const char *way : {"btOpenOrder", "N48"}) {
        SCOPED_TRACE(way);
        freshOrder();
        ScriptedUi ui;
        QList<QPoint> offCentre;
        bool shownBefore = false, shownAfter = true, reportsShown = true;
        Opened o;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          TStartPanel *panel = form.pnCntrlButt;
                          shownBefore = panel->isVisible();
                          // Starts as true, so that a run that never gets here fails, and is
                          // cleared just before the loop collects the actions. One visible action
                          // is enough to turn it back on.
                          reportsShown = false;
                          for (const char *name : {"ToolButton11", "ToolButton12", "ToolButton15", "ToolButton28", "N42"})
                              reportsShown = reportsShown || form.Action(QLatin1String(name))->isVisible();
                          // A medium, a larger and a smaller size, so that the panel has to follow
                          // both growing and shrinking.
                          for (const QSize size : {QSize(1000, 700), QSize(1600, 1100), QSize(700, 500)}) {
                              form.resize(size);
                              // The layout reacts to the resize in the event loop, so the geometry
                              // is read after the events have been handled.
                              QCoreApplication::processEvents();
                              const QWidget *area = panel->parentWidget();
                              // geometry is given in the parent's coordinates, as rect of the
                              // parent is, so the two centres can be subtracted directly.
                              offCentre << panel->geometry().center() - area->rect().center();
                          }
                          storePosition(form, 1, {1000});
                          ui.answerModal(vh::ui::mrOk, [](QObject *) {
                              ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), Order));
                          });
                          // Wrapped in QLatin1String because comparing two const char pointers
                          // would compare addresses and not the text.
                          if (QLatin1String(way) == QLatin1String("N48"))
                              form.Action(QStringLiteral("N48"))->trigger();
                          else
                              panel->btOpenOrder->click();
                          o = opened(form);
                          shownAfter = panel->isVisible();
                      }),
                  0);
        EXPECT_TRUE(shownBefore);
        EXPECT_FALSE(reportsShown) << "the report buttons and the menu \"Отчеты\" are hidden once shown";
        // Centres are whole pixels, so halving an odd width or height can shift them by one on
        // each axis; a total distance of 2 allows for that.
        for (const QPoint &d : offCentre)
            EXPECT_LE(d.manhattanLength(), 2) << d.x() << "," << d.y();
        EXPECT_EQ(o.caption, QStringLiteral("Заказ № 2001/1"));
        EXPECT_EQ(o.windows, QList<int32_t>{1});
        EXPECT_EQ(o.shown, QList<bool>{true}) << "the first position is shown";
        EXPECT_FALSE(shownAfter);
    }
}

// "Отменить последнее действие" rebuilds the active position's construction from its last state,
// and refuses while its first construction holds a vent valve, changing nothing.
TEST_F(OrderOpenRunTest, UndoInTheActivePositionIsRefusedWithAVentValve)
{
    // Without the valve the undo replaces the construction and marks the window as modified. With
    // it one message comes and both stay as they were.
    const struct {
        bool valve;
        bool rebuilt;
        bool modified;
        QStringList messages;
    } cases[] = {{false, true, true, {}},
                 {true, false, false, {QStringLiteral("Невозможно отменить действие т.к. присутствует вентиляционный клапан")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.valve);
        freshOrder();
        ScriptedUi ui;
        bool rebuilt = !c.rebuilt;
        bool modified = !c.modified;
        QStringList messages;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 1, {1000});
                          storePosition(form, 2, {800});
                          openCommandLineOrder(form, Order);
                          TForm2 *window = TForm2::GetActiveDesignWindow(true);
                          ASSERT_NE(window, nullptr);
                          // Undo needs a state to go back to; a freshly opened window is given one
                          // here.
                          window->UndoStack->SaveState();
                          // Kept to recognise the construction object again. After the undo only
                          // its address is compared, since the object itself may be gone by then.
                          TMainFrame *first = window->BlockManager->Frames().front();
                          if (c.valve) {
                              // A valve without a bar and with an empty rectangle is enough, since
                              // the refusal depends on the construction holding a valve and not on
                              // where it sits.
                              first->VentValves.append(std::make_unique<TVentValve>(nullptr, vh::gdi::TRect{}));
                              ui.answer(vh::ui::IdOk);
                          }
                          // Cleared last, so that the value read after the command is the work of
                          // the undo and not of the preparation above.
                          window->SetModified(false);
                          form.Action(QStringLiteral("miUndo"))->trigger();
                          rebuilt = window->BlockManager->Frames().value(0) != first;
                          modified = window->Modified;
                          for (const vh::ui::MessageRequest &m : ui.messages())
                              messages << m.text;
                      }),
                  0);
        EXPECT_EQ(rebuilt, c.rebuilt);
        EXPECT_EQ(modified, c.modified);
        EXPECT_EQ(messages, c.messages);
    }
}

// "GUID в файл" writes "guid.vhgd" in the current folder: the int32 values 1 to 5.
TEST_F(OrderOpenRunTest, TheGuidFileHoldsOneToFive)
{
    QTemporaryDir folder;
    // The command writes to the current folder of the process, so the test moves into a temporary
    // folder and remembers the way back.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    ScriptedUi ui;
    EXPECT_EQ(run(ui, [](TForm1 &form) { form.Action(QStringLiteral("N30"))->trigger(); }), 0);
    // Restored before the first ASSERT, because leaving the test early would otherwise keep later
    // tests in a folder that is deleted with this one.
    QDir::setCurrent(previous);
    QFile file(folder.filePath(QStringLiteral("guid.vhgd")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Five int32 values with the low byte first: 1 is written as 01 00 00 00, and the whole file
    // has 20 bytes, 40 hexadecimal digits. The exact comparison also rules out a header or
    // anything after the last value.
    EXPECT_EQ(file.readAll().toHex(), QByteArray("0100000002000000030000000400000005000000"));
}

// "Прикрепить" while an offer is open keeps the attached files in the offer's memory and marks the
// order data changed; "Напомнить" and "Прикрепить" with nothing open show nothing.
TEST_F(OrderOpenRunTest, AttachedFilesOfAnOfferStayInMemory)
{
    QTemporaryDir folder;
    const QString note = folder.filePath(QStringLiteral("замер.txt"));
    {
        // The inner block ends the life of the QFile, which writes the text out and closes the
        // file before it is attached.
        QFile file(note);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2 окна");
    }
    ScriptedUi ui;
    QByteArray files;
    bool changed = false, anythingWithoutDocument = true;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      // Both commands are given while nothing is open and with no answers queued;
                      // they must end without a message.
                      form.Action(QStringLiteral("N72"))->trigger();
                      form.N74Click();
                      anythingWithoutDocument = !ui.messages().isEmpty();
                      // The files window the loader makes while the order plug-ins are on.
                      TFileCont window(TFileContSetup{TFileHolder::Order, &OVBase->Tr1, &OVBase->TrW, {}}, &form);
                      // The commands reach the window through this global pointer. It refers to a
                      // local object, so it has to be cleared again before the function ends.
                      FileCont = &window;
                      // The open offer is only pretended by setting the state, which is enough to
                      // send the files to memory instead of the database.
                      form.State.NoDocument = false;
                      form.State.OfferOpen = true;
                      // The object handed over is the files window itself, shown as a modal
                      // dialog. The file is added through its own method, without a file dialog.
                      ui.answerModal(vh::ui::mrOk,
                                     [&note](QObject *window) { qobject_cast<TFileCont *>(window)->AddFiles({note}); });
                      // Confirms the question that follows the dialog.
                      ui.answer(vh::ui::IdYes);
                      form.N74Click();
                      files = form.State.OfferFiles;
                      changed = form.State.OrderDataChanged;
                      // Puts the state back, so that the program closes as one with nothing open
                      // and does not deal with an offer that was never loaded.
                      form.State.OfferOpen = false;
                      form.State.NoDocument = true;
                      FileCont = nullptr;
                  }),
              0);
    EXPECT_FALSE(anythingWithoutDocument);
    // "PK" are the first two bytes of a ZIP archive, the form in which the attached files are
    // kept.
    EXPECT_TRUE(files.startsWith("PK")) << files.left(8).toHex().toStdString();
    EXPECT_TRUE(changed);
}

// The active position's picture saved as SVG: a document an independent reader parses, holding the
// drawn construction and its dimension values.
TEST_F(OrderOpenRunTest, APositionsPictureIsSavedAsSvg)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("позиция.svg"));
    ScriptedUi ui;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      storePosition(form, 1, {1000});
                      openCommandLineOrder(form, Order);
                      // The command asks for the file with a save dialog; selecting the path and
                      // accepting stands for the user typing it.
                      ui.answerModal(vh::ui::mrOk, [&path](QObject *dialog) {
                          qobject_cast<QFileDialog *>(dialog)->selectFile(path);
                      });
                      form.Action(QStringLiteral("ToolButton29"))->trigger();
                  }),
              0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Qt's general XML reader is used and not the designer's own code, so a mistake in the writer
    // cannot be hidden by the same mistake in reading.
    QXmlStreamReader svg(&file);
    int shapes = 0;
    bool root = false;
    QStringList texts;
    while (!svg.atEnd()) {
        // readNext also delivers end tags, text and comments; only start tags are counted.
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        root = root || svg.name() == QLatin1String("svg");
        // Reading a text element runs on to its end tag and gathers the text of nested elements,
        // so a value split into several spans still comes out whole. Groups and the root are not
        // counted as shapes.
        if (svg.name() == QLatin1String("text"))
            texts << svg.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else if (svg.name() != QLatin1String("g") && svg.name() != QLatin1String("svg"))
            ++shapes;
    }
    // The loop also ends at a parse error, and a document that breaks off counts as one, so this
    // tells a complete file from a damaged one.
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_TRUE(root);
    // Drawn at the scale the shown window fits the construction to: its bars and their hatching.
    EXPECT_GT(shapes, 60) << "the construction's bars";
    // 1000 is the width the position was stored with and 1200 its other size; both must stand in
    // the picture as dimension values.
    EXPECT_TRUE(texts.contains(QStringLiteral("1000")) && texts.contains(QStringLiteral("1200")))
        << texts.join('|').toStdString();
}

// ---- Deleting positions of the open order.

namespace {

// Sets the production state of the position's window rows.
void SetWinsState(int32_t pos, int32_t state)
{
    // ORDER is a reserved word in SQL and has to be quoted as a column name. The statement changes
    // all rows of the position, so a position of several items is in one state as a whole.
    vh::db::Statement update(
        OVBase->TrW, QStringLiteral("update WINS_LIST set state = :state where \"ORDER\" = :ord and pos = :pos"));
    update.setParam(QStringLiteral("state"), state);
    update.setParam(QStringLiteral("ord"), Order);
    update.setParam(QStringLiteral("pos"), pos);
    update.execute();
    // Committed at once, so that reads in other transactions see the new state too.
    OVBase->TrW.commit();
}

// Gives no window for a number that is not in the order. The callers use the result directly, so
// they must ask for positions they have stored themselves.
TForm2 *PositionWindow(TForm1 &form, int32_t pos) { return form.ListFrm->FindByNumber(pos); }

} // namespace

// A window row in production (above state 1000) keeps the position; otherwise it goes after the
// question, its number waits for the save and the designed count drops.
TEST_F(OrderOpenRunTest, APositionInProductionIsNotDeleted)
{
    // The limit is exclusive: 1001 is in production and stays, 1000 is not yet and can go.
    struct Case {
        int32_t state;
        bool deleted;
        QString message;
    } cases[] = {
        {1001, false, QStringLiteral("Часть изделий позиции №2 находится в производстве.\nУдаление позиции невозможно.")},
        {1000, true, QStringLiteral("Вы действительно хотите удалить позицию из заказа?")},
    };
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        if (!std::exchange(first, false))
            freshOrder();
        ScriptedUi ui;
        bool result = !c.deleted;
        QList<int32_t> removed, windows;
        int32_t designed = -1;
        bool saved = true;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 1, {1000});
                          storePosition(form, 2, {800});
                          SetWinsState(2, c.state);
                          openCommandLineOrder(form, Order);
                          // One answer serves both cases: it closes the refusal in the first and
                          // agrees to the question in the second.
                          ui.answer(vh::ui::IdOk);
                          result = form.DeletePosition(PositionWindow(form, 2), false);
                          // Lets the work that the deletion left in the event queue run before the
                          // lists are read.
                          QApplication::processEvents();
                          removed = form.State.DeletedPositions;
                          for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
                              windows << w->PosNumber;
                          designed = form.State.DesignedWindows;
                          saved = form.State.Saved;
                      }),
                  0);
        EXPECT_EQ(result, c.deleted);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, c.message);
        // The number is remembered instead of deleting the rows at once; the database is changed
        // when the order is saved.
        EXPECT_EQ(removed, c.deleted ? QList<int32_t>{2} : QList<int32_t>{});
        EXPECT_EQ(windows, c.deleted ? QList<int32_t>{1} : (QList<int32_t>{1, 2}));
        // Two positions of one item each are designed, and deleting one leaves 1.
        EXPECT_EQ(designed, c.deleted ? 1 : 2);
        EXPECT_EQ(saved, !c.deleted);
    }
}

// The block's members go in the block's order until one cannot: those before it are gone, it and
// the rest stay in the block, whose window stays open.
TEST_F(OrderOpenRunTest, ABlockDeletionStopsAtTheFirstMemberThatCannotGo)
{
    ScriptedUi ui;
    QList<int32_t> removed, windows;
    qsizetype blockFrames = -1;
    bool result = true;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      for (int32_t pos : {1, 2, 3})
                          storePosition(form, pos, {1000});
                      // The middle member is the one that cannot go, so there is a member before
                      // it that must disappear and one after it that must stay.
                      SetWinsState(2, 1001);
                      openCommandLineOrder(form, Order);
                      TDesignParams params;
                      // The block window is put together by hand from the open positions and not
                      // opened from stored block data.
                      params.BlockPosition = 1;
                      params.BlockNumber = 1;
                      // Created with the main form as parent, which owns it from then on. It also
                      // has to be added to the window list before the program treats it as one of
                      // the order's windows.
                      auto *block = new TForm2(&form, params);
                      form.ListFrm->Add(block);
                      // Links the constructions of the position windows into the block in the
                      // order 1, 2, 3, which is the order the deletion follows.
                      for (int32_t pos : {1, 2, 3})
                          block->BlockManager->LinkFrame(PositionWindow(form, pos)->BlockFrames().first());
                      // Just the refusal for position 2 needs an answer; a question for each
                      // member would find none queued.
                      ui.answer(vh::ui::IdOk);
                      result = form.DeleteBlockPositions(block);
                      QApplication::processEvents();
                      removed = form.State.DeletedPositions;
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
                          windows << w->PosNumber;
                      blockFrames = block->BlockManager->Frames().size();
                  }),
              0);
    EXPECT_FALSE(result);
    // Position 1 goes, position 2 refuses, and position 3 is not tried although nothing stands
    // against its deletion. The block therefore keeps 3 - 1 = 2 constructions.
    EXPECT_EQ(removed, QList<int32_t>{1});
    EXPECT_EQ(windows, (QList<int32_t>{2, 3}));
    EXPECT_EQ(blockFrames, 2);
    ASSERT_EQ(ui.messages().size(), 1) << "no question for the members";
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("Часть изделий позиции №2")));
}

// An order without designed windows asks for its first position through the new-window dialog;
// the confirmed choice and count make a shown window with its button. Once the ordered windows
// are designed, "Создать" asks nothing.
TEST_F(OrderOpenRunTest, AnOrderWithoutPositionsAsksForItsFirstOne)
{
    ScriptedUi ui;
    Opened o;
    int32_t material = 0;
    qsizetype frames = -1;
    bool saved = true, fresh = true;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.State.WindowDefaults.IdShtpStyle = 1; // the demo's bead style
                      // Queues the answers for both dialogs before the opening, which runs them
                      // itself. The arguments are the position number 1 and the item count 2.
                      new_window_answers::acceptNewWindow(ui, 1, 2);
                      openCommandLineOrder(form, Order);
                      o = opened(form);
                      if (TForm2 *w = form.ListFrm->FindByNumber(1)) {
                          material = w->Mat;
                          frames = w->BlockManager->Frames().size();
                      }
                      saved = form.State.Saved;
                      fresh = form.State.WindowDefaults.FreshOrder;
                      // The order has 3 windows ordered and 2 designed. Lowering the ordered count
                      // to the designed one leaves no room, so the create command must explain
                      // itself instead of opening the dialog.
                      form.State.PlannedWindows = form.State.DesignedWindows;
                      ui.answer(vh::ui::IdOk);
                      form.Action(QStringLiteral("N9"))->trigger();
                  }),
              0);
    EXPECT_EQ(o.windows, QList<int32_t>{1});
    EXPECT_EQ(o.shown, QList<bool>{true});
    EXPECT_EQ(o.buttons, QList<int32_t>{1});
    EXPECT_EQ(o.itemCounts, QList<int32_t>{2});
    EXPECT_EQ(o.designed, 2);
    EXPECT_EQ(material, 1);
    EXPECT_EQ(frames, 1);
    // The new position is not in the database yet, so the order counts as unsaved, and having a
    // position it is no longer a fresh one.
    EXPECT_FALSE(saved);
    EXPECT_FALSE(fresh);
    EXPECT_EQ(ui.forms().size(), 3) << "login, dialog, count; the second command only says why not";
    ASSERT_EQ(ui.messages().size(), 1);
    // Both counts are 2 here, since the planned number was set to the designed one above.
    EXPECT_EQ(ui.messages()[0].text, AllWindowsDesigned.arg(2).arg(2));
}

// "Позиция" > "Сохранить" deletes the rows of positions whose buttons are hidden only together
// with the save: a refused one (more designed than ordered) leaves every row and no transaction.
TEST_F(OrderOpenRunTest, ARefusedPositionSaveLeavesEveryRow)
{
    // The designed items are 3 + 1 + 1 = 5 against 3 ordered. Hiding position 3 leaves 4, still
    // too many, and the save is refused with all rows kept. Hiding position 1 leaves 2, the save
    // goes through and the rows of position 1 are gone.
    struct Case {
        const char *name;
        int32_t hiddenPosition;
        QStringList positionsAfter; // of the window rows, as committed
        bool refused;
    } cases[] = {
        {"designed beyond ordered", 3, {"1", "2", "3"}, true},
        {"within the ordered", 1, {"2", "3"}, false},
    };
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            freshOrder();
        ScriptedUi ui;
        QStringList positions;
        bool pending = true;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 1, {1000}, 3);
                          storePosition(form, 2, {800});
                          storePosition(form, 3, {900});
                          openCommandLineOrder(form, Order);
                          // A hidden button marks its position for deletion at the next save. The
                          // window and the rows are still there at this point.
                          for (TSpeedPos *b : form.Panel1->findChildren<TSpeedPos *>())
                              if (b->PositionNumber() == c.hiddenPosition)
                                  b->hide();
                          if (c.refused)
                              ui.answer(vh::ui::IdOk);
                          // A transaction that was already open before the save is not the save's
                          // doing, so it is kept out of the check.
                          const bool activeBefore = OVBase->TrW.isActive();
                          form.N6Click();
                          pending = OVBase->TrW.isActive() && !activeBefore;
                          // Whatever commits next must find nothing of the refused save.
                          OVBase->TrW.commitIfActive();
                          // Reads what is committed, after the commit above has made permanent
                          // anything a refused save might have left waiting.
                          positions = committed(QStringLiteral(
                              "select distinct pos from wins where \"ORDER\" = 72 order by pos"));
                      }),
                  0);
        EXPECT_EQ(positions, c.positionsAfter);
        EXPECT_FALSE(pending);
        ASSERT_EQ(ui.messages().size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_TRUE(ui.messages()[0].text.startsWith(
                QStringLiteral("Количество спроектированных окон (4) превысило количество заказанных (3).")));
        }
    }
}

// "Копировать" makes a new position of the chosen number and count from the active one: its own
// window, button and rebuilt constructions (a two-frame position keeps its block scale), whose
// openings keep no stored glass unit.
TEST_F(OrderOpenRunTest, ACopyTakesTheChosenNumberAndCount)
{
    // The three sources differ in what a copy has to rebuild: one construction, two constructions
    // in one window, and one with a sub-profile item.
    struct Case {
        const char *name;
        std::initializer_list<double> widths;
        qsizetype frames;
        bool subProfile; // the source's construction has its sub-profile item
    } cases[] = {{"one construction", {1000}, 1, false},
                 {"two constructions", {1000, 600}, 2, false},
                 {"with a sub-profile", {1000}, 1, true}};
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            freshOrder();
        ScriptedUi ui;
        Opened o;
        qsizetype copiedFrames = -1;
        bool copiedSubProfile = false;
        QList<int32_t> copiedGlassIds;
        double sourceScale = 0, copiedScale = -1;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 1, c.widths);
                          openCommandLineOrder(form, Order);
                          TForm2 *source = form.ListFrm->FindByNumber(1);
                          ASSERT_TRUE(source);
                          // Set by hand on the source so that there is a definite value to find
                          // again in the copy.
                          source->BlockManager->Scale = 3.5;
                          // The copy makes its own sub-profile item from the demo system's sub-profile.
                          if (c.subProfile)
                              source->BlockManager->Frames().first()->SubProfItemId = 99;
                          sourceScale = source->BlockManager->Scale;
                          // Makes the copy directly with number 4 and count 2, without the dialog.
                          // Number 4 leaves a gap after 1, which is allowed.
                          TForm2 *copy = form.CopyInto(*source, 4, 2);
                          ASSERT_TRUE(copy);
                          o = opened(form);
                          copiedFrames = copy->BlockManager->Frames().size();
                          // -1 means no sub-profile item. The copy's item need not have the id
                          // given to the source, since it makes one of its own.
                          copiedSubProfile = copy->BlockManager->Frames().first()->SubProfItemId != -1;
                          copiedScale = copy->BlockManager->Scale;
                          // The glass ids are read from the saved form of the constructions, which
                          // is what would go into the database.
                          for (const TMainFrame *frame : copy->BlockManager->Frames())
                              for (const TSavePlane &plane : frame->SaveToSvFrame().Planes)
                                  for (const TSavePlane::TInfPnt &v : plane.Vertices)
                                      copiedGlassIds << v.IdGlass;
                          // Every ordered window is designed now: a further copy only says so.
                          ui.answer(vh::ui::IdOk);
                          // The source has 1 item and the copy 2, which uses up the 3 ordered
                          // windows. The copy command must then stop at the message without
                          // opening its dialog.
                          form.N5Click();
                      }),
                  0);
        EXPECT_EQ(o.windows, (QList<int32_t>{1, 4}));
        EXPECT_EQ(o.itemCounts, (QList<int32_t>{1, 2}));
        EXPECT_EQ(o.designed, 3);
        EXPECT_EQ(copiedFrames, c.frames);
        EXPECT_DOUBLE_EQ(copiedScale, sourceScale);
        // all_of is true for an empty list, so the list is checked first.
        EXPECT_FALSE(copiedGlassIds.isEmpty());
        EXPECT_TRUE(std::all_of(copiedGlassIds.begin(), copiedGlassIds.end(), [](int32_t id) { return id == 0; }));
        EXPECT_EQ(ui.forms().size(), 1) << "the login only";
        EXPECT_EQ(copiedSubProfile, c.subProfile);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, AllWindowsDesigned.arg(3).arg(3));
    }
}

// A block window of three constructions copies as one new block window and three member
// positions numbered on from the chosen number, each with its own rebuilt construction, and the
// block's joint blocks.
TEST_F(OrderOpenRunTest, ABlockWindowCopiesWithOneMemberPerConstruction)
{
    // Both counts are raised to 9, since three positions and three copies make 6 windows and the
    // usual 3 would leave no room.
    prepare({"update ORDERS set WIN_NUM = 9 where ID = 72",
             "update STAGE_WINNUM set WINNUM = 9 where ID = 1"});
    ScriptedUi ui;
    QList<int32_t> windows, memberFrames;
    qsizetype blockFrames = -1, blockWindows = -1, joints = -1;
    QString caption;
    bool linked = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      for (int32_t pos : {1, 2, 3})
                          storePosition(form, pos, {1000});
                      openCommandLineOrder(form, Order);
                      TDesignParams params;
                      params.Mat = 1;
                      params.BlockPosition = 1;
                      params.BlockNumber = 1;
                      // The source block is built by hand from three open positions, as its
                      // members would be linked after an opening.
                      auto *block = new TForm2(&form, params);
                      form.ListFrm->Add(block);
                      for (int32_t pos : {1, 2, 3})
                          block->BlockManager->LinkFrame(form.ListFrm->FindByNumber(pos)->BlockFrames().first());
                      // One joint block: two pieces of connector profile along x = 100.
                      ASSERT_TRUE(block->BlockManager->RestoreConnectors(QByteArray::fromHex(
                          "0200000002000000" "0c0300000000000000003440" "02000000d1e1" "01000000"
                          "0e0300000000000000004440" "00000000" "0000000000001440" "000000000000f03f"
                          "0000000000000000" "0000000000005940" "0000000000004940" "0000000000005940"
                          "0000000000908a40")));
                      // Number 5 goes to the first member, and the others follow on as 6 and 7.
                      // The block window itself takes no position number.
                      TForm2 *copy = form.CopyBlockInto(*block, 5, 1);
                      ASSERT_TRUE(copy);
                      joints = copy->BlockManager->JointBlocks().size();
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
                          windows << w->PosNumber;
                          memberFrames << int32_t(w->BlockManager->Frames().size());
                      }
                      blockFrames = copy->BlockManager->Frames().size();
                      // The source block and its copy.
                      blockWindows = form.ListFrm->BlockWindows().size();
                      caption = copy->PositionButton ? copy->PositionButton->text() : QString();
                      linked = true;
                      // A copied construction belongs to two windows at once: its owner form must
                      // be one of the new position windows, numbered from 5, while its owner
                      // window is the copied block. One construction that fails this turns the
                      // result to false for good.
                      for (TMainFrame *frame : copy->BlockManager->Frames()) {
                          auto *member = dynamic_cast<TForm2 *>(frame->GetOwnerForm());
                          linked = linked && member && member != copy && member->PosNumber >= 5 &&
                                   frame->OwnerWindow == copy;
                      }
                  }),
              0);
    EXPECT_EQ(windows, (QList<int32_t>{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(memberFrames, (QList<int32_t>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(blockFrames, 3);
    EXPECT_EQ(blockWindows, 2);
    // The copy gets the first caption although a block window exists already, because the source
    // was made directly and not by a command.
    EXPECT_EQ(caption, QStringLiteral("Б1"));
    EXPECT_EQ(joints, 1);
    EXPECT_TRUE(linked);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// "Копировать зеркально" copies the active position and mirrors the copy: of a wide and a narrow
// construction laid from the same corner, the copy's narrow one lies at the other side.
TEST_F(OrderOpenRunTest, TheMirroredCopyIsMirrored)
{
    ScriptedUi ui;
    double sourceLeft = -1, copyLeft = -1, width = -1;
    bool copied = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      // Both constructions start at the same left corner, which makes the side
                      // they are laid from visible: before mirroring the narrow one is flush left,
                      // afterwards flush right.
                      storePosition(form, 1, {1000, 600});
                      openCommandLineOrder(form, Order);
                      ui.answerModal(vh::ui::mrOk, [](QObject *count) {
                          auto *c = qobject_cast<TCntWinFrm *>(count);
                          ASSERT_TRUE(c);
                          c->WinCount = 1;
                          c->PosNumber = 2;
                      });
                      form.N58Click();
                      TForm2 *source = form.ListFrm->FindByNumber(1);
                      TForm2 *copy = form.ListFrm->FindByNumber(2);
                      ASSERT_TRUE(source);
                      ASSERT_TRUE(copy);
                      // Shows that the function got past its assertions; without it the
                      // measurements below would be compared at their starting values.
                      copied = true;
                      // The leftmost point of the outer contour. The start value is larger than
                      // any coordinate expected, so the first point replaces it.
                      const auto left = [](const TMainFrame *frame) {
                          double x = 1e9;
                          for (const vh::gdi::TPoint &p : frame->OuterContourPoints())
                              x = std::min(x, double(p.X));
                          return x;
                      };
                      const auto right = [](const TMainFrame *frame) {
                          double x = -1e9;
                          for (const vh::gdi::TPoint &p : frame->OuterContourPoints())
                              x = std::max(x, double(p.X));
                          return x;
                      };
                      // Measured relative to the wide construction of the same window, so that it
                      // does not matter where the window places the pair.
                      const TMainFrame *wide = source->BlockManager->Frames()[0];
                      sourceLeft = left(source->BlockManager->Frames()[1]) - left(wide);
                      copyLeft = left(copy->BlockManager->Frames()[1]) - left(copy->BlockManager->Frames()[0]);
                      width = right(wide) - left(wide);
                  }),
              0);
    ASSERT_TRUE(copied);
    EXPECT_NEAR(sourceLeft, 0, 1e-6);
    // With widths of 1000 and 600 the mirrored narrow construction begins 400 to the right, 0.4 of
    // the width. A quarter of the width separates that clearly from 0 whatever the drawing scale
    // is.
    EXPECT_GT(copyLeft, width / 4) << "the narrow construction moved to the other side";
}

// A copy takes the source's vent valve on the bar of the same index and the same offset and its
// sash's mosquito net, each with an item of its own for the new position and its count. A valve
// whose item is not among the order's items has nothing to be copied from.
TEST_F(OrderOpenRunTest, ACopyTakesItsVentValvesAndSashNets)
{
    // The net is copied in both cases. The valve is copied only when its item is found in the
    // order's item list, because the copy makes its own item from that one.
    const struct {
        const char *name;
        bool listed;
        QStringList copiedItems; // of the copy's position 4
        QList<double> copiedValveOffsets;
    } cases[] = {
        {"valve listed", true, {"MSKP cnt 2 sash 1", "VEVA cnt 2 bar 0 from 100"}, {100}},
        {"valve not listed", false, {"MSKP cnt 2 sash 1"}, {}},
    };
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            freshOrder();
        ScriptedUi ui;
        QStringList copiedItems;
        QList<double> offsets;
        QList<int32_t> valveItems, sourceItems;
        int32_t copiedNet = -1;
        bool copied = false;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 1, {1000});
                          openCommandLineOrder(form, Order);
                          TForm2 *source = form.ListFrm->FindByNumber(1);
                          ASSERT_TRUE(source);
                          ASSERT_TRUE(SelDopsFrm);
                          TMainFrame *frame = source->BlockManager->Frames().first();
                          // Article 930 of the demo, 400 x 60 mm, 100 mm along the first bar.
                          const int32_t valveItem =
                              SelDopsFrm->AddItem(930, 1, 1, 60, 400, QStringLiteral("VEVA"), QString(), 0, 0, nullptr,
                                                  false, 0, 100, 0, QString());
                          // Describes the same valve as the item added above: article 930, 400 by
                          // 60, on the bar with index 0, 100 from its start. The valve on the
                          // construction and the item in the list are two things that are tied
                          // together by the id below.
                          TStoredDop row;
                          row.Pos = 1;
                          row.ElemId = 930;
                          row.Length = 400;
                          row.Width = 60;
                          row.VentBarIndex = 0;
                          row.VentFrom = 100;
                          const TMainFrame::TValveRestoreResult made = frame->RestoreVentValve(row);
                          ASSERT_TRUE(made.Valve);
                          // Adding 1000 gives an id that no row of the list has, which makes the
                          // valve one without an item.
                          made.Valve->SetDopId(c.listed ? valveItem : valveItem + 1000);
                          // The demo's hardware has no overlay in the sash's colour.
                          ui.answer(vh::ui::IdOk);
                          // AddSash works on the selected plane, so the selection is cleared first
                          // and then set on one plane alone.
                          frame->DeselectPlanesExcept(nullptr);
                          frame->Planes.first()->Selected = 1;
                          TMainFrame *sash = frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0);
                          ASSERT_TRUE(sash);
                          // Net 1 of the demo on the sash.
                          sash->MosNetType = 1;
                          // The item carries the sash's number, by which the list ties a net to
                          // its sash; the sash in turn keeps the id of the item.
                          sash->MosNetItemId =
                              SelDopsFrm->AddItem(1, 1, 1, 500, 1000, QStringLiteral("MSKP"), QString(),
                                                  sash->SashNumber, 0, nullptr, false, -1, 0, 0, QString());
                          // Both ids of the source are remembered, so that the copy can be shown
                          // not to share them.
                          sourceItems = {valveItem, sash->MosNetItemId};
                          TForm2 *copy = form.CopyInto(*source, 4, 2);
                          ASSERT_TRUE(copy);
                          copied = true;
                          const TMainFrame *copiedFrame = copy->BlockManager->Frames().first();
                          // Offsets and item ids are read from the copied construction itself; the
                          // rows of the item list are read separately below, since the two must
                          // agree.
                          for (const TVentValve *valve : copiedFrame->VentValves) {
                              offsets << valve->Offset;
                              valveItems << valve->GetDopId();
                          }
                          if (!copiedFrame->Sashes.isEmpty())
                              copiedNet = copiedFrame->Sashes.first()->MosNetItemId;
                          vh::db::DataSet *rows = SelDopsFrm->ItemRows();
                          const auto integer = [rows](const char *name) {
                              return QString::number(rows->fieldByName(QLatin1String(name)).asInteger());
                          };
                          // Goes through the rows of all positions and keeps those of position 4,
                          // the copy. The continue still moves on, because next stands in the loop
                          // header.
                          for (rows->first(); !rows->eof(); rows->next()) {
                              if (rows->fieldByName(QStringLiteral("POS")).asInteger() != 4)
                                  continue;
                              const QString purpose = rows->fieldByName(QStringLiteral("PURP")).asString();
                              // Builds a short text per row, for example "VEVA cnt 2 bar 0 from
                              // 100". The count is 2 because the copy was asked for with two
                              // items, while the source's items were added for one.
                              copiedItems << (purpose == QLatin1String("VEVA")
                                                  ? purpose + " cnt " + integer("CNT") + " bar " +
                                                        integer("VENT_VALVE_INSTALLED_PROFILE_ID") + " from " +
                                                        integer("VENT_VALVE_FROM")
                                                  : purpose + " cnt " + integer("CNT") + " sash " + integer("TRANSOM"));
                          }
                      }),
                  0);
        ASSERT_TRUE(copied);
        // The order of the rows is not what is checked here, so they are sorted to match the
        // expected list.
        copiedItems.sort();
        EXPECT_EQ(copiedItems, c.copiedItems);
        EXPECT_EQ(offsets, c.copiedValveOffsets);
        // Empty when the valve was not listed; that case is covered by the list of offsets above.
        for (int32_t item : valveItems) {
            EXPECT_NE(item, -1);
            EXPECT_FALSE(sourceItems.contains(item)) << "the copy's own item";
        }
        EXPECT_NE(copiedNet, -1);
        EXPECT_FALSE(sourceItems.contains(copiedNet));
    }
}

// "Файл" > "Создать блок" asks the new-window dialog in its plain mode and makes an empty block
// window with its button "Б1" on the block bar.
TEST_F(OrderOpenRunTest, ABlockWindowIsMadeThroughThePlainDialog)
{
    ScriptedUi ui;
    bool plain = false;
    qsizetype blocks = -1, frames = -1;
    QString caption;
    int32_t counter = -1;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      storePosition(form, 1, {1000});
                      openCommandLineOrder(form, Order);
                      form.State.WindowDefaults.IdShtpStyle = 1; // the demo's bead style
                      ui.answerModal(vh::ui::mrOk, [&plain](QObject *object) {
                          auto *dialog = qobject_cast<TForm3 *>(object);
                          ASSERT_TRUE(dialog);
                          // In its plain mode the dialog hides the part for the geometry and
                          // offers another button instead of the usual one. Both are checked, as
                          // this is how the two modes differ for the user.
                          plain = dialog->GmtrFrame1->isHidden() && !dialog->Button5->isHidden();
                          dialog->PInf->SetColor(1);
                          // Finishes the dialog without the question for number and count, so no
                          // answer for a second dialog is queued.
                          dialog->Button5Click();
                          EXPECT_EQ(dialog->result(), vh::ui::mrOk);
                      });
                      form.Action(QStringLiteral("N46"))->trigger();
                      const QList<TForm2 *> windows = form.ListFrm->BlockWindows();
                      blocks = windows.size();
                      if (!windows.isEmpty()) {
                          frames = windows.first()->BlockManager->Frames().size();
                          caption = windows.first()->PositionButton ? windows.first()->PositionButton->text() : QString();
                      }
                      counter = form.State.BlockCounter;
                  }),
              0);
    EXPECT_TRUE(plain);
    EXPECT_EQ(blocks, 1);
    // The block starts without constructions; they are linked into it later from positions.
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(caption, QStringLiteral("Б1"));
    // The counter from which the caption is numbered has moved on to 1.
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The automation object opens an order by its id at the position asked (-1 and 0 the first); an
// order that does not exist is an error and leaves the open one as it was.
TEST_F(OrderOpenRunTest, AutomationOpensTheOrderAtThePositionAsked)
{
    // Positions 1 to 3 exist. Asking for 3 shows just the third; -1 and 0 both fall back to the
    // first.
    const struct {
        int32_t Pos;
        QList<bool> Shown; // positions 1, 2 and 3
    } cases[] = {{3, {false, false, true}}, {-1, {true, false, false}}, {0, {true, false, false}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Pos);
        freshOrder();
        ScriptedUi ui;
        Opened o, afterMissing;
        TAutomationOutcome missing;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          for (int32_t pos : {1, 2, 3})
                              storePosition(form, pos, {1000});
                          TOrvellConstructImpl automation;
                          // The outcome is empty on success and holds a reason on failure, so
                          // false is the good result here.
                          EXPECT_FALSE(automation.OpenOrder(Order, c.Pos));
                          o = opened(form);
                          // No order has this id. The call is made while order 72 is open, to show
                          // that the failure does not close it.
                          missing = automation.OpenOrder(9999, 1);
                          afterMissing = opened(form);
                      }),
                  0);
        EXPECT_EQ(o.orderId, Order);
        EXPECT_EQ(o.windows, (QList<int32_t>{1, 2, 3}));
        EXPECT_EQ(o.shown, c.Shown);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->Reason, QStringLiteral("OrderNotFound"));
        EXPECT_EQ(afterMissing.orderId, Order);
        EXPECT_EQ(afterMissing.shown, c.Shown);
        // Errors go back to the caller of the automation object; no message box may wait for a
        // user.
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

// The element update says once per position that it is not available and leaves every window
// unmodified, and opens no missing order.
TEST_F(OrderOpenRunTest, AutomationOrderMethodsOnTwoPositions)
{
    ScriptedUi ui;
    QList<bool> modified;
    TAutomationOutcome update, missingUpdate;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      storePosition(form, 1, {1000});
                      storePosition(form, 2, {800});
                      TOrvellConstructImpl automation;
                      // Called before any order is open and before answers are queued, so a
                      // message at this point would be noticed.
                      missingUpdate = automation.UpdateOrderElems(9999);
                      // Two positions, hence two messages to close.
                      ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
                      update = automation.UpdateOrderElems(Order);
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
                          modified << (w->Modified != 0);
                  }),
              0);
    ASSERT_TRUE(missingUpdate);
    EXPECT_EQ(missingUpdate->Reason, QStringLiteral("OrderNotFound"));
    // The call counts as successful although each position only reported that the function is not
    // available.
    EXPECT_FALSE(update);
    ASSERT_EQ(ui.messages().size(), 2);
    for (const auto &m : ui.messages()) {
        EXPECT_EQ(m.text, QStringLiteral("Функция не доступна!!!"));
    }
    EXPECT_EQ(modified, (QList<bool>{false, false}));
}

// Saving again writes every position, changed or not; replacing a profile replaces it in every
// position and saves the order, as reopening it shows. A user who may not save gets an error and
// the stored order stays as it was.
TEST_F(OrderOpenRunTest, AutomationSavesEveryPositionAndReplacesProfiles)
{
    // With the right to save, the stored widths come back as 1000 and 800 and the profile is
    // replaced. Without it both calls return "NotSaved", the mark 1 stays in the rows and the
    // profile is the old one after reopening.
    const struct {
        bool MaySave;
        const char *Error; // of both methods, empty when they save
        std::string Widths;
        bool Replaced;
        QList<int> Answers; // closing the order for the next opening asks; a refusal tells
    } cases[] = {{true, "", "1:1000 2:800", true, {vh::ui::IdYes, vh::ui::IdYes}},
                 {false, "NotSaved", "1:1 2:1", false,
                  {vh::ui::IdOk, vh::ui::IdYes, vh::ui::IdOk, vh::ui::IdYes, vh::ui::IdNo}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.MaySave);
        freshOrder();
        // The test's own fixture: its order designed, and stages that ask no values, as the save
        // wants it.
        prepare({QStringLiteral("update ORDERS set STATE = 550, SKID = 0, NACEN = 0 where ID = %1").arg(Order),
                 "update DAY_CLOSE_PARAMS_SETTING set INSERT_PARAM = 0"});
        // Right 9 is the one a save asks for; the demo user has it otherwise.
        if (!c.MaySave)
            prepare({"delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 9"});
        ScriptedUi ui;
        TAutomationOutcome resave, change;
        QStringList widths;
        QSet<int32_t> before, after;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 1, {1000}, 1, true);
                          storePosition(form, 2, {800}, 1, true);
                          // Marks the stored rows: only a position written again loses the mark.
                          vh::db::Statement(
                              OVBase->TrW,
                              QStringLiteral("update WINS_LIST set W = 1 where \"ORDER\" = %1").arg(Order))
                              .execute();
                          // The mark must be committed before the save runs, so that a row still
                          // showing W = 1 afterwards was certainly not written again.
                          OVBase->TrW.commit();
                          TOrvellConstructImpl automation;
                          // The answers are queued for the whole sequence and used up in order by
                          // the two automation calls and the reopening, so a change to one of
                          // these steps shifts the answers of the steps after it.
                          for (const int answer : c.Answers)
                              ui.answer(answer);
                          resave = automation.ReSaveOrder(Order);
                          // One text per position, such as "1:1000". The cast drops the decimals,
                          // and reading committed data shows what the save really left behind.
                          widths = committed(QStringLiteral("select POS || ':' || cast(W as integer) from WINS where \"ORDER\" = %1 "
                                                            "order by POS")
                                                 .arg(Order));
                          // Taken from the windows that the first call left open; it must hold the
                          // old profile for the replacement to mean anything.
                          before = profileIds(form);
                          change = automation.ChgProf(OldProfile, NewProfile, Order);
                          // Opened again, so that the profiles read next come from the stored
                          // order and not from the windows the replacement worked on.
                          ASSERT_TRUE(form.OpenOrderById(Order, 1));
                          after = profileIds(form);
                      }),
                  0);
        for (const TAutomationOutcome &saving : {resave, change}) {
            // A first character other than zero means that an error is expected; the empty string
            // stands for success.
            if (*c.Error) {
                ASSERT_TRUE(saving);
                EXPECT_EQ(saving->Reason, QLatin1String(c.Error));
            } else {
                EXPECT_FALSE(saving) << saving->Text.toStdString();
            }
        }
        EXPECT_EQ(widths.join(u' ').toStdString(), c.Widths);
        EXPECT_TRUE(before.contains(OldProfile));
        EXPECT_FALSE(before.contains(NewProfile));
        EXPECT_EQ(after.contains(OldProfile), !c.Replaced);
        EXPECT_EQ(after.contains(NewProfile), c.Replaced);
    }
}

// The print buttons run the documents of the print lists by caption: the set without previews,
// stopping at a failing document, the previews on again afterwards; the drawings document
// previewed; an empty list or an unassigned document runs nothing and says so.
TEST_F(OrderOpenRunTest, ThePrintButtonsRunTheListedDocuments)
{
    ScriptedUi ui;
    QStringList runs; // caption and whether it was previewed
    bool previewAfterSet = false, previewAfterEmpty = false;
    QStringList setRuns, emptyRuns, drawingRuns;
    int errors = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ASSERT_NE(PropFrm, nullptr);
                      for (const QString caption : {QStringLiteral("Счёт"), QStringLiteral("Сбой"),
                                                    QStringLiteral("Договор"), QStringLiteral("Чертежи")}) {
                          // The menu is the parent and owns the item. The print lists find a
                          // document by the caption given here.
                          auto *item = new TDocumentItem(caption, form.DocumentsMenu);
                          // Records whether the preview was on at the moment of the run. The
                          // caption is captured by value, because the loop variable is gone when
                          // the document runs.
                          item->SetRun([&runs, &form, caption] {
                              runs << caption + (form.State.OutputPreview ? ":preview" : ":print");
                              // A document that fails in the middle of the set, to show that the
                              // rest is not printed.
                              if (caption == QStringLiteral("Сбой"))
                                  throw std::runtime_error("шаблон не найден");
                          });
                          form.DocumentsMenu->addAction(item);
                      }
                      PropFrm->lbRep->clear();
                      // "Нет такого" has no document in the menu and is passed over without a
                      // message; the run goes on to "Сбой", which throws, and "Договор" after it
                      // is not reached. One answer is queued, for the failure.
                      PropFrm->lbRep->addItems({"Счёт", "Нет такого", "Сбой", "Договор"});
                      PropFrm->lbAllWin->setText(QStringLiteral("Чертежи"));
                      ui.answer(vh::ui::IdOk);
                      form.tbPrintClick();
                      errors = int(ui.messages().size());
                      // Copied, because runs is cleared for the next part.
                      setRuns = runs;
                      // The set switches previews off while it prints. After an exception the
                      // setting must be back on all the same.
                      previewAfterSet = form.State.OutputPreview;
                      runs.clear();
                      PropFrm->lbRep->clear();
                      ui.answer(vh::ui::IdOk);
                      form.tbPrintClick();
                      emptyRuns = runs;
                      previewAfterEmpty = form.State.OutputPreview;
                      // Switched off beforehand, so that the ":preview" recorded for the drawings
                      // shows that the button turns it on itself.
                      form.State.OutputPreview = false;
                      form.tbWinAllScreenClick();
                      drawingRuns = runs;
                      // A button whose document is not assigned says so.
                      PropFrm->lbCommPr->setText(QStringLiteral("не назначено"));
                      ui.answer(vh::ui::IdOk);
                      form.tbViewCommClick();
                  }),
              0);
    EXPECT_EQ(setRuns, (QStringList{"Счёт:print", "Сбой:print"})) << "the set ends at the failing document";
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(previewAfterSet);
    EXPECT_TRUE(emptyRuns.isEmpty());
    EXPECT_TRUE(previewAfterEmpty);
    EXPECT_EQ(drawingRuns, QStringList{"Чертежи:preview"});
    // One message for the failing document, one for the empty list and one for the unassigned
    // button.
    ASSERT_EQ(ui.messages().size(), 3);
    for (const qsizetype i : {1, 2})
        EXPECT_EQ(ui.messages()[i].text, "Для этой кнопки не назначены документы печати. Назначьте их в «Общее» > "
                                         "«Настройки» на странице «Печать».");
    // runs was cleared after the first set, so it holds just the drawings; neither the empty list
    // nor the unassigned button added to it.
    EXPECT_EQ(runs, QStringList{"Чертежи:preview"}) << "nothing more ran";
}

// "Настройка профиля" for all positions: nothing without positions; a cancelled choice changes
// nothing; an accepted one gives every position the first one's profile system (which cannot be
// chosen in the dialog), the PVC overlay caption "@@", no wood colours and the modified mark.
TEST_F(OrderOpenRunTest, ProfileSettingsForAllPositionsFollowTheFirstPosition)
{
    // The result code also tells whether the dialog is expected at all: 0 means that no answer is
    // queued for it.
    const struct {
        const char *name;
        bool positions;
        int modalResult; // 0: no dialog expected
        bool changed;
    } cases[] = {{"no positions", false, 0, false},
                 {"cancelled", true, vh::ui::mrCancel, false},
                 {"accepted", true, vh::ui::mrOk, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        ScriptedUi ui;
        bool profileLocked = false;
        QList<int32_t> profSys;
        QStringList overlays;
        QList<bool> modified;
        QList<bool> noWoodColors;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          if (c.positions) {
                              storePosition(form, 1, {1000});
                              storePosition(form, 2, {800});
                          } else {
                              // An order with windows to design and no positions asks for the
                              // first one when it opens. Cancelling that leaves the order open and
                              // empty, which is the state this case needs.
                              ui.answerModal(vh::ui::mrCancel); // the first position the empty order asks for
                          }
                          // Manual prices: the test database has no price periods to recalculate with.
                          LocalSettings->SetUsrsText(QStringLiteral("HandPrice"), QStringLiteral("Y"));
                          openCommandLineOrder(form, Order);
                          for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
                              // The second position is of another system than the first one.
                              w->IdProfSys = w->PosNumber == 2 ? 7 : 1;
                              // Starting values that the accepted dialog must replace and the
                              // cancelled one must leave: the overlay "x", the wood colour 3 and
                              // the cleared modified mark.
                              w->WnkColor = QStringLiteral("x");
                              w->WoodColors.Inside.ColorId = 3;
                              w->SetModified(false);
                          }
                          if (c.modalResult)
                              ui.answerModal(c.modalResult, [&](QObject *dialog) {
                                  // Several parts of the dialog have a box of this name, so all of
                                  // them are looked at; one that is disabled is enough.
                                  for (QComboBox *box : dialog->findChildren<QComboBox *>(QStringLiteral("ComboBox1")))
                                      if (!box->isEnabled())
                                          profileLocked = true;
                              });
                          form.Action(QStringLiteral("N105"))->trigger();
                          for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
                              profSys << w->IdProfSys;
                              overlays << w->WnkColor;
                              modified << bool(w->Modified);
                              noWoodColors << (w->WoodColors.Inside.ColorId == 0);
                          }
                      }),
                  0);
        EXPECT_TRUE(ui.messages().isEmpty());
        if (!c.positions) {
            EXPECT_TRUE(profSys.isEmpty());
            continue;
        }
        EXPECT_TRUE(profileLocked);
        // Position 2 was set to system 7. After accepting it has system 1 like the first position,
        // and after cancelling it still has 7.
        EXPECT_EQ(profSys, (c.changed ? QList<int32_t>{1, 1} : QList<int32_t>{1, 7}));
        const QString overlay = c.changed ? QStringLiteral("@@") : QStringLiteral("x");
        EXPECT_EQ(overlays, (QStringList{overlay, overlay}));
        EXPECT_EQ(modified, (QList<bool>{c.changed, c.changed}));
        EXPECT_EQ(noWoodColors, (QList<bool>{c.changed, c.changed}));
    }
}

// The hot keys of the settings page: the first fill stores the visible categories and their
// commands with the menu's built-in shortcuts; a pressed key is shown as
// text; a shortcut held by another command is moved only on "Yes"; assigning a command its own
// shortcut asks nothing; the apply puts the stored shortcuts on the menu.
TEST_F(OrderOpenRunTest, HotKeysAreStoredByCategoryAndMovedOnlyWhenConfirmed)
{
    // The order's save command holds Ctrl+S from the start, and the offer's save command is then
    // given the same keys. On "Yes" the first loses them and the second has them; on "No" nothing
    // changes hands.
    const struct {
        const char *name;
        int answer; // to the question whether to move the shortcut
        QString orderSave, offerSave;
    } cases[] = {{"moved", vh::ui::IdYes, "", "Ctrl+S"}, {"kept", vh::ui::IdNo, "Ctrl+S", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        // A new user: no stored hot keys yet.
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).removeRecursively();
        ScriptedUi ui;
        QStringList categories;
        QString firstSaveKey, typed, orderMenuKey, offerStored, orderStored, glassMenuKey;
        int questions = 0;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          ASSERT_NE(PropFrm, nullptr);
                          // Kept in the order in which they are stored, because choose uses the
                          // index in this list as the row in the settings page.
                          for (const TLocalSettings::THotKeyCategory &category : LocalSettings->ReadHotKeys())
                              categories << category.Caption;
                          firstSaveKey = form.Action(QStringLiteral("N13"))->shortcut().toString();
                          // The category has to be chosen first, since that fills the list of
                          // commands; the command is then looked for by its text.
                          const auto choose = [&](const QString &category, const QString &command) {
                              PropFrm->Categ->setCurrentRow(int(categories.indexOf(category)));
                              for (int i = 0; i < PropFrm->Cmnd->count(); ++i)
                                  if (PropFrm->Cmnd->item(i)->text() == command)
                                      PropFrm->Cmnd->setCurrentRow(i);
                          };
                          const auto assign = [&](const QString &category, const QString &command) {
                              choose(category, command);
                              // The event can be a local object because sendEvent delivers it
                              // before returning and does not take it over.
                              QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
                              QCoreApplication::sendEvent(PropFrm->NewSC, &press);
                              // What the field shows is read before the shortcut is assigned.
                              typed = PropFrm->NewSC->text();
                              PropFrm->SetSCClick();
                          };
                          assign(QStringLiteral("Заказ"), QStringLiteral("Сохранить"));
                          assign(QStringLiteral("Заказ"), QStringLiteral("Сохранить")); // its own: no question
                          // Queued just before the third assignment, the only one that may ask. A
                          // question at one of the first two would find no answer.
                          ui.answer(c.answer);
                          assign(QStringLiteral("Предложение"), QStringLiteral("Сохранить"));
                          questions = int(ui.messages().size());
                          choose(QStringLiteral("Стеклопакет"), QStringLiteral("Все"));
                          // Here the text is set directly, without a key press; the assignment
                          // takes whatever the field holds.
                          PropFrm->NewSC->setText(QStringLiteral("F7"));
                          PropFrm->SetSCClick();
                          PropFrm->ApplySettings();
                          // Read after ApplySettings, which is the step that carries the stored
                          // shortcuts over to the menu.
                          orderMenuKey = form.Action(QStringLiteral("N13"))->shortcut().toString();
                          glassMenuKey = form.Action(QStringLiteral("ASPOrder"))->shortcut().toString();
                          // The "?" tells a command that is not stored at all from one that is
                          // stored with an empty shortcut, which is the expected result once the
                          // keys have moved.
                          orderStored = LocalSettings->FindHotKeyCommand(QStringLiteral("Заказ"),
                                                                         QStringLiteral("Сохранить")).value_or("?");
                          offerStored = LocalSettings->FindHotKeyCommand(QStringLiteral("Предложение"),
                                                                         QStringLiteral("Сохранить")).value_or("?");
                      }),
                  0);
        EXPECT_EQ(categories, (QStringList{"Заказ", "Предложение", "Позиция", "Общее", "Стеклопакет"}));
        EXPECT_EQ(firstSaveKey, QStringLiteral("Ctrl+S"));
        EXPECT_EQ(typed, QStringLiteral("Ctrl+S"));
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(orderStored, c.orderSave);
        EXPECT_EQ(offerStored, c.offerSave);
        EXPECT_EQ(orderMenuKey, c.orderSave);
        EXPECT_EQ(glassMenuKey, QString()) << "a sub-category's command gets its key at the next fill";
    }
}

namespace {

// Gives an empty array for a file that cannot be opened, so callers compare contents without
// checking for the file first.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The save dialog of the exchange file answered with that path.
void chooseFile(ScriptedUi &ui, const QString &path)
{
    // The path is captured by value, since the dialog opens after this function has returned. The
    // title is checked in passing, so each use also confirms that the right dialog came up.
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
    // The folder "missing" does not exist, so the file cannot be created there.
    const QString unwritable = folder.filePath(QStringLiteral("missing/x.vhobp"));
    {
        // An existing file with known content, needed to bring up the overwrite question and to
        // see afterwards that it was left alone.
        QFile old(kept);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ScriptedUi ui;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      storePosition(form, 2, {800});
                      storePosition(form, 1, {1000, 600}, 2);
                      // Nothing is open yet and nothing is queued, so the command must do nothing
                      // at all.
                      form.N85Click();
                      ui.answerModal(vh::ui::mrOk, [](QObject *) {
                          ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), Order));
                      });
                      form.Action(QStringLiteral("N10"))->trigger();
                      chooseFile(ui, path);
                      // Closes the message that the file was saved.
                      ui.answer(vh::ui::IdOk);
                      form.Action(QStringLiteral("N85"))->trigger();
                      chooseFile(ui, kept);
                      // No to overwriting, then OK to the message that the file was not saved.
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
    // Four messages for three saves: one for the success, two for the kept file and one for the
    // path that cannot be written. The command without an order added none.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Файл ") + path + QStringLiteral(" для заказа №2001/1 сохранен"),
                                  QStringLiteral("Файл с таким именем существует! Заменить?"),
                                  QStringLiteral("Файл ") + kept + notSaved,
                                  QStringLiteral("Файл ") + unwritable + notSaved}));
    EXPECT_EQ(fileBytes(kept), "old");
    EXPECT_FALSE(QFile::exists(unwritable));

    TOfferStream offer;
    // The file is read back with the reader for offers, which shows that an exchange file is a
    // complete offer; the Exchange mark is what sets it apart.
    ASSERT_EQ(ReadOfferStream(fileBytes(path), offer), TOfferRead::Read);
    EXPECT_EQ(offer.Exchange, 1);
    EXPECT_EQ(offer.Number, QStringLiteral("2001/1"));
    EXPECT_EQ(offer.Address, QStringLiteral("ул. Лесная, 5"));
    EXPECT_EQ(offer.Contact, QStringLiteral("Петров"));
    EXPECT_EQ(offer.Phone, QStringLiteral("+7 000"));
    EXPECT_EQ(offer.DeliveryTime, QStringLiteral("утро"));
    // Dates are kept as a floating number of days, so the expected value is built from the same
    // day at midnight.
    EXPECT_EQ(offer.ReadyDate, vh::text::dateTimeToDouble(QDateTime(QDate(2026, 12, 20), QTime())));
    // The first three places are the notes of the customer order and the last is the note of the
    // stage. NOTE2 was not filled and must stay an empty place, so that the third does not move
    // up.
    EXPECT_EQ(offer.Notes, (std::array<QString, 4>{QStringLiteral("первая"), QString(), QStringLiteral("третья"),
                                                   QStringLiteral("этап")}));
    // Items and not positions: 2 of the first and 1 of the second.
    EXPECT_EQ(offer.ItemTotal, 3);
    ASSERT_EQ(offer.Positions.size(), 2);
    // Position 2 was stored first, so the file is sorted by number.
    EXPECT_EQ(offer.Positions[0].Number, 1);
    EXPECT_EQ(offer.Positions[0].ItemCount, 2);
    EXPECT_EQ(offer.Positions[0].Frames.size(), 2u) << "both frames of the first position";
    EXPECT_EQ(offer.Positions[1].Number, 2);
    EXPECT_EQ(offer.Positions[1].Frames.size(), 1u);
    EXPECT_EQ(offer.PricePeriodId, -1);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file search reads only the head of a file, through a reader of its own, so the number
    // and the window count are checked there as well.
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
    // The trigger makes the database refuse one particular number: it sets the key to null when
    // NUMBER becomes '9999', and the update fails. This gives a rename that passes the program's
    // own checks and fails in the database.
    prepare({"insert into WINORDER (ID, NUMBER) values (53, '3001')",
             "create trigger WINORDER_NO_RENAME for WINORDER before update as begin "
             "if (new.NUMBER = '9999') then new.ID = null; end"});
    ScriptedUi ui;
    QString closedCaption, closedProposal, openCaption, openProposal, usedCaption, failedCaption;
    bool writeOpen = true;
    // Notes the old number the dialog proposes and then types the new one. An empty oldNumber
    // leaves the proposal as it is. proposed is written when the dialog opens, so the string must
    // still exist then.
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
                      // Turned into a fixed word, so that the expectation need not know the
                      // caption shown without an order.
                      closedCaption = form.windowTitle() == before ? QStringLiteral("unchanged") : form.windowTitle();
                      openCommandLineOrder(form, Order);
                      renumber(openProposal, {}, QStringLiteral("2002"));
                      // Typed as 2002 without the stage's suffix; the caption must then read
                      // 2002/1.
                      form.Action(QStringLiteral("N88"))->trigger();
                      openCaption = form.windowTitle();
                      QString ignored;
                      // 3002 is taken because the first rename gave it to the other order, so this
                      // step depends on that one.
                      renumber(ignored, {}, QStringLiteral("3002"));
                      ui.answer(vh::ui::IdOk);
                      form.N88Click();
                      usedCaption = form.windowTitle();
                      renumber(ignored, {}, QStringLiteral("9999"));
                      ui.answer(vh::ui::IdOk);
                      form.N88Click();
                      failedCaption = form.windowTitle();
                      // Asked directly after the failed rename, when a transaction that was not
                      // rolled back would still be open.
                      writeOpen = OVBase->TrW.isActive();
                  }),
              0);
    EXPECT_EQ(closedProposal, QString()) << "no order open: the old number starts empty";
    EXPECT_EQ(closedCaption, QStringLiteral("unchanged"));
    EXPECT_EQ(openProposal, QStringLiteral("2001/1"));
    EXPECT_EQ(openCaption, QStringLiteral("Заказ № 2002/1")) << "the stage keeps its suffix";
    EXPECT_EQ(usedCaption, QStringLiteral("Заказ № 2002/1"));
    EXPECT_EQ(failedCaption, QStringLiteral("Заказ № 2002/1")) << "a failed rename keeps the number";
    EXPECT_FALSE(writeOpen) << "a failed rename is rolled back";
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Номер заказа уже существует"));
    EXPECT_TRUE(ui.messages()[1].text.startsWith(QStringLiteral("Не удалось изменить номер заказа.")));
    // Order 53 has the number from the first rename and order 52 the one from the second; neither
    // the refused nor the failed attempt left a trace. trim removes padding blanks.
    EXPECT_EQ(committed("select trim(NUMBER) from WINORDER where ID in (52, 53) order by ID"),
              (QStringList{QStringLiteral("2002"), QStringLiteral("3002")}));
}

// The order record counts the order's items by purpose: sills without the piece-priced ZPDK
// lines, drips of both kinds, nets and slopes. The production-day library holds the sills against
// the day's room: the demo's completion group takes 150 sills a day, and 148 are booked.
TEST_F(OrderOpenRunTest, TheOrdersItemsCountByPurposeForTheProductionDays)
{
    // 148 sills are booked against a limit of 150: 2 more make exactly 150 and are allowed, 3 more
    // make 151 and are not.
    const struct {
        const char *name;
        int32_t sills;
        bool open;
        const char *message;
    } cases[] = {{"room for two sills", 2, true, ""},
                 {"no room for three", 3, false, "Превышен критерий: Подоконники"}};
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            freshOrder();
        // Every ordered window designed: no averaged sills for windows still to come. The sills
        // close a day by their limit.
        prepare({"update ORDERS set WIN_NUM = 1 where ID = 72", "update STAGE_WINNUM set WINNUM = 1 where ID = 1",
                 "update DAY_CLOSE_PARAMS_SETTING set AUTO_CLOSE = 1 where PAR_ID = 8",
                 "insert into DAY_CLOSE_LOAD (ID, DAY_DATE, STAGE_ID, PAR_ID, MATERIAL, FACT_VAL, PLAN_VAL) "
                 "values (90, CURRENT_DATE + 20, 1, 8, ' ', 148, 0)"});
        // The library is linked into the install folder before run, so that the program finds it
        // when it starts. QFile::link fails if the name is already there, so each round needs a
        // folder without it.
        ASSERT_TRUE(QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + "/capacitygate.so",
                                installFolder + "/capacitygate.so"));
        ScriptedUi ui;
        QStringList rows;
        bool open = !c.open;
        // Expected to be empty when the day is open, so the check must have cleared the text and
        // not just left it alone.
        QString message = QStringLiteral("unchanged");
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 1, {1000});
                          openCommandLineOrder(form, Order);
                          ASSERT_TRUE(SelDopsWindow);
                          ASSERT_TRUE(DCL_DM);
                          // The five ZPDK lines are left out of the sills, and the PROF line
                          // belongs to none of the counted purposes. The drips are added up over
                          // both kinds: 2 OTLV and 1 OTLS make 3.
                          const std::pair<const char *, int32_t> items[] = {
                              {"PDK1", c.sills}, {"ZPDK", 5}, {"OTLV", 2}, {"OTLS", 1},
                              {"MSKP", 1},       {"OTKS", 4}, {"PROF", 7}};
                          for (const auto &[purp, count] : items) {
                              // Writes the rows straight into the item list, without prices or
                              // positions, since only purpose and count matter for the record.
                              SelDopsWindow->DopInf.append();
                              SelDopsWindow->DopInf.fieldByName("PURP").setAsString(purp);
                              SelDopsWindow->DopInf.fieldByName("CNT").setAsInteger(count);
                              SelDopsWindow->DopInf.post();
                          }
                          const TOrdDescrPtr record = form.BuildOrderCharacteristics(false);
                          for (const char *name : {"pdk", "otlv", "msk", "otks"}) {
                              // A negative index means that the record has no such value; -1 is
                              // then shown in its place and fails the comparison.
                              const int32_t index = TDCL_DM::FindRecordParam(*record, 0, QLatin1String(name));
                              rows << QStringLiteral("%1 %2").arg(name).arg(index < 0 ? -1 : record->rows[index].Val);
                          }
                          // Asks for the day 20 days ahead, the same one the booked 148 sills were
                          // stored for.
                          open = DCL_DM->CheckDateOpen(message, {3},
                                                       vh::text::dateToDouble(QDate::currentDate().addDays(20)),
                                                       false, form.State.StageId, "P", true);
                      }),
                  0);
        EXPECT_EQ(rows, (QStringList{QStringLiteral("pdk %1").arg(c.sills), "otlv 3", "msk 1", "otks 4"}));
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
    }
}

// A system with a sub-profile: a new position's sub-profile item counts the position's items, not
// the one its window started with, and a copy makes its own for the copy's position and count.
TEST_F(OrderOpenRunTest, SubProfileItemsCountTheirPositionsItems)
{
    ScriptedUi ui;
    QStringList created, copied;
    // Lists the sub-profile rows of the whole order as text, with position, count and id. It walks
    // the item list itself, so the list stands at its end afterwards.
    const auto subProfiles = [] {
        QStringList rows;
        vh::db::MemDataSet &items = SelDopsWindow->DopInf;
        for (items.first(); !items.eof(); items.next())
            if (items.fieldByName("PURP").asString() == QLatin1String("PODS"))
                rows << QStringLiteral("pos %1 cnt %2 id %3")
                            .arg(items.fieldByName("POS").asInteger())
                            .arg(items.fieldByName("CNT").asInteger())
                            .arg(items.fieldByName("ID").asInteger());
        return rows;
    };
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.State.WindowDefaults.IdShtpStyle = 1; // the demo's bead style
                      // The position gets 2 items. The last argument differs from the other use of
                      // this helper, as this time the window is to have its sub-profile.
                      new_window_answers::acceptNewWindow(ui, 1, 2, true);
                      openCommandLineOrder(form, Order);
                      ASSERT_TRUE(SelDopsWindow);
                      created = subProfiles();
                      TForm2 *source = form.ListFrm->FindByNumber(1);
                      ASSERT_TRUE(source);
                      // The count 1 differs from the source's 2, so an item taken over unchanged
                      // would be noticed.
                      ASSERT_TRUE(form.CopyInto(*source, 2, 1));
                      copied = subProfiles();
                  }),
              0);
    // The demo's sub-profile of the PVC system.
    EXPECT_EQ(created, QStringList{"pos 1 cnt 2 id 880"});
    // The source's row is unchanged and the copy has a row of its own, with the same article but
    // with its own position and count.
    EXPECT_EQ(copied, (QStringList{"pos 1 cnt 2 id 880", "pos 2 cnt 1 id 880"}));
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages()[0].text.toStdString();
}

// A PVC copy forgets the glass suppliers of its source and takes the one found for the unit,
// unless the database keeps stored ones.
TEST_F(OrderOpenRunTest, APvcCopyFindsItsGlassSuppliersAgainUnlessTheyAreKept)
{
    // With keep 0 the copy looks the supplier up again and finds 1; with keep 1 it takes over the
    // source's 77.
    const struct {
        const char *name;
        uint8_t keep;
        int32_t supplier;
    } cases[] = {{"found again", 0, 1}, {"kept", 1, 77}};
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            freshOrder();
        ScriptedUi ui;
        QList<int32_t> sources, copies;
        // Takes the supplier from the first vertex of each plane as it would be saved; planes
        // without vertices are passed over.
        const auto suppliers = [](const TForm2 &window) {
            QList<int32_t> list;
            for (const TMainFrame *frame : window.BlockManager->Frames())
                for (const TSavePlane &plane : frame->SaveToSvFrame().Planes)
                    if (!plane.Vertices.empty())
                        list << plane.Vertices.front().Glass.IdProv;
            return list;
        };
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          storePosition(form, 1, {1000}, 1, true);
                          openCommandLineOrder(form, Order);
                          // A global setting, changed after the opening so that it applies to the
                          // copy.
                          SV_GL_PROV = c.keep;
                          TForm2 *source = form.ListFrm->FindByNumber(1);
                          ASSERT_TRUE(source);
                          // The source's unit came from another supplier than the one found for it.
                          for (const TPlane *plane : source->BlockManager->Frames().first()->Planes)
                              if (TGlassDescr *glass = plane->GetGlassDescr()) {
                                  // A supplier the lookup would not give, marked as set. If 77
                                  // shows up in the copy, it was certainly taken from the source.
                                  glass->IdProv = 77;
                                  glass->ProvSet = 1;
                              }
                          TForm2 *copy = form.CopyInto(*source, 2, 1);
                          ASSERT_TRUE(copy);
                          sources = suppliers(*source);
                          copies = suppliers(*copy);
                      }),
                  0);
        // Put back outside the function given to run, because an ASSERT in there would skip it and
        // leave the setting to later tests.
        SV_GL_PROV = 0;
        // The source keeps its supplier in both cases; copying must not change it.
        EXPECT_EQ(sources, QList<int32_t>{77});
        EXPECT_EQ(copies, QList<int32_t>{c.supplier});
    }
}

// A block copy places each copied construction where the source block has its construction, with
// the copy's own corner as the base point the block lays it out by.
TEST_F(OrderOpenRunTest, ABlockCopyKeepsThePlacesOfItsConstructions)
{
    prepare({"update ORDERS set WIN_NUM = 9 where ID = 72", "update STAGE_WINNUM set WINNUM = 9 where ID = 1"});
    ScriptedUi ui;
    QStringList places;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      for (int32_t pos : {1, 2})
                          storePosition(form, pos, {1000});
                      openCommandLineOrder(form, Order);
                      TDesignParams params;
                      params.Mat = 1;
                      params.BlockPosition = 1;
                      params.BlockNumber = 1;
                      auto *block = new TForm2(&form, params);
                      form.ListFrm->Add(block);
                      // The first construction is placed at 0,40 and the second at 1500,40, which
                      // is more than the width of 1000, so the two do not touch.
                      double x = 0;
                      for (int32_t pos : {1, 2}) {
                          TMainFrame *frame = form.ListFrm->FindByNumber(pos)->BlockFrames().first();
                          block->BlockManager->LinkFrame(frame);
                          // A placement names the base point on the construction, here its top
                          // left corner, and the spot in the block where that point belongs. The
                          // list takes over the object.
                          block->BlockManager->Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{
                              FrameOriginPoint(*frame, FrameTopLeft(*frame)), {x, 40}, {}, frame}));
                          x += 1500;
                      }
                      TForm2 *copy = form.CopyBlockInto(*block, 5, 1);
                      ASSERT_TRUE(copy);
                      // Moves the constructions to their recorded places. The corners read below
                      // are compared with those places, so this has to come first.
                      copy->BlockManager->RestorePlacements();
                      for (const TMainFrame *frame : copy->BlockManager->Frames()) {
                          const TBasePntDescr *place = copy->BlockManager->GetPlacement(frame);
                          const TGeoPoint corner = FrameTopLeft(*frame);
                          // Writes the recorded place and the corner really reached into one text.
                          // They agree only if the base point is the copy's own corner; one taken
                          // from the source would shift the construction.
                          places << (place && place->BasePoint
                                         ? QStringLiteral("%1,%2 at %3,%4")
                                               .arg(double(place->Placement.X))
                                               .arg(double(place->Placement.Y))
                                               .arg(qRound(double(corner.X)))
                                               .arg(qRound(double(corner.Y)))
                                         : QStringLiteral("no base point"));
                      }
                  }),
              0);
    EXPECT_EQ(places, (QStringList{"0,40 at 0,40", "1500,40 at 1500,40"}));
}

// Answers the new-window dialog as a user making a wooden position 1 of one item: the page of the
// material (1 wood, 2 wood-aluminium), its system and the second colour of the one-colour list;
// chosen is that colour's id.
static void AnswerWithAWoodenPosition(ScriptedUi &ui, int32_t &chosen, int page = 1, int32_t system = 2)
{
    // chosen is filled while the dialog is open, so the caller's variable must live until the
    // opening has returned. Page and system are captured by value.
    ui.answerModal(vh::ui::mrOk, [&ui, &chosen, page, system](QObject *object) {
        auto *dialog = qobject_cast<TForm3 *>(object);
        ASSERT_TRUE(dialog);
        dialog->MaterialSelect->setCurrentIndex(page);
        // Each of the two wooden materials has its own settings part in the dialog, so the one
        // belonging to the chosen page must be used.
        TSetWoodProfFrame *frame = page == 1 ? dialog->PWInf : dialog->PWAInf;
        QComboBox *systems = frame->ComboBox1;
        // findData gives -1 for a system that is not offered, and the handler stops there instead
        // of clearing the choice.
        const int index = systems->findData(system);
        ASSERT_GE(index, 0);
        systems->setCurrentIndex(index);
        // setCurrentIndex does not send activated, which Qt keeps for choices made by the user.
        // The dialog reacts to that signal, so it is sent by hand; the same goes for the colour
        // box below.
        emit systems->activated(index);
        auto *picker = frame->findChild<TfrSelectCol *>();
        ASSERT_TRUE(picker);
        picker->rbOne->click();
        // The second entry is chosen below, so the list needs at least two.
        ASSERT_GT(picker->cbOne->count(), 1);
        picker->cbOne->setCurrentIndex(1);
        emit picker->cbOne->activated(1);
        // Read after the choice, so it is the dialog's own idea of the colour and needs no fixed
        // id in the test.
        chosen = dialog->GetWoodColors().Outside.ColorId;
        // Queued before the button is pressed, because the press opens the dialog for count and
        // number and returns after it has closed.
        ui.answerModal(vh::ui::mrOk, [](QObject *count) {
            auto *c = qobject_cast<TCntWinFrm *>(count);
            ASSERT_TRUE(c);
            c->WinCount = 1;
            c->PosNumber = 1;
        });
        dialog->Button2Click(dialog->Button2);
        EXPECT_EQ(dialog->result(), vh::ui::mrOk);
    });
}

// A wooden or wood-aluminium position made through the dialog: the dialog finds the system's bead,
// and the new position's construction of that material takes the colours chosen.
TEST_F(OrderOpenRunTest, AWoodenPositionIsMadeThroughTheDialogWithItsColours)
{
    // The page, the profile system and the kind belong together: page 1 with system 2 gives wood,
    // page 2 with system 12 gives wood-aluminium.
    const struct {
        const char *name;
        int page;
        int32_t system;
        TWoodKind kind;
    } cases[] = {{"wood", 1, 2, TWoodKind::Wood}, {"wood-aluminium", 2, 12, TWoodKind::WoodAluminium}};
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            freshOrder();
        ScriptedUi ui;
        // The two colours start with different values, so that a run in which neither is set does
        // not pass as equal.
        int32_t material = 0, profSys = 0, chosenColour = -1, takenColour = -2;
        bool ofKind = false;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          AnswerWithAWoodenPosition(ui, chosenColour, c.page, c.system);
                          openCommandLineOrder(form, Order);
                          TForm2 *w = form.ListFrm->FindByNumber(1);
                          ASSERT_TRUE(w);
                          ASSERT_FALSE(w->BlockManager->Frames().isEmpty());
                          const TMainFrame *frame = w->BlockManager->Frames().first();
                          material = w->Mat;
                          // Read from the construction and not from the window, since the
                          // construction is what has to be of the chosen system and material.
                          profSys = frame->ProfSysId;
                          ofKind = frame->WoodKind() == c.kind;
                          takenColour = frame->GetWoodColors().Outside.ColorId;
                      }),
                  0);
        // Materials are numbered from 1 and pages from 0, so page 1 is material 2 and page 2 is
        // material 3.
        EXPECT_EQ(material, c.page + 1);
        EXPECT_EQ(profSys, c.system);
        EXPECT_TRUE(ofKind);
        EXPECT_GT(chosenColour, 0);
        EXPECT_EQ(takenColour, chosenColour);
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages()[0].text.toStdString();
    }
}

// A wooden position copies into a wooden construction of the same colours, and keeps the glass
// suppliers of its source whatever the database says about PVC copies.
TEST_F(OrderOpenRunTest, AWoodenCopyStaysWoodenAndKeepsItsGlassSuppliers)
{
    ScriptedUi ui;
    int32_t chosenColour = -1, copiedColour = -2;
    bool wooden = false;
    QList<int32_t> suppliers;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      // The source comes out of the dialog, because the helpers that store
                      // positions make PVC constructions.
                      AnswerWithAWoodenPosition(ui, chosenColour);
                      openCommandLineOrder(form, Order);
                      TForm2 *source = form.ListFrm->FindByNumber(1);
                      ASSERT_TRUE(source);
                      ASSERT_FALSE(source->BlockManager->Frames().isEmpty());
                      for (const TPlane *plane : source->BlockManager->Frames().first()->Planes)
                          if (TGlassDescr *glass = plane->GetGlassDescr()) {
                              // Marks the glass with a supplier that can be recognised in the
                              // copy.
                              glass->IdProv = 77;
                              glass->ProvSet = 1;
                          }
                      // This is the setting under which a PVC copy drops its suppliers, so 77 in
                      // the copy shows that wood is treated differently.
                      SV_GL_PROV = 0;
                      TForm2 *copy = form.CopyInto(*source, 2, 1);
                      ASSERT_TRUE(copy);
                      ASSERT_FALSE(copy->BlockManager->Frames().isEmpty());
                      const TMainFrame *frame = copy->BlockManager->Frames().first();
                      wooden = frame->WoodKind() == TWoodKind::Wood;
                      copiedColour = frame->GetWoodColors().Outside.ColorId;
                      for (const TSavePlane &plane : frame->SaveToSvFrame().Planes)
                          if (!plane.Vertices.empty())
                              suppliers << plane.Vertices.front().Glass.IdProv;
                  }),
              0);
    EXPECT_TRUE(wooden);
    EXPECT_EQ(copiedColour, chosenColour);
    // Needed before all_of, which would accept an empty list.
    EXPECT_FALSE(suppliers.isEmpty());
    EXPECT_TRUE(std::all_of(suppliers.begin(), suppliers.end(), [](int32_t id) { return id == 77; }));
}

// While a new order's form is shown, the stage's ordered counts are the ones typed into it; once
// the main window's stage data changed, or without the form, its own copy holds.
TEST_F(OrderOpenRunTest, TheStageCountsOfANewOrderComeFromItsForm)
{
    // The form lists the stages of orders in a state.
    prepare({"update ORDERS set STATE = (select min(ID) from ORDERS_STATES) where ID = 72"});
    ScriptedUi ui;
    QStringList counts;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      storePosition(form, 1, {1000});
                      openCommandLineOrder(form, Order);
                      // Gives both counts as "standard+non-standard", or "none" when the stage has
                      // no such material.
                      const auto stageP = [&form] {
                          int32_t standard = -1, nonStandard = -1;
                          const bool found = form.GetStageWindowCounts(QStringLiteral("P"), standard, nonStandard);
                          return found ? QStringLiteral("%1+%2").arg(standard).arg(nonStandard) : QStringLiteral("none");
                      };
                      // Created with the main form as parent, by which the main form finds it. It
                      // is released at the end through FreeOrderForm.
                      auto *orderForm = new TFNewOrder2Full(form, OVBase->Tr1, OVBase->TrW, *OVBase, nullptr, &form);
                      orderForm->OrderId = form.State.WinOrderId;
                      orderForm->IsNewOrder = true;
                      // Called before show and before anything is typed, since it fills the table
                      // whose rows are searched below.
                      orderForm->FormShow();
                      orderForm->show();
                      for (int row = 0; row < orderForm->gdWStg->rowCount(); ++row)
                          if (orderForm->gdWStg->item(row, 0)->data(Qt::UserRole).toString() == QLatin1String("P")) {
                              // Column 1 takes the total and column 2 the non-standard part of it:
                              // 7 and 2 give 7 - 2 = 5 standard ones, which is read back as "5+2".
                              orderForm->gdWStg->item(row, 1)->setText(QStringLiteral("7"));
                              orderForm->gdWStg->item(row, 2)->setText(QStringLiteral("2"));
                          }
                      counts << stageP();
                      // From now on the main window's own data is the newer one, so the stored 3
                      // ordered windows count again although the form is still shown with 7.
                      form.State.OrderDataChanged = true;
                      counts << stageP();
                      // Cleared again, so that the last reading depends on the hidden form alone.
                      form.State.OrderDataChanged = false;
                      orderForm->hide();
                      counts << stageP();
                      form.FreeOrderForm();
                  }),
              0);
    EXPECT_EQ(counts, (QStringList{"5+2", "3+0", "3+0"}));
}
