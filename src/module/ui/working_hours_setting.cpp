/*
 * Keeps each company's working hours as two integer entries, whose paths both functions build with
 * keyOf so that what one writes the other finds. The range is checked before it is stored and
 * again when read.
 */
#include "module/ui/working_hours_setting.h"

#include <QSettings>

namespace zd::module::ui {
namespace {

QString keyOf(int company, const char* end) {
    return QStringLiteral("empresa%1/%2").arg(company).arg(QLatin1String(end));
}

}  // namespace

WorkingHours savedWorkingHours(int company) {
    const QSettings settings(QStringLiteral("horario-docentes"), QStringLiteral("jornada"));
    bool fromRead = false, toRead = false;
    const WorkingHours stored{settings.value(keyOf(company, "desde")).toInt(&fromRead),
                              settings.value(keyOf(company, "hasta")).toInt(&toRead)};
    // A missing or non-numeric half discards the other too, so a stored start is never paired with
    // the default end.
    return fromRead && toRead && stored.valid() ? stored : kDefaultWorkingHours;
}

void saveWorkingHours(int company, const WorkingHours& hours) {
    if (!hours.valid()) return;
    QSettings settings(QStringLiteral("horario-docentes"), QStringLiteral("jornada"));
    settings.setValue(keyOf(company, "desde"), hours.from);
    settings.setValue(keyOf(company, "hasta"), hours.to);
}

}  // namespace zd::module::ui
