/*
 * Assembles the SQL that defines the database and creates new databases from it. tablesText joins
 * the base tables with the ones added later, and schemaText appends the header level triggers and
 * the layout version for SQLite. createSchema runs that whole text in one transaction on a new
 * file, or passes a PostgreSQL target on to createPostgresSchema. The joined texts are built on
 * first use and kept in function-local statics, so the returned pointers stay valid and each text
 * finds the ones it depends on ready.
 */
#include "server/schema.h"

#include <filesystem>
#include <string>

#include <sqlite3.h>

#include "platform/core/error.h"
#include "server/pg_schema.h"
#include "server/schema_levels.h"
#include "server/sqlite_database.h"
#include "server/transaction.h"

namespace zd::server {

namespace {

// The tables of the module and of the suite's stand-ins.
constexpr const char* kTables = R"SQL(
-- Schedule headers: one per teacher contract.
CREATE TABLE NM_DHODO (
    ACT_USUA CHAR(8) COLLATE RTRIM,
    ACT_HORA DATETIME,
    ACT_ESTA CHAR(1) COLLATE RTRIM,
    COD_EMPR SMALLINT NOT NULL,
    COD_EMPL FLOAT NOT NULL,
    NRO_CONT CHAR(12) COLLATE RTRIM NOT NULL,
    COD_CARG CHAR(6) COLLATE RTRIM,
    COD_CCOS SMALLINT,
    COD_TNOM SMALLINT,
    FEC_REIN DATETIME,
    PER_ACAD CHAR(1) COLLATE RTRIM,
    FEC_VENC DATETIME,
    COD_CADO SMALLINT,
    HOR_SEMA SMALLINT,
    SUE_BASI MONEY,
    IND_ACTI CHAR(1) COLLATE RTRIM,
    COD_ARBO SMALLINT,
    IDE_ARBO CHAR(2) COLLATE RTRIM,
    COD_NIV1 INTEGER, COD_NIV2 INTEGER, COD_NIV3 INTEGER, COD_NIV4 INTEGER,
    COD_NIV5 INTEGER, COD_NIV6 INTEGER, COD_NIV7 INTEGER,
    RMT_NIVE INTEGER,
    LIQ_NOVE CHAR(1) COLLATE RTRIM,
    HOR_SALD FLOAT,
    COD_CENT VARCHAR(20),
    COD_AREA VARCHAR(20),
    COD_DPTO VARCHAR(20),
    CAS_CONT INTEGER,
    ADJ_GUID VARCHAR(36),
    PRIMARY KEY (COD_EMPR, COD_EMPL, NRO_CONT)
);

-- Schedule lines: any number per header; lines may repeat every value.
CREATE TABLE NM_DDHOD (
    ACT_USUA CHAR(8) COLLATE RTRIM,
    ACT_HORA DATETIME,
    ACT_ESTA CHAR(1) COLLATE RTRIM,
    COD_EMPR SMALLINT NOT NULL,
    COD_EMPL FLOAT NOT NULL,
    NRO_CONT CHAR(12) COLLATE RTRIM NOT NULL,
    COD_ASIG CHAR(15) COLLATE RTRIM,
    HIN_DIUR DATETIME,
    HFI_DIUR DATETIME,
    INT_DIUR SMALLINT,
    HIN_NOCT DATETIME,
    HFI_NOCT DATETIME,
    INT_NOCT SMALLINT,
    COD_GRUP CHAR(15) COLLATE RTRIM,
    HOR_EXAM SMALLINT,
    COD_COHE SMALLINT,
    COD_CCOS SMALLINT,
    COD_COGN SMALLINT,
    DIA_SEMA CHAR(1) COLLATE RTRIM,
    HOR_CONT SMALLINT,
    NIV_ASIG CHAR(1) COLLATE RTRIM,
    PRO_ACAD CHAR(90) COLLATE RTRIM,
    NUM_SEME CHAR(4) COLLATE RTRIM,
    COD_SUBG CHAR(2) COLLATE RTRIM,
    NUM_CICL CHAR(12) COLLATE RTRIM,
    NOM_MPIO CHAR(30) COLLATE RTRIM,
    FEC_INIC DATETIME,
    FEC_FINA DATETIME,
    NOM_JORN CHAR(12) COLLATE RTRIM,
    PER_ACAD CHAR(6) COLLATE RTRIM,
    HOR_SALD SMALLINT,
    UNI_ACAD CHAR(50) COLLATE RTRIM,
    COD_FRAN CHAR(10) COLLATE RTRIM,
    ACT_IVID CHAR(50) COLLATE RTRIM,
    POR_CENT FLOAT,
    FEC_CARG DATETIME
);
CREATE INDEX NM_DDHOD_CONTRATO ON NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT);

-- Payroll contracts.
CREATE TABLE NM_CONTR (
    COD_EMPR SMALLINT NOT NULL,
    COD_EMPL FLOAT NOT NULL,
    NRO_CONT CHAR(12) COLLATE RTRIM NOT NULL,
    COD_CARG CHAR(6) COLLATE RTRIM,
    COD_CCOS SMALLINT,
    COD_TNOM SMALLINT,
    FEC_INGR DATETIME,
    FEC_VENC DATETIME,
    TIP_REMU CHAR(1) COLLATE RTRIM,
    IND_ACTI CHAR(1) COLLATE RTRIM,
    PRIMARY KEY (COD_EMPR, COD_EMPL, NRO_CONT)
);

-- Employees (the teachers).
CREATE TABLE BI_EMPLE (
    COD_EMPR SMALLINT NOT NULL,
    COD_EMPL FLOAT NOT NULL,
    NOM_EMPL CHAR(25) COLLATE RTRIM,
    APE_EMPL CHAR(25) COLLATE RTRIM,
    COD_INTE CHAR(6) COLLATE RTRIM,
    TIP_DOCU CHAR(1) COLLATE RTRIM,
    PRIMARY KEY (COD_EMPR, COD_EMPL)
);

-- Positions.
CREATE TABLE BI_CARGO (
    COD_EMPR SMALLINT NOT NULL,
    COD_CARG CHAR(6) COLLATE RTRIM NOT NULL,
    NOM_CARG CHAR(40) COLLATE RTRIM,
    PRIMARY KEY (COD_EMPR, COD_CARG)
);

-- Cost centres.
CREATE TABLE GN_CCOST (
    COD_EMPR SMALLINT NOT NULL,
    COD_CCOS SMALLINT NOT NULL,
    NOM_CCOS CHAR(90) COLLATE RTRIM,
    PRIMARY KEY (COD_EMPR, COD_CCOS)
);

-- Payroll classes.
CREATE TABLE NM_TNOMI (
    COD_EMPR SMALLINT NOT NULL,
    COD_TNOM SMALLINT NOT NULL,
    NOM_TNOM CHAR(40) COLLATE RTRIM,
    PRIMARY KEY (COD_EMPR, COD_TNOM)
);

-- Teaching categories and their hourly values (general, undergraduate, postgraduate).
CREATE TABLE NM_DCADO (
    COD_EMPR SMALLINT NOT NULL,
    COD_CADO SMALLINT NOT NULL,
    NOM_CADO CHAR(40) COLLATE RTRIM,
    VAL_CADO FLOAT,
    VAL_PREG FLOAT,
    VAL_POSG FLOAT,
    PRIMARY KEY (COD_EMPR, COD_CADO)
);

-- Category of each teacher contract.
CREATE TABLE NM_DRDOC (
    COD_EMPR SMALLINT NOT NULL,
    COD_EMPL FLOAT NOT NULL,
    NRO_CONT CHAR(12) COLLATE RTRIM NOT NULL,
    COD_CADO SMALLINT,
    PRIMARY KEY (COD_EMPR, COD_EMPL, NRO_CONT)
);

-- Subjects.
CREATE TABLE NM_DASIG (
    COD_EMPR SMALLINT NOT NULL,
    COD_ASIG CHAR(15) COLLATE RTRIM NOT NULL,
    NOM_ASIG CHAR(50) COLLATE RTRIM,
    PRIMARY KEY (COD_EMPR, COD_ASIG)
);

-- Payroll concepts.
CREATE TABLE NM_CONCE (
    COD_EMPR SMALLINT NOT NULL,
    COD_CONC SMALLINT NOT NULL,
    NOM_CONC CHAR(40) COLLATE RTRIM,
    PRIMARY KEY (COD_EMPR, COD_CONC)
);

-- Teaching centres, areas and departments (a department belongs to an area).
CREATE TABLE NM_CENDO (
    COD_EMPR SMALLINT NOT NULL,
    COD_CENT VARCHAR(20) NOT NULL,
    NOM_CENT VARCHAR(70),
    PRIMARY KEY (COD_EMPR, COD_CENT)
);
CREATE TABLE NM_AREDO (
    COD_EMPR SMALLINT NOT NULL,
    COD_AREA VARCHAR(20) NOT NULL,
    NOM_AREA VARCHAR(70),
    PRIMARY KEY (COD_EMPR, COD_AREA)
);
CREATE TABLE NM_DPTDO (
    COD_EMPR SMALLINT NOT NULL,
    COD_AREA VARCHAR(20) NOT NULL,
    COD_DPTO VARCHAR(20) NOT NULL,
    NOM_DPTO VARCHAR(70),
    PRIMARY KEY (COD_EMPR, COD_AREA, COD_DPTO)
);

-- Companies: country and flag group select the feature flags; BMP_REPO is the report logo.
CREATE TABLE GN_EMPRE (
    COD_EMPR SMALLINT NOT NULL PRIMARY KEY,
    NOM_EMPR VARCHAR(100),
    NIT_EMPR VARCHAR(20),
    PAI_EMPR SMALLINT,
    COD_VEFL SMALLINT,
    BMP_REPO BLOB
);

-- Feature flags by country (0: every country) and flag group (0: every group).
CREATE TABLE GN_VEXOF (
    COD_VARI CHAR(8) COLLATE RTRIM NOT NULL,
    PAI_VARI SMALLINT NOT NULL,
    EMP_VARI SMALLINT NOT NULL,
    VAL_VARI CHAR(20) COLLATE RTRIM,
    TIP_DATO CHAR(1) COLLATE RTRIM,
    PRIMARY KEY (COD_VARI, PAI_VARI, EMP_VARI)
);

-- Web services of each company; TIP_SERV 'D' is the academic system.
CREATE TABLE GN_WEBSE (
    COD_EMPR SMALLINT NOT NULL,
    TIP_SERV CHAR(1) COLLATE RTRIM NOT NULL,
    WES_URLU VARCHAR(250),
    WES_SERV VARCHAR(100),
    WES_PEUR VARCHAR(100),
    PRIMARY KEY (COD_EMPR, TIP_SERV)
);

-- Organisational trees of each company, by application (IDE_ARBO, e.g. 'BI').
CREATE TABLE GN_ARBOL (
    COD_EMPR SMALLINT NOT NULL,
    COD_ARBO SMALLINT NOT NULL,
    IDE_ARBO CHAR(2) COLLATE RTRIM NOT NULL,
    NOM_ARBO VARCHAR(60),
    CAP_FIJA CHAR(1) COLLATE RTRIM,
    CAN_NOVE SMALLINT,
    PRIMARY KEY (COD_EMPR, COD_ARBO)
);

-- Nodes of the trees: RMT_NIVE identifies a node, RMT_PADR its parent (null at the root
-- level), NUM_NIVE is its level 1..7 and COD_NIVE its code on that level.
CREATE TABLE GN_NIVAR (
    COD_EMPR SMALLINT NOT NULL,
    COD_ARBO SMALLINT NOT NULL,
    RMT_NIVE INTEGER NOT NULL,
    RMT_PADR INTEGER,
    NUM_NIVE SMALLINT NOT NULL,
    COD_NIVE INTEGER NOT NULL,
    NOM_NIVE VARCHAR(60),
    PRIMARY KEY (COD_EMPR, COD_ARBO, RMT_NIVE)
);
CREATE INDEX GN_NIVAR_PADRE ON GN_NIVAR (COD_EMPR, COD_ARBO, RMT_PADR);

-- Paths of the suite's programs, by program code.
CREATE TABLE GN_PPROG (
    COD_PROG VARCHAR(20) NOT NULL PRIMARY KEY,
    PAT_PROG VARCHAR(250)
);

-- Users; PER_MODI 'S' may modify, 'N' may only consult.
CREATE TABLE GN_USUAR (
    COD_USUA CHAR(8) COLLATE RTRIM NOT NULL PRIMARY KEY,
    NOM_USUA VARCHAR(60),
    PER_MODI CHAR(1) COLLATE RTRIM
);

)SQL";

}  // namespace

// The base tables use plain CREATE TABLE, so this text suits an empty database only: on one that
// already has NM_DHODO its first statement fails. The added tables, by contrast, use IF NOT
// EXISTS, because addedTablesSchema is also meant to run alone on older databases.
const char* tablesText() {
    // The static owns the characters that c_str points to; a plain local string would leave the
    // caller with a dangling pointer. Its initialisation runs once, even when several threads make
    // the first call together.
    static const std::string text = std::string(kTables) + addedTablesSchema();
    return text.c_str();
}

const char* schemaText() {
    static const std::string text = std::string(tablesText()) + sqliteLevelsSchema() +
                                    "\nPRAGMA user_version = " + std::to_string(kSchemaVersion) +
                                    ";\n";
    return text.c_str();
}

// The name is pasted into the statement unquoted, so it must be a plain SQL identifier such as
// GN_NOTAS. The four-column key makes numbering independent for each company, form and record:
// note 1 may exist for two records of one form, but a second note 1 for the same record is
// refused. LLA_REGI is NOT NULL, so a note on the form as a whole needs blank text there, not
// null.
std::string notesTableSchema(std::string_view name) {
    // IF NOT EXISTS looks at the name alone. A table already there under that name keeps its
    // columns, so running this over a notes table without COD_EMPR does not add the column.
    return R"SQL(
-- Notes of the suite's notes buttons: by company, form (NOM_FORM) and record key (LLA_REGI,
-- blank for the form as a whole), numbered per company, form and key in the order written
-- (NUM_NOTA). FEC_NOTA is the workstation's date and time.
CREATE TABLE IF NOT EXISTS )SQL" +
           std::string(name) + R"SQL( (
    COD_EMPR SMALLINT NOT NULL,
    NOM_FORM VARCHAR(60) NOT NULL,
    LLA_REGI VARCHAR(100) NOT NULL,
    NUM_NOTA INTEGER NOT NULL,
    COD_USUA CHAR(8) COLLATE RTRIM,
    FEC_NOTA DATETIME NOT NULL,
    TXT_NOTA VARCHAR(4000) NOT NULL,
    PRIMARY KEY (COD_EMPR, NOM_FORM, LLA_REGI, NUM_NOTA)
);
)SQL";
}

// Safe to repeat because the tables and the index are each made only when absent; existing rows
// are not touched. The index follows its table, which it needs, and serves searches by contract,
// which the primary key on company and number cannot narrow beyond the company.
const char* addedTablesSchema() {
    // A table added here reaches new databases too, through tablesText. It must then be absent
    // from kTables, and addedByTheModule in schema_layout.cpp has to know it for its absence to
    // count as an addition.
    static const std::string text = std::string(R"SQL(
-- Contract updates towards the academic system: one row per attempt, numbered per company.
-- RES_SINC: 'E' sent, 'R' refused by the academic system, 'F' failed before an answer,
-- 'S' not sent because nothing changed. The credential is never stored.
CREATE TABLE IF NOT EXISTS NM_HSDOC (
    COD_EMPR SMALLINT NOT NULL,
    NUM_SINC INTEGER NOT NULL,
    FEC_SINC DATETIME NOT NULL,
    COD_USUA CHAR(8) COLLATE RTRIM,
    COD_EMPL FLOAT NOT NULL,
    NRO_CONT CHAR(12) COLLATE RTRIM NOT NULL,
    WES_URLU VARCHAR(4000),
    WES_SERV VARCHAR(4000),
    MEN_ENVI VARCHAR(4000),
    RES_SINC CHAR(1) COLLATE RTRIM NOT NULL,
    TXT_RESP VARCHAR(4000),
    PRIMARY KEY (COD_EMPR, NUM_SINC)
);
CREATE INDEX IF NOT EXISTS NM_HSDOC_CONTRATO ON NM_HSDOC (COD_EMPR, COD_EMPL, NRO_CONT);
)SQL") + notesTableSchema("GN_NOTAS");
    return text.c_str();
}

void createSchema(const std::string& path) {
    // Tested first because a PostgreSQL target is a URI, not a file, and the checks below only
    // make sense for a path on disk.
    if (isPostgresTarget(path)) return createPostgresSchema(path);
    std::error_code ec;
    // SQLITE_OPEN_CREATE also opens a file that is already there. Without this test, an existing
    // database would fail at its first CREATE TABLE and then be deleted by the catch block. With
    // the error_code overload a path that cannot be examined does not throw here; it counts as
    // absent and the open reports the problem.
    if (std::filesystem::exists(path, ec)) throw Error("La base de datos '" + path + "' ya existe");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open normally still yields a handle, which holds the message; it is null only
        // when SQLite could not allocate one. The message is copied before the close because its
        // memory belongs to the connection.
        const std::string cause = db ? sqlite3_errmsg(db) : "memoria insuficiente";
        sqlite3_close_v2(db);
        throw Error("No se pudo crear la base de datos '" + path + "': " + cause);
    }
    try {
        // Runs ahead of BEGIN, as SQLite does not allow settings such as a switch to WAL
        // journaling inside a transaction.
        configureDatabase(db);
        // One transaction makes the tables, triggers and version appear together, and spares a
        // separate disk sync for every statement.
        execSql(db, "BEGIN");
        execSql(db, schemaText());
        execSql(db, "COMMIT");
    } catch (...) {
        // Closing comes before deleting: it drops the unfinished transaction and releases the
        // files, which Windows would otherwise refuse to remove.
        sqlite3_close_v2(db);
        // The write-ahead log and shared-memory files go as well, so that no leftovers sit beside
        // a later database of the same name. Passing ec keeps a missing file from throwing and
        // replacing the error being handled.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
        throw;
    }
    sqlite3_close_v2(db);
}

}  // namespace zd::server
