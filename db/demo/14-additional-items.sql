/* Purposes of additional items: the display groups of the profile purposes (INIFACE 'P') and the
   hardware purposes (INIFACE 'F') that the additional-items window offers. */
UPDATE DOP_ELEM_PURPS SET GRP = 'Профили' WHERE ID IN ('PROF', 'IRON', 'SHTP', 'SHPR', 'OTH1');
UPDATE DOP_ELEM_PURPS SET GRP = 'Уплотнители' WHERE ID = 'UPLT';
UPDATE DOP_ELEM_PURPS SET GRP = 'Соединители' WHERE ID IN ('SHJN', 'FERB');
UPDATE DOP_ELEM_PURPS SET GRP = 'Крепёж' WHERE ID IN ('KREP', 'SCRW');
UPDATE DOP_ELEM_PURPS SET GRP = 'Подоконники' WHERE ID IN ('PDK1', 'PDKM');
UPDATE DOP_ELEM_PURPS SET GRP = 'Водоотливы' WHERE ID IN ('OTLS', 'OTLV');
UPDATE DOP_ELEM_PURPS SET GRP = 'Откосы' WHERE ID = 'OTKS';
INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE, GRP) VALUES ('PODS', 'Подставочный профиль', 'M', 'P', 'Подставочные профили');
INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE, GRP) VALUES ('RUCH', 'Ручки', '1', 'F', 'Фурнитура');
INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE, GRP) VALUES ('ZAMK', 'Замки и защёлки', '1', 'F', 'Фурнитура');
INSERT INTO DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE, GRP) VALUES ('DOVD', 'Доводчики', '1', 'F', 'Фурнитура дверей');
