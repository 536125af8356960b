/* The rights of the demo installation, by group. */
INSERT INTO RIGHT_GROUPS (ID, DESCR) VALUES (1, 'Справочник');
INSERT INTO RIGHT_GROUPS (ID, DESCR) VALUES (2, 'Конструктор');
INSERT INTO RIGHT_GROUPS (ID, DESCR) VALUES (3, 'Цены');

INSERT INTO RIGHTS (ID, DESCR, GRP) VALUES (1, 'Пользователи и права', 1);
INSERT INTO RIGHTS (ID, DESCR, GRP) VALUES (3, 'Запуск справочника', 1);
INSERT INTO RIGHTS (ID, DESCR, GRP) VALUES (2, 'Работа с заказами', 2);
INSERT INTO RIGHTS (ID, DESCR, GRP) VALUES (7, 'Изменение скидок в заказе', 2);
INSERT INTO RIGHTS (ID, DESCR, GRP) VALUES (6, 'Ценообразование', 3);
INSERT INTO RIGHTS (ID, DESCR, GRP) VALUES (55, 'Редактирование ценовых периодов', 3);
