/* Demo: conditions of the two profile systems, one of each value type, that the demo
   constructions satisfy: the PVC system takes imposts up to 3 m, window sashes from 300 mm wide
   and glass units up to 4 m², with hardware system 1 only; the wooden system builds no entrance
   doors. */

INSERT INTO PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I, VAL_F, VAL_S) VALUES (980, 1, 'PROF_SZ_IMPOST', NULL, 3000, NULL);
INSERT INTO PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I, VAL_F, VAL_S) VALUES (981, 1, 'TRNS_WIN_SZ_MIN_WIDTH', NULL, NULL, '300');
INSERT INTO PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I, VAL_F, VAL_S) VALUES (982, 1, 'FURN_SYS_ENABLE', 1, NULL, NULL);
INSERT INTO PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I, VAL_F, VAL_S) VALUES (983, 1, 'PACK_SZ_SQUARE', NULL, 4, NULL);
INSERT INTO PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I, VAL_F, VAL_S) VALUES (984, 2, 'TRNS_EDOOR', 1, NULL, NULL);
SET GENERATOR GEN_PROF_SYS_PARAMS_ID TO 984;
