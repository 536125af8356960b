/* The order form's switches and the factory's production times: a new order's calendar starts
   three days ahead, make and unload dates stay one day period apart, and the make date, loading
   and unloading may be entered. Both texts and typed values are kept, as the catalog stores them. */
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, INTG) VALUES (115, 1, 'FAB_TIME', '3', 1, 'Срок изготовления, дней', 3);
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, INTG) VALUES (116, 1, 'FAB_PERIOD', '1', 1, 'Периодов от готовности до отгрузки', 1);
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, BOOL) VALUES (117, 1, 'DATES_EQ', '1', 4, 'Связать даты изготовления и отгрузки', 1);
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, INTG) VALUES (118, 1, 'ENABL_MD', '1', 1, 'Разрешить ввод даты изготовления', 1);
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, INTG) VALUES (119, 1, 'ENABL_C', '1', 1, 'Разрешить погрузку', 1);
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, INTG) VALUES (120, 1, 'ENABL_DISC', '1', 1, 'Разрешить разгрузку', 1);
