#pragma once
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;
class TDM;

// "Системы шпросов": the glazing-bar systems (SH_SYSTEM) with their name edit, and the current
// system's mark-up by connector count (SH_KOEF_CNT), edited in its grid and committed per row.
class TfmShprosSys : public QDialog {
    Q_OBJECT
public:
    explicit TfmShprosSys(TDM &dm, QWidget *parent = nullptr);
    ~TfmShprosSys() override;

    void RefreshData();
    void btAddClick();
    void btUpdClick();
    void btDelClick();

    vh::db::QueryDataSet Systems, Koef;
    TvhIBUpdateSQL KoefU;
    QTableView *tvSystems, *tvKoef;
    QLineEdit *edName;
    QPushButton *btAdd, *btUpd, *btDel;

private:
    // The trimmed name, or none after "Поля ввода не заполнены!".
    std::optional<QString> Name() const;
    void Write(const std::function<void()> &work);

    TDM &FDM;
};
