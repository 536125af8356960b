/* Orders still being designed: their designer orders have not reached production (state 1100). */
CREATE VIEW ORDERS_PROJECTED (ID, NUMBER, STATE, MAN_ID, DT_TM)
AS SELECT ID, NUMBER, STATE, MAN_ID, DT_TM FROM ORDERS WHERE COALESCE(STATE, 0) < 1100;
