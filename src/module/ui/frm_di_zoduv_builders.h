#pragma once
// Small builders of the main form's controls, shared by the files that build its parts.
// Every control is created as a Qt child of `parent` (which owns it); data sources are not
// owned (either may go first).
#include <QColor>

class QLabel;
class QWidget;

namespace zd::db {
class DataSource;
}
namespace zd::widgets {
class DBEdit;
}
namespace zd::suite {
class TZPField;
}

namespace zd::module::ui::controls {

// The background of read-only edits and grid columns (233, 233, 233).
inline const QColor kGrey{233, 233, 233};

QLabel* label(const char* caption, QWidget* parent);  // caption in UTF-8
// The label of `field` (its buddy: the mnemonic and a screen reader's relation), named
// `name` (objectName) unless null. The page places it over the field, left edges equal.
QLabel* labelFor(const char* name, const char* caption, QWidget* field, QWidget* parent);
// An edit of `field`; width in pixels, 0 leaves it to the layout.
widgets::DBEdit* edit(db::DataSource& source, const char* field, QWidget* parent, int width = 0);
// A read-only edit that never takes the focus (names shown beside codes).
widgets::DBEdit* shownEdit(db::DataSource& source, const char* field, QWidget* parent,
                           int width = 0);
// shownEdit with the grey background.
widgets::DBEdit* greyEdit(db::DataSource& source, const char* field, QWidget* parent,
                          int width = 0);
// A lookup button with its hint (none when null); like every button of the form it never
// takes the focus. Its settings and click are wired elsewhere.
suite::TZPField* lookupButton(const char* hint, QWidget* parent);

}  // namespace zd::module::ui::controls
