#pragma once
#include <QList>
#include <QPointer>
#include <cstdint>
#include <vector>

class QMdiArea;
class TForm2;

// The order's position windows: those still hidden while the order loads, then the MDI children
// of the main window. A product window (it stands for a variant of its base position) is never
// returned; a block window is walked but not counted or numbered. The cursors are shared: a pass
// started inside a pass of the same kind restarts the outer one.
class TListFrm {
public:
    explicit TListFrm(QMdiArea *mdiArea);

    // False when the window is listed already or is an MDI child; else it joins the hidden list.
    bool Add(TForm2 *window);
    void Remove(TForm2 *window);
    // The hidden list empties; its windows stay.
    void Clear();
    // A hidden window becomes an MDI child, bound to the shared canvas and fitted; nothing for a
    // window that is not hidden.
    void MakeMdiChild(TForm2 *window);

    // Plain order: the hidden windows as added, then the MDI children. With proceed the pass
    // goes on where the last one stopped.
    TForm2 *First(bool proceed = false);
    TForm2 *Next();
    // Ascending position numbers over the counted windows.
    TForm2 *FirstByNumber();
    TForm2 *NextByNumber();
    int32_t Count() const;
    // The first counted window of that number; none.
    TForm2 *FindByNumber(int32_t number) const;
    void BuildNumberArray();
    // The block windows, hidden ones first.
    QList<TForm2 *> BlockWindows() const;
    // Closes every window but the one to keep and the active one; the active one too when none
    // is kept, unless the program is ending.
    void CloseAll(TForm2 *keep);

    // The design windows that are MDI children, in the window manager's order.
    QList<TForm2 *> MdiChildren() const;
    static bool IsProductWindow(const TForm2 *window);
    static bool IsCounted(const TForm2 *window);

private:
    TForm2 *Step();
    QList<TForm2 *> AllWindows() const;

    QMdiArea *m_mdiArea;              // not owned
    QList<QPointer<TForm2>> m_hidden; // the windows not owned; a destroyed one drops out
    int32_t m_hiddenCursor = 0;
    int32_t m_childCursor = 0;
    std::vector<int32_t> m_numbers;
    int32_t m_numberCursor = 0;
};
