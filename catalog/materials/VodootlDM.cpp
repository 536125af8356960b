/*
 * Holds the queries about sill kinds, their picture groups and the pictures, and passes on a
 * database event about changed groups. A kind is all profiles sharing a name and colour name, and
 * two SQL fragments put that rule into the queries. The constructor only sets the queries up;
 * GroupOf or the user of the module opens them with a parameter where one is needed.
 */
#include "catalog/materials/VodootlDM.h"

#include "catalog/data/CatalogDM.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/EventListener.h"

// Null until the module is created and assigned.
TVodootlDM *VodootlDM = nullptr;

namespace {

// The representative ID of the kind of the profile P (colour C).
const char KindId[] = "(select min(P1.ID) from PROFILE P1 left join COLORS C1 on C1.ID = P1.COLOR_ID\n"
                      " where P1.DESCR = P.DESCR and C1.DESCR is not distinct from C.DESCR)";

// The membership rows VC of profiles of the same kind as P (colour C).
const char SameKind[] = "VODOTL_COMP VC join PROFILE P2 on P2.ID = VC.VODOTL left join COLORS C2 on C2.ID = "
                        "P2.COLOR_ID\n where P2.DESCR = P.DESCR and C2.DESCR is not distinct from C.DESCR";

} // namespace

TVodootlDM::TVodootlDM(TDM &dm, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("VodootlDM"));
    // Both fragments refer to the aliases P and C, which the surrounding query must define. "is
    // not distinct from" treats two null colours as equal: profiles 10 and 14 of one name, both
    // colourless, form one kind with the ID 10.
    const QString kindId = QString::fromLatin1(KindId), sameKind = QString::fromLatin1(SameKind);
    // The underscore in the pattern matches exactly one character. Grouping by both names gives
    // one row per kind, and IN_GRP takes the group of the membership row with the lowest ID.
    SetUpQuery(Kinds, dm.TrR,
               QStringLiteral("select P.DESCR, C.DESCR as COLOR, %1 as ID,\n"
                              "  coalesce((select first 1 VC.VOD_GRP from %2 order by VC.ID), -1) as IN_GRP\n"
                              "from PROFILE P left join COLORS C on C.ID = P.COLOR_ID\n"
                              "where P.PURP like 'OTL_' and coalesce(P.UN_USE, 0) = 0\n"
                              "group by P.DESCR, C.DESCR order by 1, 2")
                   .arg(kindId, sameKind));
    // sameKind already ends in a where clause, so further conditions are joined with "and".
    SetUpQuery(GroupOfSill, dm.TrR,
               QStringLiteral("select G.ID, G.DESCR from VODOTL_GRP G where G.ID = (select first 1 VC.VOD_GRP\n"
                              " from PROFILE P left join COLORS C on C.ID = P.COLOR_ID, %1 and P.ID = :ID "
                              "order by VC.ID)")
                   .arg(sameKind));
    SetUpQuery(Members, dm.TrR,
               QStringLiteral("select %1 as VODOTL, VC.CHK from VODOTL_COMP VC join PROFILE P on P.ID = VC.VODOTL\n"
                              "left join COLORS C on C.ID = P.COLOR_ID where VC.VOD_GRP = :GRP order by VC.ID")
                   .arg(kindId));
    SetUpQuery(Memberships, dm.TrR,
               QStringLiteral("select VC.ID, VC.VODOTL from PROFILE P left join COLORS C on C.ID = P.COLOR_ID, %1\n"
                              " and P.ID = :ID order by VC.ID")
                   .arg(sameKind));
    SetUpQuery(Pictures, dm.TrR,
               QStringLiteral("select ID, DESCR, PIC from VODOTL_PIC where GRP_ID = :GRP order by ID"));
    // The datasets are members and are destroyed before the QObject base deletes its children, so
    // each has left the child list by then.
    for (vh::db::QueryDataSet *ds : {&Kinds, &GroupOfSill, &Members, &Memberships, &Pictures})
        ds->setParent(this);
    FListener = std::make_unique<vh::db::EventListener>(dm.IB);
    FListener->setEvents({QStringLiteral("VODOTL_UPDATED")});
    connect(FListener.get(), &vh::db::EventListener::eventReceived, this, &TVodootlDM::SillsUpdated);
    // Without a connection at this moment the listener is created but not registered here.
    if (dm.IB.isConnected())
        FListener->registerEvents();
}

// Defined here because the unique_ptr needs the complete EventListener type, which the header only
// declares.
TVodootlDM::~TVodootlDM() = default;

// The result is computed before the guard closes the query, so reading the current row in the
// return is still valid.
int32_t TVodootlDM::GroupOf(int32_t profileId)
{
    CloseOnExit closing(GroupOfSill);
    ReopenWith(GroupOfSill, QStringLiteral("ID"), vh::db::Value(profileId));
    return GroupOfSill.isEmpty() ? -1 : CurrentId(GroupOfSill);
}
