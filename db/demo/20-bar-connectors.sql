/* Demo: the connector of the mullion profiles at a square joint and the screws it is fixed with,
   attached through IRON. Profile and part ids from 700 on, clear of the other demo files; their
   generators are set by the last file that adds profiles and parts. */

INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE) VALUES ('KREP', 'Крепёж', '1', 'P');

INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (700, 84, '701.084', 'Соединитель импоста 84', 18, 27, 1, 1, 'FERB', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (701, 4, '702.004', 'Винт соединителя 4х30', 1, 1.5, 1, 1, 'KREP', 0);

/* Both mullion profiles take the connector; the connector takes two screws. */
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (700, 5, 700, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (701, 6, 700, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (702, 700, 701, 2, NULL);
