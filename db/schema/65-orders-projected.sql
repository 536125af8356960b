/* Orders still being designed: their designer orders have not reached production (state 1100).
   Only those the connected user may open. */
CREATE VIEW ORDERS_PROJECTED (ID, NUMBER, STATE, MAN_ID, DT_TM)
AS SELECT ID, NUMBER, STATE, MAN_ID, DT_TM FROM ORDERS_LIST WHERE COALESCE(STATE, 0) < 1100;
GRANT SELECT ON ORDERS_LIST TO VIEW ORDERS_PROJECTED;
