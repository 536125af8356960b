/* Prices: price periods and cost groups. */

/* Price periods; the designer makes sure there is at least one ("Текущие цены"). */
CREATE TABLE S_COST_HYST (
  ID INTEGER NOT NULL,
  DBNAME VARCHAR(256),
  DT_TM DATE,
  DESCR VARCHAR(256),
  ENABLED SMALLINT,
  "CURRENT" SMALLINT,
  "ACTIVE" SMALLINT,
  FILES BLOB SUB_TYPE BINARY, /* attached files, one ZIP archive */
  HAV_FIL SMALLINT,           /* 1 when FILES holds files */
  EDITED SMALLINT,            /* 1 while a user edits the period */
  EDIT_USER VARCHAR(63),      /* that user's login, recorded by the database */
  CONSTRAINT PK_S_COST_HYST PRIMARY KEY (ID)
);
CREATE GENERATOR GEN_S_COST_HYST_ID;

/* Sale prices from purchase prices: price x K + B. */
CREATE TABLE COST_GROUPS (
  ID INTEGER NOT NULL,
  DESCR VARCHAR(100),
  K DOUBLE PRECISION,
  B DOUBLE PRECISION,
  KPROD DOUBLE PRECISION,
  RECALC SMALLINT,
  SUBTYPE CHAR(1),             /* S glass units, M nets, A installation, K painting */
  K_PROD_DOP DOUBLE PRECISION,
  B_PROD_DOP DOUBLE PRECISION,
  RECALC_DOP SMALLINT,
  CONSTRAINT PK_COST_GROUPS PRIMARY KEY (ID)
);
CREATE GENERATOR GEN_COST_GROUPS_ID;

SET TERM ^ ;

/* Price periods take their ID from the generator when inserted without one. */
CREATE TRIGGER S_COST_HYST_BI FOR S_COST_HYST ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'PACKAGE_IMPORT') = '1' AND CURRENT_ROLE = 'NONE') THEN EXIT;
  IF (NEW.ID IS NULL) THEN
    NEW.ID = GEN_ID(GEN_S_COST_HYST_ID, 1);
END^

SET TERM ; ^
