/* The names of the profile-system parameters (PROF_SYS_PARAMS.PAR_NAME): the message shown when
   the condition of that name refuses a construction, and the value type: 0 integer (VAL_I),
   1 floating point (VAL_F), 2 text (VAL_S). Conditions with the value 1 forbid; sizes are
   millimetres, areas square metres. */
CREATE TABLE PROF_SYS_PRM_NAMES (
  PAR_NAME VARCHAR(30) NOT NULL,
  MESSAGE VARCHAR(1024),
  "TYPE" SMALLINT,
  CONSTRAINT PK_PROF_SYS_PRM_NAMES PRIMARY KEY (PAR_NAME)
);

INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('PACK_SZ_SQUARE', 1, 'Площадь стеклопакета больше допустимой');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('PROF_SZ_IMPOST', 1, 'Длина импоста больше допустимой');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_WIN', 0, 'Окна в этой системе профиля запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_WIN_POV', 0, 'Поворотные створки окон запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_WIN_OTK_POV', 0, 'Поворотно-откидные створки окон запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_WIN_OTK', 0, 'Откидные створки окон запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_WIN_SDV', 0, 'Сдвижные створки окон запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_WIN_SHTULP', 0, 'Штульповые створки окон запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_WIN_SZ_WIDTH', 1, 'Ширина створки окна больше допустимой');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_WIN_SZ_HEIGHT', 1, 'Высота створки окна больше допустимой');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_BDOOR', 0, 'Балконные двери в этой системе профиля запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_BDOOR_POV', 0, 'Поворотные балконные двери запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_BDOOR_OTK_POV', 0, 'Поворотно-откидные балконные двери запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_BDOOR_OTK', 0, 'Откидные балконные двери запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_BDOOR_SDV', 0, 'Сдвижные балконные двери запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_BDOOR_SHTULP', 0, 'Штульповые балконные двери запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_BDOOR_SZ_WIDTH', 1, 'Ширина створки балконной двери больше допустимой');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_BDOOR_SZ_HEIGHT', 1, 'Высота створки балконной двери больше допустимой');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_LDOOR', 0, 'Облегченные двери в этой системе профиля запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_EDOOR', 0, 'Входные двери в этой системе профиля запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_SZ_SQUARE', 1, 'Площадь створки больше допустимой');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('GEOM_RIGHT', 0, 'Прямоугольные проемы запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('GEOM_TRAP', 0, 'Трапециевидные проемы запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('GEOM_ARC', 0, 'Арочные проемы запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('GEOM_OBLIQUE', 0, 'Проемы сложной формы запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('PROF_LAMIN_KRAS', 0, 'Покраска и ламинация запрещены');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('FURN_SYS_ENABLE', 0, 'Система фурнитуры не разрешена для этой системы профиля');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('FURN_SYS_DISABLE', 0, 'Система фурнитуры запрещена для этой системы профиля');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('PACK_PROV_ENABLE', 0, 'Поставщик стеклопакета не разрешен для этой системы профиля');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_WIN_SZ_MIN_WIDTH', 2, 'Ширина створки окна меньше допустимой');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_WIN_SZ_MIN_HEIGHT', 2, 'Высота створки окна меньше допустимой');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_BDOOR_SZ_MIN_WIDTH', 2, 'Ширина створки балконной двери меньше допустимой');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('TRNS_BDOOR_SZ_MIN_HEIGHT', 2, 'Высота створки балконной двери меньше допустимой');
INSERT INTO PROF_SYS_PRM_NAMES (PAR_NAME, "TYPE", MESSAGE) VALUES ('SHTAP_BY_COMPATIBLE', 0, 'Штапики подбираются по списку совместимости');
