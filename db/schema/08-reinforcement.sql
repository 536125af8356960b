/* The reinforcement and other parts of a profile (IRON rows with their part's PROFILE row). */

SET TERM ^ ;

/* The parts of profile A_PROF, by the part's description. A_PURP 'ALL' takes every purpose;
   A_SHOWALL 1 every variant, otherwise only A_VAR. Missing numbers read as 0, a missing variant
   as the empty text. (Inputs are taken by position; their names differ from the outputs because
   the engine wants them to.) */
CREATE PROCEDURE IRON_S (A_PROF INTEGER, A_PURP VARCHAR(10), A_SHOWALL SMALLINT, A_VAR VARCHAR(20))
RETURNS (ID INTEGER, CNT DOUBLE PRECISION, IRON_ID INTEGER, INT_COL SMALLINT, OUT_COL SMALLINT,
         FAL_COL SMALLINT, INVERT_COL SMALLINT, CORRECT DOUBLE PRECISION, NO_RAL SMALLINT,
         NO_REN SMALLINT, GABAR DOUBLE PRECISION, ART VARCHAR(20), DESCR VARCHAR(256),
         COST_ZKUP NUMERIC(15,4), COST_PROD NUMERIC(15,4), PURP VARCHAR(10), COLOR_ID INTEGER,
         COLOR VARCHAR(50), WHAT VARCHAR(50), VAR_O VARCHAR(20))
AS
BEGIN
  FOR SELECT I.ID, COALESCE(I.CNT, 0), I.IRN_ID, COALESCE(I.INT_COL, 0), COALESCE(I.OUT_COL, 0),
             COALESCE(I.FAL_COL, 0), COALESCE(I.INVERT_COL, 0), COALESCE(I.CORRECT, 0),
             COALESCE(I.NO_RAL, 0), COALESCE(I.NO_REN, 0), P.GABAR, P.ART, P.DESCR, P.COST_ZKUP,
             P.COST_PROD, P.PURP, COALESCE(P.COLOR_ID, 0), C.DESCR, I.WHAT, COALESCE(I.VAR, '')
      FROM IRON I
        JOIN PROFILE P ON P.ID = I.IRN_ID
        LEFT JOIN COLORS C ON C.ID = P.COLOR_ID
      WHERE I.PROF_ID = :A_PROF
        AND (:A_PURP = 'ALL' OR P.PURP = :A_PURP)
        AND (:A_SHOWALL = 1 OR COALESCE(I.VAR, '') = COALESCE(:A_VAR, ''))
      ORDER BY P.DESCR, I.ID
      INTO :ID, :CNT, :IRON_ID, :INT_COL, :OUT_COL, :FAL_COL, :INVERT_COL, :CORRECT, :NO_RAL,
           :NO_REN, :GABAR, :ART, :DESCR, :COST_ZKUP, :COST_PROD, :PURP, :COLOR_ID, :COLOR,
           :WHAT, :VAR_O
  DO
    SUSPEND;
END^

SET TERM ; ^
