#pragma once
// A benchmark database on the throwaway PostgreSQL cluster named by ZD_PG_URI
// (scripts/pg-cluster.sh): the schema and demo data with `teachers` generated teachers, the
// academic system of company 1 removed (every header save then stays on the database),
// analysed, and dropped again by the destructor.
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "server/database_tools.h"
#include "server/demo/demo_data.h"
#include "server/postgres/pg_connection.h"

namespace zd::bench {

inline const char* pgClusterUri() {
    const char* uri = std::getenv("ZD_PG_URI");
    return uri && *uri ? uri : nullptr;
}

// One statement as the cluster's administrator, its notices dropped.
inline void pgAdmin(const std::string& sql) {
    PGconn* conn = PQconnectdb(pgClusterUri());
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    PQclear(PQexec(conn, sql.c_str()));
    PQfinish(conn);
}

class PgBenchDatabase {
public:
    PgBenchDatabase(const std::string& name, int teachers)
        : name_("zd_bench_" + name + "_" + std::to_string(::getpid())) {
        pgAdmin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        pgAdmin("CREATE DATABASE " + name_ + " TEMPLATE template0 ENCODING 'UTF8'");
        const std::string cluster = pgClusterUri();
        const auto query = cluster.find('?');
        uri = "postgresql:///" + name_ + (query == std::string::npos ? "" : cluster.substr(query));
        server::createSchema(uri);
        server::loadDemoData(uri, teachers);
        std::string none;
        server::PgConnection(uri, {}, none)
            .execute("DtsPGeneral", "DELETE FROM GN_WEBSE WHERE COD_EMPR = 1", {});
        pgAdmin("VACUUM ANALYZE");
    }
    ~PgBenchDatabase() { pgAdmin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)"); }
    PgBenchDatabase(const PgBenchDatabase&) = delete;
    PgBenchDatabase& operator=(const PgBenchDatabase&) = delete;
    std::string uri;

private:
    std::string name_;
};

}  // namespace zd::bench
