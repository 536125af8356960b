#pragma once
#include <QStringList>

// What the hardware choice of a sash is offered beyond the demo's standard system: a second PVC
// system (5652), a wooden one (5650), one for every material (5651) and a hidden one (5653); a
// second common kit COMF of system 1, which sorts before STD; a double-sided handle (5650) for
// the sash profile 3.
inline QStringList HardwareChoiceRows()
{
    return {
        QStringLiteral("INSERT INTO FUR_SYST (ID, DESCR, HIDN, MATERIAL) VALUES (5650, 'Фурнитура Дерево', 'N', 'W')"),
        QStringLiteral(
            "INSERT INTO FUR_SYST (ID, DESCR, HIDN, MATERIAL) VALUES (5651, 'Фурнитура Универсал', 'N', NULL)"),
        QStringLiteral("INSERT INTO FUR_SYST (ID, DESCR, HIDN, MATERIAL) VALUES (5652, 'Фурнитура Эконом', 'N', 'P')"),
        QStringLiteral("INSERT INTO FUR_SYST (ID, DESCR, HIDN, MATERIAL) VALUES (5653, 'Фурнитура снятая', 'Y', 'P')"),
        QStringLiteral("INSERT INTO FUR_COMN_COMPL (ROW_ID, ID, SYST, DESCR, CODE, COMPON_ID, CNT) "
                       "VALUES (5650, 'COMF', 1, 'Комфорт', 'WIN', 2, 2)"),
        QStringLiteral(
            "INSERT INTO FUR_COMPONENTS (ID, DESCR, SYST_ID, COST_ZKUP, COST_PROD, PURP, ART, COST_GROUP, "
            "COLOR, FIXED_PRICE) VALUES (5650, 'Ручка двусторонняя', 1, 260, 338, 'HNDL', 'H-200', 3, 1, 0)"),
        QStringLiteral("INSERT INTO HANDLES (ID, COMPON_ID, TYP, DBLSIDE) VALUES (5650, 5650, 'STD', 1)"),
        QStringLiteral("INSERT INTO HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) VALUES (5650, 5650, 3, 0)"),
        QStringLiteral("INSERT INTO FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP) "
                       "VALUES (5650, 1, 10, 5650, 0, 0, 1, 'Ручка двусторонняя')"),
    };
}
