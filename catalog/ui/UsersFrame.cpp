/*
 * Edits the catalog's users and their rights in two grids side by side, and manages the matching
 * accounts on the database server. Both datasets read through TrR and write through update objects
 * on TrW, and each post is handed straight to DM.Apply. Moving to another user fires the scroll
 * handler, which reopens the rights for that user's ID. The menu commands change no dataset: they
 * read logins and names from Users and pass their work to RunAccountWork, which runs it on a
 * separate connection and turns failures into messages.
 */
#include "catalog/ui/UsersFrame.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/forms/SetPassFrm.h"
#include "catalog/ui/ServerAccounts.h"
#include "designer/data/DataSetSetup.h"
#include "designer/data/UserDM.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/UiHandler.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The rights grid: a row's background follows its group, GRP modulo 3.
class TRightsModel : public vh::ui::DataSetModel {
public:
    TRightsModel(vh::db::DataSet *rights, const TDM &dm, QObject *parent) : DataSetModel(rights, parent), m_dm(dm) {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the background is decided here. Other roles go to the base model, as do calls
        // without a dataset or with an invalid index, because the GRP lookup below needs both.
        if (role != Qt::BackgroundRole || !dataSet() || !index.isValid())
            return DataSetModel::data(index, role);
        const int group =
            dataSet()->valueAt(index.row(), dataSet()->fieldByName(QStringLiteral("GRP")).index()).asInt();
        // GRP 4 gives 4 % 3 = 1 and so stMoneyGreen, 5 gives stSkyBlue and 6 gives stSilver:
        // consecutive positive groups get different styles.
        const char *style = group % 3 == 1 ? "stMoneyGreen" : group % 3 == 2 ? "stSkyBlue" : "stSilver";
        const TGridStyle *found = m_dm.Style(QLatin1String(style));
        // When the style is not found, the empty variant leaves the view with its ordinary
        // background.
        return found ? QVariant(found->Background) : QVariant();
    }

private:
    // Held by reference, so the data module must outlive this model.
    const TDM &m_dm;
};

} // namespace

TfrUsers::TfrUsers(QWidget *page, TDM &dm) : QWidget(page), DM(dm)
{
    // The datasets get their SQL and handlers first, and the grids then attach to them.
    // RefreshData loads the users later.
    SetUpDataSets();
    SetUpGrids();
}

TfrUsers::~TfrUsers() = default;

void TfrUsers::SetUpDataSets()
{
    // A null DISABLED is read as 0, so the check box column gets a definite value.
    SetUpQuery(
        Users, DM.TrR,
        QStringLiteral("select ID, LOGIN, FNAME, MNAME, LNAME, DEPT, POST, MIN_RED, MAX_RED, MIN_CHRG, MAX_CHRG,\n"
                       "  coalesce(DISABLED, 0) as DISABLED\n"
                       "from USERS_PUBLIC order by ID"));
    Users.setCachedUpdates(true);
    Users.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_USERS_ID"));
    // Insert and edit share one statement, so USERS_IU receives the complete row in both cases.
    const QString write =
        QStringLiteral("execute procedure USERS_IU(:ID, :LOGIN, :FNAME, :MNAME, :LNAME, :DEPT, :POST, "
                       ":MIN_RED, :MAX_RED, :MIN_CHRG, :MAX_CHRG, :DISABLED)");
    UsersU.insertSql().setText(write);
    UsersU.modifySql().setText(write);
    UsersU.deleteSql().setText(QStringLiteral("execute procedure USERS_D(:OLD_ID)"));
    // Repeats the columns and the coalesce of the list query, so that a reread row has the same
    // shape as the rest. A column added to one select belongs in the other too.
    UsersU.refreshSql().setText(
        QStringLiteral("select ID, LOGIN, FNAME, MNAME, LNAME, DEPT, POST, MIN_RED, MAX_RED, MIN_CHRG, MAX_CHRG,\n"
                       "  coalesce(DISABLED, 0) as DISABLED from USERS_PUBLIC where ID = :ID"));
    UsersU.SetUpdateTransaction(&DM.TrW);
    Users.setUpdateObject(&UsersU);
    // Abort, thrown after the message, stops the post, so a login that is too long does not reach
    // USERS_IU.
    Users.beforePost = [](vh::db::DataSet &ds) {
        if (LoginTooLong(ds.fieldByName(QStringLiteral("LOGIN")).asString())) {
            vh::ui::messageBox(LoginTooLongText(), vh::ui::applicationTitle(), vh::ui::MbOk | vh::ui::MbIconWarning);
            throw vh::db::Abort();
        }
    };
    Users.afterPost = [this](vh::db::DataSet &ds) { DM.Apply(ds, true); };
    // This copies the handler as it is now, so afterPost has to be assigned first.
    Users.afterDelete = Users.afterPost;
    Users.afterScroll = [this](vh::db::DataSet &) { UsersAfterScroll(); };

    // USR_OUT is renamed to USR to give each row a field with the name that the :USR parameter of
    // USER_RIGHTS_SET uses.
    SetUpQuery(UserRights, DM.TrR,
               QStringLiteral("select USR_OUT as USR, RGHT, CHCK, DESCR, GRP_NAME, GRP from USER_RIGHTS_SEL(:USR)"));
    UserRights.setCachedUpdates(true);
    // Only a modify statement is set: the procedure supplies the list of rights, and the user
    // changes the marks in it.
    UsrRgtU.modifySql().setText(QStringLiteral("execute procedure USER_RIGHTS_SET(:USR, :RGHT, :CHCK)"));
    UsrRgtU.SetUpdateTransaction(&DM.TrW);
    UserRights.setUpdateObject(&UsrRgtU);
    UserRights.afterPost = [this](vh::db::DataSet &ds) { DM.Apply(ds, true); };
}

void TfrUsers::SetUpGrids()
{
    pnUMain = new QWidget(this);
    pnUMain->setObjectName(QStringLiteral("pnUMain"));
    (new QVBoxLayout(this))->addWidget(pnUMain);
    auto *splitter = new QSplitter(pnUMain);
    (new QVBoxLayout(pnUMain))->addWidget(splitter);

    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(GridNavigator(left, Users, true));
    grUsers = new QTableView(left);
    grUsers->setObjectName(QStringLiteral("grUsers"));
    leftLayout->addWidget(grUsers);
    FUsersModel = new vh::ui::DataSetModel(&Users, this);
    vh::ui::DataSetColumn disabled = GridColumn("DISABLED", "Выкл");
    disabled.check = true;
    FUsersModel->setColumns({GridColumn("LOGIN", "Логин"), GridColumn("LNAME", "Фамилия"), GridColumn("FNAME", "Имя"),
                             GridColumn("MNAME", "Отчество"), GridColumn("DEPT", "Отдел"),
                             GridColumn("POST", "Должность"), GridColumn("MIN_RED", "Ск.мин"),
                             GridColumn("MAX_RED", "Ск.макс."), GridColumn("MIN_CHRG", "Нц.мин."),
                             GridColumn("MAX_CHRG", "Нц.макс."), disabled});
    grUsers->setModel(FUsersModel);
    // The current row of Users matters beyond this grid: it selects the rights shown on the right
    // and the account whose password is set.
    FollowFocusedRow(grUsers, Users);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(GridNavigator(right, UserRights, false));
    grRights = new QTableView(right);
    grRights->setObjectName(QStringLiteral("grRights"));
    rightLayout->addWidget(grRights);
    FRightsModel = new TRightsModel(&UserRights, DM, this);
    vh::ui::DataSetColumn mark = GridColumn("CHCK", " "); // a check box without caption
    mark.check = true;
    // CHCK holds text marks, not numbers, so both states of the box are mapped. Ticking a box
    // stores "+" in the row, and that is what USER_RIGHTS_SET gets as :CHCK.
    mark.checkedValue = vh::db::Value("+");
    mark.uncheckedValue = vh::db::Value("-");
    FRightsModel->setColumns({mark, GridColumn("GRP_NAME", "Группа"), GridColumn("DESCR", "Право")});
    grRights->setModel(FRightsModel);

    pmUsers = new QMenu(this);
    miRefreshSystemUsers = new vh::ui::Command(QStringLiteral("Обновить системных пользователей"), pmUsers);
    miRefreshSystemUsers->handle(this, &TfrUsers::miRefreshSystemUsersClick);
    miSetUserPassword = new vh::ui::Command(QStringLiteral("Установить пароль"), pmUsers);
    miSetUserPassword->handle(this, &TfrUsers::miSetUserPasswordClick);
    miSetSystemPassword = new vh::ui::Command(QStringLiteral("Установить системный пароль (Firebird 2.0)"), pmUsers);
    miSetSystemPassword->handle(this, &TfrUsers::miSetSystemPasswordClick);
    pmUsers->addAction(miRefreshSystemUsers);
    pmUsers->addAction(miSetUserPassword);
    pmUsers->addSeparator();
    pmUsers->addAction(miSetSystemPassword);
    grUsers->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt reports the position in viewport coordinates, so it is mapped from
    // the viewport; mapping from grUsers would ignore the header's offset.
    connect(grUsers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmUsers->popup(grUsers->viewport()->mapToGlobal(at)); });
}

void TfrUsers::RefreshData() { Reopen(Users); }

void TfrUsers::UsersAfterScroll()
{
    // The query is closed first because a new USR takes effect only when it is opened again.
    UserRights.close();
    UserRights.setParam(QStringLiteral("USR"), CurrentId(Users));
    UserRights.open();
}

void TfrUsers::RunAccountWork(const std::function<void(vh::db::Transaction &)> &work)
{
    // As the catalog's user, in UTF8: the server keeps the accounts' names in Unicode and stores the
    // bytes of a statement's texts as they come.
    QStringList params;
    // Drops the catalog's own character set in whatever letter case and keeps the other
    // parameters, such as the user name. For example, "user_name=ANN" and "lc_ctype=WIN1251"
    // become "user_name=ANN" and "lc_ctype=UTF8".
    for (const QString &line : DM.IB.params())
        if (!line.startsWith(QLatin1String("lc_ctype="), Qt::CaseInsensitive))
            params << line;
    params << QStringLiteral("lc_ctype=UTF8");
    // Declared before the transaction and outside the try, so it outlives the transaction that
    // refers to it.
    vh::db::Database connection;
    try {
        connection.setDatabaseName(DM.IB.databaseName());
        connection.setParams(params);
        connection.open();
        vh::db::Transaction accounts(connection);
        try {
            work(accounts);
            accounts.commitIfActive();
        } catch (...) {
            // Undoes what the work has done so far, then rethrows so that the outer handlers
            // choose the message. The rollback belongs here, where the transaction still exists.
            accounts.rollbackIfActive();
            throw;
        }
    } catch (const vh::db::DbError &e) {
        // The embedded engine finds no server's security database to keep accounts in; the
        // server words its refusal by the state of its security database (no permission on its
        // table, or no privilege for the operation).
        const bool noServer = e.engineCode() == isc_io_error && vh::db::Database::isEmbedded(DM.IB.databaseName());
        const bool notAllowed = e.reports(isc_no_priv) || e.reports(isc_dyn_no_priv);
        // The embedded case is tested first. An I/O error alone does not select it: on a database
        // that is not embedded, the error falls through to the later choices.
        const QString text =
            noServer     ? QStringLiteral("Встроенная база данных не хранит учетных записей сервера: "
                                          "пароли задаются для базы на сервере Firebird.")
            : notAllowed ? QStringLiteral("Сервер не позволяет пользователю %1 управлять учётными записями.")
                               .arg(ServerLogin(DM.IB.param(QStringLiteral("user_name"))))
                         : QStringLiteral("Сервер не выполнил работу с учётными записями: ") + e.message();
        vh::ui::messageBox(text, vh::ui::applicationTitle(), vh::ui::MbOk | vh::ui::MbIconError);
    } catch (const std::exception &e) {
        vh::ui::messageBox(QString::fromUtf8(e.what()), vh::ui::applicationTitle(), vh::ui::MbOk | vh::ui::MbIconError);
    }
}

void TfrUsers::miSetUserPasswordClick()
{
    // Without a current row there is no login to set a password for.
    if (!Users.active() || Users.isEmpty())
        return;
    TSetPassFrm dialog(this);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    const auto text = [this](const char *field) { return Users.fieldByName(QLatin1String(field)).asString(); };
    // Read from the current row once the dialog is accepted. The length is checked on the result
    // of ServerLogin, since that form of the name goes into the statement.
    const TServerAccount account{ServerLogin(text("LOGIN")), text("FNAME"), text("MNAME"), text("LNAME")};
    if (LoginTooLong(account.Login)) {
        vh::ui::messageBox(LoginTooLongText(), vh::ui::applicationTitle(), vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    const QString password = dialog.edPass1->text();
    // The lambda may capture locals by reference because RunAccountWork calls it before returning.
    // SetServerPassword creates a missing account and alters an existing one, so no existence test
    // comes first.
    RunAccountWork([&](vh::db::Transaction &tr) { SetServerPassword(tr, account, password); });
}

void TfrUsers::miSetSystemPasswordClick()
{
    // Firebird 3 keeps one kind of account: both commands set the server's own password.
    miSetUserPasswordClick();
}

void TfrUsers::miRefreshSystemUsersClick()
{
    if (!Users.active())
        return;
    // The column is looked up once and the rows are then read by number, so the loop does not have
    // to move the current user and reopen the rights for each row.
    const int login = Users.fieldByName(QStringLiteral("LOGIN")).index();
    RunAccountWork([&](vh::db::Transaction &tr) {
        // One transaction covers the whole pass: if a creation throws, RunAccountWork rolls back
        // and the remaining rows are not tried.
        for (int row = 0; row < Users.recordCount(); ++row) {
            const QString name = ServerLogin(Users.valueAt(row, login).asString());
            // Empty and overlong logins are skipped without a message. The existence test comes
            // before the creation because that uses a plain "create user", which the server
            // refuses for a name already taken.
            if (!name.isEmpty() && !LoginTooLong(name) && !ServerAccountExists(tr, name))
                CreateInactiveServerAccount(tr, name);
        }
    });
}
