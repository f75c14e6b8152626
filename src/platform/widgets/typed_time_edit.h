#pragma once
// TypedTimeEdit: a time picker ("HH:mm:ss") whose typed entry is read as typed.
//
// Qt's own time edit moves to the next section by itself once a section is full, and then
// takes a typed separator as a further move: "10:00" there lands in the seconds and keeps
// the clock's minutes. Here the keys typed since the entry began are read as one time text
// (tryTextToTime, format_settings.h):
// - an entry begins at the section the cursor is in; the sections before it keep their
//   value, the ones after it that are not typed are 0 ("10" reads 10:00:00);
// - a section takes one or two digits; it is complete after two, or after one that no
//   second digit could follow ("9" of the hour, "7" of the minutes), and the next digit goes
//   to the next section — so "1000", "10:00", "10:00:00" and "930" read 10:00:00, 10:00:00,
//   10:00:00 and 09:30:00;
// - ':' completes the section being typed; right after a section completed itself it is
//   that same separator and moves nothing;
// - a digit that would make the section impossible (a third hour digit making 25) is
//   refused with a beep; Backspace takes back the last typed character.
// Any other key (arrows, Tab, Enter, a click) ends the entry and works as in Qt's editor.
// The editor shows the time read after every key, the section to type next selected.
#include <QTimeEdit>
#include <array>

namespace zd::widgets {

class TypedTimeEdit : public QTimeEdit {
    Q_OBJECT
public:
    explicit TypedTimeEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool typeDigit(int digit);
    bool typeSeparator();
    bool takeBack();
    void beginEntry();
    void endEntry() { typing_ = false; }
    void showTyped();

    bool typing_ = false;
    bool justCompleted_ = false;  // the last key completed a section by itself
    int section_ = 0;             // the section being typed (3: all done)
    int firstSection_ = 0;        // where the entry began
    QTime base_;                  // the time when the entry began
    std::array<QString, 3> typed_;
};

}  // namespace zd::widgets
