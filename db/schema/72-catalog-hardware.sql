/* IDs of new kits and handle types. A condition names them by ID among the words of a sash's
   hardware string, so every new ID is "K" and seven digits drawn from one generator for all three
   tables: none begins with a digit (the designer would read a number), none ends another one, and a
   main kit, an additional kit and a handle type never share an ID. A new kit is one row without a
   component. */
CREATE GENERATOR GEN_FUR_KIT_ID;
CREATE EXCEPTION FUR_KIT_IDS_USED 'Номера комплектов исчерпаны.';

SET TERM ^ ;

CREATE PROCEDURE FUR_KIT_NEW_ID
RETURNS (ID VARCHAR(8))
AS
DECLARE N BIGINT;
BEGIN
  N = GEN_ID(GEN_FUR_KIT_ID, 1);
  IF (N > 9999999) THEN
    EXCEPTION FUR_KIT_IDS_USED;
  ID = 'K' || LPAD(CAST(N AS VARCHAR(7)), 7, '0');
  SUSPEND;
END^

CREATE TRIGGER FUR_COMN_COMPL_BI FOR FUR_COMN_COMPL ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ROW_ID IS NULL) THEN
    NEW.ROW_ID = GEN_ID(GEN_FUR_COMN_COMPL_ID, 1);
  IF (NEW.ID IS NULL) THEN
    SELECT ID FROM FUR_KIT_NEW_ID INTO NEW.ID;
END^

CREATE TRIGGER FUR_DOP_COMPL_BI FOR FUR_DOP_COMPL ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ROW_ID IS NULL) THEN
    NEW.ROW_ID = GEN_ID(GEN_FUR_DOP_COMPL_ID, 1);
  IF (NEW.ID IS NULL) THEN
    SELECT ID FROM FUR_KIT_NEW_ID INTO NEW.ID;
END^

CREATE TRIGGER FUR_HANDLE_TYPES_BI FOR FUR_HANDLE_TYPES ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.TYP IS NULL) THEN
    SELECT ID FROM FUR_KIT_NEW_ID INTO NEW.TYP;
END^

SET TERM ; ^
