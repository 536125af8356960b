/* Demo: the PVC system's second lamination, mahogany outside and white inside (colour 81), beside
   golden oak: its frame, sash and mullion with their reinforcement, sash gasket, mullion connector,
   lamination rates and waste norms, the colour among the system's main colours (those a new
   window is offered and made in, as golden oak and white are), and hinge covers in
   mahogany for narrow and wide sashes. The beads stay white, as the inside is. Ids from 860 on,
   clear of the wooden systems' rows and of the ids tests give their own rows. */

INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, W1, W2, W3, ZT, BURN, TECHN, SYS, COST_GROUP, MILL, UNITS, PURP, CONSTRUCT, DELTA_GRP_ID, UN_USE, ARM_GABAR, NORM)
  VALUES (860, 64, '101.070', 'Рама 70', 395, 592.5, 81, 22, 8, 0, 'Z', 3, 0, 1, 1, 'N', 1000, 'PROF', 0, 1, 0, 35, 3);
/* The sash gives the tilt-turn kit the same 15 mm backset as the other sashes. */
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, W1, W2, W3, ZT, BURN, TECHN, SYS, COST_GROUP, MILL, UNITS, PURP, CONSTRUCT, DELTA_GRP_ID, UN_USE, ARM_GABAR, NORM, DORM)
  VALUES (861, 77, '102.077', 'Створка 77', 440, 660, 81, 32, 8, 8, 'Z', 3, 0, 1, 1, 'N', 1000, 'PROF', 0, 1, 0, 30, 3, 15);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, W1, W2, W3, ZT, BURN, TECHN, SYS, COST_GROUP, MILL, UNITS, PURP, CONSTRUCT, DELTA_GRP_ID, UN_USE, ARM_GABAR, NORM)
  VALUES (862, 84, '103.084', 'Импост 84', 480, 720, 81, 42, 8, 0, 'Z', 3, 0, 1, 1, 'N', 1000, 'PROF', 0, 1, 0, 40, 3);

/* The frame and sash for windows and balcony doors, the mullion for windows, after golden oak. */
INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) VALUES (860, 1, 1, 1, 860, 3);
INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) VALUES (861, 1, 1, 3, 861, 3);
INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) VALUES (862, 1, 1, 4, 862, 3);
INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) VALUES (863, 1, 2, 1, 860, 3);
INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) VALUES (864, 1, 2, 3, 861, 3);
SET GENERATOR GEN_COMPATIBLE1_ID TO 864;

/* The system's steel in every bar, the black gasket on the sash, the connector on the mullion. */
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (860, 860, 9, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (861, 861, 9, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (862, 862, 9, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (863, 861, 8, 1, NULL);
INSERT INTO IRON (ID, PROF_ID, IRN_ID, CNT, VAR) VALUES (864, 862, 700, 1, NULL);

/* Painting and lamination rates as the golden-oak bars have them. */
INSERT INTO S_KRAS_LAMIN (ID, KRAS_NARUZ_ZKUP, KRAS_NARUZ_PROD, KRAS_VNUT_ZKUP, KRAS_VNUT_PROD, KRAS_FALC_ZKUP,
    KRAS_FALC_PROD, KRAS_RAZN, KRAS_SAMPLE, KL_DIFF, LAMIN_ZKUP, LAMIN_PROD, LAMIN_VNUT_ZKUP, LAMIN_VNUT_PROD,
    LAMIN_RAZN, LAMIN_SAMPLE)
  SELECT P.ID, K.KRAS_NARUZ_ZKUP, K.KRAS_NARUZ_PROD, K.KRAS_VNUT_ZKUP, K.KRAS_VNUT_PROD, K.KRAS_FALC_ZKUP,
      K.KRAS_FALC_PROD, K.KRAS_RAZN, K.KRAS_SAMPLE, K.KL_DIFF, K.LAMIN_ZKUP, K.LAMIN_PROD, K.LAMIN_VNUT_ZKUP,
      K.LAMIN_VNUT_PROD, K.LAMIN_RAZN, K.LAMIN_SAMPLE
  FROM S_KRAS_LAMIN K JOIN PROFILE P ON P.ID = 860 + (K.ID - 2) / 2 WHERE K.ID IN (2, 4, 6);

INSERT INTO PROF_SYS_COLORS (ID, PROF_SYS_ID, COLOR_ID, MAIN, USED) VALUES (860, 1, 81, 'Y', 'Y');
SET GENERATOR GEN_PROF_SYS_COLORS_ID TO 860;

/* Mahogany hinge covers: the overlay colour, its match to the profile colour and the simple
   colour's default, the cover itself in the narrow- and wide-sash groups. */
INSERT INTO COLORS (ID, DESCR, SIDES, ART, RGB, INTR, EXTR, BODY) VALUES (860, 'Накладка махагон', 19, 'NMH', 4203073, 20, 20, 20);
SET GENERATOR GEN_COLORS_ID TO 860;
INSERT INTO COLORS_COMPAT (ID, SIDES, COLOR, WD_COLOR, KRAS, C_COLOR, C_WD_COLOR, C_KRAS) VALUES (860, 19, 81, NULL, NULL, 860, NULL, NULL);
SET GENERATOR GEN_COLORS_COMPAT_ID TO 860;
UPDATE COL_SIMPLE SET DEF_DOP_COLOR = 860 WHERE ID = 20;

INSERT INTO FUR_COMPONENTS (ID, DESCR, SYST_ID, COST_ZKUP, COST_PROD, PURP, ART, COST_GROUP, COLOR, FIXED_PRICE)
  VALUES (860, 'Накладка петли махагон', 1, 18, 23.4, 'OTHR', 'N-300-MH', 3, 860, 0);
SET GENERATOR GEN_FUR_COMPONENTS_ID TO 860;
INSERT INTO FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP) VALUES (860, 4, 5, 860, 0, 0, 1, 'Декоративная накладка');
INSERT INTO FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP) VALUES (861, 4, 7, 860, 0, 0, 1, 'Декоративная накладка');
INSERT INTO FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP) VALUES (61860, 61000, 5, 860, 0, 0, 1, 'Декоративная накладка');
INSERT INTO FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP) VALUES (61861, 61000, 7, 860, 0, 0, 1, 'Декоративная накладка');
INSERT INTO NAKLAD_COLORS (ID, NAKLAD, COLOR, COMPAT) VALUES (860, 860, 81, 'Y');
SET GENERATOR GEN_NAKLAD_COLORS_ID TO 860;
