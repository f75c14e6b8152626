/*
 * Keeps a set of radio buttons and one field in step, with the field as the authority. A click
 * goes through clickItem() to the field, and showFieldValue() then reads the field back, so the
 * buttons reflect what was stored rather than what was pressed. Changes reported by the link take
 * that second half alone. Button ids are the item indexes, which ties buttons, captions and values
 * together.
 */
#include "platform/widgets/db_radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>
#include <exception>

#include "platform/db/field.h"
#include "platform/widgets/code_match.h"

namespace zd::widgets {

DBRadioGroup::DBRadioGroup(QWidget* parent)
    : QGroupBox(parent),
      onError(errorBoxFor(this)),
      buttons_(new QButtonGroup(this)),
      grid_(new QGridLayout(this)),
      link_([this] { showFieldValue(); }, [] {}) {
    // idClicked comes from clicks, not from setChecked(), so showFieldValue() can check buttons
    // without writing to the field.
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) { clickItem(id); });
}

void DBRadioGroup::setItems(std::vector<std::string> captions, std::vector<std::string> values) {
    captions_ = std::move(captions);
    values_ = std::move(values);
    rebuild();
}

void DBRadioGroup::setColumns(int columns) {
    // rebuild() divides by this number, so it must not be zero.
    columns_ = std::max(1, columns);
    rebuild();
}

int DBRadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void DBRadioGroup::clickItem(int index) {
    if (index < 0 || index >= count()) return;
    try {
        if (link_.startEdit()) field()->setText(valueAt(index));
    } catch (const std::exception& e) {
        if (onError) onError(e.what());
    }
    // Runs after a refusal too: Qt has already checked the pressed button, and this puts the check
    // back.
    showFieldValue();
}

void DBRadioGroup::rebuild() {
    for (QAbstractButton* b : buttons_->buttons()) {
        buttons_->removeButton(b);
        delete b;
    }
    for (int i = 0; i < count(); ++i) {
        auto* button = new QRadioButton(QString::fromStdString(captions_[i]), this);
        buttons_->addButton(button, i);
        // With 2 columns, item 5 goes to row 2, column 1.
        grid_->addWidget(button, i / columns_, i % columns_);
    }
    showFieldValue();
}

std::string DBRadioGroup::valueAt(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // Values may be fewer than captions: with 3 captions and 2 values, item 2 stores its caption.
    // The index must be below count().
    return i < values_.size() ? values_[i] : captions_[i];
}

void DBRadioGroup::showFieldValue() {
    int match = -1;
    if (db::Field* f = field()) {
        try {
            const std::string text = f->editText();
            // The first of several equal values wins.
            for (int i = 0; i < count() && match < 0; ++i)
                if (sameCode(text, valueAt(i))) match = i;
        } catch (const std::exception&) {
            match = -1;
        }
    }
    // An exclusive group does not let its checked button be unchecked, which is needed when no
    // value matches.
    buttons_->setExclusive(false);
    for (QAbstractButton* b : buttons_->buttons()) b->setChecked(buttons_->id(b) == match);
    buttons_->setExclusive(true);
}

}  // namespace zd::widgets
