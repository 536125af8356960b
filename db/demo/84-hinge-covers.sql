/* Hinge covers for every window and balcony door sash of the tilt-turn system: sashes from
   1200 mm wide take them from their own group, narrower ones from this one, each in white or
   golden oak by its profile's colour. */
INSERT INTO FUR_GROUPS (ID, SYST, CODE, DESCR) VALUES (61000, 1, '(WIN|BDOR)&WD<1200', 'Створка до 1200 мм');
INSERT INTO FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP)
  SELECT ID + 61000, 61000, ZONE, COMPON_ID, DW, DH, ORD, PURP FROM FUR_EDGES WHERE GROUP_ID = 4;
