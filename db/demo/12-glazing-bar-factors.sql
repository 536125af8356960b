/* Mark-up of the demo glazing-bar system by its connector count: up to four connectors 1.10, from
   five 1.25, narrowed to five to eight 1.40 (the narrower range wins), eleven to twenty none set. */
INSERT INTO SH_KOEF_CNT (ID, SH_SYS, CNT_FROM, CNT_TO, KOEF_NAC) VALUES (900, 1, 0, 4, 1.10);
INSERT INTO SH_KOEF_CNT (ID, SH_SYS, CNT_FROM, CNT_TO, KOEF_NAC) VALUES (901, 1, 5, 10, 1.25);
INSERT INTO SH_KOEF_CNT (ID, SH_SYS, CNT_FROM, CNT_TO, KOEF_NAC) VALUES (902, 1, 5, 8, 1.40);
INSERT INTO SH_KOEF_CNT (ID, SH_SYS, CNT_FROM, CNT_TO, KOEF_NAC) VALUES (903, 1, 11, 20, 0);
SET GENERATOR GEN_SH_KOEF_CNT_ID TO 903;
