/*
 * Filters the view's key presses and grows a search text one character at a time, moving the
 * current cell to each match. The cell of the last match is remembered; when the current cell
 * differs from it, the next key starts afresh.
 */
#include "platform/ui/IncrementalSearch.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace vh::ui {

TIncrementalSearch::TIncrementalSearch(QAbstractItemView *view) : QObject(view), m_view(view)
{
    view->installEventFilter(this);
}

bool TIncrementalSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Moved by mouse or arrow keys since the last find: a new text.
    if (!m_found.isValid() || m_found != m_view->currentIndex())
        m_text.clear();
    if (key->key() == Qt::Key_Escape) {
        const bool had = !m_text.isEmpty();
        m_text.clear();
        // With no text to clear, Escape goes on to the view.
        return had;
    }
    if (key->key() == Qt::Key_Backspace) {
        if (m_text.isEmpty())
            return false;
        m_text.chop(1); // the current row starts with the shorter text too
        return true;
    }
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // The longer text is tried before it is kept, so a failed character leaves the old text. The
    // key is consumed either way, which keeps the view's own keyboard search out.
    if (Find(m_text + typed))
        m_text += typed;
    return true;
}

bool TIncrementalSearch::Find(const QString &text)
{
    const QAbstractItemModel *model = m_view->model();
    if (!model || model->rowCount() == 0 || model->columnCount() == 0)
        return false;
    const QModelIndex current = m_view->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    const int first = current.isValid() ? current.row() : 0;
    const int rows = model->rowCount();
    for (int i = 0; i < rows; ++i) {
        // Starts at the current row, which may still match, and wraps: from row 3 of 5 the order
        // is 3, 4, 0, 1, 2.
        const QModelIndex cell = model->index((first + i) % rows, column);
        if (!cell.data(Qt::DisplayRole).toString().startsWith(text, Qt::CaseInsensitive))
            continue;
        m_view->setCurrentIndex(cell);
        m_view->scrollTo(cell);
        m_found = cell;
        return true;
    }
    return false;
}

} // namespace vh::ui
