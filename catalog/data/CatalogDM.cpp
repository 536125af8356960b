// The main data module: its connection, transactions, timers and the saving pattern.
#include "catalog/data/CatalogDM.h"

#include "catalog/data/CatalogRoutines.h"
#include "designer/data/DataSetSetup.h"
#include "designer/data/UserDM.h"
#include "designer/util/InstallFolder.h"
#include "platform/db/DbError.h"
#include "platform/db/DiskSpace.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Registry.h"

// The destructor resets this to null when it still points to the module being destroyed.
TDM *DM = nullptr;

namespace {
constexpr char CatalogRole[] = "CATALOG";
}

QStringList CatalogConnectionParams(const QString &login, const QString &password)
{
    return UserConnectionParams(login, password, QLatin1String(CatalogRole));
}

// Prepares transactions, timers and datasets without connecting; DataModuleCreate opens the
// connection afterwards.
TDM::TDM(TCatalogWindow &window, TDMHooks hooks, QObject *parent)
    : QObject(parent), Window(window), Hooks(std::move(hooks))
{
    // With rec_version a read takes the last committed version of a row even while another user is
    // changing it, and nowait reports a lock conflict at once instead of waiting. The final "read"
    // makes TrR read-only, so writes have to go through TrW.
    TrR.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                   QStringLiteral("read")});
    TrW.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    // The default action is what the idle timer carries out: after 1000 ms without activity TrW
    // commits.
    TrW.setDefaultAction(vh::db::Transaction::Action::Commit);
    TrW.setIdleTimer(1000);
    connect(&TrW, &vh::db::Transaction::idleTimerFired, this, &TDM::TrWIdleTimer);
    // The status is polled, so the saved or unsaved text may lag behind TrW by up to half a
    // second.
    TrTimer.setInterval(500);
    connect(&TrTimer, &QTimer::timeout, this, &TDM::TrTimerTimer);
    TrTimer.start();

    CustOrdLim.addFieldDef(QStringLiteral("ID"), vh::db::FieldType::Integer);
    CustOrdLim.addFieldDef(QStringLiteral("LIM_ID"), vh::db::FieldType::Integer);
    CustOrdLim.addFieldDef(QStringLiteral("LIM_VAL"), vh::db::FieldType::Integer);
    CustOrdLim.addFieldDef(QStringLiteral("ALLOW"), vh::db::FieldType::SmallInt);
    CustOrdLim.addFieldDef(QStringLiteral("DESCR"), vh::db::FieldType::VarChar, 50);
    CustOrdLim.addFieldDef(QStringLiteral("DESCR_ED"), vh::db::FieldType::VarChar, 10);
    CustOrdLim.createDataSet();

    SetUpStyles();
    SetUpEditableDataSets();
    SetUpReadOnlyDataSets();
    SetUpStatements();
    SetUpRowHandlers();
}

TDM::~TDM()
{
    // Another module may already have taken the global pointer, which must then stay as it is.
    if (DM == this)
        DM = nullptr;
}

void TDM::DataModuleCreate()
{
    vh::win::Registry reg;
    reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"));
    // The name and parameters set below apply to a new connection, so an open one is closed first.
    if (IB.isConnected())
        IB.close();
    IB.setDatabaseName(vh::db::Database::connectionString(reg.ReadString(QStringLiteral("Server")),
                                                          reg.ReadString(QStringLiteral("DataBase"))));
    ConstrPath = ReadConstrPath();
    IB.setParams(CatalogConnectionParams(CurrentLogin.toUpper(), CurrentPassword));
    IB.open();

    // Opened in this order; if one throws, the rest stay closed and the welding menu is not
    // filled. The splash advances before each open except that of DopColLookup, so 13 datasets
    // make 12 steps.
    for (vh::db::DataSet *ds : std::initializer_list<vh::db::DataSet *>{
             &ProfLookup, &Profs2, &ProfSys, &PSysLookup, &WinTypes, &ProfTypes, &ColorsLookup, &DopColLookup,
             &CGLookup, &CostGroups, &FurPurps, &qrKP, &qrDWGrp}) {
        if (ds != &DopColLookup)
            Window.StepSplash();
        ds->open();
    }
    FillDeltaWeldMenu();
}

QString TDM::DatabaseErrorText()
{
    return QStringLiteral("Ошибка при выполнении операции с базой.\n"
                          "Возможно база была занята другим пользователем.\n"
                          "Попробуйте выполнить операцию еще раз.");
}

void TDM::TrWIdleTimer() { Window.SetStatusText(1, QStringLiteral("Автосохранение")); }

// The autosave note in pane 1 is cleared only while TrW is active, so it stays visible after the
// commit until the next change begins.
void TDM::TrTimerTimer()
{
    if (TrW.isActive()) {
        Window.SetStatusText(0, QStringLiteral("Не сохранено"));
        Window.SetStatusText(1, QString());
    } else {
        Window.SetStatusText(0, QStringLiteral("Сохранено"));
    }
}

void TDM::Apply(vh::db::DataSet &ds, bool undoOnError)
{
    // A connection lost at an earlier command opens again first.
    if (!IB.isConnected())
        vh::db::Database::reopenLostConnections();
    RequireDiskRoom();
    try {
        // With undoOnError a database error ends in ProfsPostError, which does not return, so the
        // lines after it serve only the other case: a lost connection is told and aborted, and any
        // other error goes on to the caller unchanged.
        ds.applyUpdates();
    } catch (const vh::db::DbError &error) {
        if (undoOnError)
            ProfsPostError(ds);
        if (vh::db::Database::isConnectionLost(error))
            ConnectionLost();
        throw;
    }
}

void TDM::TellConnectionLost()
{
    // Reconnecting comes before the message box, so the attempt does not wait for the user to
    // close it.
    vh::db::Database::reopenLostConnections();
    AppMessageBox(vh::db::Database::connectionLostText(), vh::ui::MbOk | vh::ui::MbIconError);
}

void TDM::ConnectionLost()
{
    // The row's change stays in its dataset's cache: the next apply writes it.
    TellConnectionLost();
    throw vh::db::Abort();
}

void TDM::RequireDiskRoom()
{
    // The engine's failed write would read as a busy database and cancel the row's change.
    try {
        // Only a full disk is turned into a message and a silent abort; any other exception from
        // the check passes through.
        IB.checkFreeSpace();
    } catch (const vh::db::DiskFullError &error) {
        AppMessageBox(error.message(), vh::ui::MbOk | vh::ui::MbIconError);
        throw vh::db::Abort();
    }
}

void TDM::RunUndoable(const std::function<void()> &work)
{
    // One name serves each run and is released at its end, so work should not call RunUndoable
    // itself.
    static const QString savepoint = QStringLiteral("CATALOG_UNDOABLE");
    // A savepoint exists only inside an active transaction. Nothing is committed here; that is
    // left to TrW's idle timer or another caller.
    TrW.startIfNotActive();
    TrW.savepoint(savepoint);
    try {
        work();
    } catch (...) {
        // Rolling back to a savepoint keeps the savepoint itself, so it still has to be released
        // before the exception goes on.
        TrW.rollbackToSavepoint(savepoint);
        TrW.releaseSavepoint(savepoint);
        throw;
    }
    TrW.releaseSavepoint(savepoint);
}

void TDM::ResetDependencyAnswer()
{
    // A hook that was not supplied is skipped, since calling an empty std::function throws.
    if (Hooks.ResetDependencyAnswer)
        Hooks.ResetDependencyAnswer();
}

// Must be called from inside a catch block: the bare throw statements raise the exception being
// handled, and without one the program would terminate. Each path ends in an exception, as the
// noreturn declaration promises.
void TDM::ProfsPostError(vh::db::DataSet &ds)
{
    // The first pass looks only for a lost connection. It has to come before cancelUpdates,
    // because ConnectionLost leaves the row's change in the cache for the next apply.
    try {
        throw;
    } catch (const vh::db::DbError &error) {
        if (vh::db::Database::isConnectionLost(error))
            ConnectionLost();
    } catch (...) {
        // Handled below.
    }
    // The apply wrote between a savepoint and its release: only its own statement is undone.
    ds.cancelUpdates();
    // The caller's exception is still current after the first pass, so it can be raised again to
    // choose the message. TRowChangedError is tested first, as it gets a warning and a reread row
    // instead of an error text.
    try {
        throw;
    } catch (const TRowChangedError &changed) {
        // The row is shown as the other user stored it.
        vh::ui::runGuarded([&] { ds.refresh(); });
        AppMessageBox(changed.message(), vh::ui::MbOk | vh::ui::MbIconWarning);
    } catch (const vh::db::DbError &error) {
        // The database's own refusal (a missing right) says why; other failures read as a busy base.
        AppMessageBox(error.isRefusal() ? error.message() : DatabaseErrorText(), vh::ui::MbOk | vh::ui::MbIconError);
    } catch (...) {
        AppMessageBox(DatabaseErrorText(), vh::ui::MbOk | vh::ui::MbIconError);
    }
    throw vh::db::Abort();
}

void TDM::SetUpStyles()
{
    stStyles = {
        {QStringLiteral("stMoneyGreen"), QColor(192, 220, 192)},
        {QStringLiteral("stSkyBlue"), QColor(166, 202, 240)},
        {QStringLiteral("stSilver"), QColor(192, 192, 192)},
        {QStringLiteral("stBold"), QColor(), true},
    };
}

// Returns null for an unknown name, and the comparison is case-sensitive. The pointer leads into
// stStyles, so refilling that vector would invalidate it.
const TGridStyle *TDM::Style(const QString &name) const
{
    for (const TGridStyle &style : stStyles)
        if (style.Name == name)
            return &style;
    return nullptr;
}

int32_t TDM::ProfSysId() const { return CurrentId(ProfSys); }

int32_t TDM::GlassProvId() const { return CurrentId(GlassProv); }

void TDM::ReopenStrikerLists()
{
    if (Hooks.ReopenStrikerLists)
        Hooks.ReopenStrikerLists();
}

void TDM::RefreshSaleCoefficients() { Reopen(qrKP); }
