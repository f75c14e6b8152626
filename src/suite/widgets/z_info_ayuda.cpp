/*
 * Keeps one entry per label with its program path and keys, and shows them when the label is
 * pressed. Both assignment methods reach the entry through entryFor(), which also installs this
 * object as the label's event filter; a press then goes from eventFilter() to informationFor(),
 * which reads the field values at that moment.
 */
#include "suite/widgets/z_info_ayuda.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

#include "platform/core/text.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "suite/services/dialogs.h"

namespace zd::suite {
namespace {

// Empty names are kept, because keys and fields are paired by position: "A;;C" gives "A", "" and
// "C", and "A;" gives "A" and "". A wholly blank string gives no names.
std::vector<std::string> splitNames(const std::string& names) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : names) {
        if (c == ';') {
            parts.push_back(trim(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!trim(part).empty() || !parts.empty()) parts.push_back(trim(part));
    return parts;
}

}  // namespace

TZInfoAyuda::TZInfoAyuda(QObject* parent) : QObject(parent) {}

void TZInfoAyuda::AsignarEventosMouseDown(const std::vector<QLabel*>& labels,
                                          const std::vector<std::string>& paths) {
    // Labels of an earlier call lose their path but keep their keys and their event filter.
    for (Entry& e : entries_) {
        e.path.clear();
        e.hasPath = false;
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i]) continue;
        Entry& e = entryFor(labels[i]);
        // With three labels and two paths, the third (i = 2) gets none. A null label still uses up
        // its position, so later labels keep their own paths.
        e.hasPath = i < paths.size();
        e.path = e.hasPath ? paths[i] : std::string();
    }
}

void TZInfoAyuda::CrearLlavesInformacion(const std::string& keyNames, const std::string& fieldNames,
                                         QLabel* label) {
    if (label) entryFor(label).keys = Keys{keyNames, fieldNames};
}

std::string TZInfoAyuda::pathOf(const QLabel* label) const {
    const Entry* e = entryOf(label);
    return e ? e->path : std::string();
}

TZInfoAyuda::Keys TZInfoAyuda::keysOf(const QLabel* label) const {
    const Entry* e = entryOf(label);
    return e ? e->keys : Keys{};
}

std::string TZInfoAyuda::informationFor(const QLabel* label) const {
    const Entry* e = entryOf(label);
    if (!e || !e->hasPath) return {};
    std::string text = "Programa: " + e->path;
    const std::vector<std::string> keys = splitNames(e->keys.keyNames);
    const std::vector<std::string> fields = splitNames(e->keys.fieldNames);
    const db::DataSet* ds = DataSource ? DataSource->dataSet() : nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string value;
        // A key without a matching field, or with no open dataset, is still listed with an empty
        // value: keys "A;B" with fields "X" end in "B = ".
        const db::Field* f =
            ds && ds->active() && i < fields.size() ? ds->findField(fields[i]) : nullptr;
        if (f) value = trim(f->displayText());
        text += "\n" + keys[i] + " = " + value;
    }
    return text;
}

bool TZInfoAyuda::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // A watched object that is no label casts to null, which matches no entry and gives an
        // empty text.
        const std::string info = informationFor(qobject_cast<QLabel*>(watched));
        if (!info.empty()) runShowingErrors([&] { dialogs().information(info); });
    }
    // The base filter returns false, so the label still receives the press.
    return QObject::eventFilter(watched, event);
}

TZInfoAyuda::Entry* TZInfoAyuda::entryOf(const QLabel* label) {
    // The null test matters: an entry whose label was destroyed holds null and would otherwise
    // match a null argument.
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [label](const Entry& e) { return label && e.label == label; });
    return it == entries_.end() ? nullptr : &*it;
}

const TZInfoAyuda::Entry* TZInfoAyuda::entryOf(const QLabel* label) const {
    return const_cast<TZInfoAyuda*>(this)->entryOf(label);
}

// The label must not be null. The reference holds only until the next call, which may erase
// entries or grow the vector.
TZInfoAyuda::Entry& TZInfoAyuda::entryFor(QLabel* label) {
    std::erase_if(entries_, [](const Entry& e) { return e.label.isNull(); });
    if (Entry* e = entryOf(label)) return *e;
    label->installEventFilter(this);
    entries_.push_back(Entry{label, {}, false, {}});
    return entries_.back();
}

}  // namespace zd::suite
