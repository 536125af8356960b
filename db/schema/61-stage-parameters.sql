/* The stage parameters of production-day closing: what the user promises for a stage (the
   criteria whose setting has INSERT_PARAM 1), the averages that estimate the windows not designed
   yet, and the values the designer stores per stage. */

/* Materials of windows, by their one-letter code. */
CREATE TABLE MATERIALS (
  ID CHAR(1) NOT NULL,
  DESCR VARCHAR(50),
  SORT_ORDER INTEGER,
  CONSTRAINT PK_MATERIALS PRIMARY KEY (ID)
);

INSERT INTO MATERIALS (ID, DESCR, SORT_ORDER) VALUES ('P', 'ПВХ', 1);
INSERT INTO MATERIALS (ID, DESCR, SORT_ORDER) VALUES ('W', 'Дерево', 2);
INSERT INTO MATERIALS (ID, DESCR, SORT_ORDER) VALUES ('A', 'Алюминий', 3);
INSERT INTO MATERIALS (ID, DESCR, SORT_ORDER) VALUES ('V', 'Дерево-Алюминий', 4);

/* How a criterion's AVERAGE_VALUE estimates an order: 0 the value itself, 1 per window; none: the
   criterion has no average. */
ALTER TABLE DAY_CLOSE_PARAMS_SETTING ADD AVERAGE_FUNC SMALLINT;

/* The values the designer stores for a stage, per criterion name, material and workshop (null:
   none). FUNC 1: the designed order's value; 2: planned but not designed yet; 3: what the user
   promised. */
CREATE TABLE STAGE_DAY_PARAMS (
  ID INTEGER NOT NULL,
  STAGE_ID INTEGER NOT NULL,
  PAR_NAME VARCHAR(30) NOT NULL,
  MATERIAL CHAR(1),
  WSHOP_ID INTEGER,
  FUNC SMALLINT NOT NULL,
  VAL INTEGER,
  CONSTRAINT PK_STAGE_DAY_PARAMS PRIMARY KEY (ID)
);
CREATE INDEX STAGE_DAY_PARAMS_STAGE ON STAGE_DAY_PARAMS (STAGE_ID, PAR_NAME);
CREATE GENERATOR GEN_STAGE_DAY_PARAMS_ID;

SET TERM ^ ;

/* The criteria of group GRP_ID that the user promises for a stage: those without a material
   first, then by material; a blank material comes as null. VAL is the stage's promised value,
   null while there is none. */
CREATE PROCEDURE K_CLOSE_DAY_INSERT_PAR_LIST (GRP_ID INTEGER, STAGE_ID INTEGER)
RETURNS (
  PAR_ID INTEGER,
  PAR_NAME VARCHAR(10),
  PAR_DESCR VARCHAR(256),
  MATERIAL CHAR(1),
  PAR_SET_ID INTEGER,
  VAL INTEGER)
AS
BEGIN
  FOR SELECT P.ID, P.PAR_NAME, P.DESCR, NULLIF(S.MATERIAL, ' '), S.ID
      FROM DAY_CLOSE_PARAMS P
      JOIN DAY_CLOSE_PARAMS_SETTING S ON S.PAR_ID = P.ID
      WHERE P.GRP = :GRP_ID AND S.INSERT_PARAM = 1
      ORDER BY COALESCE(NULLIF(S.MATERIAL, ' '), ''), P.ID, S.ID
      INTO :PAR_ID, :PAR_NAME, :PAR_DESCR, :MATERIAL, :PAR_SET_ID
  DO BEGIN
    VAL = NULL;
    SELECT FIRST 1 V.VAL FROM STAGE_DAY_PARAMS V
      WHERE V.STAGE_ID = :STAGE_ID AND V.PAR_NAME = :PAR_NAME AND V.FUNC = 3
        AND V.MATERIAL IS NOT DISTINCT FROM :MATERIAL AND V.WSHOP_ID IS NULL
      INTO :VAL;
    SUSPEND;
  END
END^

/* The averages: criteria settings with an AVERAGE_FUNC; a blank material comes as null. */
CREATE PROCEDURE K_CLOSE_DAY_AVERAGE_PAR_LIST
RETURNS (
  PAR_ID INTEGER,
  PAR_NAME VARCHAR(10),
  PAR_DESCR VARCHAR(256),
  MATERIAL CHAR(1),
  PAR_SET_ID INTEGER,
  VAL DOUBLE PRECISION,
  FUNCT SMALLINT)
AS
BEGIN
  FOR SELECT P.ID, P.PAR_NAME, P.DESCR, NULLIF(S.MATERIAL, ' '), S.ID, COALESCE(S.AVERAGE_VALUE, 0), S.AVERAGE_FUNC
      FROM DAY_CLOSE_PARAMS P
      JOIN DAY_CLOSE_PARAMS_SETTING S ON S.PAR_ID = P.ID
      WHERE S.AVERAGE_FUNC IS NOT NULL
      ORDER BY P.ID, S.ID
      INTO :PAR_ID, :PAR_NAME, :PAR_DESCR, :MATERIAL, :PAR_SET_ID, :VAL, :FUNCT
  DO
    SUSPEND;
END^

/* Stores one value of a stage, replacing the one of the same name, material, workshop and FUNC.
   A heading of the designer's list (no name) stores nothing. */
CREATE PROCEDURE K_STAGE_UPD_PRM (STAGE_ID INTEGER, PAR_NAME VARCHAR(30), MATERIAL CHAR(1), WSHOP_ID INTEGER,
                                  VAL INTEGER, FUNC SMALLINT)
AS
BEGIN
  IF (COALESCE(TRIM(PAR_NAME), '') = '') THEN
    EXIT;
  UPDATE STAGE_DAY_PARAMS SET VAL = :VAL
    WHERE STAGE_ID = :STAGE_ID AND PAR_NAME = :PAR_NAME AND FUNC = :FUNC
      AND MATERIAL IS NOT DISTINCT FROM :MATERIAL AND WSHOP_ID IS NOT DISTINCT FROM :WSHOP_ID;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO STAGE_DAY_PARAMS (ID, STAGE_ID, PAR_NAME, MATERIAL, WSHOP_ID, FUNC, VAL)
      VALUES (GEN_ID(GEN_STAGE_DAY_PARAMS_ID, 1), :STAGE_ID, :PAR_NAME, :MATERIAL, :WSHOP_ID, :FUNC, :VAL);
END^

SET TERM ; ^
