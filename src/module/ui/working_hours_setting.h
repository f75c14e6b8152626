#pragma once
// The company's working hours, inside which the free-slot suggestion places lines: kept in
// the user's settings (QSettings "horario-docentes" / "jornada", one entry per company) and
// 06:00–22:00 until the clerk changes them in the suggestion. A stored value that is not a
// valid range (free_slots.h) reads as that default.
#include "module/lines/free_slots.h"

namespace zd::module::ui {

inline constexpr WorkingHours kDefaultWorkingHours{6, 22};

WorkingHours savedWorkingHours(int company);
void saveWorkingHours(int company, const WorkingHours& hours);  // an invalid range is not kept

}  // namespace zd::module::ui
