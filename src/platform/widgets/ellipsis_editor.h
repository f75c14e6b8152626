#pragma once
// The cell editor of a grid column with an ellipsis button: a line edit and a "..." button
// beside it. Pressing the button (or Ctrl+Enter in the edit) emits buttonClicked().
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace zd::widgets {

class EllipsisEditor : public QWidget {
    Q_OBJECT
public:
    explicit EllipsisEditor(QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* button() const { return button_; }
    QString text() const;
    void setText(const QString& text);

signals:
    void buttonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QToolButton* button_;
};

}  // namespace zd::widgets
