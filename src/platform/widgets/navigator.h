#pragma once
// Navigator: a row of buttons that move through and edit the dataset of a data source.
//
// Buttons, in this order: first, prior, next, last, insert, delete, edit, post, cancel,
// refresh. Each is enabled only where its action makes sense (moves on an open set that is
// not at that end, insert on an open writable set, delete on a non-empty writable set, edit
// while browsing, post and cancel while editing, refresh on an open set while browsing:
// the clerk saves or cancels first, so nothing typed is dropped); the whole row follows
// setEnabled as any widget. Refresh reads the set again and keeps the current row by its key
// (dataset_refresh.h).
// What the clerk is typing counts: before any action but cancel and delete, the text of a
// focused edit of the same source, or of an open cell editor of a grid of it, is written into
// its field (a refusal is reported there and the action does not run).
// Delete asks onConfirm first when confirmDelete is set. Errors of an action (a refused
// post, a server error) go to onError; the dataset stays as the action left it.
#include <QWidget>
#include <array>
#include <functional>
#include <set>
#include <string>

#include "platform/db/data_source_link.h"
#include "platform/widgets/message_boxes.h"

class QToolButton;

namespace zd::db {
class DataSet;
}  // namespace zd::db

namespace zd::widgets {

class Navigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int buttonCount = 10;

    explicit Navigator(QWidget* parent = nullptr);

    // The data source is not owned; when it goes first the navigator is left unbound.
    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_.source(); }

    void setVisibleButtons(const std::set<Button>& buttons);
    bool isButtonVisible(Button b) const;
    QToolButton* button(Button b) const;

    // Runs the button's action as a click does (nothing when the button is disabled).
    void click(Button b);

    bool confirmDelete = true;
    ErrorHandler onError;      // default: an error box
    ConfirmHandler onConfirm;  // default: a Yes/No box
    // Runs after an action that raised no error (a form moves the focus where the clerk goes
    // on: into its grid after an insert).
    std::function<void(Button)> afterAction;

private:
    db::DataSet* dataSet() const;
    void run(Button b);
    void updateButtons();

    std::set<Button> visible_;
    std::array<QToolButton*, buttonCount> buttons_{};
    db::DataSourceLink source_;
};

}  // namespace zd::widgets
