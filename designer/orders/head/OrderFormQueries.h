#pragma once
#include <QString>

// The order form's queries on the order connection: the order and its stages, the stage's window
// rows per material and the lists of its boxes.

// The order (ID) with its dealer's short name, the provider's dealer and the dealer's number of
// its first designer order.
inline const QString OrderQuery = QStringLiteral(
    "select W.*, C.ALIASNAME, P.NAME, "
    "  (select first 1 O.D_NUMBER from ORDERS_LIST O join STAGE_LIST S on O.MAN_ID = S.ID "
    "   where S.ORDERID = W.ID) as D_NUMBER "
    "from WINORDER_LIST W left join COMPANY C on C.ID = W.DEALERID "
    "left join PROV_DEAL P on P.PROV_DB_ID = W.PROV_DEAL_ID where W.ID = :ID");

// The order's stages (ORDERID) with their state and manager.
inline const QString StageQuery = QStringLiteral(
    "select S.ID, S.ORDERID, S.WINNUM, S.WINNUMFACT, S.SDEP, S.FDEP, S.DEPFACT, S.WINNUM_NS, S.AL_WINNUM, "
    "  S.MAKEDATE, S.UNLOADDATE, S.ADDRESS, S.DELIVERYTIME, S.FIO, S.KONTAKTDATA, S.NOTE, S.CARDESCRIPTIONID, "
    "  S.DRIVERID, S.ISOURCAR, S.ISUPLOAD, S.ISREADY, S.ISDELIVERY, S.READYTIMEID, S.DELIVERYMONEY, S.CUSER, "
    "  S.CDATE, S.STANOKID, S.ISUPDATESTANOK, S.STAGEPOS, S.D_LOADERID, S.TP_IDREGION, S.TP_IDSTREET, "
    "  S.TP_IDHOME, S.TP_ADDRESS, S.QQ, S.IS_SPISANIE, S.REGION_ID, S.DISCHARGE, S.FLOOR, S.CHARGE, S.WS_FACTOR, "
    "  S.DELIVERYTIMEID, S.USER_NOTE, S.PROBLEM_NOTE, S.MAKEDATE2, S.CUSER_MAN, "
    "  O.STATE as STATEID, cast(OS.DESCR as varchar(50)) as STATE, M.FULL_NAME "
    "from STAGE_LIST S join ORDERS_LIST O on O.MAN_ID = S.ID join ORDERS_STATES OS on OS.ID = O.STATE "
    "left join USERS_WITH_RIGHT(90) M on M.LOGIN = S.CUSER_MAN where S.ORDERID = :ORDERID");

// The stage's (STAGE_ID) window rows in the materials' order.
inline const QString StageWinNumQuery =
    QStringLiteral("select N.ID, N.WINNUM, N.WINNUM_NS, N.WINNUM_FACT, M.DESCR, M.ID as MATERIAL_ID "
                   "from STAGE_WINNUM N join MATERIALS M on M.ID = N.MATERIAL where N.STAGE_ID = :STAGE_ID "
                   "order by M.SORT_ORDER");

// Enabled dealers and the order's own (DEALER_ID).
inline const QString DealerListQuery =
    QStringLiteral("select C.ID, C.ALIASNAME, S.ED_NUM_D from COMPANY C left join S_CUSTOMERS S on S.ID = C.ID "
                   "where C.ISENABLED = 1 or C.ID = :DEALER_ID order by C.ALIASNAME");

inline const QString DayPeriodQuery = QStringLiteral("select ID, NAME from READYTIME where ID > 0 order by NUM");

inline const QString DistrictQuery = QStringLiteral("select ID, DESCR, DELIVERY_COST from K_REGION where ENABLED = 1");

// Enabled dealers of the provider and the order's own (PROV_DEAL_ID).
inline const QString ProviderDealerQuery = QStringLiteral(
    "select ID, NAME, PROV_DB_ID from PROV_DEAL where ENABLED = 1 or PROV_DB_ID = :PROV_DEAL_ID order by NAME");

inline const QString ManagerQuery =
    QStringLiteral("select LOGIN, FULL_NAME from USERS_WITH_RIGHT(90) order by FULL_NAME");

// On the designer's main connection: the order's (WINORDER_ID) windows per material, and its
// payments (ORD_ID).
inline const QString OrderWinNumQuery =
    QStringLiteral("select N.WINNUM, N.WINNUM_NS, N.WINNUM_FACT, M.DESCR from WINORDER_WINNUM N "
                   "join MATERIALS M on M.ID = N.MATERIAL where N.WINORDER_ID = :WINORDER_ID order by M.SORT_ORDER");
inline const QString OrderPaymentsQuery = QStringLiteral("select id from paylist where ORDERID = :ORD_ID");

inline const QString DeleteOrderStatement = QStringLiteral("execute procedure DELETE_ORDERID (:ID)");
