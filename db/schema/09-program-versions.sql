/* The program versions each program may work with: a row per accepted major, minor and release
   number of a program ("VHConstructor" is the designer). The programs ask CHECK_VERSION; the
   designer's role cannot change the table. */
CREATE TABLE PROGRAM_VERSIONS (
  PROGRAM VARCHAR(31) NOT NULL,
  MAJOR INTEGER NOT NULL,
  MINOR INTEGER NOT NULL,
  VERS INTEGER NOT NULL,
  CONSTRAINT PK_PROGRAM_VERSIONS PRIMARY KEY (PROGRAM, MAJOR, MINOR, VERS)
);

SET TERM ^ ;

/* RESULT 1 when the version is accepted; 0 with the reason in ERR when it is not; no row when
   the database knows no version of the program at all. */
CREATE PROCEDURE CHECK_VERSION (MAJOR INTEGER, MINOR INTEGER, VERS INTEGER, PROGRAM VARCHAR(31))
RETURNS (RESULT INTEGER, ERR VARCHAR(255))
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM PROGRAM_VERSIONS P WHERE P.PROGRAM = :PROGRAM)) THEN
    EXIT;
  IF (EXISTS (SELECT 1 FROM PROGRAM_VERSIONS P
              WHERE P.PROGRAM = :PROGRAM AND P.MAJOR = :MAJOR AND P.MINOR = :MINOR AND P.VERS = :VERS)) THEN
  BEGIN
    RESULT = 1;
    ERR = '';
  END
  ELSE
  BEGIN
    RESULT = 0;
    ERR = 'Версия программы ' || :MAJOR || '.' || :MINOR || '.' || :VERS ||
          ' не допускается к работе с этой базой данных. Обратитесь к администратору.';
  END
  SUSPEND;
END^

SET TERM ; ^

GRANT SELECT ON PROGRAM_VERSIONS TO PROCEDURE CHECK_VERSION;
