/* Run after every other script: the tables and views each role reaches. A connection of the
   designer passes sql_role_name DESIGNER, one of the catalog CATALOG; a user holds a role by
   "GRANT DESIGNER TO <login>". USERS, RIGHTS_FOR_USR and PROGRAM_VERSIONS stay out of both roles'
   reach.
   DESIGNER reads the reference data and writes only the designer's own work: orders with their
   positions, windows, items and installation, the stage's money and parameters, reminders and
   currency rates. It reads and writes offers through PROPOSAL_LIST, orders through ORDERS_LIST,
   stages through STAGE_LIST, customer orders through WINORDER_LIST, positions through WINS_LIST and
   a stage's money through STAGE_MONEY_LIST and STAGE_MONEY_PROV_LIST alone, which hold only the
   rows the user may open (ORDERMONEY, every order's total, stays out of its reach); the routines and triggers that use those
   tables reach them themselves.
   CATALOG writes the reference data and reads the designer's work; the database refuses the
   role's connection to a user without right 3, as the catalog does. */
SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE NAME VARCHAR(63);
  DECLARE IS_VIEW SMALLINT;
  DECLARE KIND VARCHAR(9);
  DECLARE TABLE_NAME VARCHAR(63);
  DECLARE DESIGNERS SMALLINT; /* the designer's own work: the catalog only reads it */
  DECLARE LISTED SMALLINT; /* the designer reaches it through a <name>_LIST view alone */
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME), IIF(RDB$VIEW_BLR IS NULL, 0, 1) FROM RDB$RELATIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$RELATION_NAME NOT IN ('USERS', 'RIGHTS_FOR_USR', 'PROGRAM_VERSIONS')
      INTO :NAME, :IS_VIEW DO
  BEGIN
    DESIGNERS = IIF(NAME IN ('ORDERS', 'ORDERS_LIST', 'WINORDER', 'WINORDER_LIST', 'STAGE', 'STAGE_LIST',
                             'WINS', 'WINS_LIST', 'ELEMS', 'WD_ELEM_FREZ',
                             'GLASS_TRANS', 'GLASSES', 'FURNITURA', 'DOP_ELEMS', 'MOSKITKI', 'DOP_TRANS', 'MOS_TRANS', 'WIN_FILES',
                             'DOPS_OTLV', 'STAGE_MONEY', 'STAGE_MONEY_LIST', 'STAGE_MONEY_PROV',
                             'STAGE_MONEY_PROV_LIST', 'STAGE_WINNUM', 'WINORDER_WINNUM',
                             'STAGE_DAY_PARAMS', 'WD_CL_USER', 'WD_CL_USER_COMP', 'MONTAGE', 'MONTAGE_SET',
                             'MESSAGES', 'K_CURRENCY_EXC', 'PROPOSAL_LIST', 'PROPOSAL'), 1, 0);
    LISTED = IIF(NAME IN ('PROPOSAL', 'ORDERS', 'STAGE', 'WINORDER', 'WINS', 'STAGE_MONEY', 'STAGE_MONEY_PROV',
                          'ORDERMONEY'), 1, 0);
    IF (DESIGNERS = 1 AND LISTED = 0) THEN
      EXECUTE STATEMENT 'GRANT ALL ON "' || NAME || '" TO DESIGNER';
    ELSE IF (LISTED = 0) THEN
      EXECUTE STATEMENT 'GRANT SELECT ON "' || NAME || '" TO DESIGNER';
    IF (IS_VIEW = 1 OR DESIGNERS = 1) THEN
      EXECUTE STATEMENT 'GRANT SELECT ON "' || NAME || '" TO CATALOG';
    ELSE
      EXECUTE STATEMENT 'GRANT ALL ON "' || NAME || '" TO CATALOG';
  END
  FOR SELECT DISTINCT TRIM(RDB$DEPENDED_ON_NAME), TRIM(RDB$DEPENDENT_NAME),
             IIF(RDB$DEPENDENT_TYPE = 2, 'TRIGGER', 'PROCEDURE')
      FROM RDB$DEPENDENCIES
      WHERE RDB$DEPENDED_ON_NAME IN ('ORDERS', 'STAGE', 'WINORDER', 'WINS', 'STAGE_MONEY', 'STAGE_MONEY_PROV')
        AND RDB$DEPENDENT_TYPE IN (2, 5)
      INTO :TABLE_NAME, :NAME, :KIND DO
    EXECUTE STATEMENT 'GRANT ALL ON ' || TABLE_NAME || ' TO ' || KIND || ' "' || NAME || '"';
END^

SET TERM ; ^
