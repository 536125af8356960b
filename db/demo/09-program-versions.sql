/* The designer of this build may work with the demo database. */
INSERT INTO PROGRAM_VERSIONS (PROGRAM, MAJOR, MINOR, VERS) VALUES ('VHConstructor', 1, 0, 0);
