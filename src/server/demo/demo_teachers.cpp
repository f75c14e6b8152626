/*
 * Writes the teachers, contracts and schedule lines of three demonstration companies. Two small
 * builders fill a LineSpec or a ContractSpec from their arguments; the company functions then set
 * the remaining fields by hand and pass the result to writeContract, after calling writeTeacher
 * for its teacher. Totals such as weekly hours are not given here, because they are derived from
 * the lines. The ranges must therefore keep the rules stated in demo_schedule.h, above all the
 * 18:00 limit, or writeContract throws and the remaining teachers are not written.
 */
#include "server/demo/demo_parts.h"
#include "server/demo/demo_schedule.h"

namespace zd::server::demo {

namespace {

HourRange hours(int fromHour, int fromMinute, int toHour, int toMinute) {
    return {fromHour, fromMinute, toHour, toMinute};
}

// Builds one schedule line. The day range comes before the night range and both have the same
// type, so swapping them compiles but breaks the 18:00 rule; pass none for the one that is absent.
// The cycle defaults to "2026-1", so lines of another period must name theirs.
LineSpec line(const char* subject, const char* group, const char* subgroup, char day,
              HourRange dayHours, HourRange nightHours, int contracted, int costCentre, Value first,
              Value last, const char* cycle = "2026-1") {
    LineSpec l;
    l.subject = subject;
    l.group = group;
    l.subgroup = subgroup;
    l.cycle = cycle;
    // The shift follows from which ranges are filled: day only gives DIURNA, night only NOCTURNA,
    // both MIXTA. The night range is tested first, so a line with neither range also becomes
    // DIURNA.
    l.shift = nightHours.empty() ? "DIURNA" : dayHours.empty() ? "NOCTURNA" : "MIXTA";
    l.day = day;
    l.dayHours = dayHours;
    l.nightHours = nightHours;
    l.contracted = contracted;
    l.costCentre = costCentre;
    l.first = std::move(first);
    l.last = std::move(last);
    return l;
}

// Fills the fields that every contract here needs. The header stays switched on, while lines,
// expiry, centre, placement and balance keep their defaults until the caller sets them. A contract
// that gets no lines needs its expiry set by hand, as there are no line dates to take it from.
ContractSpec contract(int company, double teacher, const char* number, const char* position,
                      int costCentre, Value entry, char payType, char active, int category) {
    ContractSpec c;
    c.company = company;
    c.teacher = teacher;
    c.number = number;
    c.position = position;
    c.costCentre = costCentre;
    c.payrollClass = 3;
    c.entry = std::move(entry);
    c.payType = payType;
    c.active = active;
    c.category = category;
    // The header's base salary is this value times the weekly hours times 4, so it has to belong
    // to the same category as the field above.
    c.categoryValue = categoryValue(company, category);
    return c;
}

// Marks an absent range. HourRange::empty() tests for four zeros, so this must stay all zero for
// the shift in line() to come out right.
const HourRange none{};

// Company 1: the academic system is configured. Ana María has contracts "9" and "10" (the
// active contract picked is "9": contract numbers are texts); Carlos Andrés has an inactive
// "9" and an active "10"; Hernán Darío has a contract but no schedule yet; Sandra Milena has
// no contract at all.
void writeCompany1(DemoWriter& out) {
    const Value start = date(2026, 1, 26), may29 = date(2026, 5, 29), june12 = date(2026, 6, 12);
    writeTeacher(out, 1, 43512876, "ANA MARÍA", "GÓMEZ RESTREPO", "D0001");
    ContractSpec ana9 = contract(1, 43512876, "9", "DOC01", 10, date(2026, 1, 19), 'H', 'A', 3);
    ana9.centre = "C01", ana9.area = "A02", ana9.department = "D03";
    ana9.placement = {1, 11004, {1, 11, 111}};
    ana9.balance = 2.0;
    // By their ranges these lines hold 2 + 2 + 3 + 4 = 11 whole hours; 18:00 to 21:30 counts
    // three, with half an hour left over. The contracted hours are separate figures: the MAT101
    // lines have 4 each against a range of two. The expiry becomes 12 June, the later of the two
    // last dates.
    ana9.lines = {line("MAT101", "G1", "", '1', hours(7, 0, 9, 0), none, 4, 10, start, may29),
                  line("MAT101", "G1", "", '3', hours(7, 0, 9, 0), none, 4, 10, start, may29),
                  line("SIS201", "G2", "01", '2', none, hours(18, 0, 21, 30), 3, 10, start, june12),
                  line("SIS201", "G2", "01", '4', hours(14, 0, 18, 0), none, 4, 10, start, june12)};
    writeContract(out, ana9);
    ContractSpec ana10 = contract(1, 43512876, "10", "DOC02", 20, date(2026, 2, 1), 'C', 'A', 3);
    // Used as given because this contract has no lines. Its header is still written, as withHeader
    // stays true.
    ana10.expiry = date(2026, 12, 15);
    ana10.centre = "C02";
    writeContract(out, ana10);

    writeTeacher(out, 1, 71234567, "CARLOS ANDRÉS", "PÉREZ URIBE", "D0002");
    ContractSpec carlos9 = contract(1, 71234567, "9", "DOC01", 20, date(2025, 1, 20), 'C', 'I', 2);
    // Last year's lines, so they name the cycle "2025-1" themselves. The Tuesday one has the same
    // subject and hours as a line of contract "10" below, but their date ranges lie a year apart.
    carlos9.lines = {line("ECO101", "G1", "", '2', hours(8, 0, 10, 0), none, 2, 20,
                          date(2025, 1, 27), date(2025, 6, 13), "2025-1"),
                     line("ECO101", "G1", "", '4', hours(8, 0, 10, 0), none, 2, 20,
                          date(2025, 1, 27), date(2025, 6, 13), "2025-1")};
    writeContract(out, carlos9);
    ContractSpec carlos10 =
        contract(1, 71234567, "10", "DOC01", 20, date(2026, 1, 19), 'C', 'A', 2);
    carlos10.centre = "C01", carlos10.area = "A03", carlos10.department = "D05";
    carlos10.placement = {1, 11006, {1, 12, 121}};
    // The night range may start after 18:00 as long as it does not start before: 18:30 to 21:00
    // holds two whole hours. The first line ends on 29 May and the second on 12 June, so the
    // contract expires on 12 June.
    carlos10.lines = {
        line("ECO101", "G1", "", '2', hours(8, 0, 10, 0), none, 2, 20, start, may29),
        line("CON201", "N1", "01", '3', none, hours(18, 30, 21, 0), 2, 20, start, june12)};
    writeContract(out, carlos10);

    writeTeacher(out, 1, 1036789012, "LUISA FERNANDA", "MONTOYA CARDONA", "D0003");
    ContractSpec luisa = contract(1, 1036789012, "1", "DOC03", 10, date(2026, 1, 13), 'M', 'A', 1);
    luisa.centre = "C03", luisa.area = "A01", luisa.department = "D01";
    luisa.placement = {2, 12003, {1, 10, 101}};
    luisa.lines = {line("ING301", "N2", "", '1', none, hours(18, 0, 22, 30), 4, 10, start, may29),
                   line("ING301", "S1", "02", '6', hours(8, 0, 12, 0), none, 4, 10, start, may29)};
    writeContract(out, luisa);

    // A department without its area, a category 0 and the cost centre with a 90-character name.
    writeTeacher(out, 1, 98765432, "JORGE ELIÉCER", "RAMÍREZ OSPINA", "D0004");
    ContractSpec jorge = contract(1, 98765432, "3", "DOC01", 30, date(2026, 1, 19), 'P', 'A', 0);
    jorge.department = "D02";
    // One line with both ranges, which makes its shift MIXTA. Each range touches the limit, the
    // day one ending at 18:00 and the night one starting there, and the contracted 6 equals 4 + 2
    // hours.
    jorge.lines = {line("FIS101", "G3", "", '5', hours(14, 0, 18, 0), hours(18, 0, 20, 0), 6, 30,
                        start, may29)};
    writeContract(out, jorge);

    writeTeacher(out, 1, 1017234567, "DIANA PATRICIA", "ZAPATA HENAO", "D0005");
    ContractSpec diana = contract(1, 1017234567, "2", "COO01", 10, date(2025, 7, 14), 'H', 'A', 4);
    diana.centre = "C01", diana.area = "A01", diana.department = "D01";
    // The range from 7:00 to 8:45 holds one whole hour, matching its contracted 1. The second line
    // runs until 3 July, later than the first, and so sets the expiry of the contract.
    diana.lines = {
        line("HUM101", "G4", "", '5', hours(7, 0, 8, 45), none, 1, 10, start, may29),
        line("MAT102", "G1", "03", '1', hours(10, 0, 12, 0), none, 2, 10, start, date(2026, 7, 3))};
    writeContract(out, diana);

    writeTeacher(out, 1, 8354123, "HERNÁN DARÍO", "VÉLEZ ARANGO", "D0006");
    ContractSpec hernan = contract(1, 8354123, "5", "DOC01", 10, date(2026, 2, 2), 'P', 'A', 1);
    // Without a header there is no schedule to hold lines, so the expiry below has to be given.
    hernan.withHeader = false;
    hernan.expiry = date(2026, 6, 30);
    writeContract(out, hernan);

    writeTeacher(out, 1, 15432987, "SANDRA MILENA", "CASTAÑO RÍOS", "D0007");
}

// Company 2: the customer whose lines are read-only; it has no category 0.
void writeCompany2(DemoWriter& out) {
    const Value start = date(2026, 1, 19), end = date(2026, 6, 19);
    writeTeacher(out, 2, 52345678, "MARTHA LUCÍA", "RODRÍGUEZ PINZÓN", "C001");
    ContractSpec martha = contract(2, 52345678, "1", "DOC02", 10, date(2026, 1, 12), 'C', 'A', 2);
    martha.centre = "C01", martha.area = "A01", martha.department = "D01";
    // Whole hours of 2 + 2 + 3 give a week of 7, here equal to the contracted hours line by line.
    martha.lines = {line("LEN01", "3A", "", '1', hours(7, 0, 9, 0), none, 2, 10, start, end),
                    line("LEN01", "3B", "", '2', hours(9, 0, 11, 0), none, 2, 10, start, end),
                    line("SOC01", "4A", "", '4', hours(7, 0, 10, 0), none, 3, 10, start, end)};
    writeContract(out, martha);

    writeTeacher(out, 2, 79456123, "JUAN CARLOS", "SUÁREZ BELTRÁN", "C002");
    ContractSpec juan1 = contract(2, 79456123, "1", "DOC01", 20, date(2026, 1, 12), 'C', 'A', 3);
    juan1.lines = {line("MAT01", "9A", "", '3', hours(7, 0, 9, 0), none, 2, 20, start, end),
                   line("EDF01", "9A", "", '5', hours(10, 0, 12, 0), none, 2, 20, start, end)};
    writeContract(out, juan1);
    ContractSpec juan2 = contract(2, 79456123, "2", "DOC01", 20, date(2024, 1, 15), 'C', 'I', 1);
    // An inactive contract that ended in 2024, with neither header nor lines, so its expiry is
    // given directly.
    juan2.withHeader = false;
    juan2.expiry = date(2024, 11, 29);
    writeContract(out, juan2);
}

// Company 3: feature flag "Z0000072" is "S" (weekly total as the sum of group maxima).
// Roberto's lines are the rule's own example: maxima 6 + 3 = 9 against a plain sum of 13.
// Paula Andrea's two active contracts clash on Tuesday.
void writeCompany3(DemoWriter& out) {
    const Value start = date(2026, 2, 2), end = date(2026, 6, 5);
    writeTeacher(out, 3, 72123456, "ROBERTO", "DE LA HOZ MARTÍNEZ", "B001");
    ContractSpec roberto = contract(3, 72123456, "1", "DOC01", 10, date(2026, 1, 26), 'H', 'A', 1);
    roberto.centre = "C01", roberto.area = "A01", roberto.department = "D01";
    roberto.balance = 2.0;
    // The 9 and the 13 come from the contracted hours, not from the ranges, which add up to 4 + 4
    // + 3 = 11. The two ANA101 lines agree in subject, group and subgroup and have 4 and 6
    // contracted, so 6 counts; BIO101 adds its 3. Making the first two equal would leave the
    // example without its point.
    roberto.lines = {
        line("ANA101", "G1", "01", '1', hours(7, 0, 11, 0), none, 4, 10, start, end, "C1"),
        line("ANA101", "G1", "01", '3', hours(7, 0, 11, 0), none, 6, 10, start, end, "C1"),
        line("BIO101", "G1", "01", '5', hours(8, 0, 11, 0), none, 3, 10, start, end, "C1")};
    writeContract(out, roberto);

    writeTeacher(out, 3, 1143234567, "KAREN MARGARITA", "PADILLA OROZCO", "B002");
    ContractSpec karen = contract(3, 1143234567, "1", "DOC03", 20, date(2026, 1, 26), 'C', 'A', 0);
    karen.lines = {
        line("MAT101", "N1", "", '2', none, hours(18, 0, 21, 0), 3, 20, start, end, "C1"),
        line("MAT101", "N1", "", '4', none, hours(18, 0, 21, 0), 3, 20, start, end, "C1")};
    writeContract(out, karen);

    // Two active contracts of one teacher whose Tuesday lines share an hour (08:00–10:00
    // against 09:00–11:00), and whose Monday nights meet at 20:00 without sharing time: the
    // week picture outlines the Tuesday blocks and saving either line asks first.
    writeTeacher(out, 3, 1045678123, "PAULA ANDREA", "OSORIO QUINTERO", "B003");
    ContractSpec paula1 = contract(3, 1045678123, "1", "DOC01", 10, date(2026, 1, 26), 'H', 'A', 1);
    paula1.centre = "C01";
    paula1.lines = {
        line("ANA101", "G2", "", '2', hours(8, 0, 10, 0), none, 2, 10, start, end, "C1"),
        line("ANA101", "G2", "", '4', hours(8, 0, 10, 0), none, 2, 10, start, end, "C1"),
        line("BIO101", "N2", "", '1', none, hours(18, 0, 20, 0), 2, 10, start, end, "C1")};
    writeContract(out, paula1);
    ContractSpec paula2 = contract(3, 1045678123, "2", "DOC03", 20, date(2026, 1, 26), 'C', 'A', 0);
    paula2.centre = "C02";
    // The clash hangs on the 9:00 start: from 10:00 this line would only touch the other
    // contract's 8:00 to 10:00. The same holds for the Monday line, which would start to overlap
    // if it began before 20:00.
    paula2.lines = {
        line("MAT101", "G4", "", '2', hours(9, 0, 11, 0), none, 2, 20, start, end, "C1"),
        line("MAT101", "G4", "", '5', hours(14, 0, 16, 0), none, 2, 20, start, end, "C1"),
        line("MAT101", "N3", "01", '1', none, hours(20, 0, 22, 0), 2, 20, start, end, "C1")};
    writeContract(out, paula2);
}

}  // namespace

// An exception from any contract leaves through here uncaught, so undoing the rows already
// inserted is up to the caller.
void writeTeachers(DemoWriter& out) {
    writeCompany1(out);
    writeCompany2(out);
    writeCompany3(out);
}

}  // namespace zd::server::demo
