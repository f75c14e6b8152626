#pragma once
// TSpeedButton and TMenuItem: a tool button and a menu entry whose click runs a handler
// that the owner sets (OnClick, with the button or entry as sender). Click() raises the
// click from code exactly as a user click does, also while the control is disabled or
// hidden. An error of the handler is shown in the suite's error box.
#include <QAction>
#include <QToolButton>
#include <functional>

namespace zd::suite {

using ClickHandler = std::function<void(QObject& sender)>;

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
    ClickHandler OnClick;
    void Click();

protected:
    // What a click does; by default OnClick. Controls with a behaviour of their own
    // override it.
    virtual void clickBehaviour();
};

class TMenuItem : public QAction {
    Q_OBJECT
public:
    explicit TMenuItem(const QString& caption, QObject* parent = nullptr);
    ClickHandler OnClick;
    void Click();
};

}  // namespace zd::suite
