/* Demo: a wooden profile system beside the PVC one, with its own depth, glass allowance and
   threshold construction variant. */

INSERT INTO PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL, WD_W, CONSTR_PRM, GLS_DELTA, UN_USE)
  VALUES (2, 'Лесхоз', 'Брус 68', 'W', 68, 2, 14, 0);
SET GENERATOR GEN_PROF_SYSTM_ID TO 2;
