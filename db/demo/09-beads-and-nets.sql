/* Demo: glazing beads of the PVC system for 24 and 32 mm glass units, a window board, a standard
   sill beside the sill of the reference data, and one net type with its supplier, allowances and
   two price bands. */

INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE) VALUES ('PDK1', 'Подоконник', 'M', 'P');
INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE) VALUES ('PDKM', 'Подоконник под заказ', 'M', 'P');
INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE) VALUES ('OTLS', 'Отлив стандартный', '1', 'P');
INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE) VALUES ('OTKS', 'Откос', 'M', 'P');

/* The sill of the reference data is bent from blanks 6 m long, 10 mm going into the bends. */
UPDATE PROFILE SET TECHN = 10, ZAGLEN = 6000 WHERE ID = 10;
/* From 20 on, clear of the ids that tests give their own profiles. */
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (20, 14, '104.032-10-WHITE', 'Штапик 32 мм', 45, 67.5, 1, 1, 1, 1000, 'SHTP', 0);
/* The standard sill (PDK1) is priced by the piece, the standard drip by its length: a price for 1
   piece, a price for 1000 mm. */
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, COST_GROUP, UNITS, ZAGLEN, PURP, UN_USE)
  VALUES (21, 250, '501.250', 'Подоконник 250 мм', 320, 480, 1, 1, 1, 6000, 'PDK1', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, COST_GROUP, UNITS, ZAGLEN, PURP, UN_USE)
  VALUES (22, 200, '302.200', 'Отлив стандартный 200 мм', 150, 225, 1, 1, 1000, 2000, 'OTLS', 0);
SET GENERATOR GEN_PROFILE_ID TO 22;

/* Style 1 of the PVC system with the frame gasket; the 24 mm bead is also listed for sashes (25)
   and other frames (24) of windows. */
INSERT INTO SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) VALUES (1, 1, 1, 7, 8, 24);
INSERT INTO SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) VALUES (2, 1, 1, 20, 8, 32);
SET GENERATOR GEN_SHTAPIK_ID TO 2;
INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) VALUES (11, 1, 1, 24, 7, 1);
INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) VALUES (12, 1, 1, 25, 7, 1);
SET GENERATOR GEN_COMPATIBLE1_ID TO 12;

INSERT INTO MOSKIT_PROV (ID, DESCR) VALUES (1, 'Сетки и шторы');
SET GENERATOR GEN_MOSKIT_PROV_ID TO 1;
INSERT INTO MOSKIT_TYPES (ID, DESCR, COLOR_ID) VALUES (1, 'Сетка рамочная', 1);
SET GENERATOR GEN_MOSKIT_TYPES_ID TO 1;
INSERT INTO MOSKIT_PR_TYPES (ID, PROV, MOS_TP, USED) VALUES (1, 1, 1, 1);
SET GENERATOR GEN_MOSKIT_PR_TYPES_ID TO 1;
INSERT INTO MOSKIT_DELTA (ID, MOSKIT_ID, PROF_SYS, DELTA, PROV, DELTA_H) VALUES (1, 1, 1, 30, 1, 25);
SET GENERATOR GEN_MOSKIT_DELTA_ID TO 1;
/* Nets up to 1 m wide, and from 1 m to 2 m wide, up to 2 m high. */
INSERT INTO MOSKIT_COSTS (ID, MOS_PROV, MOS_TP, W1, W2, H1, H2, WIDTH_ZKUP, WIDTH_PROD, HEIGHT_ZKUP, HEIGHT_PROD,
    S_ZKUP, S_PROD, SETKA_ZKUP, SETKA_PROD, K_ID)
  VALUES (1, 1, 1, 0, 1000, 0, 2000, 15, 20, 8, 10, 70, 100, 3, 5, NULL);
INSERT INTO MOSKIT_COSTS (ID, MOS_PROV, MOS_TP, W1, W2, H1, H2, WIDTH_ZKUP, WIDTH_PROD, HEIGHT_ZKUP, HEIGHT_PROD,
    S_ZKUP, S_PROD, SETKA_ZKUP, SETKA_PROD, K_ID)
  VALUES (2, 1, 1, 1000, 2000, 0, 2000, 18, 24, 8, 10, 80, 120, 4, 6, 1);
SET GENERATOR GEN_MOSKIT_COSTS_ID TO 2;
