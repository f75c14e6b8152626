#pragma once
// The cell editors of a DBGrid: a drop-down (that also accepts typing) for a column with a
// pick list, an EllipsisEditor for a column with an ellipsis button, a plain line edit
// otherwise. A value the field refuses is kept: the delegate remembers the typed text and
// emits editRefused(index) so the grid can reopen the editor with it.
// An editor is at least as wide as the value it opens with (a pick list's, as its longest
// item), up to the grid's right edge, so the whole value shows, and a pick list's list is as
// wide as its longest item; a value that does not fit its cell shows whole in its tooltip.
// Ctrl+Tab in an editor keeps what was typed, closes the editor and leaves the grid as the
// grid's own Ctrl+Tab does.
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

namespace zd::widgets {

class DataSetTableModel;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(DataSetTableModel& model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The width a cell needs to show `text` whole, its text margins included (trailing blanks
    // do not count); in a narrower cell the text shows whole in the tooltip.
    static int cellWidthFor(const QFontMetrics& metrics, const QString& text);
    // The text an editor of this delegate holds.
    static QString editorText(QWidget* editor);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

signals:
    void ellipsisClicked(const QModelIndex& index) const;
    void editRefused(const QModelIndex& index) const;

private:
    QWidget* newEditor(QWidget* parent, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const;

    DataSetTableModel& model_;
    // A refused text waits for the next editor of its cell.
    mutable QPersistentModelIndex refused_;
    mutable QString refusedText_;
    mutable QPointer<QWidget> refusedEditor_;
};

}  // namespace zd::widgets
