/*
 * Gathers the typed digits as one text per section and, after each key of an entry, builds the
 * whole time anew from these texts and the time at which the entry began. The first digit or ':'
 * opens an entry; other keys, a click or a new focus close it, and the next digit then starts
 * afresh at the current section.
 */
#include "platform/widgets/typed_time_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "platform/core/format_settings.h"

namespace zd::widgets {
namespace {

constexpr std::array<int, 3> kLargest = {23, 59, 59};  // hours, minutes, seconds

int part(const QTime& time, int section) {
    return section == 0 ? time.hour() : section == 1 ? time.minute() : time.second();
}

}  // namespace

TypedTimeEdit::TypedTimeEdit(QWidget* parent) : QTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

void TypedTimeEdit::keyPressEvent(QKeyEvent* event) {
    // Keypad digits carry the keypad modifier, and many keyboard layouts need Shift for ':', so
    // neither makes a key a command.
    const bool plain = !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    const QString text = event->text();
    bool handled = false;
    if (plain && text.size() == 1 && text[0].isDigit()) {
        if (!typing_) beginEntry();
        handled = typeDigit(text[0].digitValue());
    } else if (plain && text == QStringLiteral(":")) {
        if (!typing_) beginEntry();
        handled = typeSeparator();
    } else if (plain && event->key() == Qt::Key_Backspace && typing_) {
        handled = takeBack();
    } else {
        endEntry();
        QTimeEdit::keyPressEvent(event);
        return;
    }
    if (!handled) QApplication::beep();
    // Done after a refused key too; the event is accepted either way, so Qt's editor never handles
    // a key of the entry itself.
    showTyped();
    event->accept();
}

void TypedTimeEdit::focusInEvent(QFocusEvent* event) {
    endEntry();
    QTimeEdit::focusInEvent(event);
}

void TypedTimeEdit::mousePressEvent(QMouseEvent* event) {
    endEntry();
    QTimeEdit::mousePressEvent(event);
}

void TypedTimeEdit::beginEntry() {
    typing_ = true;
    justCompleted_ = false;
    // Kept apart because showTyped changes time() after each key, while the sections before the
    // first typed one must keep their starting value.
    base_ = time();
    firstSection_ = std::clamp(currentSectionIndex(), 0, 2);
    section_ = firstSection_;
    typed_ = {};
}

// "930" from the hours: 9 completes the hour since 90 > 23, 3 waits since 30 <= 59, and 0 makes
// the minutes 30, complete with two digits. A refused digit changes nothing.
bool TypedTimeEdit::typeDigit(int digit) {
    if (section_ > 2) return false;
    QString& typing = typed_[static_cast<std::size_t>(section_)];
    const int largest = kLargest[static_cast<std::size_t>(section_)];
    const int value = typing.toInt() * 10 + digit;
    if (value > largest) return false;
    typing += QChar(u'0' + digit);
    // Complete after two digits, or after one that no second digit could follow.
    justCompleted_ = typing.size() == 2 || value * 10 > largest;
    if (justCompleted_) ++section_;
    return true;
}

// After "10" the hour has already moved on, so the first ':' is only swallowed; a second one finds
// the minutes empty and is refused. After "1" the ':' does the moving.
bool TypedTimeEdit::typeSeparator() {
    if (justCompleted_) {
        justCompleted_ = false;  // the separator of the section that completed itself
        return true;
    }
    if (section_ > 2 || typed_[static_cast<std::size_t>(section_)].isEmpty()) return false;
    ++section_;
    return true;
}

// With "10" typed the current section is the empty minutes, so it steps back to the hour and
// leaves "1". It never steps before the section where the entry began.
bool TypedTimeEdit::takeBack() {
    justCompleted_ = false;
    if (section_ > 2 || typed_[static_cast<std::size_t>(section_)].isEmpty()) {
        if (section_ == firstSection_) return false;
        --section_;
    }
    QString& typing = typed_[static_cast<std::size_t>(section_)];
    if (!typing.isEmpty()) typing.chop(1);
    return true;
}

// The entry as a time text "H:M:S" read with the process's own time reading.
void TypedTimeEdit::showTyped() {
    // An entry begun in the minutes of 08:15:20 with "4" gives "8:4:0". A text that cannot be read
    // leaves the shown time as it was.
    QStringList parts;
    for (int s = 0; s < 3; ++s) {
        const QString& typing = typed_[static_cast<std::size_t>(s)];
        if (s < firstSection_)
            parts << QString::number(part(base_, s));
        else
            parts << (typing.isEmpty() ? QStringLiteral("0") : typing);
    }
    if (const std::optional<DateTime> read =
            tryTextToTime(parts.join(QLatin1Char(':')).toStdString())) {
        const DateTime::Parts p = read->parts();
        setTime(QTime(p.hour, p.minute, p.second));
    }
    setSelectedSection(sectionAt(section_));
}

}  // namespace zd::widgets
