#pragma once
#include <QObject>
#include <QPersistentModelIndex>
#include <QString>

class QAbstractItemView;

namespace vh::ui {

// Type-ahead search of a read-only grid: the characters typed while the grid has the focus make
// a text that the current column's values are searched for, without regard to case, from the
// current row down and then from the top. The first value starting with the text becomes current;
// a character that finds nothing is dropped and the row stays. Backspace shortens the text,
// Escape clears it (and is not passed on while there is text); moving to another cell starts
// a new text.
class TIncrementalSearch : public QObject {
    Q_OBJECT
public:
    // Owned by the view it serves.
    explicit TIncrementalSearch(QAbstractItemView *view);

    const QString &Text() const { return m_text; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Find(const QString &text);

    QAbstractItemView *m_view;
    QString m_text;
    QPersistentModelIndex m_found; // where the text was last found
};

} // namespace vh::ui
