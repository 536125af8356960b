/* Wood: the millings (cutters) of the wooden and wood-aluminium profile systems, the machining
   operations and which millings each operation allows. Millimetres are NUMERIC(15,4).
   Operation ids are bit sets: a wooden bar asks for the milling of the union of the bits that
   describe it (impost 0x8, sash bar 0x10, frame bar 0x20, door frame 0x40, sash alongside 0x80,
   side 1 0x200, side 2 0x400, ...). */

CREATE TABLE WD_OPERATIONS (
  ID INTEGER NOT NULL,
  DESCR VARCHAR(256),
  CONSTRAINT PK_WD_OPERATIONS PRIMARY KEY (ID)
);

/* One milling of profile system SYS. CONTR: the milling this row is the counter-milling of; PIN,
   LUG, IMPOST: the millings of its tenon, lug and impost joints. PURP bits: 0x1 needs an extension
   bar, 0x2 longitudinal, 0x4 end milling, 0x8 mitre, 0x10/0x20 overlay open/closed, 0x40/0x80 the
   overlay distance DPTH_AL_WD any/exact, 0x700 priority, 0x30000 the line the bead depth follows
   (0 glass, 1 sash, 2 impost). TYPE_WANK_SIDE: 8 open, 2 closed, 0 unset. OBGON 1: the system's
   overtaking milling. PIC: the drawing as a DXF file. */
CREATE TABLE WD_FREZ (
  ID INTEGER NOT NULL,
  DESCR VARCHAR(256),
  FAB VARCHAR(50),
  DEPTH NUMERIC(15,4),
  PIC BLOB SUB_TYPE BINARY,
  CONTR INTEGER,
  PURP INTEGER,
  PIN INTEGER,
  LUG INTEGER,
  IMPOST INTEGER,
  DPTH_GLASS NUMERIC(15,4),
  DPTH_TRANS NUMERIC(15,4),
  DPTH_IMPOST NUMERIC(15,4),
  CUT_SHTAP SMALLINT,
  SYS INTEGER,
  LNGTH_PIN NUMERIC(15,4),
  LNGTH_LUG NUMERIC(15,4),
  OBGON SMALLINT,
  VOD_BORT SMALLINT,
  DPTH_AL_WD NUMERIC(15,4),
  INSTR_DELTA NUMERIC(15,4),
  CORRECT_LENGTH NUMERIC(15,4),
  ROTATE_ANGLE SMALLINT,
  TYPE_WANK_SIDE INTEGER,
  CONSTRAINT PK_WD_FREZ PRIMARY KEY (ID)
);
CREATE INDEX WD_FREZ_SYS ON WD_FREZ (SYS);
CREATE INDEX WD_FREZ_CONTR ON WD_FREZ (CONTR);
CREATE GENERATOR GEN_WD_FREZ_ID;

/* The millings an operation (OPER, a WD_OPERATIONS id) allows; DEF 'D' the operation's default,
   'N' or NULL another allowed one. */
CREATE TABLE WD_FREZ_COMPAT (
  ID INTEGER NOT NULL,
  OPER INTEGER NOT NULL,
  FREZ INTEGER NOT NULL,
  DEF CHAR(1),
  CONSTRAINT PK_WD_FREZ_COMPAT PRIMARY KEY (ID)
);
CREATE INDEX WD_FREZ_COMPAT_OPER ON WD_FREZ_COMPAT (OPER);
CREATE INDEX WD_FREZ_COMPAT_FREZ ON WD_FREZ_COMPAT (FREZ);
CREATE GENERATOR GEN_WD_FREZ_COMPAT_ID;

/* Wood sorts: DESCR the name, FAB the code (PROFILE.WD_SORT_ID names one). */
CREATE TABLE WD_SORT (
  ID INTEGER NOT NULL,
  DESCR VARCHAR(100),
  FAB VARCHAR(50),
  CONSTRAINT PK_WD_SORT PRIMARY KEY (ID)
);
CREATE GENERATOR GEN_WD_SORT_ID;
