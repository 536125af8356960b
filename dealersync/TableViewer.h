#pragma once
#include "platform/dataset/MemDataSet.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace vh::ui {
class TIncrementalSearch;
}

namespace vh::dealersync {

// The rows of one package entry, read-only with type-ahead search, beside the main window.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    // Shows the packet under the entry's name; its columns are the packet's.
    void ShowEntry(const QString &entry, const QByteArray &packet);

    db::MemDataSet Rows;
    QTableView *grRows;
    QPushButton *btClose;
    ui::TIncrementalSearch *Search;
};

} // namespace vh::dealersync
