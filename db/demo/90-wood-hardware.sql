/* Demo: the tilt-turn hardware of wooden and wood-aluminium sashes, a system of its own for
   timber (a wooden sash lists only the systems of its material). Its kit is the standard one in
   versions for wood, with the same zones, bands and backset 15, about 15 % dearer and with a
   brown handle; its strike plates serve the wooden systems 2 and 12. Ids from 40 on, its
   components from 3001, its groups' rows from 100000, clear of the rows tests give their own. */

INSERT INTO FUR_SYST (ID, DESCR, HIDN, MATERIAL) VALUES (40, 'Фурнитура для дерева', 'N', 'W');
INSERT INTO FUR_TREE (ID, DESCR, LVL, IMG, LNK, EXT_ID) VALUES (40, 'Фурнитура для дерева', 1, 0, 0, 40);

/* Every part of the standard kit but the plastic-coloured hinge covers. */
INSERT INTO FUR_COMPONENTS (ID, DESCR, SYST_ID, COST_ZKUP, COST_PROD, PURP, ART, COST_GROUP, TXT_MARK, DORM, H1, H2,
    L1, L2, W1, W2, W3, LR, SHTULP, FIXED_PRICE, K_ID)
  SELECT ID + 3000, DESCR || ' для дерева', 40, ROUND(COST_ZKUP * 1.15, 2), ROUND(COST_PROD * 1.15, 2), PURP,
    'W' || ART, COST_GROUP, TXT_MARK, DORM, H1, H2, L1, L2, W1, W2, W3, LR, SHTULP, FIXED_PRICE, K_ID
  FROM FUR_COMPONENTS WHERE SYST_ID = 1 AND PURP <> 'OTHR';
UPDATE FUR_COMPONENTS SET DESCR = 'Ручка оконная коричневая' WHERE ID = 3001;
SET GENERATOR GEN_FUR_COMPONENTS_ID TO 3046;

/* The groups of turning windows, tilt-turn tops and balcony doors, with their corner and side
   rows. */
INSERT INTO FUR_GROUPS (ID, SYST, CODE, DESCR) SELECT ID + 3000, 40, CODE, DESCR FROM FUR_GROUPS WHERE ID IN (1, 2, 3);
INSERT INTO FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, DISBL, ORD, OP_GROUP, PURP)
  SELECT ID + 100000, GROUP_ID + 3000, ZONE, COMPON_ID + 3000, DW, DH, DISBL, ORD, OP_GROUP + 39, PURP
  FROM FUR_EDGES WHERE GROUP_ID IN (1, 2, 3);
INSERT INTO FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, H1, H2, L1, L2, CNT, CODE, HAND, DISBL, UDLIN, OP_GROUP, PURP)
  SELECT ID + 100000, GROUP_ID + 3000, COMPON_ID + 3000, ZONE, H1, H2, L1, L2, CNT, CODE, HAND, DISBL, UDLIN,
    OP_GROUP + 39, PURP
  FROM FUR_COMPL WHERE GROUP_ID IN (1, 2, 3);

/* The common kit, the ventilation kits (a kit's id names it in every system) and the handle, the
   default of the wooden sash profiles. */
INSERT INTO FUR_COMN_COMPL (ROW_ID, ID, SYST, DESCR, CODE, COMPON_ID, CNT)
  VALUES (40, 'WSTD', 40, 'Стандартный', 'WIN|BDOR', 3002, 2);
INSERT INTO FUR_DOP_COMPL (ROW_ID, ID, SYST, DESCR, CODE, COMPON_ID, CNT)
  VALUES (40, 'WMICRO', 40, 'Микропроветривание', NULL, 3003, 1);
INSERT INTO FUR_DOP_COMPL (ROW_ID, ID, SYST, DESCR, CODE, COMPON_ID, CNT)
  VALUES (41, 'WSLOT', 40, 'Щелевое проветривание', '!WMICRO', 3003, 1);
INSERT INTO HANDLES (ID, COMPON_ID, TYP, DBLSIDE) VALUES (40, 3001, 'STD', 0);
INSERT INTO HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) VALUES (40, 40, 605, 1);
INSERT INTO HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) VALUES (41, 40, 617, 1);

/* Strike plates: the gearboxes take plate group 40, the corner drives group 41, on both wooden
   systems. */
INSERT INTO OP_GROUPS (ID, DESCR, FUR_SYST, SHTULP) VALUES (40, 'Ответные планки для дерева', 40, 'N');
INSERT INTO OP_GROUPS (ID, DESCR, FUR_SYST, SHTULP) VALUES (41, 'Угловые ответные планки для дерева', 40, 'N');
INSERT INTO OP_FOR_GETR (ID, GETR_ID, OP_GROUP_ID) SELECT ID + 39, GETR_ID + 3000, OP_GROUP_ID + 39 FROM OP_FOR_GETR;
INSERT INTO OP_FOR_GROUP (ID, GROUP_ID, LINK, OP_L_ID, OP_R_ID)
  SELECT ID + 39, GROUP_ID + 39, 2, OP_L_ID + 3000, OP_R_ID + 3000 FROM OP_FOR_GROUP WHERE LINK = 1;
INSERT INTO OP_FOR_GROUP (ID, GROUP_ID, LINK, OP_L_ID, OP_R_ID)
  SELECT ID + 41, GROUP_ID + 39, 12, OP_L_ID + 3000, OP_R_ID + 3000 FROM OP_FOR_GROUP WHERE LINK = 1;
