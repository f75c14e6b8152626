/*
 * Writes the rows that the teachers, contracts and schedules refer to. writeCatalog passes one
 * DemoWriter through four steps, each of which turns small literal tables into inserts. The
 * category list is shared: writeReferenceTables stores it and categoryValue searches it, so pay
 * worked out for a contract agrees with the stored category. Several codes here are repeated as
 * literals by the contract and generator code, so removing one leaves rows that name nothing.
 */
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "server/demo/demo_logo.h"
#include "server/demo/demo_parts.h"

namespace zd::server::demo {

namespace {

// A row of NM_DCADO, identified by company and code together: code 1 exists in all three companies
// with different values. The three amounts go to VAL_CADO, VAL_PREG and VAL_POSG, and
// categoryValue returns only the first.
struct Category {
    int company, code;
    const char* name;
    double value, undergraduate, postgraduate;
};

// Company 2 has no category 0: its new headers start without a category.
const std::vector<Category>& categories() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. In each row value equals undergraduate, and company 2 has 0 for postgraduate.
    static const std::vector<Category> list = {
        {1, 0, "Sin escalafón", 18000, 18000, 22000},
        {1, 1, "Profesor auxiliar", 32500, 32500, 39000},
        {1, 2, "Profesor asistente", 41200, 41200, 49400},
        {1, 3, "Profesor asociado", 52800, 52800, 63300},
        {1, 4, "Profesor titular", 64350, 64350, 77200},
        {2, 1, "Licenciado", 28000, 28000, 0},
        {2, 2, "Especialista", 33500, 33500, 0},
        {2, 3, "Magíster", 39000, 39000, 0},
        {3, 0, "Catedrático sin categoría", 16500, 16500, 20000},
        {3, 1, "Instructor", 27500, 27500, 33000},
        {3, 2, "Asistente", 36800, 36800, 44100},
    };
    return list;
}

// Inserts the companies and then the flags and web services that are matched against them. Flags
// match on country (PAI_EMPR with PAI_VARI) and flag group (COD_VEFL with EMP_VARI), not on the
// company code; the two look alike here because each company's flag group equals its code.
void writeCompanies(DemoWriter& out) {
    struct Company {
        int code;
        const char* name;
        const char* nit;
        int flagGroup;
        Rgb field, band;
    };
    // Company 2's tax identifier is the one that demo_data.h ties to read-only lines, so changing
    // it would lose that case.
    const Company companies[] = {
        {1,
         "Corporación Universitaria del Valle de Aburrá",
         "890905211",
         1,
         {0, 70, 140},
         {240, 180, 0}},
        {2, "Colegio Gimnasio Los Andes", "899123456", 2, {0, 110, 60}, {250, 250, 250}},
        {3, "Fundación Universitaria del Caribe", "800123987", 3, {150, 20, 30}, {255, 210, 120}},
    };
    // Each logo is 160 × 100 pixels at 3 bytes a pixel: 48000 bytes and a 54-byte header, 48054 in
    // the column.
    for (const auto& c : companies)
        out.insert("GN_EMPRE", {{"COD_EMPR", c.code},
                                {"NOM_EMPR", c.name},
                                {"NIT_EMPR", c.nit},
                                {"PAI_EMPR", 169},
                                {"COD_VEFL", c.flagGroup},
                                {"BMP_REPO", logoBmp(160, 100, c.field, c.band)}});

    // Feature flags: "Z0000072" is "S" for Colombia's flag group 3 (company 3) only; the row
    // for Ecuador matches no company; a general flag for every country and group.
    out.insert("GN_VEXOF", {{"COD_VARI", "Z0000072"},
                            {"PAI_VARI", 169},
                            {"EMP_VARI", 3},
                            {"VAL_VARI", "S"},
                            {"TIP_DATO", "C"}});
    // Shares COD_VARI with the row above and differs by country: every company here has country
    // 169, so a lookup that ignored the country could wrongly pick this "N".
    out.insert("GN_VEXOF", {{"COD_VARI", "Z0000072"},
                            {"PAI_VARI", 218},
                            {"EMP_VARI", 0},
                            {"VAL_VARI", "N"},
                            {"TIP_DATO", "C"}});
    // VAL_VARI holds text even for a number: "30" goes with TIP_DATO "N", where the flags above
    // have "C".
    out.insert("GN_VEXOF", {{"COD_VARI", "Z0000010"},
                            {"PAI_VARI", 0},
                            {"EMP_VARI", 0},
                            {"VAL_VARI", "30"},
                            {"TIP_DATO", "N"}});

    // Web services: the academic system ("D") for company 1 only; company 3 has another kind.
    out.insert("GN_WEBSE", {{"COD_EMPR", 1},
                            {"TIP_SERV", "D"},
                            {"WES_URLU", "http://127.0.0.1:18765/docentes"},
                            {"WES_SERV", "ACTUALIZA_CONTRATO"},
                            {"WES_PEUR", "zd-demo-2026"}});
    // The companies cover three cases between them: company 1 has a "D" service, company 3 has a
    // service but no "D", and company 2 has no row at all.
    out.insert("GN_WEBSE", {{"COD_EMPR", 3},
                            {"TIP_SERV", "N"},
                            {"WES_URLU", "http://127.0.0.1:18766/nomina"},
                            {"WES_SERV", "ReportarNovedades"},
                            {"WES_PEUR", "zd-nomina-2026"}});
}

// Users and programs carry no company code, so one set of rows serves all three companies.
void writeUsersAndPrograms(DemoWriter& out) {
    out.insert(
        "GN_USUAR",
        {{"COD_USUA", "ADMIN"}, {"NOM_USUA", "Administrador del sistema"}, {"PER_MODI", "S"}});
    out.insert("GN_USUAR",
               {{"COD_USUA", "NOMINA"}, {"NOM_USUA", "Analista de nómina"}, {"PER_MODI", "S"}});
    out.insert("GN_USUAR",
               {{"COD_USUA", "CONSULTA"}, {"NOM_USUA", "Usuario de consulta"}, {"PER_MODI", "N"}});
    // Pairs of program code and path. The folder does not always follow from the letters of the
    // code: ZDiZoduv lies under nomina beside the ZNm programs, so each path is written out.
    const char* programs[][2] = {
        {"ZNmDcado", "nomina/ZNmDcado"},    {"ZNmTnomi", "nomina/ZNmTnomi"},
        {"ZGnCcost", "general/ZGnCcost"},   {"ZBiEmple", "bienestar/ZBiEmple"},
        {"ZBiCargo", "bienestar/ZBiCargo"}, {"ZNmContr", "nomina/ZNmContr"},
        {"ZNmCendo", "nomina/ZNmCendo"},    {"ZNmAredo", "nomina/ZNmAredo"},
        {"ZNmDptdo", "nomina/ZNmDptdo"},    {"ZDiZoduv", "nomina/ZDiZoduv"},
    };
    for (const auto& p : programs) out.insert("GN_PPROG", {{"COD_PROG", p[0]}, {"PAT_PROG", p[1]}});
}

// Fills the lookup tables. Codes are unique only within a company, so COD_EMPR is part of each
// row's identity: "MAT101" is one subject in company 1 and another in company 3.
void writeReferenceTables(DemoWriter& out) {
    for (const auto& c : categories())
        out.insert("NM_DCADO", {{"COD_EMPR", c.company},
                                {"COD_CADO", c.code},
                                {"NOM_CADO", c.name},
                                {"VAL_CADO", c.value},
                                {"VAL_PREG", c.undergraduate},
                                {"VAL_POSG", c.postgraduate}});
    // Positions, payroll classes and concepts are the same in every company, so they are repeated
    // by a loop; the tables after it differ by company and name theirs in each row.
    for (int company = 1; company <= 3; ++company) {
        const char* positions[][2] = {{"DOC01", "Docente de cátedra"},
                                      {"DOC02", "Docente de planta tiempo completo"},
                                      {"DOC03", "Docente de medio tiempo"},
                                      {"COO01", "Coordinador académico"}};
        for (const auto& p : positions)
            out.insert("BI_CARGO", {{"COD_EMPR", company}, {"COD_CARG", p[0]}, {"NOM_CARG", p[1]}});
        const char* classes[] = {"Nómina quincenal docentes", "Nómina mensual administrativos",
                                 "Nómina de cátedra"};
        // Codes start at 1, so the order of the names matters: "Nómina de cátedra" gets 3, the
        // class that generated contracts use.
        for (int i = 0; i < 3; ++i)
            out.insert("NM_TNOMI",
                       {{"COD_EMPR", company}, {"COD_TNOM", i + 1}, {"NOM_TNOM", classes[i]}});
        // writeLine in demo_schedule.cpp writes 105, 106 and 110 into the schedule lines as fixed
        // numbers, so these codes must stay in step with it.
        const std::pair<int, const char*> concepts[] = {{105, "Horas cátedra diurnas"},
                                                        {106, "Horas cátedra nocturnas"},
                                                        {110, "Horas de examen"},
                                                        {120, "Recargo nocturno docente"}};
        for (const auto& [code, name] : concepts)
            out.insert("NM_CONCE", {{"COD_EMPR", company}, {"COD_CONC", code}, {"NOM_CONC", name}});
    }
    // Cost centres; company 1's centre 30 has a name of the full 90 characters.
    const std::tuple<int, int, const char*> costCentres[] = {
        {1, 10, "Facultad de Ingeniería"},
        {1, 20, "Facultad de Ciencias Económicas y Administrativas"},
        {1, 30,
         "Departamento de Educación Continuada, Extensión Universitaria y Proyección Social "
         "Regional"},
        {2, 10, "Preescolar y básica primaria"},
        {2, 20, "Básica secundaria y media"},
        {3, 10, "Escuela de Ciencias de la Salud"},
        {3, 20, "Escuela de Ingenierías"},
    };
    // Generated teachers alternate between company 1's centres 10 and 20, so both must exist.
    for (const auto& [company, code, name] : costCentres)
        out.insert("GN_CCOST", {{"COD_EMPR", company}, {"COD_CCOS", code}, {"NOM_CCOS", name}});
    // Company 1's eight codes appear again in kSubjects in demo_generated.cpp; renaming one here
    // needs the same change there.
    const std::tuple<int, const char*, const char*> subjects[] = {
        {1, "MAT101", "Cálculo diferencial"}, {1, "MAT102", "Álgebra lineal"},
        {1, "FIS101", "Física mecánica"},     {1, "SIS201", "Programación orientada a objetos"},
        {1, "ECO101", "Microeconomía"},       {1, "CON201", "Contabilidad de costos"},
        {1, "HUM101", "Ética profesional"},   {1, "ING301", "Inglés técnico"},
        {2, "LEN01", "Lengua castellana"},    {2, "MAT01", "Matemáticas"},
        {2, "CNA01", "Ciencias naturales"},   {2, "SOC01", "Ciencias sociales"},
        {2, "EDF01", "Educación física"},     {3, "ANA101", "Anatomía humana"},
        {3, "BIO101", "Biología celular"},    {3, "MAT101", "Matemáticas básicas"},
    };
    for (const auto& [company, code, name] : subjects)
        out.insert("NM_DASIG", {{"COD_EMPR", company}, {"COD_ASIG", code}, {"NOM_ASIG", name}});
    const std::tuple<int, const char*, const char*> centres[] = {
        {1, "C01", "Sede Centro - Medellín"},  {1, "C02", "Sede Sur - Envigado"},
        {1, "C03", "Sede Oriente - Rionegro"}, {2, "C01", "Sede principal - Bogotá"},
        {3, "C01", "Sede Barranquilla"},       {3, "C02", "Sede Santa Marta"},
    };
    for (const auto& [company, code, name] : centres)
        out.insert("NM_CENDO", {{"COD_EMPR", company}, {"COD_CENT", code}, {"NOM_CENT", name}});
    // The same code can mean different areas: "A02" is "Ingenierías" in company 1 and "Ciencias
    // Básicas" in company 3.
    const std::tuple<int, const char*, const char*> areas[] = {
        {1, "A01", "Ciencias Básicas"},
        {1, "A02", "Ingenierías"},
        {1, "A03", "Ciencias Económicas"},
        {2, "A01", "Académica"},
        {3, "A01", "Salud"},
        {3, "A02", "Ciencias Básicas"},
    };
    for (const auto& [company, code, name] : areas)
        out.insert("NM_AREDO", {{"COD_EMPR", company}, {"COD_AREA", code}, {"NOM_AREA", name}});
    // A department is identified by company, area and code together: company 3 has a "D01" under
    // area "A01" and another under "A02". Each area named here must be in the list above.
    const std::tuple<int, const char*, const char*, const char*> departments[] = {
        {1, "A01", "D01", "Matemáticas"},
        {1, "A01", "D02", "Física"},
        {1, "A02", "D03", "Ingeniería de Sistemas"},
        {1, "A02", "D04", "Ingeniería Industrial"},
        {1, "A03", "D05", "Contaduría Pública"},
        {2, "A01", "D01", "Primaria"},
        {2, "A01", "D02", "Secundaria"},
        {3, "A01", "D01", "Medicina"},
        {3, "A02", "D01", "Biología"},
    };
    for (const auto& [company, area, code, name] : departments)
        out.insert(
            "NM_DPTDO",
            {{"COD_EMPR", company}, {"COD_AREA", area}, {"COD_DPTO", code}, {"NOM_DPTO", name}});
}

// Trees of application "BI" on three levels (node identifiers company·10000 + tree·1000 + n),
// one of them with fixed capture off (CAP_FIJA "N", capture level 3); a tree of another
// application per company.
void writeTrees(DemoWriter& out) {
    // number and parent are local to one tree, and parent 0 marks the root. writeNodes turns both
    // into identifiers that are unique across trees and companies.
    struct Node {
        int number, parent, level, code;
        const char* name;
    };
    // Parents come before their children, so a parent's row is already there when a child names
    // it. Each code extends its parent's: 11 leads to 111 and 112, and 12 to 121.
    const Node academic[] = {
        {1, 0, 1, 1, "Rectoría"},
        {2, 1, 2, 11, "Facultad de Ingeniería"},
        {3, 1, 2, 12, "Facultad de Ciencias Económicas"},
        {4, 2, 3, 111, "Programa de Ingeniería de Sistemas"},
        {5, 2, 3, 112, "Programa de Ingeniería Industrial"},
        {6, 3, 3, 121, "Programa de Contaduría Pública"},
    };
    const Node administrative[] = {
        {1, 0, 1, 1, "Vicerrectoría Administrativa"},
        {2, 1, 2, 10, "Dirección de Talento Humano"},
        {3, 2, 3, 101, "Oficina de Nómina"},
    };
    // Takes the nodes as a generic parameter because the callers pass arrays of different lengths
    // and a vector.
    auto writeNodes = [&](int company, int tree, const auto& nodes) {
        for (const Node& n : nodes) {
            // Company 2, tree 1 gives base 21000, so node 4 becomes 21004 and its parent 2 becomes
            // 21002; a root gets an empty RMT_PADR. Identifiers stay distinct only while node
            // numbers are below 1000 and tree numbers below 10.
            const int base = company * 10000 + tree * 1000;
            out.insert("GN_NIVAR", {{"COD_EMPR", company},
                                    {"COD_ARBO", tree},
                                    {"RMT_NIVE", base + n.number},
                                    {"RMT_PADR", n.parent ? Value(base + n.parent) : Value()},
                                    {"NUM_NIVE", n.level},
                                    {"COD_NIVE", n.code},
                                    {"NOM_NIVE", n.name}});
        }
    };
    // Every company gets the same three trees; only the company part of the node identifiers
    // differs. The tree rows are inserted before the nodes that name them.
    for (int company = 1; company <= 3; ++company) {
        out.insert("GN_ARBOL", {{"COD_EMPR", company},
                                {"COD_ARBO", 1},
                                {"IDE_ARBO", "BI"},
                                {"NOM_ARBO", "Estructura académica"},
                                {"CAP_FIJA", "S"},
                                {"CAN_NOVE", 0}});
        // CAN_NOVE 3 equals the depth of the administrative nodes, so the capture level exists in
        // the tree. The trees with CAP_FIJA "S" have 0.
        out.insert("GN_ARBOL", {{"COD_EMPR", company},
                                {"COD_ARBO", 2},
                                {"IDE_ARBO", "BI"},
                                {"NOM_ARBO", "Estructura administrativa"},
                                {"CAP_FIJA", "N"},
                                {"CAN_NOVE", 3}});
        // IDE_ARBO "CO" makes this the tree that a search for "BI" must leave out.
        out.insert("GN_ARBOL", {{"COD_EMPR", company},
                                {"COD_ARBO", 3},
                                {"IDE_ARBO", "CO"},
                                {"NOM_ARBO", "Centros contables"},
                                {"CAP_FIJA", "S"},
                                {"CAN_NOVE", 0}});
        writeNodes(company, 1, academic);
        writeNodes(company, 2, administrative);
        // The vector type is spelled out because a bare braced list cannot be deduced for a const
        // auto& parameter.
        writeNodes(company, 3, std::vector<Node>{{1, 0, 1, 1, "Contabilidad general"}});
    }
}

}  // namespace

// Searches the list that writeReferenceTables stores: company 1, category 3 gives 52800. Company
// 2, category 0 has no entry and gives 0 instead of an error, which would make a base pay worked
// out from it 0 as well.
double categoryValue(int company, int category) {
    for (const auto& c : categories())
        if (c.company == company && c.code == category) return c.value;
    return 0;
}

// Companies are written first because the reference tables and trees carry their codes.
void writeCatalog(DemoWriter& out) {
    writeCompanies(out);
    writeUsersAndPrograms(out);
    writeReferenceTables(out);
    writeTrees(out);
}

}  // namespace zd::server::demo
