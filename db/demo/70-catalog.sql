/* Demo data of the catalog: the demo user holds the catalog's role and the rights of its users,
   pricing and price-period pages; the hardware system's kit tree, the opening kinds, geometries
   and window subtypes. */

GRANT CATALOG TO MANAGER;
INSERT INTO RIGHTS_FOR_USR (USR, RGHT) VALUES (1, 6);
INSERT INTO RIGHTS_FOR_USR (USR, RGHT) VALUES (1, 55);

INSERT INTO FUR_OPEN_TYPES (ID, DESCR) VALUES (1, 'Поворотное');
INSERT INTO FUR_OPEN_TYPES (ID, DESCR) VALUES (2, 'Поворотно-откидное');
INSERT INTO FUR_OPEN_TYPES (ID, DESCR) VALUES (3, 'Откидное');

INSERT INTO FUR_GEOMETR (ID, DESCR) VALUES (1, 'Прямоугольная');
INSERT INTO FUR_GEOMETR (ID, DESCR) VALUES (2, 'Арочная');
INSERT INTO FUR_GEOMETR (ID, DESCR) VALUES (3, 'Трапеция');

INSERT INTO FUR_SUBTYPES (ID, WIN_TP_ID, DESCR, FUL_CMPL) VALUES (1, 1, 'Одностворчатое', 0);
INSERT INTO FUR_SUBTYPES (ID, WIN_TP_ID, DESCR, FUL_CMPL) VALUES (2, 1, 'Двустворчатое', 0);
INSERT INTO FUR_SUBTYPES (ID, WIN_TP_ID, DESCR, FUL_CMPL) VALUES (3, 2, 'Балконная дверь', 1);
SET GENERATOR GEN_FUR_SUBTYPES_ID TO 3;

/* The kit tree of the standard hardware system: its root, two structural levels and two kits. */
INSERT INTO FUR_TREE (ID, DESCR, LVL, IMG, LNK, EXT_ID) VALUES (1, 'Фурнитура Стандарт', 1, 0, 0, 1);
INSERT INTO FUR_TREE (ID, DESCR, LVL, IMG, LNK) VALUES (2, 'Окна', 2, 2, 1);
INSERT INTO FUR_TREE (ID, DESCR, LVL, IMG, LNK) VALUES (3, 'Поворотно-откидные', 3, 3, 2);
INSERT INTO FUR_TREE (ID, DESCR, LVL, IMG, LNK) VALUES (4, 'Створка до 1200 мм', 4, 4, 3);
INSERT INTO FUR_TREE (ID, DESCR, LVL, IMG, LNK) VALUES (5, 'Створка свыше 1200 мм', 4, 4, 3);
SET GENERATOR GEN_FUR_TREE_ID TO 5;

/* The catalog of this build may work with the demo database. */
INSERT INTO PROGRAM_VERSIONS (PROGRAM, MAJOR, MINOR, VERS) VALUES ('catalog', 1, 0, 0);

/* The strike-plate groups the sash hardware's plate rows belong to. */
INSERT INTO OP_GROUPS (ID, DESCR, FUR_SYST, SHTULP) VALUES (1, 'Ответные планки', 1, 'N');
INSERT INTO OP_GROUPS (ID, DESCR, FUR_SYST, SHTULP) VALUES (2, 'Угловые ответные планки', 1, 'N');
SET GENERATOR GEN_OP_GROUPS_ID TO 2;

/* Material types in bills and on the window's invoice, and their invoice groups. */
UPDATE DOP_ELEM_PURPS SET IN_BILL = 1, INVOICE_INWIN = 1, INVOICE_GRP = 1, INVOICE_SUM = 'Итого профили'
  WHERE ID IN ('PROF', 'IRON', 'SHTP');
UPDATE DOP_ELEM_PURPS SET IN_BILL = 1, INVOICE_GRP = 2, INVOICE_SUM = 'Итого доп. элементы' WHERE ID IN ('PODS', 'OTLV');
