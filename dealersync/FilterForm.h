#pragma once
#include <QDialog>
#include <QStringList>

#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace vh::db {
class MemDataSet;
}

namespace vh::dealersync {

// "Выбор условий": which records of a table to export. Accepting with "Только выбранные" gives
// the IDs of the selected rows; "Все", or closing, every record.
class TfrmFilter : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFilter(QWidget *parent = nullptr);

    // Shows the rows (the ID column hidden, the other columns read-only) under the Descr.
    void SetRows(const QString &descr, db::MemDataSet &rows, const QString &idField, const QStringList &columns);
    // The text forms of the IDs of the selected rows, in row order.
    QStringList SelectedIds() const;
    // Runs the dialog modally; none for "Все".
    std::optional<QStringList> Choose();

    QLabel *lbTitle;
    QTableView *grRecords;
    QPushButton *btSelected;
    QPushButton *btAll;

private:
    db::MemDataSet *m_rows = nullptr;
    QString m_idField;
};

} // namespace vh::dealersync
