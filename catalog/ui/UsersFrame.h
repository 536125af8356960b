#pragma once
#include "catalog/data/CatalogFrame.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QWidget>

class QMenu;
class QTableView;
class TDM;

namespace vh::ui {
class Command;
class DataSetModel;
} // namespace vh::ui

// The users and rights editor on the page "Пользователи": the users (their rows without passwords),
// the rights of the current user, and the users' accounts on the database server. Every write goes
// through procedures that the database refuses to a user without right 1. Passwords are the
// server's own: set through CREATE USER / ALTER USER on the catalog's connection, which the server
// allows only to those who may manage its accounts.
class TfrUsers : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    TfrUsers(QWidget *page, TDM &dm);
    ~TfrUsers() override;

    void RefreshData() override;

    // "Установить пароль" and "Установить системный пароль (Firebird 2.0)": the password dialog,
    // then the current user's server account created or given that password, made active.
    void miSetUserPasswordClick();
    void miSetSystemPasswordClick();
    // "Обновить системных пользователей": an inactive server account, with a password nobody is
    // told, for every user that has none.
    void miRefreshSystemUsersClick();

    QWidget *pnUMain;
    QTableView *grUsers;
    QTableView *grRights;
    QMenu *pmUsers;
    vh::ui::Command *miRefreshSystemUsers;
    vh::ui::Command *miSetUserPassword;
    vh::ui::Command *miSetSystemPassword;

    vh::db::QueryDataSet Users;
    TvhIBUpdateSQL UsersU;
    vh::db::QueryDataSet UserRights;
    TvhIBUpdateSQL UsrRgtU;

private:
    void SetUpDataSets();
    void SetUpGrids();
    void UsersAfterScroll();
    // Runs the account statements on a connection and transaction of their own, as the catalog's user;
    // the server's refusal is shown, or, on a database without a server, that it keeps no accounts.
    void RunAccountWork(const std::function<void(vh::db::Transaction &)> &work);

    TDM &DM;
    vh::ui::DataSetModel *FUsersModel;
    vh::ui::DataSetModel *FRightsModel;
};
