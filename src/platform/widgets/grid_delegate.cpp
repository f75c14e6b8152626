/*
 * Makes, fills, reads back and sizes the editors a grid opens in its cells. createEditor picks the
 * kind of editor from the model's column, setEditorData fills it, and setModelData writes its text
 * back when it differs from the cell's. A text the model refuses takes a loop through the mutable
 * members: setModelData stores cell and text, the next createEditor for that cell ties them to the
 * new widget, and setEditorData then shows the text instead of the stored value, once. eventFilter
 * and helpEvent add Ctrl+Tab and the tooltip of a cut value.
 */
#include "platform/widgets/grid_delegate.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolTip>

#include <QComboBox>
#include <QLineEdit>

#include "platform/widgets/dataset_table_model.h"
#include "platform/widgets/ellipsis_editor.h"

namespace zd::widgets {

namespace {

// Added to the text width because the popup must also hold these parts: an item 150 pixels wide
// gives a list of at least 182.
constexpr int kListMargins = 32;  // the list's frame, item margins and a scroll bar

int widestItem(const QComboBox& combo) {
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i)
        widest = std::max(widest, combo.fontMetrics().horizontalAdvance(combo.itemText(i)));
    return widest;
}

}  // namespace

// The model is kept by reference and read each time an editor is made, so it must outlive the
// delegate's use.
GridDelegate::GridDelegate(DataSetTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = newEditor(parent, option, index);
    // An editor for another cell leaves the refusal waiting. The validity test matters because the
    // persistent index turns invalid when its row goes away, and two invalid indexes compare
    // equal.
    if (refused_.isValid() && refused_ == index) {
        refusedEditor_ = editor;
        refused_ = QPersistentModelIndex();
    }
    return editor;
}

QWidget* GridDelegate::newEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const GridColumn* column = model_.columnAt(index.column());
    if (column && !column->pickList.empty()) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        for (const std::string& item : column->pickList)
            combo->addItem(QString::fromStdString(item));
        // The list as wide as its longest text, whatever the column's width.
        combo->view()->setMinimumWidth(widestItem(*combo) + kListMargins);
        return combo;
    }
    if (column && column->ellipsis) {
        auto* editor = new EllipsisEditor(parent);
        // Persistent, because rows may be inserted or removed while the editor is open; a plain
        // index kept in the lambda would then point at the wrong cell.
        const QPersistentModelIndex at(index);
        connect(editor, &EllipsisEditor::buttonClicked, this,
                [this, at] { emit ellipsisClicked(at); });
        return editor;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setFrame(false);  // room for text
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    QString text = index.data(Qt::EditRole).toString();
    // Being a QPointer, refusedEditor_ turns null with its widget, so a later editor at the same
    // address is not taken for it. It is cleared here so that a later refill of the same editor
    // shows the model's value.
    if (editor == refusedEditor_) {
        text = refusedText_;
        refusedEditor_ = nullptr;
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The index comes first, since changing it overwrites the edit text. A value outside the
        // pick list gives -1, which selects no item, and setEditText then still shows it.
        combo->setCurrentIndex(combo->findText(text));
        combo->setEditText(text);
        // As in a plain cell, what the clerk types replaces the value.
        if (QLineEdit* line = combo->lineEdit()) line->selectAll();
    } else if (auto* ellipsis = qobject_cast<EllipsisEditor*>(editor)) {
        ellipsis->setText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    const QString text = editorText(editor);
    if (text == index.data(Qt::EditRole).toString()) return;  // nothing typed
    if (model->setData(index, text, Qt::EditRole)) return;
    // Cell and text are stored before the signal, because a slot may reopen the editor at once and
    // createEditor must already find them.
    refused_ = QPersistentModelIndex(index);
    refusedText_ = text;
    emit editRefused(index);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QRect rect = option.rect;
    const QString text = index.data(Qt::EditRole).toString();
    const auto* combo = qobject_cast<QComboBox*>(editor);
    // Room for both frames and the inner margins, plus a square for the drop-down or "..." button:
    // with a frame of 1 and a cell 20 high, 14 for a plain edit and 34 for the other two.
    const int padding = 2 * editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 12 +
                        (qobject_cast<EllipsisEditor*>(editor) || combo ? rect.height() : 0);
    const int wanted =
        (combo ? std::max(widestItem(*combo), editor->fontMetrics().horizontalAdvance(text))
               : editor->fontMetrics().horizontalAdvance(text)) +
        padding;
    const int room = editor->parentWidget() ? editor->parentWidget()->width() - rect.left() : 0;
    // The editor grows only up to the parent's right edge and never gets narrower than its cell: a
    // cell of 60 with 200 wanted and 150 of room gives 150; with 40 of room it stays 60.
    if (wanted > rect.width()) rect.setWidth(std::max(rect.width(), std::min(wanted, room)));
    editor->setGeometry(rect);
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty() || cellWidthFor(option.fontMetrics, text) <= option.rect.width()) {
        // The tip of a neighbouring cell may still be up, so a value that fits has to hide it.
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), text, view, option.rect);
    return true;
}

bool GridDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        auto* widget = qobject_cast<QWidget*>(editor);
        QWidget* viewport = widget ? widget->parentWidget() : nullptr;
        auto* view =
            viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        // The grid is found as the parent of the editor's parent, the viewport. Committing must
        // come before closing, while the editor still holds the text; NoHint keeps the view from
        // opening the next cell. A fresh event goes to the view, as the current one belongs to the
        // editor.
        if (tab && key->modifiers().testFlag(Qt::ControlModifier) && view) {
            emit commitData(widget);
            emit closeEditor(widget, QAbstractItemDelegate::NoHint);
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
            QCoreApplication::sendEvent(view, &again);  // the grid leaves itself
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

int GridDelegate::cellWidthFor(const QFontMetrics& metrics, const QString& text) {
    constexpr int kTextMargins = 8;  // both sides, a little more than the styles draw
    // "AB" followed by three blanks is measured as "AB"; a text of blanks alone leaves just the
    // margins, 8 pixels.
    qsizetype shown = text.size();   // fixed-width texts come padded with blanks
    while (shown > 0 && text[shown - 1].isSpace()) --shown;
    return metrics.horizontalAdvance(text, static_cast<int>(shown)) + kTextMargins;
}

QString GridDelegate::editorText(QWidget* editor) {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->currentText();
    if (auto* ellipsis = qobject_cast<EllipsisEditor*>(editor)) return ellipsis->text();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
    return {};
}

}  // namespace zd::widgets
