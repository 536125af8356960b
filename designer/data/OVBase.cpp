#include "designer/data/OVBase.h"

#include "designer/data/SystemParams.h"
#include "designer/geometry/MessageUtils.h"
#include "platform/db/DbError.h"
#include "platform/db/Metadata.h"
#include "platform/ui/MessageBox.h"

#include <QDate>

using vh::db::DbError;
using vh::db::Transaction;

TOVBase *OVBase = nullptr;

TOVBase::TOVBase(const TDbLogin &login, QObject *parent) : QObject(parent)
{
    Tr1.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                   QStringLiteral("read")});
    Tr1.setDefaultAction(Transaction::Action::CommitRetaining);
    TrW.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    SetUpDataSets();
    DataModuleCreate(login);
}

void TOVBase::DataModuleCreate(const TDbLogin &login)
{
    IBDatabase1.close();
    FSilent = 0;
    Connect(login);
    EnsurePricePeriod();
    OpenLookups();
    // Not silent yet: missing parameters are always reported at start-up.
    LoadParams();
    FSilent = ParamToInteger(GetParam(QStringLiteral("SILENT_PRM"), false)) != 0 ? 1 : 0;
}

void TOVBase::Connect(const TDbLogin &login)
{
    IBDatabase1.setDatabaseName(login.Database);
    // The password travels only to the server; the connection's errors never quote it.
    IBDatabase1.setParams({QStringLiteral("user_name=") + login.UserName.toUpper(),
                           QStringLiteral("password=") + login.Password, QStringLiteral("lc_ctype=WIN1251")});
    IBDatabase1.open();
}

QString TOVBase::GetParam(const QString &name, bool required)
{
    ParamsGet.close();
    ParamsGet.setParam(QStringLiteral("NM"), name);
    ParamsGet.execute();
    QString value;
    if (ParamsGet.fetch())
        value = ParamsGet.value(QStringLiteral("VAL")).asString();
    else if (required && !FSilent)
        ShowMsg(QStringLiteral("Параметр ") + name + QStringLiteral(" не существует."), vh::ui::MbIconError);
    ParamsGet.close();
    return value;
}

void TOVBase::LoadParams()
{
    QStringList unread;
    QString firstError;
    for (const TSysParamDef &def : SysParamDefs()) {
        const QString name = QString::fromLatin1(def.Name);
        try {
            StoreSysParam(def, GetParam(name, def.Required));
        } catch (const DbError &e) {
            // The value of a missing parameter, and one report for the whole reading below.
            StoreSysParam(def, QString());
            if (unread.isEmpty())
                firstError = e.message();
            unread << name;
            continue;
        }
        switch (def.Check) {
        case TParamCheck::None: break;
        case TParamCheck::AtLeast200:
            if (!(*std::get<double *>(def.Target) >= 200))
                ShowMsg(QStringLiteral("Параметр ") + name + QStringLiteral(" меньше 200."), vh::ui::MbIconError);
            break;
        case TParamCheck::DripTables:
            if (VDTV_SET && !DripTablesExist([this](const QString &table) { return TestTable(table); }))
                VDTV_SET = 0;
            break;
        }
    }
    if (!unread.isEmpty())
        ShowMsg(QStringLiteral("Не удалось прочитать параметры: ") + unread.join(QStringLiteral(", ")) +
                    QStringLiteral(".\n") + firstError,
                vh::ui::MbIconError);
}

void TOVBase::EnsurePricePeriod()
{
    try {
        LstAllPer.close();
        LstAllPer.execute();
        const bool havePeriod = LstAllPer.fetch();
        LstAllPer.close();
        if (havePeriod)
            return;
        TrW.startIfNotActive();
        qrPerIns.setParam(QStringLiteral("DBNAME"), IBDatabase1.databaseName());
        qrPerIns.setParam(QStringLiteral("DT_TM"), QDate::currentDate());
        qrPerIns.setParam(QStringLiteral("DESCR"), QStringLiteral("Текущие цены"));
        qrPerIns.execute();
        TrW.commitIfActive();
    } catch (const DbError &) {
        // Without a period the order form offers none; nothing else depends on it here.
        TrW.rollbackIfActive();
    }
}

bool TOVBase::TestTable(const QString &table)
{
    return vh::db::tableExists(Tr1, table);
}

bool TOVBase::TestField(const QString &table, const QString &field)
{
    return vh::db::columnExists(Tr1, table, field);
}
