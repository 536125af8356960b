/* Paint goods and one good of another kind. */
INSERT INTO K_TOVAR (ID1, TOVAR, TOVAR_TYPE) VALUES (1, 'Грунт акриловый', 'KRAS');
INSERT INTO K_TOVAR (ID1, TOVAR, TOVAR_TYPE) VALUES (2, 'Лак алкидный', 'KRAS');
INSERT INTO K_TOVAR (ID1, TOVAR, TOVAR_TYPE) VALUES (3, 'Саморез 4x40', 'METIZ');
SET GENERATOR GEN_K_TOVAR_ID TO 3;
