/*
 * Generates the triggers that fill a header's COD_NIV1 to COD_NIV7 from the tree node it points
 * to. Both dialects share one query, levelsOfNewsNode, which climbs from the node through its
 * parents; sqliteText and postgresText wrap it in their own trigger syntax. The triggers listen to
 * NM_DHODO alone, on insert and when company, tree or node changes.
 */
#include "server/schema/schema_levels.h"

#include <string>

namespace zd::server {

namespace {

constexpr int kLevels = 7;
// A node on level 7 has at most six ancestors, so six joins reach the root.
constexpr int kParents = kLevels - 1;

std::string node(int step) {
    return step == 0 ? "N" : "P" + std::to_string(step);
}

// The levels of the header row NEW's node: one column per level, the code of the node or of
// the nearest ancestor on that level; `into` (PL/pgSQL) follows the select list.
std::string levelsOfNewsNode(const std::string& into) {
    std::string select = "SELECT";
    for (int level = 1; level <= kLevels; ++level) {
        select += level == 1 ? "\n    CASE " : ",\n    CASE ";
        select += std::to_string(level);
        // For a node on level 3, N matches CASE 3, its parent P1 CASE 2 and P2 CASE 1. Levels 4 to
        // 7 match nothing and, without an ELSE, come out null.
        for (int step = 0; step <= kParents; ++step)
            select += " WHEN " + node(step) + ".NUM_NIVE THEN " + node(step) + ".COD_NIVE";
        select += " END";
    }
    select += into + "\n  FROM GN_NIVAR N";
    // LEFT JOIN keeps the row once the root is passed: its null RMT_PADR matches no node, so the
    // remaining steps are null too.
    for (int step = 1; step <= kParents; ++step)
        select += "\n  LEFT JOIN GN_NIVAR " + node(step) + " ON " + node(step) +
                  ".COD_EMPR = N.COD_EMPR AND " + node(step) + ".COD_ARBO = N.COD_ARBO AND " +
                  node(step) + ".RMT_NIVE = " + node(step - 1) + ".RMT_PADR";
    return select +
           "\n WHERE N.COD_EMPR = NEW.COD_EMPR AND N.COD_ARBO = NEW.COD_ARBO"
           " AND N.RMT_NIVE = NEW.RMT_NIVE";
}

// Must list the levels in the same order as the query's CASE columns, since values are assigned by
// position.
std::string levelColumns(const std::string& prefix) {
    std::string columns;
    for (int level = 1; level <= kLevels; ++level)
        columns += (level == 1 ? "" : ", ") + prefix + "COD_NIV" + std::to_string(level);
    return columns;
}

// SQLite triggers cannot assign to NEW, so the stored row is updated afterwards by rowid. That
// update sets only COD_NIV columns, which the second trigger does not watch, so it does not fire
// it again.
std::string sqliteText() {
    // No row found (no node, or a node its tree lacks): every level null.
    const std::string update = "UPDATE NM_DHODO SET (" + levelColumns("") + ") = (\n" +
                               levelsOfNewsNode("") + ")\n WHERE rowid = NEW.rowid;\n";
    return "\n-- The header's levels follow its node (schema_levels.h).\n"
           "CREATE TRIGGER IF NOT EXISTS NM_DHODO_NIVELES_AL_INSERTAR AFTER INSERT ON NM_DHODO\n"
           "BEGIN\n" +
           update +
           "END;\n"
           "CREATE TRIGGER IF NOT EXISTS NM_DHODO_NIVELES_AL_CAMBIAR\n"
           "AFTER UPDATE OF COD_EMPR, COD_ARBO, RMT_NIVE ON NM_DHODO\n"
           "WHEN NEW.COD_EMPR IS NOT OLD.COD_EMPR OR NEW.COD_ARBO IS NOT OLD.COD_ARBO\n"
           "  OR NEW.RMT_NIVE IS NOT OLD.RMT_NIVE\n"
           "BEGIN\n" +
           update + "END;\n";
}

// A BEFORE trigger can set the levels in NEW directly, with no second update. UPDATE OF fires when
// a column is merely named in SET, hence the comparison with OLD.
std::string postgresText() {
    // SELECT … INTO without STRICT sets every target to null when no row is found.
    return "\n-- The header's levels follow its node (schema_levels.h).\n"
           "CREATE FUNCTION ZD_NIVELES_DEL_NODO() RETURNS trigger LANGUAGE plpgsql AS $$\n"
           "BEGIN\n"
           "  IF TG_OP = 'UPDATE' AND NEW.COD_EMPR IS NOT DISTINCT FROM OLD.COD_EMPR\n"
           "     AND NEW.COD_ARBO IS NOT DISTINCT FROM OLD.COD_ARBO\n"
           "     AND NEW.RMT_NIVE IS NOT DISTINCT FROM OLD.RMT_NIVE THEN\n"
           "    RETURN NEW;\n"
           "  END IF;\n" +
           levelsOfNewsNode("\n  INTO " + levelColumns("NEW.")) +
           ";\n"
           "  RETURN NEW;\n"
           "END\n"
           "$$;\n"
           "CREATE TRIGGER NM_DHODO_NIVELES\n"
           "BEFORE INSERT OR UPDATE OF COD_EMPR, COD_ARBO, RMT_NIVE ON NM_DHODO\n"
           "FOR EACH ROW EXECUTE FUNCTION ZD_NIVELES_DEL_NODO();\n";
}

}  // namespace

const char* sqliteLevelsSchema() {
    static const std::string text = sqliteText();
    return text.c_str();
}

const char* postgresLevelsSchema() {
    static const std::string text = postgresText();
    return text.c_str();
}

}  // namespace zd::server
