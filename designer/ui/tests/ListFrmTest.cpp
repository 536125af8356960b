#include "designer/ui/ListFrm.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/tests/MainWindowFixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ListFrmTest : public MainWindowFixture {
protected:
    TListFrm &list() { return *form->ListFrm; }

    // A window of the list made an MDI child.
    TForm2 *child(int32_t number, bool block = false, TForm2 *base = nullptr)
    {
        TForm2 *w = window(number, block, base);
        EXPECT_TRUE(list().Add(w));
        list().MakeMdiChild(w);
        return w;
    }

    // The position numbers a pass returns.
    static QList<int32_t> numbers(const std::function<TForm2 *()> &first, const std::function<TForm2 *()> &next)
    {
        QList<int32_t> result;
        for (TForm2 *w = first(); w; w = next())
            result << w->GetPositionNumber();
        return result;
    }

    QList<int32_t> plain()
    {
        return numbers([&] { return list().First(); }, [&] { return list().Next(); });
    }

    QList<int32_t> byNumber()
    {
        return numbers([&] { return list().FirstByNumber(); }, [&] { return list().NextByNumber(); });
    }
};

} // namespace

TEST_F(ListFrmTest, AWindowIsListedOnceAndNeverOnceItIsAnMdiChild)
{
    TForm2 *w = window(1);
    EXPECT_TRUE(list().Add(w));
    EXPECT_FALSE(list().Add(w));
    list().MakeMdiChild(w);
    ASSERT_EQ(form->MdiArea->subWindowList().size(), 1);
    EXPECT_EQ(form->MdiArea->subWindowList()[0]->widget(), w);
    EXPECT_FALSE(list().Add(w));
    EXPECT_EQ(plain(), QList<int32_t>{1});

    // A window that was never hidden stays where it is.
    TForm2 *stray = window(2);
    list().MakeMdiChild(stray);
    EXPECT_EQ(stray->parentWidget(), form.get());
    EXPECT_EQ(form->MdiArea->subWindowList().size(), 1);
    EXPECT_EQ(plain(), QList<int32_t>{1});
}

// A new position's window is made hidden and filled; as an MDI child it shows its contents at
// once, not an empty frame until its position button is clicked.
TEST_F(ListFrmTest, AWindowMadeHiddenShowsItselfAsAnMdiChild)
{
    form->show();
    TForm2 *w = window(1);
    w->hide();
    list().Add(w);
    list().MakeMdiChild(w);
    ASSERT_EQ(form->MdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(form->MdiArea->subWindowList()[0]->isVisible());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ListFrmTest, HiddenWindowsComeFirstAndProductWindowsNever)
{
    TForm2 *c1 = child(31);
    TForm2 *h1 = window(11);
    list().Add(h1);
    child(32);
    list().Add(window(12, false, h1));
    list().Add(window(13));
    child(33, false, c1);
    child(34);
    EXPECT_EQ(plain(), QList<int32_t>({11, 13, 31, 32, 34}));
    EXPECT_EQ(list().Count(), 5);
    // The design windows' glass commands see the same windows through the main window.
    QList<int32_t> linked;
    for (QObject *w : form->PositionWindows())
        linked << qobject_cast<TForm2 *>(w)->GetPositionNumber();
    EXPECT_EQ(linked, plain());

    // A hidden window that goes drops out of the list.
    QPointer<TForm2> gone = list().First();
    delete gone.data();
    EXPECT_EQ(plain(), QList<int32_t>({13, 31, 32, 34}));
}

TEST_F(ListFrmTest, NumbersComeAscendingAndBlockWindowsAreWalkedButNotCounted)
{
    struct Case {
        const char *name;
        bool hidden5, hidden2, hidden9;
    } cases[] = {{"all hidden", true, true, true},
                 {"all children", false, false, false},
                 {"mixed", false, true, false},
                 {"mixed the other way", true, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        list().CloseAll(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(list().First(), nullptr);
        const auto add = [&](int32_t number, bool hidden, bool block = false) {
            TForm2 *w = window(number, block);
            list().Add(w);
            if (!hidden)
                list().MakeMdiChild(w);
            return w;
        };
        add(5, c.hidden5);
        TForm2 *block = add(1, c.hidden2, true);
        add(2, c.hidden2);
        add(9, c.hidden9);
        EXPECT_EQ(byNumber(), QList<int32_t>({2, 5, 9}));
        EXPECT_EQ(list().Count(), 3);
        EXPECT_TRUE(plain().contains(1));
        EXPECT_EQ(list().FindByNumber(1), nullptr);
        EXPECT_EQ(list().BlockWindows(), QList<TForm2 *>{block});
    }
}

// The cursors belong to the one list: a pass begun inside another starts the outer one over.
TEST_F(ListFrmTest, APassInsideAPassRestartsTheOuterOne)
{
    list().Add(window(3));
    child(1);
    child(2);
    struct Pass {
        const char *name;
        std::function<TForm2 *()> first, next;
    } passes[] = {{"plain", [&] { return list().First(); }, [&] { return list().Next(); }},
                  {"by number", [&] { return list().FirstByNumber(); }, [&] { return list().NextByNumber(); }}};
    for (const Pass &pass : passes) {
        SCOPED_TRACE(pass.name);
        TForm2 *first = pass.first();
        TForm2 *second = pass.next();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(pass.first(), first); // a nested pass
        EXPECT_EQ(pass.next(), second); // the outer pass meets its second window again
    }
}

TEST_F(ListFrmTest, CloseAllClosesEveryWindowButTheOneKept)
{
    QPointer<TForm2> hidden = window(1);
    list().Add(hidden);
    QPointer<TForm2> other = child(2);
    QPointer<TForm2> kept = child(3);
    list().CloseAll(kept);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(hidden.isNull());
    EXPECT_TRUE(other.isNull());
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(plain(), QList<int32_t>{3});
}

// A frame's block window is the window in block-layout mode whose block links the frame; the
// highest block number counts only such windows, -1 without any.
TEST_F(ListFrmTest, BlockWindowsOfFramesAndTheHighestBlockNumber)
{
    EXPECT_EQ(form->GetHighestBlockNumber(), -1);
    TMainFrame member, stranger;
    const struct {
        int32_t number;
        TEditMode mode;
    } blocks[] = {{2, TEditMode::BlockLayout}, {5, TEditMode::BlockLayout}, {9, TEditMode::Main}};
    QList<TForm2 *> windows;
    for (const auto &b : blocks) {
        TForm2 *w = window(10 + b.number, true);
        w->BlockNumber = b.number;
        w->EditMode = b.mode;
        list().Add(w);
        windows << w;
    }
    windows[1]->BlockManager->LinkFrame(&member);
    windows[2]->BlockManager->LinkFrame(&stranger);

    EXPECT_EQ(form->GetHighestBlockNumber(), 5);
    EXPECT_EQ(form->FindBlockWindowOfFrame(&member), windows[1]);
    EXPECT_EQ(form->BlockNumberOfFrame(&member), 5);
    EXPECT_EQ(form->FindBlockWindowOfFrame(&stranger), nullptr) << "its window is not in block-layout mode";
    EXPECT_EQ(form->BlockNumberOfFrame(&stranger), 0);
    for (TForm2 *w : windows)
        w->BlockManager->ForgetFrame(w == windows[1] ? &member : &stranger);
}
