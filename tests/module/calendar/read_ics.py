#!/usr/bin/python3
# Reads an iCalendar file with python3-icalendar (an independent reader) and prints what a
# test compares: the zones, then one line per event, by UID:
#   UID|SUMMARY|DESCRIPTION (lines joined by " / ")|DTSTART|DTEND|occurrences|last occurrence
# The occurrences are counted by dateutil from the event's RRULE and DTSTART ("sin fin" for
# a rule without end).
import sys

import dateutil.rrule
import icalendar

with open(sys.argv[1], "rb") as ics:
    calendar = icalendar.Calendar.from_ical(ics.read())
print("version:", calendar["VERSION"], "zones:", ",".join(
    str(zone["TZID"]) for zone in calendar.walk("VTIMEZONE")))
lines = []
for event in calendar.walk("VEVENT"):
    start, end = event.decoded("DTSTART"), event.decoded("DTEND")
    rule = event["RRULE"]
    if "UNTIL" in rule or "COUNT" in rule:
        dates = list(dateutil.rrule.rrulestr(rule.to_ical().decode(), dtstart=start))
        occurrences, last = str(len(dates)), dates[-1].isoformat()
    else:
        occurrences, last = "sin fin", ""
    lines.append("|".join([str(event["UID"]), str(event["SUMMARY"]),
                           str(event["DESCRIPTION"]).replace("\n", " / "), start.isoformat(),
                           end.isoformat(), ",".join(rule["FREQ"]), occurrences, last]))
for line in sorted(lines):
    print(line)
