/*
 * Keeps track of position windows in two groups: hidden ones held in a list here, and shown ones
 * read from the MDI area each time they are needed. MakeMdiChild moves a window from the first
 * group to the second. One walk, First and Next, goes through the hidden windows and then the MDI
 * children; another, FirstByNumber and NextByNumber, follows a sorted list of position numbers.
 * Each walk keeps its place in the object, so two walks of the same kind cannot be nested.
 */
#include "designer/ui/ListFrm.h"

#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/Form2.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <algorithm>

namespace {

// A window placed in an MDI area has the sub-window as its parent, so a null result means that it
// is not in one.
QMdiSubWindow *SubWindowOf(const TForm2 *window)
{
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

} // namespace

TListFrm::TListFrm(QMdiArea *mdiArea) : m_mdiArea(mdiArea) {}

bool TListFrm::IsProductWindow(const TForm2 *window) { return window->DelegateWindow != nullptr; }

// Counting leaves out block positions as well as product windows, while First and Next pass over
// product windows only. A walk can therefore give more windows than Count reports.
bool TListFrm::IsCounted(const TForm2 *window) { return !window->BlockPosition && !IsProductWindow(window); }

QList<TForm2 *> TListFrm::MdiChildren() const
{
    QList<TForm2 *> children;
    if (!m_mdiArea)
        return children;
    // Sub-windows that hold some other kind of widget are passed over.
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList())
        if (auto *window = qobject_cast<TForm2 *>(sub->widget()))
            children << window;
    return children;
}

QList<TForm2 *> TListFrm::AllWindows() const
{
    QList<TForm2 *> windows;
    // The list holds guarded pointers, which turn null when a window is destroyed, so dead entries
    // are skipped here.
    for (const QPointer<TForm2> &window : m_hidden)
        if (window)
            windows << window.data();
    return windows + MdiChildren();
}

bool TListFrm::Add(TForm2 *window)
{
    // Refusing a window that is listed or already in a sub-window keeps it from turning up twice
    // in AllWindows.
    if (!window || m_hidden.contains(window) || SubWindowOf(window))
        return false;
    m_hidden << window;
    return true;
}

void TListFrm::Remove(TForm2 *window) { m_hidden.removeAll(window); }

void TListFrm::Clear() { m_hidden.clear(); }

void TListFrm::MakeMdiChild(TForm2 *window)
{
    if (!window || !m_hidden.contains(window))
        return;
    // Taken off the list before it joins the MDI area, so that events handled on the way do not
    // find it in both groups.
    m_hidden.removeAll(window);
    // Made while the window is still apart from the MDI area, as a window made whole is.
    window->DeferredPanels.build();
    window->ClearImpostItems();
    // A window made hidden stays hidden in its sub-window unless shown itself: the sub-window
    // would show an empty frame until the position's button was clicked.
    window->show();
    if (m_mdiArea)
        m_mdiArea->addSubWindow(window)->show();
    window->ResetImpostMarks();
    window->AttachDirectDraw(false);
    window->NormSizeTBClick();
    // Lets the pending show and layout events run before the list is repainted, then handles what
    // the repaint brought about.
    QApplication::processEvents();
    window->ListView1->viewport()->repaint();
    QApplication::processEvents();
}

// Gives the next window of either group, product windows included. The child list is fetched anew
// on each call and indexed by a running count, so the walk expects the set of children to stay the
// same between calls.
TForm2 *TListFrm::Step()
{
    while (m_hiddenCursor < m_hidden.size()) {
        if (TForm2 *window = m_hidden[m_hiddenCursor++])
            return window;
    }
    const QList<TForm2 *> children = MdiChildren();
    if (m_childCursor < children.size())
        return children[m_childCursor++];
    return nullptr;
}

TForm2 *TListFrm::First(bool proceed)
{
    // With proceed set, the walk goes on from where the cursors stand instead of starting over.
    if (!proceed)
        m_hiddenCursor = m_childCursor = 0;
    return Next();
}

TForm2 *TListFrm::Next()
{
    TForm2 *window = Step();
    while (window && IsProductWindow(window))
        window = Step();
    return window;
}

int32_t TListFrm::Count() const
{
    const QList<TForm2 *> windows = AllWindows();
    return int32_t(std::count_if(windows.begin(), windows.end(), IsCounted));
}

// The numbers are a snapshot: windows added or renumbered later are not reflected until the next
// FirstByNumber.
void TListFrm::BuildNumberArray()
{
    m_numbers.clear();
    m_numbers.reserve(size_t(Count()));
    for (TForm2 *window : AllWindows())
        if (IsCounted(window))
            m_numbers.push_back(window->GetPositionNumber());
    std::sort(m_numbers.begin(), m_numbers.end());
}

TForm2 *TListFrm::FindByNumber(int32_t number) const
{
    for (TForm2 *window : AllWindows())
        if (IsCounted(window) && window->GetPositionNumber() == number)
            return window;
    return nullptr;
}

TForm2 *TListFrm::FirstByNumber()
{
    BuildNumberArray();
    m_numberCursor = 0;
    return m_numbers.empty() ? nullptr : FindByNumber(m_numbers.front());
}

TForm2 *TListFrm::NextByNumber()
{
    // At the end the cursor is parked past the last number, so further calls keep returning null.
    // With numbers 1, 2 and 4, FirstByNumber gives 1 and the calls here give 2, 4 and then null.
    if (m_numberCursor + 1 >= int32_t(m_numbers.size())) {
        m_numberCursor = int32_t(m_numbers.size());
        return nullptr;
    }
    return FindByNumber(m_numbers[size_t(++m_numberCursor)]);
}

QList<TForm2 *> TListFrm::BlockWindows() const
{
    QList<TForm2 *> blocks;
    for (TForm2 *window : AllWindows())
        if (window->BlockPosition)
            blocks << window;
    return blocks;
}

void TListFrm::CloseAll(TForm2 *keep)
{
    // The member is emptied before the loop, because closing windows and handling events can run
    // code that uses or changes the list. The guarded pointers in the copy show which windows have
    // gone in the meantime.
    const QList<QPointer<TForm2>> hidden = std::exchange(m_hidden, {});
    for (const QPointer<TForm2> &window : hidden) {
        if (!window)
            continue;
        window->close();
        QApplication::processEvents();
    }
    if (!m_mdiArea)
        return;
    // A child that stays (its close was refused, or it goes only later) is stepped over.
    for (int i = 0; i < m_mdiArea->subWindowList().size();) {
        QMdiSubWindow *sub = m_mdiArea->subWindowList()[i];
        // The active sub-window is left for the end, and the one holding keep is left open.
        if (sub->widget() == keep || sub == m_mdiArea->activeSubWindow()) {
            ++i;
            continue;
        }
        sub->close();
        QApplication::processEvents();
        const QList<QMdiSubWindow *> after = m_mdiArea->subWindowList();
        // When the sub-window has gone, the next one has slid into index i, so the index moves on
        // only if the same one is still there.
        if (i < after.size() && after[i] == sub)
            ++i;
    }
    // The active window is closed only when nothing is to be kept and the main form is not itself
    // closing.
    if (!keep && !MainFormClosing())
        if (QMdiSubWindow *active = m_mdiArea->activeSubWindow())
            active->close();
}
