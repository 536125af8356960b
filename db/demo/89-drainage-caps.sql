/* Demo: the pair of drainage caps every PVC outer frame takes, white on the white frame and brown
   on the laminated ones, priced by the piece. Ids from 890 on, clear of the other demo rows and of
   the ids tests give their own rows. */

INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE) VALUES ('DRNG', 'Дренажный колпачок', '1', 'P');

INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (890, 30, '107.030-W', 'Колпачок дренажный', 4, 6, 1, 1, 1, 1, 'DRNG', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (891, 30, '107.030-BR', 'Колпачок дренажный', 5, 7.5, 83, 1, 1, 1, 'DRNG', 0);

INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (890, 1, 890, 2, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (891, 2, 891, 2, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (892, 860, 891, 2, NULL);
