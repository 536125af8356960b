/* Demo: golden oak on both sides, two more one-sided colours, the drip-edge colours (one of them
   chosen from the RAL catalogue, one without a body), the gaskets of both demo systems and the
   wooden system's drip edges with their caps, attached through IRON. The RAL codes come from
   the painting demo rows. Colour and profile ids from 80 on, clear of the other demo files and
   of the ids that tests give their own rows; their generators are set by the painting demo rows,
   which run after these. */

INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE) VALUES ('WOTL', 'Водоотливной бортик', 'M', 'W');
INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE) VALUES ('ZGWT', 'Заглушка водоотливного бортика', '1', 'W');

INSERT INTO COL_SIMPLE (ID, DESCR, RGB) VALUES (20, 'Махагон', 4203073);
INSERT INTO COL_SIMPLE (ID, DESCR, RGB) VALUES (21, 'Коричневый', 6636321);
SET GENERATOR GEN_COL_SIMPLE_ID TO 21;

/* Golden oak inside and out; the outer part's name differs from the colour's. */
INSERT INTO COLORS (ID, DESCR, SIDES, ART, RGB, INTR, EXTR, BODY) VALUES (80, 'Золотой дуб двусторонний', 2, 'GD2', 2119840, 2, 2, 1);
/* Mahogany is only ever outside; a second colour with golden oak outside after colour 2. */
INSERT INTO COLORS (ID, DESCR, SIDES, ART, RGB, INTR, EXTR, BODY) VALUES (81, 'Махагон/белый', 1, 'MH', 4203073, 1, 20, 1);
INSERT INTO COLORS (ID, DESCR, SIDES, ART, RGB, INTR, EXTR, BODY) VALUES (82, 'Золотой дуб/серый', 1, 'GDG', 2119840, 4, 2, 1);
/* Drip-edge colours: brown without a body, and one chosen by its RAL code, without parts. */
INSERT INTO COLORS (ID, DESCR, SIDES, ART, RGB, INTR, EXTR, BODY) VALUES (83, 'Коричневый', 3, 'BR', 6636321, 21, 21, NULL);
INSERT INTO COLORS (ID, DESCR, SIDES, ART, RGB, INTR, EXTR, BODY) VALUES (84, 'RAL по каталогу', 3, 'RAL', NULL, NULL, NULL, NULL);

/* A grey frame gasket and a golden oak bead beside the white one for 36 mm glass; a wooden frame
   of the wooden system, its two drip edges and their caps. */
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (80, 5, '105.002', 'Уплотнитель рамы', 12, 18, 4, 1, 1, 1000, 'UPLT', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (81, 14, '104.032-10-GD', 'Штапик 32 мм', 60, 90, 80, 1, 1, 1000, 'SHTP', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (82, 68, '601.068', 'Брус рамы 68', 500, 750, 1, 2, 1, 1000, 'PROF', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (83, 40, '602.040-BR', 'Водоотливной бортик', 90, 135, 83, 1, 1000, 'WOTL', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (84, 40, '602.040-RAL', 'Водоотливной бортик', 110, 165, 84, 1, 1000, 'WOTL', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (85, 40, '603.040-BR', 'Заглушка бортика', 5, 8, 83, 1, 1, 'ZGWT', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (86, 40, '603.040-W', 'Заглушка бортика', 5, 8, 1, 1, 1, 'ZGWT', 0);

/* Gaskets on the PVC sashes and the wooden frame; drip edges on the wooden frame, caps on the
   drip edges. */
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (20, 3, 8, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (21, 4, 80, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (22, 82, 8, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (23, 82, 83, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (24, 82, 84, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (25, 83, 85, 2, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (26, 84, 86, 2, NULL);
SET GENERATOR GEN_IRON_ID TO 26;

/* 36 mm glass takes the white 32 mm bead or the golden oak one. */
INSERT INTO SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) VALUES (30, 1, 1, 20, 8, 36);
INSERT INTO SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) VALUES (31, 1, 1, 81, 80, 36);
SET GENERATOR GEN_SHTAPIK_ID TO 31;

/* The straight style seals with the black gasket by default; the shaped one has no default. */
UPDATE SHTAP_STYLE SET UPLT = 3 WHERE ID = 1;
UPDATE SHTAP_STYLE SET UPLT = NULL WHERE ID = 2;
