/* What the user promises for a stage: the windows to ship (no material), the standard and
   non-standard windows per material to produce, the PVC glass units to complete. Averages
   estimate the windows not designed yet: one order, and per window a quarter of a PVC door, one
   and a half PVC glass units and 0.8 sills. */
UPDATE DAY_CLOSE_PARAMS_SETTING SET INSERT_PARAM = 1 WHERE ID IN (2, 9);
UPDATE DAY_CLOSE_PARAMS_SETTING SET AVERAGE_VALUE = 1, AVERAGE_FUNC = 0 WHERE ID = 1;
UPDATE DAY_CLOSE_PARAMS_SETTING SET AVERAGE_VALUE = 0.25, AVERAGE_FUNC = 1 WHERE ID = 7;
UPDATE DAY_CLOSE_PARAMS_SETTING SET AVERAGE_VALUE = 1.5, AVERAGE_FUNC = 1 WHERE ID = 9;
UPDATE DAY_CLOSE_PARAMS_SETTING SET AVERAGE_VALUE = 0.8, AVERAGE_FUNC = 1 WHERE ID = 10;
