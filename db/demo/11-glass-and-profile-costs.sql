/* Glass-unit prices of the demo supplier, waste norms of the demo profiles and the definitions of
   the profile parameters the designer reads. Rows from 800 on. */

INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('UD_WEIGHT', 1, 'Удельный вес, кг/м');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('P_GLASS_DELTA', 1, 'Заход стекла в профиль, мм');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('P_OUT_ANGLE', 1, 'Угол наружной грани');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('P_LAMIN_DELTA', 1, 'Припуск ламинации, мм');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('P_LAMIN_NST_DELTA', 1, 'Припуск ламинации нестандартных изделий, мм');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('P_PROF_HEIGHT', 1, 'Высота профиля, мм');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('P_FALSH_DELTA', 1, 'Припуск фальшпереплёта, мм');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('P_ARM_IN_SIZE', 0, 'Армирование входит в размер');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('P_NORM_KRAS', 1, 'Норма отходов при покраске, %');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('P_NORM_LAMIN', 1, 'Норма отходов при ламинации, %');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('VEVA_COLOR', 0, 'Цвет клапана');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('VEVA_HORIZONTAL', 0, 'Клапан на горизонтальный профиль');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('VEVA_PLACE', 0, 'Место клапана');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('WDAL_PROF_TYPE', 0, 'Тип профиля накладки');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('WDAL_DEF_TYPE', 0, 'Накладка по умолчанию для типа');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('WDAL_DEPTH', 1, 'Глубина накладки, мм');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('WDAL_ANGLE', 1, 'Угол накладки');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('WDAL_HOR_LINE_CNT', 0, 'Горизонтальных линий');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('WDAL_HOR_DOP_LINE_CNT', 0, 'Дополнительных горизонтальных линий');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('WDAL_VER_LINE_CNT', 0, 'Вертикальных линий');
INSERT INTO PROF_PRM_NAMES (PAR_NAME, "TYPE", DESCR) VALUES ('WDAL_VER_DOP_LINE_CNT', 0, 'Дополнительных вертикальных линий');

/* Waste norms in percent: bars 3, beads 5, gaskets 8, reinforcement 2; the white frame loses 5 %
   when laminated and 8 % when painted. */
UPDATE PROFILE SET NORM = 3 WHERE ID IN (1, 2, 3, 4, 5, 6, 82);
UPDATE PROFILE SET NORM = 5 WHERE ID IN (7, 20, 81);
UPDATE PROFILE SET NORM = 8 WHERE ID IN (8, 80);
UPDATE PROFILE SET NORM = 2 WHERE ID = 9;
INSERT INTO PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) VALUES (800, 1, 'P_NORM_LAMIN', 5);
INSERT INTO PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) VALUES (801, 1, 'P_NORM_KRAS', 8);
INSERT INTO PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) VALUES (802, 3, 'P_NORM_LAMIN', 5);
INSERT INTO PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) VALUES (803, 3, 'P_NORM_KRAS', 8);
SET GENERATOR GEN_PROF_PARAMS_ID TO 803;

/* Units of the glass works (supplier 1), glass М1 (code 1) or И (code 2), aluminium spacers
   (kind 1) or warm ones (kind 2):
   800 the single-chamber 4-16-4 at its own price;
   801 the two-chamber 4-10-4-10-4;
   802 a base 4-16-4 whose first pane may be replaced (a pane change prices 4И and 6 in its place);
   803 a base 4-16-4 whose spacer may be replaced (a spacer change prices the warm spacer);
   804 a single pane of 4 mm that may be replaced;
   805 and 806 the single- and two-chamber units whose inner pane may be replaced, so the
   energy-saving inner pane of the demo settings' units is priced as a pane change. */
INSERT INTO GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, F1, FT1, G2, GT2, F2, FT2, G3, GT3, PRIO, COST_ZKUP, COST_PROD)
  VALUES (800, 1, 1, 0, 100, 4, 1, 16, 1, 4, 1, NULL, NULL, NULL, NULL, 10, 900, 1200);
INSERT INTO GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, F1, FT1, G2, GT2, F2, FT2, G3, GT3, PRIO, COST_ZKUP, COST_PROD)
  VALUES (801, 1, 2, 0, 100, 4, 1, 10, 1, 4, 1, 10, 1, 4, 1, 10, 1300, 1750);
INSERT INTO GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, F1, FT1, G2, GT2, F2, FT2, G3, GT3, PRIO, COST_ZKUP, COST_PROD)
  VALUES (802, 1, 1, 0, 100, -4, 1, 16, 1, 4, 1, NULL, NULL, NULL, NULL, 5, 900, 1200);
INSERT INTO GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, F1, FT1, G2, GT2, F2, FT2, G3, GT3, PRIO, COST_ZKUP, COST_PROD)
  VALUES (803, 1, 1, 0, 100, 4, 1, -16, 1, 4, 1, NULL, NULL, NULL, NULL, 5, 900, 1200);
INSERT INTO GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, F1, FT1, G2, GT2, F2, FT2, G3, GT3, PRIO, COST_ZKUP, COST_PROD)
  VALUES (804, 1, 0, 0, 100, -4, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 450, 600);
INSERT INTO GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, F1, FT1, G2, GT2, F2, FT2, G3, GT3, PRIO, COST_ZKUP, COST_PROD)
  VALUES (805, 1, 1, 0, 100, 4, 1, 16, 1, -4, 1, NULL, NULL, NULL, NULL, 5, 900, 1200);
INSERT INTO GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, F1, FT1, G2, GT2, F2, FT2, G3, GT3, PRIO, COST_ZKUP, COST_PROD)
  VALUES (806, 1, 2, 0, 100, 4, 1, 10, 1, 4, 1, 10, 1, -4, 1, 5, 1300, 1750);
SET GENERATOR GEN_GLASS_STD_COST_ID TO 806;

/* Pane changes: 4 М1 to 4 И for 350 a square metre, 4 М1 to 6 М1 for a tenth of the base price. */
INSERT INTO GLASS_COST_CHG (ID, PROV, SZ_OLD, GL_TYPE_OLD, SZ, GL_TYPE, PER_S_ZKUP, PER_S_PROD)
  VALUES (800, 1, 4, 1, 4, 2, 250, 350);
INSERT INTO GLASS_COST_CHG (ID, PROV, SZ_OLD, GL_TYPE_OLD, SZ, GL_TYPE, PERCENT_ZKUP, PERCENT_PROD)
  VALUES (801, 1, 4, 1, 6, 1, 10, 10);
SET GENERATOR GEN_GLASS_COST_CHG_ID TO 801;

/* Spacer change: the aluminium 16 mm to the warm 16 mm for 45 a metre of perimeter. */
INSERT INTO FRAME_COST_CHG (ID, PROV, SZ_OLD, FR_TYPE_OLD, SZ, FR_TYPE, PER_PERIM_ZKUP, PER_PERIM_PROD)
  VALUES (800, 1, 16, 1, 16, 2, 30, 45);
SET GENERATOR GEN_FRAME_COST_CHG_ID TO 800;

/* Arched single-chamber units (geometry 2) cost half as much again. */
INSERT INTO GLASS_NOSTAND (ID, PROV, WIN_TP, GLASS_GEO, G_TYPE, S1, S2, K, B) VALUES (800, 1, NULL, 2, 1, NULL, NULL, 1.5, 0);
SET GENERATOR GEN_GLASS_NOSTAND_ID TO 800;
