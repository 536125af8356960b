/*
 * Exercises the main form against a prepared installation: which commands are on, the position
 * bars, view directions and material letters, then the order trace, its log file and the offer
 * preview. The fixture supplies the form, and tests put position windows into its ListFrm, give
 * their block managers constructions and call the form's methods directly. Dialogs are answered by
 * a ScriptedUi, which must exist before the command that opens them. CurrentLogin and form->State
 * are shared inputs, so cases that loop over one form set them afresh or clear the list before
 * each round.
 */
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/ListFrm.h"
#include "designer/reports/fixed/KomercReport.h"
#include "designer/reports/forms/FrPrevFrm.h"
#include "designer/ui/ReportTemplates.h"
#include "common/forms/WhatsNewFrm.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/tests/MainWindowFixture.h"
#include "platform/text/Encoding.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScrollArea>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

using DocumentCommandsTest = MainWindowFixture;

// Runs both rights through document open, closed and open again, so a command that went off once
// is also seen coming back. The discount needs the right and a document together; ToolButton3
// follows the document alone.
TEST_F(DocumentCommandsTest, TheDiscountFollowsRightSevenAndTheKitCommandIsOffAfterEachSwitch)
{
    struct Case {
        bool right7;
    } cases[] = {{true}, {false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.right7 ? "with right 7" : "without right 7");
        // The old form goes before the installation is started again, and the right is deleted
        // before the new form is built, because the form takes its rights when it is created.
        form.reset();
        startAgain();
        if (!c.right7)
            prepare({"delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 7"});
        form = std::make_unique<TForm1>(QStringList());
        for (bool noDocument : {false, true, false}) {
            // Switched on anew in each round; otherwise the miComplect check below would pass on
            // what the previous switch left behind.
            form->SetKitMenuEnabled(true);
            form->SetNoDocumentState(noDocument);
            EXPECT_EQ(form->State.NoDocument, noDocument);
            EXPECT_EQ(form->Command("ButtSkidka")->wanted(), c.right7 && !noDocument);
            EXPECT_EQ(form->State.DiscountEditable, c.right7 && !noDocument);
            EXPECT_FALSE(form->Action("miComplect")->isEnabled());
            EXPECT_EQ(form->Command("ToolButton3")->wanted(), !noDocument);
        }
    }
}

TEST_F(DocumentCommandsTest, TheRelayoutKeepsEachBarsVisibility)
{
    form->show();
    QWidget *bars[] = {form->PnlBlkPosBtn, form->PageScroller1, form->PageScroller2};
    // Each bit of the mask is one bar, so 0 to 7 covers all combinations: mask 5 (binary 101)
    // shows PnlBlkPosBtn and PageScroller2 and hides PageScroller1.
    for (int mask = 0; mask < 8; ++mask) {
        SCOPED_TRACE(mask);
        for (int i = 0; i < 3; ++i)
            bars[i]->setVisible(mask & (1 << i));
        form->RelayoutPositionBars();
        // isHidden() tells the widget's own flag, whereas isVisible() would also turn false
        // because of a hidden parent.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(!bars[i]->isHidden(), bool(mask & (1 << i))) << i;
    }
}

TEST_F(DocumentCommandsTest, WhatsNewShowsTheListOnlyWhenItsFileExists)
{
    {
        // The block ends this script before the next one is made, so the form counted further down
        // can only come from the second trigger.
        vh::ui::ScriptedUi ui;
        form->Action("N62")->trigger();
        EXPECT_TRUE(ui.forms().isEmpty());
        EXPECT_TRUE(ui.messages().isEmpty());
    }
    writeInstallFile("WhatsNew/designer/WhatsNew.txt", vh::text::toCp1251("Версия 2:\r\n- новые окна"));
    vh::ui::ScriptedUi ui;
    QString shown;
    // The text is taken while the dialog is up. The file's "\r\n" comes back as a single "\n",
    // since toPlainText() separates paragraphs that way.
    ui.answerModal(vh::ui::mrOk, [&](QObject *f) { shown = static_cast<TfrmWhatsNew *>(f)->Memo->toPlainText(); });
    form->Action("N62")->trigger();
    ASSERT_EQ(ui.forms().size(), 1);
    EXPECT_EQ(ui.forms()[0].title, "Что нового...");
    EXPECT_EQ(shown, "Версия 2:\n- новые окна");
}

TEST_F(DocumentCommandsTest, ResetViewDirectionsTurnsBackOnlyTheReversedWindows)
{
    struct Case {
        bool firstReversed, secondReversed;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstReversed << c.secondReversed);
        TForm2 *windows[] = {window(1), window(2)};
        TMainFrame *frames[2];
        for (int i = 0; i < 2; ++i) {
            form->ListFrm->Add(windows[i]);
            auto frame = std::make_unique<TMainFrame>();
            frame->OwnerForm = windows[i];
            // The raw pointer is kept before the move, as the block manager owns the frame from
            // then on and the unique_ptr is left empty.
            frames[i] = frame.get();
            windows[i]->BlockManager->AddFrame(std::move(frame));
        }
        const bool reversed[] = {c.firstReversed, c.secondReversed};
        for (int i = 0; i < 2; ++i)
            if (reversed[i]) {
                // setChecked() only sets the button's state, so the click handler is called by
                // hand. The HingeSign of 1 proves that the window really was reversed; without it
                // the later -1 could be just the starting value.
                windows[i]->ChangeViewTB->setChecked(true);
                windows[i]->ChangeViewTBClick();
                EXPECT_EQ(frames[i]->HingeSign, 1);
            }
        vh::ui::ScriptedUi ui;
        form->ResetViewDirections();
        // A window that was never reversed must also end at -1: a reset that flipped every window
        // would leave it at 1.
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(windows[i]->ChangeViewTB->isChecked());
            EXPECT_EQ(frames[i]->HingeSign, -1);
        }
        // The list does not own the windows. It is emptied first so that it holds no pointers to
        // deleted ones, and the next case can use numbers 1 and 2 again.
        form->ListFrm->Clear();
        delete windows[0];
        delete windows[1];
    }
}

// The material letter of a position: its first construction's, else its window's material; 'P'
// for a position without a window.
TEST_F(DocumentCommandsTest, TheMaterialLetterOfAPosition)
{
    // Material 4 has no letter and gives 0. The last case sets the window to 2, which alone would
    // give 'W', but the frame's own untouched material wins and gives 'P'.
    struct Case {
        int32_t mat;
        bool withFrame;
        char letter;
    } cases[] = {{1, false, 'P'}, {2, false, 'W'}, {3, false, 'V'}, {4, false, 0}, {2, true, 'P'}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mat << c.withFrame);
        TForm2 *w = window(4);
        w->Mat = c.mat;
        form->ListFrm->Add(w);
        if (c.withFrame) {
            auto frame = std::make_unique<TMainFrame>();
            frame->OwnerForm = w;
            w->BlockManager->AddFrame(std::move(frame));
        }
        EXPECT_EQ(form->GetPositionMaterialCode(4), c.letter);
        // No window with number 5 is in the list, so this takes the fallback whatever the case's
        // material.
        EXPECT_EQ(form->GetPositionMaterialCode(5), 'P');
        form->ListFrm->Clear();
        delete w;
    }
}

// ---- The order trace and the order-state log.

// A line of the bill of materials.
TWorkLine Line(int32_t id, const char *purpose = "ELEM")
{
    TWorkLine line;
    line.ElemId = id;
    line.Purpose = QString::fromLatin1(purpose);
    return line;
}

// Builds positions whose line counts are known in advance, so the numbers in the written log can
// be traced back to these helpers, and finds the files that the log leaves behind.
class OrderTraceTest : public MainWindowFixture {
protected:
    // A position window of the list with one construction, or two, each with its sashes.
    TForm2 *position(int32_t number, int frameCount = 1)
    {
        TForm2 *w = window(number);
        form->ListFrm->Add(w);
        for (int i = 0; i < frameCount; ++i) {
            auto frame = std::make_unique<TMainFrame>();
            frame->OwnerForm = w;
            // Two lines here are what the log later prints as колп=2 for the frame.
            frame->Materials[TMainFrame::DrainageSlot] = {Line(1), Line(2)};
            w->BlockManager->AddFrame(std::move(frame));
        }
        return w;
    }

    // A sash of the construction with complete materials and the hardware given.
    static TMainFrame *sash(TMainFrame *frame, std::vector<TWorkLine> hardware = {Line(40)})
    {
        // Sashes owns the new sash; the returned pointer is valid as long as its construction is.
        // One reinforcement line and two bead lines appear in the log as железо_соед=1 and
        // штп_рез=2, the hardware count as фурн.
        TMainFrame *s = frame->Sashes.append(std::make_unique<TMainFrame>());
        s->ParentFrame = frame;
        s->FurLines = std::move(hardware);
        s->Materials[TMainFrame::ReinforcementSlot] = {Line(20)};
        s->Materials[TMainFrame::BeadSlot] = {Line(30), Line(31)};
        return s;
    }

    static TMainFrame *first(TForm2 *w) { return w->BlockFrames().first(); }

    QString logPath(const QString &login, int32_t order) const
    {
        return installFolder + "/Logs/VHConctructor/" + login + "/" + QString::number(order) + ".txt";
    }

    static QString read(const QString &path)
    {
        // A file that cannot be opened reads as an empty string, so a missing log looks the same
        // as an empty one.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? vh::text::fromCp1251(file.readAll()) : QString();
    }

    // Every file under the installation folder but the price panel it starts with.
    QStringList installedFiles() const
    {
        QStringList files;
        QDirIterator it(installFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(installFolder).relativeFilePath(it.next());
        // With the panel taken out, an empty list means that nothing has been written.
        files.removeOne(QStringLiteral("pricepanel.fpl"));
        return files;
    }
};

TEST_F(OrderTraceTest, AnEntryNamesThePositionAndSashOfItsConstruction)
{
    TForm2 *w = position(4);
    TMainFrame *frame = first(w);
    sash(frame);
    TMainFrame *second = sash(frame);
    TMainFrame loose;
    // Sash numbers count from 0, so the second sash is 1, and 100 stands for an entry that
    // concerns no sash. A frame without an owner window gets position 0, like no frame at all.
    struct Case {
        const char *name;
        TMainFrame *frame;
        int32_t position, sash;
    } cases[] = {{"none", nullptr, 0, 100},
                 {"the window's construction", frame, 4, 100},
                 {"its second sash", second, 4, 1},
                 {"a construction in no window", &loose, 0, 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -5, so the last check shows that AddLogItem itself stores the position,
        // 0 included.
        form->State.CurrentPosition = -5;
        form->State.OrderId = 8;
        form->AddLogItem("шаг", c.frame, 3);
        const TOrderLogItem &item = form->State.OrderLog.last();
        EXPECT_EQ(item.Position, c.position);
        EXPECT_EQ(item.Sash, c.sash);
        EXPECT_EQ(item.Order, 8);
        EXPECT_EQ(item.Value, 3);
        EXPECT_EQ(form->State.CurrentPosition, c.position);
    }
}

TEST_F(OrderTraceTest, TheTestLooksAtSingleConstructionSashesAndLeavesTheirHardwareSorted)
{
    // The hardware is sorted by ElemId in place, which brings equal ids together: 5, 3, 5 becomes
    // 3, 5, 5 and the repeated NAKL line makes the sash suspect. Equal ids whose second line is
    // RUCH do not, nor do overlays with different ids. Without reinforcement the order stays 2, 1,
    // as the test ends before sorting.
    struct Case {
        const char *name;
        std::vector<TWorkLine> hardware;
        bool reinforcement, beads;
        bool suspect;
        std::vector<int32_t> after;
    } cases[] = {
        {"complete, unsorted", {Line(30), Line(10), Line(20)}, true, true, false, {10, 20, 30}},
        {"no hardware", {}, true, true, true, {}},
        {"no reinforcement", {Line(2), Line(1)}, false, true, true, {2, 1}},
        {"no beads", {Line(1)}, true, false, true, {1}},
        {"overlay doubled", {Line(5, "NAKL"), Line(3), Line(5, "NAKL")}, true, true, true, {3, 5, 5}},
        {"second of a pair no overlay", {Line(5, "NAKL"), Line(5, "RUCH")}, true, true, false, {5, 5}},
        {"overlay once", {Line(7, "xNAKL"), Line(5, "NAKL")}, true, true, false, {5, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->ListFrm->Clear();
        TForm2 *w = position(1);
        TMainFrame *s = sash(first(w), c.hardware);
        if (!c.reinforcement)
            s->Materials[TMainFrame::ReinforcementSlot].clear();
        if (!c.beads)
            s->Materials[TMainFrame::BeadSlot].clear();
        EXPECT_EQ(form->HasSuspectSash(), c.suspect);
        // Read only after HasSuspectSash(), whose sorting changes this very list.
        std::vector<int32_t> ids;
        for (const TWorkLine &line : s->FurLines)
            ids.push_back(line.ElemId);
        EXPECT_EQ(ids, c.after);

        // The same sash in a position of two constructions is not looked at.
        form->ListFrm->Clear();
        TForm2 *pair = position(2, 2);
        sash(first(pair), c.hardware);
        EXPECT_FALSE(form->HasSuspectSash());
        delete w;
        delete pair;
    }
}

TEST_F(OrderTraceTest, EachSaveWithASuspectSashAppendsABlockToTheUsersOrderFile)
{
    form->AddLogItem("Сохранение заказа конец", nullptr, 0);
    // The time is a fraction of a day: 9 h 5 min 7 s 30 ms is 32707030 ms of 86400000. The log
    // prints the parts without leading zeros, as 9:5:7:30.
    form->State.OrderLog[0].Time = (((9 * 60 + 5) * 60 + 7) * 1000 + 30) / 86400000.0;
    // Set after the entry was added, so the entry keeps ord=-1 while the file is named after order
    // 77.
    form->State.OrderId = 77;
    TForm2 *good = position(1);
    good->BlockManager->ChangeFlags = 5;
    sash(first(good));
    TForm2 *bad = position(2);
    sash(first(bad));
    sash(first(bad), {});
    // Its sash has no hardware, but a position of two constructions is left out of the log, so
    // position 3 is missing from the expected lines.
    TForm2 *pair = position(3, 2);
    sash(first(pair), {});

    form->WriteOrderStateLog();
    const QString path = logPath("MANAGER", 77);
    const QString once = read(path);
    const QStringList lines = once.split('\n');
    ASSERT_GE(lines.size(), 12);
    EXPECT_EQ(lines[0], QString(63, '='));
    EXPECT_EQ(lines[1], "9:5:7:30\tпоз=0\twin=0\tord=-1\tstv=100\tСохранение заказа конец");
    EXPECT_EQ(lines[2], "==============Состояние позиций заказа===========================");
    EXPECT_EQ(lines.mid(5), QStringList({"", "Позиция № 1\tsave_prm=5\tcnt_win=1",
                                         "Рама \tжелезо_соед=0 штп_рез=0 упор_рез=0 othr=0 dop=0 колп=2",
                                         "Створка № 1\tжелезо_соед=1 штп_рез=2 упор_рез=0 othr=0 dop=0 фурн=1", "",
                                         "Позиция № 2\tsave_prm=0\tcnt_win=1",
                                         "Рама \tжелезо_соед=0 штп_рез=0 упор_рез=0 othr=0 dop=0 колп=2",
                                         "Створка № 1\tжелезо_соед=1 штп_рез=2 упор_рез=0 othr=0 dop=0 фурн=1",
                                         "Створка № 2\tжелезо_соед=1 штп_рез=2 упор_рез=0 othr=0 dop=0 фурн=0", ""}));

    // Writing does not empty OrderLog, so the second block repeats the first exactly.
    form->WriteOrderStateLog();
    EXPECT_EQ(read(path), once + once);
    EXPECT_EQ(form->State.OrderLog.size(), 1);
    EXPECT_EQ(installedFiles(), QStringList{"Logs/VHConctructor/MANAGER/77.txt"});
}

TEST_F(OrderTraceTest, NothingIsWrittenForACleanOrOrderlessState)
{
    // Each case fails one condition only: order 5 has no suspect sash, and the suspect sash
    // belongs to no order (-1).
    struct Case {
        const char *name;
        int32_t order;
        bool suspect;
    } cases[] = {{"clean order", 5, false}, {"no order", -1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->ListFrm->Clear();
        form->State.OrderId = c.order;
        sash(first(position(1)), c.suspect ? std::vector<TWorkLine>{} : std::vector<TWorkLine>{Line(1)});
        form->WriteOrderStateLog();
        EXPECT_TRUE(installedFiles().isEmpty());
    }
}

// A login is no path: its log stays in its own folder under the user logs.
TEST_F(OrderTraceTest, TheLoginBecomesASafeFolderName)
{
    // Each replaced character gives one underscore, so the five of "../.." become five. Letters,
    // Cyrillic ones too, digits, '-' and '_' stay.
    struct Case {
        const char *login;
        const char *folder;
    } cases[] = {{"../..", "_____"}, {"a/b", "a_b"}, {"Иван-1_2", "Иван-1_2"}};
    sash(first(position(1)), {});
    form->State.OrderId = 6;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login);
        CurrentLogin = QString::fromUtf8(c.login);
        form->WriteOrderStateLog();
        EXPECT_TRUE(QFile::exists(logPath(QString::fromUtf8(c.folder), 6)));
    }
    // One file for each login: the three folder names differ, so no log was appended to another's.
    EXPECT_EQ(installedFiles().size(), 3);
}

} // namespace

// The composition report of the open offer, previewed by each of its three commands from the
// template of the reports folder; nothing at all without an open order or offer.
TEST_F(DocumentCommandsTest, TheCompositionOfTheOpenOfferIsPreviewedByEachOfItsCommands)
{
    {
        // The handlers are called directly because triggering a disabled action would never reach
        // them, and the check would then say nothing about the handlers themselves.
        vh::ui::ScriptedUi ui;
        form->State.OrderId = -1;
        form->SetOfferOpen(false);
        form->miCommPropPrintClick();
        form->ToolButton20Click();
        form->N86Click();
        EXPECT_TRUE(ui.forms().isEmpty());
    }
    const QString templateName = KomercTemplateName + ReportTemplateSuffix;
    // The folder must exist before the copy, as QFile::copy does not create it. ReportsFolder is
    // joined to the name without a separator, so it has to end in one.
    QDir().mkpath(form->State.ReportsFolder);
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ORV_SOURCE_DIR") + "/designer/reports/templates/" + templateName,
                            form->State.ReportsFolder + templateName));
    form->SetNoDocumentState(false);
    form->SetOfferOpen(true);
    form->State.OrderNumber = "КП-1";
    form->State.CustomerAddress = "ул. О'Нила, 5";
    for (const char *command : {"miCommPropPrint", "ToolButton20", "N86"}) {
        SCOPED_TRACE(command);
        // A new script for each command, so the count of one form below belongs to this command
        // alone.
        vh::ui::ScriptedUi ui;
        QStringList texts;
        // The prepared pages are collected while the preview is open, and the cancel answer then
        // closes it.
        ui.answerModal(vh::ui::mrCancel, [&](QObject *shown) {
            for (const TPreparedPage &page : static_cast<TfrPrevFrm *>(shown)->Prepared().Pages)
                for (const TPreparedItem &item : page.Items)
                    texts << item.Text;
        });
        form->Action(command)->trigger();
        ASSERT_EQ(ui.forms().size(), 1);
        EXPECT_EQ(ui.forms()[0].title, KomercReportTitle);
        EXPECT_TRUE(texts.contains("Коммерческое предложение № КП-1")) << texts.join('|').toStdString();
        // The apostrophe checks that a quote inside a value reaches the page unchanged.
        EXPECT_TRUE(texts.contains("Адрес: ул. О'Нила, 5"));
    }
}
