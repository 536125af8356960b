/* Two storage suppliers: the first also supplies additional items, the second has no catalogue yet. */
INSERT INTO K_STORAGE (ID, SHORT_NAME, NAME, DOP) VALUES (1, 'Профсклад', 'ООО «Профсклад»', 1);
INSERT INTO K_STORAGE (ID, SHORT_NAME, NAME, DOP) VALUES (2, 'Стеклобаза', 'АО «Стеклобаза»', 0);
SET GENERATOR GEN_K_STORAGE_ID TO 2;
INSERT INTO DOP_PROV (ID, DESCR, PURP, STORE_ID) VALUES (1, 'Подоконники Север', 'PDK_', 1);
SET GENERATOR GEN_DOP_PROV_ID TO 1;
