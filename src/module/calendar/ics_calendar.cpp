/*
 * Builds a libical component tree and prints it as text. The zone is looked up first, then the
 * calendar gets its fixed properties, the zone's rules unless it is UTC, and one weekly event per
 * entry. Each add call hands the child to its parent, so only the root needs an owning pointer.
 */
#include "module/calendar/ics_calendar.h"

#include <libical/ical.h>

#include <memory>

#include "platform/core/error.h"

namespace zd::module {
namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Copies the clock fields and attaches the zone without shifting the hour, so `value` must already
// be local to `zone`.
icaltimetype icalTime(DateTime value, icaltimezone* zone) {
    const DateTime::Parts p = value.parts();
    icaltimetype t = icaltime_null_time();
    t.year = p.year;
    t.month = p.month;
    t.day = p.day;
    t.hour = p.hour;
    t.minute = p.minute;
    t.second = p.second;
    return icaltime_set_timezone(&t, zone);
}

// DTSTART / DTEND at `value` in `zone`, with its TZID unless the zone is UTC.
icalproperty* zonedTime(icalproperty* (*make)(icaltimetype), DateTime value, icaltimezone* zone) {
    icalproperty* property = make(icalTime(value, zone));
    // UTC is recognised by pointer, as libical keeps a single UTC zone object; its times are
    // written with a trailing Z, which must not be combined with a TZID.
    if (zone != icaltimezone_get_utc_timezone())
        icalproperty_add_parameter(property, icalparameter_new_tzid(icaltimezone_get_tzid(zone)));
    return property;
}

icalcomponent* eventOf(const CalendarEvent& e, icaltimezone* zone, icaltimetype stamp) {
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(e.uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, zonedTime(icalproperty_new_dtstart, e.start, zone));
    icalcomponent_add_property(event, zonedTime(icalproperty_new_dtend, e.end, zone));
    icalrecurrencetype rule;
    // The struct starts uninitialised; clearing it marks the BY lists as unused and leaves `until`
    // null, which means no end when there is no last day.
    icalrecurrencetype_clear(&rule);
    rule.freq = ICAL_WEEKLY_RECURRENCE;
    if (e.lastDay) {
        const DateTime lastStart = DateTime::combine(*e.lastDay, e.start);
        // UNTIL is inclusive, so using the start time on the last day keeps that day's occurrence.
        // In America/Bogota (UTC-5) an 08:00 start gives 13:00 UTC, while a 20:00 start gives
        // 01:00 UTC on the following day.
        rule.until =
            icaltime_convert_to_zone(icalTime(lastStart, zone), icaltimezone_get_utc_timezone());
    }
    icalcomponent_add_property(event, icalproperty_new_rrule(rule));
    icalcomponent_add_property(event, icalproperty_new_summary(e.summary.c_str()));
    icalcomponent_add_property(event, icalproperty_new_description(e.description.c_str()));
    return event;
}

}  // namespace

std::string icsCalendar(const std::vector<CalendarEvent>& events, const std::string& timeZone,
                        DateTime stampUtc) {
    // The zone belongs to libical and is not freed here.
    icaltimezone* zone = icaltimezone_get_builtin_timezone(timeZone.c_str());
    if (!zone) throw Error("La zona horaria \"" + timeZone + "\" de esta estación no se conoce.");

    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid("-//Horario de Docentes//ES"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    if (zone != icaltimezone_get_utc_timezone()) {
        icalcomponent* rules = icaltimezone_get_component(zone);
        if (!rules) throw Error("La zona horaria \"" + timeZone + "\" no tiene reglas.");
        // The calendar frees its children, so it gets a clone; adding `rules` itself would let it
        // destroy libical's own zone data.
        icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(rules));
    }
    const icaltimetype stamp = icalTime(stampUtc, icaltimezone_get_utc_timezone());
    for (const CalendarEvent& e : events)
        icalcomponent_add_component(calendar.get(), eventOf(e, zone, stamp));

    // The _r variant returns a buffer the caller owns, hence the copy into a string and the
    // explicit free.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    if (!text) throw Error("No se pudo escribir el calendario.");
    std::string ics(text);
    icalmemory_free_buffer(text);
    return ics;
}

}  // namespace zd::module
