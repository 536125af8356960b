#pragma once
#include "platform/dataset/DbDataSet.h"

#include <QObject>
#include <cstdint>
#include <memory>

class TDM;

namespace vh::db {
class EventListener;
}

// The sills module: sill kinds (PROFILE rows of purpose "OTL" and one more character in use, one kind
// per name and colour name, stood for by the lowest ID of a profile of that name and colour), the
// group of pictures a kind belongs to, the members and pictures of a group, and the database event
// "VODOTL_UPDATED", which another catalog's change of a group posts. Reads in the main module's read
// transaction; the editor writes in its write one.
class TVodootlDM : public QObject {
    Q_OBJECT
public:
    explicit TVodootlDM(TDM &dm, QObject *parent = nullptr);
    ~TVodootlDM() override;

    // Kinds (DESCR, COLOR, ID, IN_GRP: -1 without a group), by name and colour name.
    vh::db::QueryDataSet Kinds;
    // The group of a profile's kind (ID): GroupOfSill.
    vh::db::QueryDataSet GroupOfSill;
    // A group's members (VODOTL the representative ID of the member's kind, CHK): GRP.
    vh::db::QueryDataSet Members;
    // The VODOTL_COMP rows of a profile's kind (ID, VODOTL): ID.
    vh::db::QueryDataSet Memberships;
    // A group's pictures (ID, DESCR, PIC), in the order they were added: GRP.
    vh::db::QueryDataSet Pictures;

    // The group of the kind of a profile; -1 when the kind has none.
    int32_t GroupOf(int32_t profileId);

signals:
    void SillsUpdated();

private:
    std::unique_ptr<vh::db::EventListener> FListener;
};

extern TVodootlDM *VodootlDM;
