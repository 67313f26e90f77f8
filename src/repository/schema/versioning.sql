-- Which numbered schema steps a repository has received: one row per step,
-- written in the same transaction as the step itself. Created before the
-- first step, so the step and its row are committed together.
CREATE TABLE PALOMIR_ESQUEMA (
  VERSAO            INTEGER NOT NULL,
  APLICADA          TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
  CONSTRAINT PK_PALOMIR_ESQUEMA PRIMARY KEY (VERSAO)
);
