/* Demo: the manual operations a bar can be given by hand ("Установить дюбеля"). */
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR)
  VALUES (GEN_ID(GEN_PARAMS_ID, 1), 4, 'OP_MN_1', '0', 2, 'Дюбель монтажный');
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR)
  VALUES (GEN_ID(GEN_PARAMS_ID, 1), 4, 'OP_MN_2', '0', 2, 'Отверстие под анкер');
