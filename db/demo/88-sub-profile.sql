/* Demo: the sub-profile under the PVC system's frames, which the new-window dialog adds to every
   new window and balcony door unless unticked: a white one, priced by the metre of the frame's
   bottom. Ids from 880 on, clear of the other demo rows and of the ids tests give their own
   rows. */

INSERT INTO PROF_TYPES (ID, DESCR) VALUES (14, 'Подставочный профиль');

INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE, NORM)
  VALUES (880, 30, '106.030', 'Подставочный профиль 30', 70, 105, 1, 1, 1, 1000, 'PODS', 0, 3);

INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) VALUES (880, 1, 1, 14, 880, 1);
INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) VALUES (881, 1, 2, 14, 880, 1);
SET GENERATOR GEN_COMPATIBLE1_ID TO 881;
