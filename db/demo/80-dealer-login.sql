/* The dealer's own login, who works with orders only. Ids stay clear of the rows tests add. */
INSERT INTO USERS (ID, LOGIN, FNAME, MNAME, LNAME, DEPT, POST, MIN_RED, MAX_RED, MIN_CHRG, MAX_CHRG, DISABLED)
  VALUES (40, 'DEALER', 'Ольга', 'Сергеевна', 'Миронова', 'ООО «Окна-Сервис»', 'Дилер', 0, 5, 0, 30, 0);
SET GENERATOR GEN_USERS_ID TO 40;
INSERT INTO RIGHTS_FOR_USR (USR, RGHT) VALUES (40, 2);
GRANT DESIGNER TO DEALER;
