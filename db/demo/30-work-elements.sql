/* Demo: the screws of the reinforcement and the other elements of the white mullion profile, with
   an item linked to one of them, attached through IRON. Ids from 920 on; these rows run after
   every other file that adds profiles or parts, so their generators are set here. The two other
   elements are named so that the list by description runs against their ids. */

INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE) VALUES ('SCRW', 'Саморезы армирования', '1', 'P');
INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE) VALUES ('OTH1', 'Прочие элементы', '1', 'P');

INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (920, 4, '702.016', 'Саморез армирования 4,2х16', 0.5, 0.8, 1, 1, 'SCRW', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (921, 5, '601.005', 'Уплотняющая подкладка импоста', 2, 3, 1, 1, 'OTH1', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (922, 20, '601.020', 'Вкладыш импоста', 4, 6, 1, 1, 'OTH1', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (923, 1, '602.001', 'Клей подкладки', 1, 1.5, 1, 1, 'KREP', 0);
SET GENERATOR GEN_PROFILE_ID TO 923;

/* The reinforcement takes its screws; the white mullion profile takes four pads and two
   inserts; each pad takes two portions of glue. */
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (920, 9, 920, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (921, 5, 921, 4, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (922, 5, 922, 2, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (923, 921, 923, 2, NULL);
SET GENERATOR GEN_IRON_ID TO 923;
