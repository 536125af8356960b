/* Demo: the timber the wooden and wood-aluminium systems are made of, their one set of glazing
   beads (a style each) and the backset their sashes give the tilt-turn kit. A new wooden position
   takes its material from the colours of its profile system, and its bars find their profiles in
   that colour, so both systems offer pine as their main colour and their profiles are pine; the glass of a new position takes the system's bead for its thickness; a
   sash's gearbox is chosen by the backset of its sash profile, 15 mm as the demo kit's.
   Colour ids from 95 and profile ids from 790 on, clear of the other demo rows and of the ids
   tests give their own rows. */

INSERT INTO COL_SIMPLE (ID, DESCR, RGB) VALUES (95, 'Сосна', 10541279);
/* Solid timber: the same inside and out, without a body colour of its own (no plastic colour a
   sash takes as white). */
INSERT INTO COLORS (ID, DESCR, SIDES, ART, RGB, INTR, EXTR, BODY) VALUES (95, 'Сосна', 0, 'PINE', 10541279, 95, 95, NULL);

INSERT INTO PROF_SYS_COLORS (ID, PROF_SYS_ID, COLOR_ID, MAIN, USED) VALUES (95, 2, 95, 'Y', 'Y');
INSERT INTO PROF_SYS_COLORS (ID, PROF_SYS_ID, COLOR_ID, MAIN, USED) VALUES (96, 12, 95, 'Y', 'Y');

UPDATE PROFILE SET COLOR_ID = 95
  WHERE ID IN (SELECT PROF_ID FROM COMPATIBLE1 WHERE SYS_ID IN (2, 12)) AND COLOR_ID IS NULL;
UPDATE PROFILE SET DORM = 15
  WHERE ID IN (SELECT PROF_ID FROM COMPATIBLE1 WHERE SYS_ID IN (2, 12) AND PROF_TP_ID = 3);

/* The bead style of each system, without a default gasket, and its pine beads for 24 and 32 mm
   glass with the demo's bead gasket. */
INSERT INTO SHTAP_STYLE (ID, PROF_SYS, DESCR, UPLT) VALUES (21, 2, 'Штапик деревянный', NULL);
INSERT INTO SHTAP_STYLE (ID, PROF_SYS, DESCR, UPLT) VALUES (22, 12, 'Штапик деревянный', NULL);
SET GENERATOR GEN_SHTAP_STYLE_ID TO 22;
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (790, 18, 'Б68-Ш24', 'Штапик деревянный 24 мм', 40, 65, 95, 2, 1, 1000, 'SHTP', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (791, 14, 'Б68-Ш32', 'Штапик деревянный 32 мм', 40, 65, 95, 2, 1, 1000, 'SHTP', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (792, 18, 'ЕА78-Ш24', 'Штапик деревянный 24 мм', 42, 68, 95, 12, 1, 1000, 'SHTP', 0);
INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE)
  VALUES (793, 14, 'ЕА78-Ш32', 'Штапик деревянный 32 мм', 42, 68, 95, 12, 1, 1000, 'SHTP', 0);
INSERT INTO SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) VALUES (95, 2, 21, 790, 8, 24);
INSERT INTO SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) VALUES (96, 2, 21, 791, 8, 32);
INSERT INTO SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) VALUES (97, 12, 22, 792, 8, 24);
INSERT INTO SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) VALUES (98, 12, 22, 793, 8, 32);
SET GENERATOR GEN_SHTAPIK_ID TO 98;
