/*
 * Generates further teachers for company 1 from the loop index alone, so the same count gives the
 * same rows each time. Each pass writes a teacher, fills a ContractSpec with three lines and hands
 * it to writeContract, which derives hours, pay and expiry.
 */
#include <string>

#include "server/demo/demo_parts.h"
#include "server/demo/demo_schedule.h"

namespace zd::server::demo {

namespace {

constexpr double kFirstGeneratedId = 1090000001;

const char* const kNames[] = {"ANDRÉS FELIPE", "MARÍA JOSÉ", "JUAN DAVID",     "LAURA VALENTINA",
                              "SANTIAGO",      "DANIELA",    "CAMILO ERNESTO", "PAULA ANDREA",
                              "SEBASTIÁN",     "NATALIA",    "ALEJANDRO",      "CATALINA",
                              "MATEO",         "ISABELLA",   "NICOLÁS",        "GABRIELA"};
const char* const kSurnames[] = {"GARCÍA",    "RODRÍGUEZ", "MARTÍNEZ", "LÓPEZ",  "GONZÁLEZ",
                                 "HERNÁNDEZ", "SÁNCHEZ",   "RAMÍREZ",  "TORRES", "FLÓREZ",
                                 "VARGAS",    "MUÑOZ",     "ROJAS",    "OSORIO", "CARDONA",
                                 "ARANGO",    "ECHEVERRI", "QUINTERO"};
const char* const kSubjects[] = {"MAT101", "MAT102", "FIS101", "SIS201",
                                 "ECO101", "CON201", "HUM101", "ING301"};

// Wraps around the array's length: pick(kSubjects, 9) takes item 9 % 8 = 1, "MAT102". i must not
// be negative, since the cast would turn it into a huge number.
template <typename T, std::size_t N>
const T& pick(const T (&items)[N], int i) {
    return items[static_cast<std::size_t>(i) % N];
}

}  // namespace

void writeGeneratedTeachers(DemoWriter& out, int count) {
    const Value start = date(2026, 1, 26), end = date(2026, 5, 29);
    for (int i = 0; i < count; ++i) {
        const double id = kFirstGeneratedId + i;
        // The first surname changes with each teacher and the second after every 18, the length of
        // kSurnames: teacher 0 is "GARCÍA RAMÍREZ" and teacher 18 "GARCÍA TORRES".
        const std::string surnames =
            std::string(pick(kSurnames, i)) + " " + pick(kSurnames, i / 18 + 7);
        writeTeacher(out, 1, id, pick(kNames, i / 3), surnames, "G" + std::to_string(i % 100000));
        ContractSpec c;
        c.company = 1;
        c.teacher = id;
        c.number = "1";
        c.position = "DOC01";
        c.costCentre = i % 2 ? 20 : 10;
        c.payrollClass = 3;
        c.entry = date(2026, 1, 19);
        c.payType = 'H';
        // Cycles through categories 1 to 4, which all exist for company 1, so categoryValue does
        // not fall back to 0.
        c.category = 1 + i % 4;
        c.categoryValue = categoryValue(1, c.category);
        const std::string subject = pick(kSubjects, i), group = "G" + std::to_string(1 + i % 5);
        auto make = [&](char day, HourRange d, HourRange n) {
            LineSpec l;
            l.subject = subject;
            l.group = group;
            l.cycle = "2026-1";
            l.shift = n.empty() ? "DIURNA" : "NOCTURNA";
            l.day = day;
            l.dayHours = d;
            l.nightHours = n;
            l.contracted = 2;
            l.costCentre = c.costCentre;
            l.first = start;
            l.last = end;
            return l;
        };
        // Three ranges of two hours make 6 hours a week; in category 1 the base pay is 32500 × 6 ×
        // 4 = 780000.
        c.lines = {make('1', {7, 0, 9, 0}, {}), make('3', {7, 0, 9, 0}, {}),
                   make('5', {}, {18, 0, 20, 0})};
        writeContract(out, c);
    }
}

}  // namespace zd::server::demo
