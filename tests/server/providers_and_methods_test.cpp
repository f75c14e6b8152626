// Provider names, late-bound methods, errors, and opening database files.
#include <fstream>
#include <functional>

#include "platform/core/datetime.h"
#include "server/backends.h"
#include "server/sql/providers.h"
#include "server_fixture.h"

namespace zd::server::testing {
namespace {

// Exercises the edges of the server connection: which provider and method names it accepts, what
// its errors tell the user and what they leave to the detail text, and which files it opens. Most
// checks run a call that must throw and then compare the message. The others check the server date
// and the order of the program paths.
class ProvidersAndMethods : public ServerTest {};

TEST_F(ProvidersAndMethods, UnknownProviderIsRefusedForEveryOperation) {
    const std::string message =
        "El proveedor 'DtsPNoExiste' no existe en el servidor de aplicaciones";
    // Fails when the call returns normally, and otherwise demands the same message for the three
    // operations. ADD_FAILURE records the fault and lets the remaining operations run.
    auto expectRefused = [&](const std::function<void()>& run) {
        try {
            run();
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), message);
        }
    };
    expectRefused([&] { db->open("DtsPNoExiste", "SELECT 1", {}); });
    expectRefused([&] { db->execute("DtsPNoExiste", "DELETE FROM NM_DDHOD", {}); });
    // The change is empty, without table or fields, so the expected message requires the
    // provider's name to be judged before the change is.
    expectRefused([&] { db->apply("DtsPNoExiste", Change{}); });
    // The four rows are still there, so the refused DELETE did not run.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(4));
    EXPECT_TRUE(isKnownProvider("DtsPMaxFecFina"));
    // Provider names are matched by exact case.
    EXPECT_FALSE(isKnownProvider("dtspmaxfecfina"));
}

TEST_F(ProvidersAndMethods, BackendErrorsNameTheProviderButNoParameterValue) {
    try {
        // The missing column makes the statement fail while a parameter value is at hand, which is
        // how such a value could slip into an error text.
        db->open("DtsPTemporal", "SELECT NO_EXISTE FROM NM_CONTR WHERE WES_PEUR = :clave",
                 {{"clave", DataType::String, Value("secreto-123")}});
        FAIL() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  "Error del servidor de aplicaciones: la base de datos no corresponde a esta "
                  "versión del módulo (proveedor DtsPTemporal)");
        // The database's own words belong in the detail, while the message stays readable for the
        // user.
        EXPECT_NE(e.detail().find("no such column: NO_EXISTE"), std::string::npos);
        EXPECT_EQ(e.detail().find("secreto-123"), std::string::npos);
    }
    try {
        // The first insert takes the key ADMIN, so the second one through the provider must break
        // the unique key.
        rawSql("INSERT INTO GN_USUAR VALUES ('ADMIN', 'Administrador', 'S')");
        db->execute("DtsPGnUsuar", "INSERT INTO GN_USUAR VALUES (:c, 'Otro', 'S')",
                    {{"c", DataType::String, Value("ADMIN")}});
        FAIL() << "accepted";
    } catch (const Error& e) {
        EXPECT_NE(e.message().find("ya existe un registro con la misma llave"), std::string::npos)
            << e.message();
    }
}

TEST_F(ProvidersAndMethods, ServerDateIsTheCurrentDateTime) {
    const double before = DateTime::now().days;
    // The call lies between two readings of the clock, so the test needs no tolerance for a slow
    // run.
    const Value v = db->call("BuscarFechaServidor", {});
    ASSERT_EQ(v.kind(), Value::Kind::DateTime);
    EXPECT_GE(v.asDateTime().days, before);
    EXPECT_LE(v.asDateTime().days, DateTime::now().days);
}

TEST_F(ProvidersAndMethods, ProgramPathsComeInTheOrderOfTheCodesWithEmptyItemsForMissingOnes) {
    // The middle code is unknown and keeps its place as an empty quoted item; dropping it would
    // shift later paths onto the wrong codes. A path with a blank is quoted, a plain one is not.
    const Value paths = db->call("BuscarPathProgramaArreglo",
                                 {Value("\"ZGnCcost\",\"ZNoExiste\",\"ZNmDcado\""),
                                  Value("ADMIN clave 1A"), Value("A"), Value("ADMIN")});
    EXPECT_EQ(paths, Value("\"programas/centros costo.so\",\"\",programas/ZNmDcado.so"));
    EXPECT_THROW(db->call("BuscarPathProgramaArreglo", {}), Error);
}

TEST_F(ProvidersAndMethods, UnknownMethodIsRefused) {
    try {
        db->call("BorrarTodo", {});
        FAIL() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "El método 'BorrarTodo' no existe en el servidor de aplicaciones");
    }
}

TEST_F(ProvidersAndMethods, OpeningNeverCreatesAFileAndRefusesOneThatIsNoDatabase) {
    const auto missing = folder() / "no_existe.db";
    try {
        openSqliteConnection(missing.string());
        FAIL() << "opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "No existe la base de datos '" + missing.string() + "'");
    }
    // SQLite creates a missing file by default when it opens one, so the refusal must also leave
    // no file behind.
    EXPECT_FALSE(std::filesystem::exists(missing));

    const auto text = folder() / "notas.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // open is tried.
    std::ofstream(text)
        << "esto no es una base de datos, solo un texto bastante largo para ocupar la cabecera";
    EXPECT_THROW(openSqliteConnection(text.string()), Error);
}

}  // namespace
}  // namespace zd::server::testing
