#pragma once
#include "catalog/editing/UnplacedWidgets.h"

#include <QObject>

class QTableView;
class QTreeView;
class TDM;
class TForm1;

namespace vh::ui {
class DataSetGroupModel;
class DataSetModel;
} // namespace vh::ui

// The page "Цвета" (TabSheet5): the colour solutions of the current profile system, grouped by
// their kind, and the plain colours they are made of; both edited in place.
class TColorsPage : public QObject {
    Q_OBJECT
public:
    explicit TColorsPage(TForm1 &form);
    void Bind(TDM &dm);

    QTreeView *tvColors;
    QTableView *tvColSimple;

private:
    TUnplacedWidgets FUnplaced;
    TForm1 &Form;
    vh::ui::DataSetModel *FColors = nullptr;
    vh::ui::DataSetGroupModel *FColorGroups = nullptr;
    vh::ui::DataSetModel *FColSimple = nullptr;
};
