#pragma once
#include <QDialog>

class QPushButton;
class QTableView;
namespace vh::db {
class DataSet;
}

// "Состав конструктива": the components of a composite additional item, read only: description,
// painting, count and price.
class TfmDopCnstr : public QDialog {
    Q_OBJECT
public:
    TfmDopCnstr(vh::db::DataSet &components, QWidget *owner = nullptr);

    QTableView *cxGrid1;
    QPushButton *btClose;
};
