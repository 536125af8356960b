/* Demo: the bead styles of the wooden and the wood-aluminium system, one each, without a default
   gasket; their beads come with the systems' timber. */

INSERT INTO SHTAP_STYLE (ID, PROF_SYS, DESCR, UPLT) VALUES (21, 2, 'Штапик деревянный', NULL);
INSERT INTO SHTAP_STYLE (ID, PROF_SYS, DESCR, UPLT) VALUES (22, 12, 'Штапик деревянный', NULL);
SET GENERATOR GEN_SHTAP_STYLE_ID TO 22;
