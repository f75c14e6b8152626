/*
 * Builds the captions, data-bound edits and lookup buttons that the form's pages are assembled
 * from. The edit builders stack: greyEdit starts from shownEdit, which starts from edit, so a
 * change to edit reaches all three kinds.
 */
#include "module/ui/frm_di_zoduv_builders.h"

#include <QLabel>

#include "platform/widgets/control_names.h"
#include "platform/widgets/db_edit.h"
#include "suite/widgets/zp_field.h"

namespace zd::module::ui::controls {

QLabel* label(const char* caption, QWidget* parent) {
    return new QLabel(QString::fromUtf8(caption), parent);
}

QLabel* labelFor(const char* name, const char* caption, QWidget* field, QWidget* parent) {
    QLabel* l = label(caption, parent);
    l->setBuddy(field);
    // Callers pass null for the labels they keep in a form member.
    if (name) widgets::nameControl(l, name);
    return l;
}

widgets::DBEdit* edit(db::DataSource& source, const char* field, QWidget* parent, int width) {
    auto* e = new widgets::DBEdit(parent);
    e->setDataSource(&source);
    e->setDataField(field);
    // A fixed width makes minimum and maximum equal, so together() on the condition pages treats
    // such an edit as unable to grow.
    if (width > 0) e->setFixedWidth(width);
    return e;
}

widgets::DBEdit* shownEdit(db::DataSource& source, const char* field, QWidget* parent, int width) {
    widgets::DBEdit* e = edit(source, field, parent, width);
    e->setControlReadOnly(true);
    // Read-only alone would still leave the edit in the tab order.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

widgets::DBEdit* greyEdit(db::DataSource& source, const char* field, QWidget* parent, int width) {
    widgets::DBEdit* e = shownEdit(source, field, parent, width);
    e->setColor(kGrey);
    return e;
}

suite::TZPField* lookupButton(const char* hint, QWidget* parent) {
    auto* b = new suite::TZPField(parent);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace zd::module::ui::controls
