/* The order form's switches and the factory's production times: a new order's calendar starts
   three days ahead, make and unload dates stay one day period apart, and the make date, loading
   and unloading may be entered. Both texts and typed values are kept, as the catalog stores them. */
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, INTG) VALUES (115, 1, 'FAB_TIME', '3', 1, 'Срок изготовления, дней', 3);
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, INTG) VALUES (116, 1, 'FAB_PERIOD', '1', 1, 'Периодов от готовности до отгрузки', 1);
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, BOOL) VALUES (117, 1, 'DATES_EQ', '1', 4, 'Связать даты изготовления и отгрузки', 1);
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, INTG) VALUES (118, 1, 'ENABL_MD', '1', 1, 'Разрешить ввод даты изготовления', 1);
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, INTG) VALUES (119, 1, 'ENABL_C', '1', 1, 'Разрешить погрузку', 1);
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, INTG) VALUES (120, 1, 'ENABL_DISC', '1', 1, 'Разрешить разгрузку', 1);

/* Delivery prices of the districts; a second dealer keeps its own order numbers; two dealers of
   the provider, one retired. */
UPDATE K_REGION SET DELIVERY_COST = 1500, ENABLED = 1 WHERE ID = 1;
UPDATE K_REGION SET DELIVERY_COST = 3000, ENABLED = 1 WHERE ID = 2;
INSERT INTO COMPANY (ID, NAME, ADDRESS, TELEFON, ALIASNAME, ISENABLED)
  VALUES (21, 'Розница «Клён»', 'пр. Мира, 3', '+7 000 000-00-21', 'Клён', 1);
/* The dealer's own sales office, the third of the offer buttons the demo settings preset. */
INSERT INTO S_CUSTOMERS (ID, LINK, DESCR, ADDR, TEL) VALUES (23, 1, 'Офис продаж «Центральный»', 'ул. Садовая, 12', '+7 000 000-00-23');
SET GENERATOR GEN_S_CUSTOMERS_ID TO 23;
INSERT INTO COMPANY (ID, NAME, ADDRESS, TELEFON, ALIASNAME, ISENABLED)
  VALUES (23, 'Офис продаж «Центральный»', 'ул. Садовая, 12', '+7 000 000-00-23', 'Центральный', 1);
SET GENERATOR GEN_COMPANY_ID TO 23;
UPDATE S_CUSTOMERS SET ED_NUM_D = 'Y' WHERE ID = 21;
INSERT INTO PROV_DEAL (ID, NAME, PROV_DB_ID, ENABLED) VALUES (1, 'Окна-Сервис', 501, 1);
INSERT INTO PROV_DEAL (ID, NAME, PROV_DB_ID, ENABLED) VALUES (2, 'Старый дилер', 502, 0);
SET GENERATOR GEN_PROV_DEAL_ID TO 2;
INSERT INTO PARAMS (ID, GRP, PAR_NAME, VAL, PAR_TYPE, DESCR, STR) VALUES (121, 1, 'NM_BNAL', 'Безнал', 5, 'Надпись флажка безналичного расчёта', 'Безнал');
/* The demo user is one of the managers who answer for stages. */
INSERT INTO RIGHTS_FOR_USR (USR, RGHT) VALUES (1, 90);
