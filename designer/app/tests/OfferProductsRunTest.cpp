// Products of an offer position in the running designer: added from a product preset, removed,
// listed, and kept with their position in the offer stream.
#include "designer/app/tests/OfferAnswers.h"
#include "designer/app/tests/OfferRunFixture.h"
#include "designer/model/stream/SnapshotIntegrity.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/panel/WorkElems.h"
#include "designer/util/BufData.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTreeWidget>

using namespace offer_run;

namespace {

using offer_answers::chooseProduct;
using offer_answers::productPreset;
using offer_answers::saveProductPresets;
using vh::ui::ScriptedUi;

// Whole message texts are compared, so a change of wording or punctuation in the designer has to
// be made here too.
const QString MaximumText = QStringLiteral("Достигнуто максимальное количество продуктов на позицию!");
const QString NotFittingText = QStringLiteral("Параметры продукта не совместимы с конструкцией.");

// Adds to the offer fixture two readers that turn the state of the program into string lists,
// which the tests below compare with fixed texts.
class OfferProductsRunTest : public OfferRunFixture {
protected:
    // Goes from the buttons on the product panel to their windows and takes the titles. A button
    // without a window adds nothing, so the result counts product windows and not buttons; an
    // empty panel gives an empty list.
    static QStringList productCaptions(TForm1 &form)
    {
        QStringList captions;
        for (TSpeedPos *b : form.PnlProducts->findChildren<TSpeedPos *>())
            if (b->FWindow)
                captions << b->FWindow->windowTitle();
        // The buttons come in the order of the widget tree, which need not follow the products.
        // Sorted, "продукт А" precedes "продукт Б" and the list can be compared as a whole.
        captions.sort();
        return captions;
    }

    // Messages of the entire run in the order they were shown, so one comparison checks wording,
    // order and that no other message came up.
    static QStringList texts(const ScriptedUi &ui)
    {
        QStringList all;
        for (const vh::ui::MessageRequest &m : ui.messages())
            all << m.text;
        return all;
    }
};

} // namespace

// Two products of position 1, the second added while the first is active; a third refused;
// "Удалить продукт из расчета" refuses a plain position, saying why, and removes the active product.
TEST_F(OfferProductsRunTest, ProductsAreAddedUpToTwoAndRemoved)
{
    ScriptedUi ui;
    QStringList afterTwo, afterThird, afterPlainDelete, afterDelete;
    QList<int32_t> productFrames;
    // Starts at a value no button count can have: an ASSERT in the lambda leaves only the lambda,
    // and the checks after the run still execute.
    int32_t baseButtons = -1;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ownChain(form);
                      // Stored before the command runs, because the product is chosen from the
                      // saved presets.
                      saveProductPresets({productPreset(QStringLiteral("Белое"), 1)});
                      ASSERT_TRUE(form.LoadOfferStream(WriteOfferStream(offer(form))));
                      TForm2 *base = form.ListFrm->FindByNumber(1);
                      base->PositionButton->GoToPosition();
                      // The choice is queued first: the trigger returns only after its dialog has
                      // been answered. The same order holds for each scripted answer below.
                      chooseProduct(ui, 0);
                      form.Action(QStringLiteral("miAddProduct"))->trigger();
                      // No GoToPosition comes between the two additions, so the second command
                      // starts from what the first one left active.
                      chooseProduct(ui, 0);
                      form.Action(QStringLiteral("miAddProduct"))->trigger();
                      afterTwo = productCaptions(form);
                      for (TSpeedPos *b : form.PnlProducts->findChildren<TSpeedPos *>())
                          productFrames << int32_t(b->FWindow->BlockManager->Frames().size());
                      // Only the message gets an answer and no product choice is queued, as the
                      // refusal is expected before a preset is asked for.
                      ui.answer(vh::ui::IdOk);
                      form.Action(QStringLiteral("miAddProduct"))->trigger();
                      afterThird = productCaptions(form);
                      // Position 3 has no products here, so going to it makes a plain position the
                      // active one for the delete command.
                      form.ListFrm->FindByNumber(3)->PositionButton->GoToPosition();
                      ui.answer(vh::ui::IdOk);
                      form.Action(QStringLiteral("miDelProduct"))->trigger();
                      // Events posted by the command run before the panel is read, so a removal
                      // put off to the event loop would show as well.
                      QCoreApplication::processEvents();
                      afterPlainDelete = productCaptions(form);
                      // The last button belongs to "продукт Б", which is why "продукт А" is the
                      // caption that remains.
                      base->ProductButtons.last()->GoToPosition();
                      form.Action(QStringLiteral("miDelProduct"))->trigger();
                      QCoreApplication::processEvents();
                      afterDelete = productCaptions(form);
                      // The position keeps its own list of product buttons apart from the panel;
                      // it too must drop from two to one.
                      baseButtons = int32_t(base->ProductButtons.size());
                  }),
              0);
    const QStringList two{QStringLiteral("позиция № 1, продукт А"), QStringLiteral("позиция № 1, продукт Б")};
    EXPECT_EQ(afterTwo, two);
    EXPECT_EQ(productFrames, (QList<int32_t>{2, 2})) << "a product rebuilds every construction of its position";
    EXPECT_EQ(afterThird, two);
    EXPECT_EQ(texts(ui), (QStringList{MaximumText, QStringLiteral("Выбранная позиция не является продуктом")}));
    EXPECT_EQ(afterPlainDelete, two);
    EXPECT_EQ(afterDelete, QStringList{QStringLiteral("позиция № 1, продукт А")});
    EXPECT_EQ(baseButtons, 1);
}

// A product in a colour of which the profile system has no frame profiles is refused with its
// message and leaves no product window.
TEST_F(OfferProductsRunTest, AProductThatDoesNotFitLeavesNoWindow)
{
    // Golden oak outside and white inside, as the demo's lamination, but without profiles.
    prepare({"insert into COLORS (ID, DESCR, SIDES, ART, RGB, INTR, EXTR, BODY) "
             "values (9001, 'Без профилей', 1, 'NP', 2119840, 1, 2, 1)"});
    ScriptedUi ui;
    QStringList products;
    int32_t windows = -1, windowsAfter = -1;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ownChain(form);
                      // 9001 is the ID of the colour row inserted above, so the preset refers to a
                      // colour that exists but has no profiles.
                      saveProductPresets({productPreset(QStringLiteral("Без профилей"), 9001)});
                      ASSERT_TRUE(form.LoadOfferStream(WriteOfferStream(offer(form))));
                      // Counted after the load and before the command, so the offer's own windows
                      // are the baseline and a leftover product window would raise the later count
                      // by one.
                      windows = form.ListFrm->Count();
                      form.ListFrm->FindByNumber(3)->PositionButton->GoToPosition();
                      chooseProduct(ui, 0);
                      // One answer for each of the two messages expected below.
                      ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
                      form.Action(QStringLiteral("miAddProduct"))->trigger();
                      QCoreApplication::processEvents();
                      products = productCaptions(form);
                      windowsAfter = form.ListFrm->Count();
                  }),
              0);
    // The reference data names what it misses itself; the product's own message follows.
    EXPECT_EQ(texts(ui), (QStringList{QStringLiteral("Отсутствуют настройки совместимости для системы профиля №1"),
                                      NotFittingText}));
    EXPECT_TRUE(products.isEmpty());
    EXPECT_EQ(windowsAfter, windows);
}

// A product travels with its position in the offer stream: written as its position's stored
// products and read back as the position's product window and button; the list of products in
// use names the position's parameters.
TEST_F(OfferProductsRunTest, ProductsAreKeptWithTheOfferAndListed)
{
    ScriptedUi ui;
    // Stays -1 when the position holds no product block at all, while a block that cannot be read
    // gives 0; the two failures can be told apart.
    int32_t storedProducts = -1;
    QStringList reopened, listed;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ownChain(form);
                      saveProductPresets({productPreset(QStringLiteral("Белое"), 1)});
                      ASSERT_TRUE(form.LoadOfferStream(WriteOfferStream(offer(form))));
                      form.ListFrm->FindByNumber(3)->PositionButton->GoToPosition();
                      chooseProduct(ui, 0);
                      form.Action(QStringLiteral("miAddProduct"))->trigger();
                      QByteArray written;
                      ASSERT_TRUE(form.WriteOfferStream(written, TDeliveryInfo{}, false));
                      TOfferStream back;
                      ASSERT_EQ(ReadOfferStream(written, back), TOfferRead::Read);
                      QByteArray products;
                      // The offer's positions are numbered 1 and 3, so index 1 is position 3, the
                      // one given the product. Its products lie as a nested block of saved frames
                      // in the extras of the position's first frame.
                      if (TBufData(back.Positions[1].Frames.front().Extras).GetBlob(KeySubPositions, products))
                          storedProducts =
                              int32_t(ReadSvFrameBlock(products).value_or(std::vector<TSaveFrame>{}).size());
                      // Comes before the written stream replaces the open offer; a refusal ends
                      // the run here.
                      ASSERT_TRUE(form.CheckUnsavedChanges(nullptr));
                      ASSERT_TRUE(form.LoadOfferStream(written));
                      reopened = productCaptions(form);
                      // The tree is read inside the handler, while the viewer is still open; the
                      // texts are copied out before it is cancelled.
                      ui.answerModal(vh::ui::mrCancel, [&listed](QObject *f) {
                          auto *viewer = qobject_cast<TfrmWorkElems *>(f);
                          ASSERT_TRUE(viewer);
                          // The iterator visits a parent before its children, so the root is
                          // listed[0] and the first position's node listed[1].
                          for (QTreeWidgetItemIterator it(viewer->TreeView1); *it; ++it)
                              listed << (*it)->text(0);
                      });
                      form.Action(QStringLiteral("btListProducts"))->trigger();
                  }),
              0);
    EXPECT_EQ(storedProducts, 1);
    EXPECT_EQ(reopened, QStringList{QStringLiteral("позиция № 3, продукт А")});
    // Ends the test when the viewer never opened or stayed nearly empty, before the list is
    // indexed.
    ASSERT_GE(listed.size(), 3);
    EXPECT_EQ(listed[0], QStringLiteral("Перечень"));
    EXPECT_EQ(listed[1], QStringLiteral("Позиция 1"));
    EXPECT_TRUE(listed.contains(QStringLiteral("Материал: ПВХ")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Стеклопакеты")));
    EXPECT_EQ(listed.count(QStringLiteral("Материал: ПВХ")), 2) << "one node per position, products not among them";
}
