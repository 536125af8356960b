/* Painting and lamination: the rates of a profile, the standard colour systems a kind of colour
   allows, the colour a dependent part takes for a construction colour, and the overlay colours
   offered for a profile colour. */

/* A kind of colour may be painted by RAL (RAL not 0) and laminated (REN not 0). */
ALTER TABLE COLOR_SIDES ADD RAL SMALLINT DEFAULT 0, ADD REN SMALLINT DEFAULT 0;

/* Painting and lamination rates of a profile (ID = PROFILE.ID), purchase (ZKUP) and sale (PROD)
   per face: outside (NARUZ), inside (VNUT), rebate (FALC). KRAS_RAZN and KRAS_SAMPLE are the
   painting factors for two different colours and for one colour on both faces; KL_DIFF not 0
   makes laminated items use LAMIN_RAZN and LAMIN_SAMPLE instead. Older price bases lack the
   last four optional columns, which the designer then reads as 1, 0, 1 and 1. */
CREATE TABLE S_KRAS_LAMIN (
  ID INTEGER NOT NULL,
  KRAS_NARUZ_ZKUP DECIMAL(15,4),
  KRAS_NARUZ_PROD DECIMAL(15,4),
  KRAS_VNUT_ZKUP DECIMAL(15,4),
  KRAS_VNUT_PROD DECIMAL(15,4),
  KRAS_FALC_ZKUP DECIMAL(15,4),
  KRAS_FALC_PROD DECIMAL(15,4),
  KRAS_RAZN DECIMAL(15,4),
  KRAS_SAMPLE DECIMAL(15,4),
  KL_DIFF SMALLINT,
  LAMIN_ZKUP DECIMAL(15,4),
  LAMIN_PROD DECIMAL(15,4),
  LAMIN_VNUT_ZKUP DECIMAL(15,4),
  LAMIN_VNUT_PROD DECIMAL(15,4),
  LAMIN_RAZN DECIMAL(15,4),
  LAMIN_SAMPLE DECIMAL(15,4),
  CONSTRAINT PK_S_KRAS_LAMIN PRIMARY KEY (ID)
);

/* The colour of a part of kind SIDES (COLOR_SIDES) that goes with a construction colour: a
   COLORS row (COLOR), a wood paint (WD_COLOR, by its PROF value) or a standard colour code
   (KRAS, a STANDART_COLORS.DESCR); 0 or empty where not given. C_COLOR, C_WD_COLOR and C_KRAS
   are the compatible colour in the same three forms. */
CREATE TABLE COLORS_COMPAT (
  ID INTEGER NOT NULL,
  SIDES SMALLINT,
  COLOR INTEGER,
  WD_COLOR INTEGER,
  KRAS VARCHAR(7),
  C_COLOR INTEGER,
  C_WD_COLOR INTEGER,
  C_KRAS VARCHAR(7),
  CONSTRAINT PK_COLORS_COMPAT PRIMARY KEY (ID)
);
CREATE INDEX COLORS_COMPAT_SIDES ON COLORS_COMPAT (SIDES);
CREATE GENERATOR GEN_COLORS_COMPAT_ID;

/* The profile colours (COLOR, a COLORS row) an overlay component (NAKLAD, FUR_COMPONENTS.ID)
   suits; COMPAT 'Y' or 'N'. */
CREATE TABLE NAKLAD_COLORS (
  ID INTEGER NOT NULL,
  NAKLAD INTEGER NOT NULL,
  COLOR INTEGER NOT NULL,
  COMPAT CHAR(1),
  CONSTRAINT PK_NAKLAD_COLORS PRIMARY KEY (ID)
);
CREATE INDEX NAKLAD_COLORS_NAKLAD ON NAKLAD_COLORS (NAKLAD);
CREATE GENERATOR GEN_NAKLAD_COLORS_ID;
