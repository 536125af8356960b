/* A second price period: last year's prices, still active for the orders priced in it, no longer
   current. Its price base is the working database as well. */
INSERT INTO S_COST_HYST (ID, DBNAME, DT_TM, DESCR, ENABLED, "CURRENT", "ACTIVE")
  VALUES (61000, '', DATE '2023-01-01', 'Цены 2023 года', 1, 0, 1);
