#pragma once
#include <QStringList>

// Order 1001/1 of the demo dealer, MANAGER's, its stage planning 3 PVC windows, designed (550);
// MANAGER may save orders (the demo's right 9).
inline QStringList demoOrderRows()
{
    return {"insert into WINORDER (ID, NUMBER) values (61, '1001')",
            "insert into STAGE (ID, ORDERID, CUSER_MAN) values (71, 61, 'MANAGER')",
            "insert into ORDERS (ID, DEALER, NUMBER, MAN_ID, WIN_NUM, SKID, NACEN, CUSER, STATE) "
            "values (81, 1, '1001/1', 71, 3, 0, 0, 'MANAGER', 550)",
            "insert into STAGE_WINNUM (ID, STAGE_ID, MATERIAL, WINNUM) values (1, 71, 'P', 3)",
            // The stage's planned production figures, entered and above what any case designs.
            "insert into STAGE_DAY_PARAMS (ID, STAGE_ID, PAR_NAME, MATERIAL, FUNC, VAL) "
            "select gen_id(GEN_STAGE_DAY_PARAMS_ID, 1), 71, P.PAR_NAME, nullif(S.MATERIAL, ' '), 3, 100 from "
            "DAY_CLOSE_PARAMS_SETTING S "
            "join DAY_CLOSE_PARAMS P on P.ID = S.PAR_ID where S.INSERT_PARAM = 1"};
}
