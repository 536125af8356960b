#pragma once
#include "designer/data/VHHash.h"
#include "designer/model/ProfSysParams.h"
#include "platform/dataset/DbDataSet.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

namespace vh::db {
class Database;
class Transaction;
} // namespace vh::db

// One cached parameter entry: the count entry (index 0, the number of values) or the value of one
// index (1..count) with the parameter's message.
struct TPSPrmHE {
    int32_t ProfSys = 0;
    QByteArray Name; // PAR_NAME without surrounding blanks, Windows-1251
    int32_t Index = 0;
    QVariant Value{};
    QString Message{};
};

using TPSPrmHash = VHHash::THash<TPSPrmHE>;

// The profile-system parameters, read once from the database and answered from a hash table, so
// that checking a construction asks the database nothing.
class TdmProfSysPrm : public QObject, public TProfSysParams {
    Q_OBJECT
public:
    explicit TdmProfSysPrm(QObject *parent = nullptr);
    ~TdmProfSysPrm() override;

    // Puts PSPrms on the connection and transaction given (each only when given) and loads.
    int32_t Connect(vh::db::Database *database, vh::db::Transaction *transaction);
    // Reads every parameter row in the order the query gives them; the number of rows read. A
    // database error passes to the caller and leaves the table as it was.
    int32_t LoadParams();

    // TProfSysParams
    int32_t GetCount(int32_t profSys, const QString &name) override;
    QVariant GetValue(int32_t profSys, const QString &name, int32_t index, QString &message) override;

    // Every value row of PROF_SYS_PARAMS with its name's MESSAGE and TYPE (0 VAL_I, 1 VAL_F,
    // 2 VAL_S; any other leaves the value empty).
    vh::db::QueryDataSet PSPrms;

private:
    const TPSPrmHE *Find(int32_t profSys, const QString &name, int32_t index);

    std::unique_ptr<TPSPrmHash> Params;
};

// The program's parameter module; none until the start-up loader makes it.
extern TdmProfSysPrm *dmProfSysPrm;
