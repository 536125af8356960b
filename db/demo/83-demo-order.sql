/* A first order to open: 1001/1 of the demo dealer, MANAGER's, in the current price period,
   designed (state 550), its stage planning five PVC windows with the values promised for them,
   its money sheet holding a delivery.
   MANAGER may change discounts, save orders, create orders and see other users' orders and
   offers. Ids stay clear of the rows tests add. */
INSERT INTO WINORDER (ID, NUMBER, ORDERDATE) VALUES (9001, '1001', DATE '2024-06-03');
INSERT INTO STAGE (ID, ORDERID, MAKEDATE, CDATE, STAGEPOS, CUSER_MAN)
  VALUES (9001, 9001, DATE '2024-06-03', DATE '2024-06-03', 1, 'MANAGER');
INSERT INTO ORDERS (ID, CUST_NAME, DEALER, NUMBER, DT_TM, STATE, WIN_NUM, MAN_ID, SKID, NACEN, COST_HIST, ARCH, CUSER)
  VALUES (9001, 'Частный заказчик', 1, '1001/1', DATE '2024-06-03', 550, 5, 9001, 0, 0, 1, 0, 'MANAGER');
INSERT INTO STAGE_WINNUM (ID, STAGE_ID, MATERIAL, WINNUM) VALUES (9001, 9001, 'P', 5);
INSERT INTO STAGE_MONEY (ID, ORDERID, STAGE_ID, DELIVERY_KONS, TOTAL) VALUES (9001, 9001, 9001, 1500, 1500);
/* What the manager promised for the stage (the criteria the demo asks for), so the order saves
   without asking. The check adds the stage's planned windows to those designed, so the promise
   leaves room for both: ten windows to ship, ten standard and two non-standard PVC windows, no
   wooden ones, sixteen PVC glass units. */
INSERT INTO STAGE_DAY_PARAMS (ID, STAGE_ID, PAR_NAME, MATERIAL, FUNC, VAL) VALUES (9001, 9001, 'win_all', NULL, 3, 10);
INSERT INTO STAGE_DAY_PARAMS (ID, STAGE_ID, PAR_NAME, MATERIAL, FUNC, VAL) VALUES (9002, 9001, 'stand', 'P', 3, 10);
INSERT INTO STAGE_DAY_PARAMS (ID, STAGE_ID, PAR_NAME, MATERIAL, FUNC, VAL) VALUES (9003, 9001, 'stand', 'W', 3, 0);
INSERT INTO STAGE_DAY_PARAMS (ID, STAGE_ID, PAR_NAME, MATERIAL, FUNC, VAL) VALUES (9004, 9001, 'nstand', 'P', 3, 2);
INSERT INTO STAGE_DAY_PARAMS (ID, STAGE_ID, PAR_NAME, MATERIAL, FUNC, VAL) VALUES (9005, 9001, 'nstand', 'W', 3, 0);
INSERT INTO STAGE_DAY_PARAMS (ID, STAGE_ID, PAR_NAME, MATERIAL, FUNC, VAL) VALUES (9006, 9001, 'gls', 'P', 3, 16);
SET GENERATOR GEN_STAGE_DAY_PARAMS_ID TO 9006;

INSERT INTO RIGHTS_FOR_USR (USR, RGHT) VALUES (1, 7);
INSERT INTO RIGHTS_FOR_USR (USR, RGHT) VALUES (1, 9);
INSERT INTO RIGHTS_FOR_USR (USR, RGHT) VALUES (1, 10);
INSERT INTO RIGHTS_FOR_USR (USR, RGHT) VALUES (1, 43);
