/*
 * Carries a click into the bound field and then redraws the tick from the field's own text, so a
 * refused click is undone by the same path that shows a successful one.
 */
#include "platform/widgets/db_check_box.h"

#include <exception>

#include "platform/db/field.h"
#include "platform/widgets/code_match.h"

namespace zd::widgets {

DBCheckBox::DBCheckBox(QWidget* parent)
    : QCheckBox(parent), onError(errorBoxFor(this)), link_([this] { showFieldValue(); }, [] {}) {
    // Uses clicked because setChecked does not emit it: showing a field value can never be taken
    // for a user's choice and written back.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) { onUserClick(checked); });
}

void DBCheckBox::setValues(std::string checked, std::string unchecked) {
    valueChecked_ = std::move(checked);
    valueUnchecked_ = std::move(unchecked);
    showFieldValue();
}

void DBCheckBox::onUserClick(bool checked) {
    try {
        if (link_.startEdit()) field()->setText(checked ? valueChecked_ : valueUnchecked_);
    } catch (const std::exception& e) {
        if (onError) onError(e.what());
    }
    showFieldValue();
}

void DBCheckBox::showFieldValue() {
    bool on = false;
    if (db::Field* f = field()) {
        try {
            on = sameCode(f->editText(), valueChecked_, false);
        } catch (const std::exception&) {
            on = false;
        }
    }
    setChecked(on);
}

}  // namespace zd::widgets
