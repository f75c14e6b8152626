// How a PostgreSQL failure is told without a server: the SQLSTATE chooses a Spanish cause,
// a verbose libpq message gives up its SQLSTATE, and what is kept of libpq's connection text
// holds no part of the connection text.
#include <gtest/gtest.h>

#include "platform/core/failure_cause.h"
#include "server/postgres/pg_connect.h"
#include "server/postgres/pg_failure.h"
#include "server/postgres/pg_session.h"

namespace zd::server {
namespace {

TEST(PgFailure, EverySqlstateClassHasASpanishCause) {
    struct Case {
        const char* sqlstate;
        std::string cause;
    };
    const std::string busy = causeMessage(FailureCause::Busy);
    const std::string layout = causeMessage(FailureCause::SchemaMismatch);
    const std::string restarting =
        "el servidor de base de datos se está deteniendo o reiniciando; intente de nuevo en "
        "unos momentos";
    for (const Case& c : {
             Case{"08006", causeMessage(FailureCause::Unreachable)},
             Case{"28P01", "el usuario o la contraseña no son válidos"},
             Case{"28000", "el usuario o la contraseña no son válidos"},
             Case{"42601", "la base de datos no acepta la sentencia SQL"},
             Case{"42P01", layout},
             Case{"42703", layout},
             Case{"42883", layout},
             Case{"42501", "el usuario no tiene permiso para esta operación en la base de datos"},
             Case{"53100", causeMessage(FailureCause::DiskFull)},
             Case{"53200", causeMessage(FailureCause::OutOfMemory)},
             Case{"53300",
                  "el servidor de base de datos no admite más conexiones; intente de nuevo en "
                  "unos momentos"},
             Case{"53400",
                  "el servidor de base de datos no tiene recursos suficientes; intente de nuevo "
                  "en unos momentos"},
             Case{"57014", "el servidor de base de datos canceló la operación; intente de nuevo"},
             Case{"57P01", restarting},
             Case{"57P03", restarting},
             Case{"40001", busy},
             Case{"40P01", busy},
             Case{"55P03", busy},
             Case{"23505", causeMessage(FailureCause::Duplicate)},
             Case{"23502",
                  "un valor no cumple una regla de la base de datos (un dato obligatorio, una "
                  "referencia o una condición)"},
             Case{"22001", "un valor es más largo de lo que admite su columna"},
             Case{"22012", "un valor no es válido para la operación o para su columna"},
             Case{"3D000", "la base de datos no existe en el servidor"},
             Case{"XX001", causeMessage(FailureCause::Corrupt)},
             Case{"58030", causeMessage(FailureCause::DiskError)},
             Case{"HV000", causeMessage(FailureCause::Refused)},
             Case{"", causeMessage(FailureCause::Refused)},
         }) {
        EXPECT_EQ(pgCause(c.sqlstate, "some English text"), c.cause) << c.sqlstate;
    }
    // A trigger's RAISE is the database's own rule, written for the user.
    EXPECT_EQ(pgCause("P0001", "El contrato está cerrado"), "El contrato está cerrado");
}

TEST(PgFailure, AVerboseConnectionMessageGivesUpItsSqlstate) {
    EXPECT_EQ(sqlstateOfMessage("connection to server on socket \"/tmp/.s.PGSQL.5432\" failed: "
                                "FATAL:  28P01: password authentication failed for user \"x\""),
              "28P01");
    EXPECT_EQ(sqlstateOfMessage("conexión fallida: FATAL:  57P03: el sistema está iniciándose"),
              "57P03");
    EXPECT_EQ(sqlstateOfMessage("could not connect: FATAL: no code"), "");
    EXPECT_EQ(sqlstateOfMessage("connection to server at \"h\", port 1 failed: Connection "
                                "refused"),
              "");
}

TEST(PgFailure, WhatIsKeptOfLibpqsTextHoldsNoPartOfTheConnectionText) {
    struct Case {
        std::string text;
        std::vector<std::string> secrets;
        std::string kept;
    };
    for (const Case& c : {
             Case{"invalid percent-encoded token: \"Lim%zzSecreto\"\n",
                  {},
                  "invalid percent-encoded token: «…»"},
             Case{"could not translate host name \"zzSecreto@localhost\" to address: Name or "
                  "service not known\n",
                  {},
                  "could not translate host name «…» to address: Name or service not known"},
             Case{"connection to server on socket \"/tmp/s\" failed: FATAL:  28P01: password "
                  "authentication failed for user \"nadie\"\nLOCATION:  auth_failed, "
                  "auth.c:334\n",
                  {},
                  "connection to server on socket «…» failed: FATAL:  28P01: password "
                  "authentication failed for user «…»"},
             Case{"unterminated \"postgresql://u:Secreto", {}, "unterminated «…»"},
             Case{"password Secreto1 rejected\nsecond line Secreto1",
                  {"Secreto1"},
                  "password «…» rejected / second line «…»"},
         }) {
        EXPECT_EQ(redactConnectionText(c.text, c.secrets), c.kept) << c.text;
    }
}

TEST(PgFailure, ATargetIsNamedOnlyByItsDatabaseHostAndPortAndNeverByAPasswordPart) {
    struct Case {
        const char* target;
        const char* named;
    };
    for (const Case& c : {
             Case{"postgresql://ADMIN:Secreto@servidor:5433/horario", "horario en servidor:5433"},
             Case{"postgresql://ADMIN:Lim@zzSecreto@localhost/horario",
                  "horario en (servidor indicado)"},
             Case{"postgresql:///horario?host=/run/postgresql", "horario en /run/postgresql"},
             Case{"postgresql://ADMIN:Lim%zzSecreto@localhost/horario",
                  "(cadena de conexión no válida)"},
             Case{"postgresql://", "(predeterminada)"},
         }) {
        EXPECT_EQ(describePgTarget(c.target), c.named) << c.target;
    }
}

}  // namespace
}  // namespace zd::server
