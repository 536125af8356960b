#pragma once
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QDialog>

class QMenu;
class QPushButton;
class QTableView;
class TDM;

// Writes the cached changes of u's list in TrW and commits; on a database error TrW is rolled back,
// "Ошибка работы c Базой Данных!" shown and the action stopped quietly (the changes stay cached).
void ApplyOrReport(TDM &dm, TvhIBUpdateSQL &u);

// "Список цветов": the distinct colours of the materials of one type.
class Tf_Colors : public QDialog {
    Q_OBJECT
public:
    Tf_Colors(TDM &dm, const QString &purp, QWidget *parent = nullptr);
    ~Tf_Colors() override;

    // The current colour's ID; 0 when the list is empty.
    int32_t SelectedId() const;

    vh::db::QueryDataSet ColorList;
    QTableView *tvColors;
    QPushButton *btOK, *btCancel;
};

// "Настройка соответствия цветов": for a standard colour (painting or lamination) and a material
// type, the colour the materials of that type take (K_COLOR_LINK). Every post and delete is stored
// at once.
class Tf_ColorSettings : public QDialog {
    Q_OBJECT
public:
    explicit Tf_ColorSettings(TDM &dm, QWidget *parent = nullptr);
    ~Tf_ColorSettings() override;

    // "Обновить": the list, the types and the standard colours read again.
    void RefreshData();
    // "Сменить стандартный цвет": the colour of the current row chosen from the colours of its type.
    void ChangeColorClick();

    vh::db::QueryDataSet Links, Purps, StdColors;
    TvhIBUpdateSQL LinksU;
    QTableView *tvLinks;
    QPushButton *btRefresh;
    QMenu *pmLinks;

private:
    TDM &FDM;
};
