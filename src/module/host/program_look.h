#pragma once
// What the module's windows share whatever the machine's locale: Spanish (Qt's own dialogs
// through Debian's Qt translations, the calendar's month and day names, the week starting on
// Monday), the program's name on every message box, and the font the layout's widths were
// drawn for (Liberation Sans, metric-compatible with the original UI font) at the desktop's
// own text size (never below the layout's 8 points; the forms' pixel sizes grow with it,
// platform/widgets/layout_scale.h).
// Money and numbers take the separators of a Spanish workstation locale
// (widgets::followWorkstationNumbers); any other locale keeps the format settings' own.
class QApplication;

namespace zd::module::host {

// Applies the above; a later call applies it again (the translations replace the earlier
// ones). Missing translations or fonts leave Qt's defaults (English texts, the
// system font) and are not an error.
void applyProgramLook(QApplication& app);

}  // namespace zd::module::host
