#pragma once
// A teacher's week as weekly recurring calendar events: one event per span of each line
// (a line with a day-time and a night-time range gives two), from the later of the
// contract's start (NM_CONTR.FEC_INGR) and the line's first date to the earlier of the
// contract's expiry date (FEC_VENC) and the line's last date, both days included. Without
// any start the events begin on `today`; without any end they recur with no end. Only active
// lines (COD_FRAN other than "I") with a day and a span are events; a line whose dates leave
// no day is left out too, and counted.
//
// The lines are read from the server in one request (provider "DtsPHorarioDocente"): the
// stored lines, so a line being edited is exported as last saved.
//
// Each event's uid names the line by company, teacher, contract, subject, group, subgroup,
// cycle, its place among the contract's lines with those same values (by day and start) and
// the range, so the same line gets the same uid at every export and a calendar that imports
// the file again updates its events instead of doubling them. Server errors are raised as
// the connection raises them.
#include <optional>
#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "platform/core/datetime.h"
#include "platform/core/value.h"

namespace zd::module {

struct CalendarEvent {
    std::string uid;                  // only letters, digits, '-', '%', '.' and '@'
    std::string summary;              // the subject's name, else its code
    std::string description;          // "Grupo G1\nContrato 8\nHorario diurno"
    DateTime start, end;              // the first occurrence, workstation wall-clock date and time
    std::optional<DateTime> lastDay;  // the last date an occurrence may fall on
};

struct TeacherCalendar {
    std::vector<CalendarEvent> events;  // by first occurrence, then uid
    int linesLeftOut = 0;               // active lines with a day and hours but no day to fall on
};

// The lines of `contract`, whatever the contract's state, or (allActiveContracts) every
// line of the teacher's active contracts (IND_ACTI "A") in the company.
TeacherCalendar readTeacherCalendar(server::Connection& server, int company, const Value& teacher,
                                    const std::string& contract, bool allActiveContracts,
                                    DateTime today);

// "horario-71234567.ics": a file name for the teacher's calendar.
std::string calendarFileName(const Value& teacher);

}  // namespace zd::module
