/*
 * Translates between the list position of an item and the code stored in the bound field. The
 * codes run parallel to the items, so both are filled and cleared together. A choice writes its
 * code to the field, and the selection is then looked up again from the field's text.
 */
#include "platform/widgets/db_combo_box.h"

#include <QSignalBlocker>
#include <exception>

#include "platform/db/field.h"
#include "platform/widgets/code_match.h"

namespace zd::widgets {

DBComboBox::DBComboBox(QWidget* parent)
    : QComboBox(parent), onError(errorBoxFor(this)), link_([this] { showFieldValue(); }, [] {}) {
    // Qt emits activated for a user's choice and not for setCurrentIndex, so showing a value does
    // not write it back.
    connect(this, &QComboBox::activated, this, [this](int index) { chooseItem(index); });
}

void DBComboBox::clearItems() {
    const QSignalBlocker block(this);
    clear();
    codes_.clear();
}

void DBComboBox::addItem(const std::string& text, const std::string& code) {
    {
        const QSignalBlocker block(this);
        QComboBox::addItem(QString::fromStdString(text));
        codes_.push_back(code);
    }
    showFieldValue();
}

void DBComboBox::setItems(const std::vector<std::string>& texts,
                          const std::vector<std::string>& codes) {
    clearItems();
    {
        const QSignalBlocker block(this);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            QComboBox::addItem(QString::fromStdString(texts[i]));
            // Texts "Yes", "No" with the single code "S" give the codes "S", "No".
            codes_.push_back(i < codes.size() ? codes[i] : texts[i]);
        }
    }
    showFieldValue();
}

std::string DBComboBox::codeAt(int index) const {
    if (index < 0 || index >= static_cast<int>(codes_.size())) return {};
    return codes_[static_cast<std::size_t>(index)];
}

void DBComboBox::chooseItem(int index) {
    if (index < 0 || index >= count()) return;
    try {
        if (link_.startEdit()) field()->setText(codeAt(index));
    } catch (const std::exception& e) {
        if (onError) onError(e.what());
    }
    showFieldValue();
}

void DBComboBox::showFieldValue() {
    int match = -1;
    if (db::Field* f = field()) {
        try {
            const std::string text = f->editText();
            // The search stops at the first match, so of two items with the same code the earlier
            // is selected.
            for (int i = 0; i < static_cast<int>(codes_.size()) && match < 0; ++i)
                if (sameCode(text, codes_[static_cast<std::size_t>(i)])) match = i;
        } catch (const std::exception&) {
            match = -1;
        }
    }
    const QSignalBlocker block(this);
    setCurrentIndex(match);
}

}  // namespace zd::widgets
