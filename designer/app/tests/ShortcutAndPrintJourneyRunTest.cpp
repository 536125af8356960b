// A user's setup in the running designer: a shortcut for a position command and the documents of
// the three print buttons chosen in "Настройки", then a quick calculation printed with them.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/reports/forms/DocumentItem.h"
#include "designer/reports/forms/PrintMngFrm.h"
#include "designer/ui/PropFrm.h"
#include "designer/ui/StartPanel.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// The print manager answered with those documents ticked.
void tickDocuments(ScriptedUi &ui, const QStringList &names)
{
    ui.answerModal(vh::ui::mrOk, [names](QObject *form) {
        auto *manager = qobject_cast<TPrintMngFrm *>(form);
        ASSERT_TRUE(manager);
        for (int i = 0; i < manager->chLstDoc->count(); ++i) {
            QListWidgetItem *line = manager->chLstDoc->item(i);
            line->setCheckState(names.contains(line->text()) ? Qt::Checked : Qt::Unchecked);
        }
    });
}

class ShortcutAndPrintJourneyRunTest : public RunningDesigner {};

} // namespace

// "РАСЧЕТ1" opens an offer for the default customer; in "Настройки" the user presses a key for
// "Позиция" > "Создать" and ticks the documents of the print buttons in the print manager; after
// "OK" the menu answers that key and the buttons run the chosen documents, the set without
// previews and in list order, the single ones previewed, the previews on again at the end.
TEST_F(ShortcutAndPrintJourneyRunTest, AShortcutAndThePrintListsChosenInTheSettingsServeAQuickCalculation)
{
    ScriptedUi ui;
    bool offerOpen = false, printEnabled = false, previewAfter = false;
    int32_t dealerId = -1;
    QString menuKey, storedKey, drawingsLabel, offerLabel;
    QStringList runs, chosenSet;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ASSERT_NE(PropFrm, nullptr);
                      LocalSettings->SetUsrsText(QStringLiteral("Dil1"), QStringLiteral("1"));
                      ui.answerModal(vh::ui::mrCancel); // the new-window dialog of the new offer
                      form.pnCntrlButt->btCalc1->click();
                      offerOpen = form.State.OfferOpen;
                      dealerId = form.State.DealerId;
                      printEnabled = form.Action(QStringLiteral("tbPrint"))->isEnabled();
                      // The documents of the "Документы" menu, each noting how it ran.
                      for (const QString caption : {QStringLiteral("Счёт"), QStringLiteral("Договор"),
                                                    QStringLiteral("Чертежи"), QStringLiteral("КП")}) {
                          auto *item = new TDocumentItem(caption, form.DocumentsMenu);
                          item->SetRun([&runs, &form, caption] {
                              runs << caption + (form.State.OutputPreview ? ":preview" : ":print");
                          });
                          form.DocumentsMenu->addAction(item);
                      }
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          ASSERT_EQ(dialog, PropFrm);
                          PropFrm->Categ->setCurrentRow(2);
                          ASSERT_EQ(PropFrm->Categ->currentItem()->text(), QStringLiteral("Позиция"));
                          const QList<QListWidgetItem *> create =
                              PropFrm->Cmnd->findItems(QStringLiteral("Создать"), Qt::MatchExactly);
                          ASSERT_EQ(create.size(), 1);
                          PropFrm->Cmnd->setCurrentItem(create.first());
                          QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
                          QCoreApplication::sendEvent(PropFrm->NewSC, &press);
                          PropFrm->SetSC->click();
                          tickDocuments(ui, {QStringLiteral("Договор"), QStringLiteral("Счёт")});
                          PropFrm->sbPrint->click();
                          tickDocuments(ui, {QStringLiteral("Чертежи")});
                          PropFrm->sbAllWin->click();
                          tickDocuments(ui, {QStringLiteral("КП")});
                          PropFrm->sbCommProp->click();
                          for (int i = 0; i < PropFrm->lbRep->count(); ++i)
                              chosenSet << PropFrm->lbRep->item(i)->text();
                          drawingsLabel = PropFrm->lbAllWin->text();
                          offerLabel = PropFrm->lbCommPr->text();
                          PropFrm->cxButton2->click();
                      });
                      form.Action(QStringLiteral("N70"))->trigger();
                      menuKey = form.Action(QStringLiteral("N9"))->shortcut().toString();
                      storedKey = LocalSettings->FindHotKeyCommand(QStringLiteral("Позиция"), QStringLiteral("Создать"))
                                      .value_or("?");
                      form.Action(QStringLiteral("tbPrint"))->trigger();
                      form.Action(QStringLiteral("tbViewComm"))->trigger();
                      form.Action(QStringLiteral("tbWinAllScreen"))->trigger();
                      previewAfter = form.State.OutputPreview;
                  }),
              0);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(offerOpen);
    EXPECT_EQ(dealerId, 1);
    EXPECT_TRUE(printEnabled);
    EXPECT_EQ(menuKey, QStringLiteral("Ctrl+Alt+P"));
    EXPECT_EQ(storedKey, QStringLiteral("Ctrl+Alt+P"));
    EXPECT_EQ(chosenSet, (QStringList{"Счёт", "Договор"})) << "in the menu's order";
    EXPECT_EQ(drawingsLabel, QStringLiteral("Чертежи"));
    EXPECT_EQ(offerLabel, QStringLiteral("КП"));
    EXPECT_EQ(runs, (QStringList{"Счёт:print", "Договор:print", "КП:preview", "Чертежи:preview"}));
    EXPECT_TRUE(previewAfter);
}
