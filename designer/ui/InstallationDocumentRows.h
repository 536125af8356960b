#pragma once
#include "designer/reports/documents/DocumentSource.h"

class TMntgStore;
namespace vh::db {
class Transaction;
} // namespace vh::db

// The installation of the open order as the documents read it: the positions of the
// installation window with their groups and offered operations, the chosen house type, and the
// texts of services and units from the price period's reference tables.
class TInstallationDocumentRows final : public TDocumentMounting {
public:
    TInstallationDocumentRows(TMntgStore &store, vh::db::Transaction &prices);

    QString HouseType() override;
    // Reads every position, leaving the window's current position where it was.
    std::vector<TDocMountingPosition> Positions() override;
    QString ServiceDescr(int32_t id) override;
    QString UnitDescr(int32_t id) override;

private:
    QString Descr(const QString &sql, int32_t id);

    TMntgStore &FStore;
    vh::db::Transaction &FPrices;
};
