#pragma once
// A teacher's calendar (week_calendar.h) as an iCalendar file (RFC 5545), written with
// libical: one VCALENDAR (VERSION 2.0, PRODID, CALSCALE GREGORIAN, METHOD PUBLISH) with the
// VTIMEZONE of `timeZone` — an IANA name such as "America/Bogota", whose rules come from the
// system's time zone data — and one VEVENT per event: UID, DTSTAMP (`stampUtc`, in UTC),
// DTSTART and DTEND in that zone, RRULE FREQ=WEEKLY with UNTIL at the occurrence of the
// event's last day (given in UTC, as the standard requires; no UNTIL without a last day),
// SUMMARY and DESCRIPTION. Texts are escaped, lines folded and ended with CRLF by libical.
// The zone "UTC" writes every time in UTC, without a VTIMEZONE.
//
// Throws zd::Error with a Spanish message for a zone the system does not know.
#include <string>
#include <vector>

#include "module/lines/week_calendar.h"

namespace zd::module {

std::string icsCalendar(const std::vector<CalendarEvent>& events, const std::string& timeZone,
                        DateTime stampUtc);

}  // namespace zd::module
