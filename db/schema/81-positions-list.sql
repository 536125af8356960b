/* The order positions the connected user may open: those of the orders of ORDERS_LIST. The
   designer's role reads and writes them through it alone; other connections see every row. */
CREATE VIEW WINS_LIST AS
SELECT W.* FROM WINS W
WHERE CURRENT_ROLE IS DISTINCT FROM 'DESIGNER'
   OR EXISTS (SELECT 1 FROM ORDERS_LIST O WHERE O.ID = W."ORDER");
GRANT ALL ON WINS TO VIEW WINS_LIST;
GRANT SELECT ON ORDERS_LIST TO VIEW WINS_LIST;

SET TERM ^ ;

/* The windows of a position with their change stamps, locked until the caller's transaction ends
   (a view takes no lock): a save writes them only if nobody changed them since the opening. Another
   user's order needs right 43. */
CREATE PROCEDURE LOCK_POSITION_STAMPS (ORD_ID INTEGER, POS SMALLINT)
RETURNS (ID INTEGER, CHANGE_CNT INTEGER, CHANGE_USER VARCHAR(63))
AS
BEGIN
  EXECUTE PROCEDURE REQUIRE_ORDER_RIGHT(:ORD_ID);
  FOR SELECT ID, CHANGE_CNT, CHANGE_USER FROM WINS WHERE "ORDER" = :ORD_ID AND POS = :POS ORDER BY ID WITH LOCK
      INTO :ID, :CHANGE_CNT, :CHANGE_USER DO
    SUSPEND;
END^

SET TERM ; ^

GRANT SELECT, UPDATE ON WINS TO PROCEDURE LOCK_POSITION_STAMPS;
GRANT EXECUTE ON PROCEDURE REQUIRE_ORDER_RIGHT TO PROCEDURE LOCK_POSITION_STAMPS;
