/*
 * Cuts titles to the room their section has, offers the full title as a tooltip when it was cut,
 * and tells column changes made with the mouse from those made by code. For the latter, a press or
 * double-click opens a gesture, resize and move signals mark it as changed, and its end emits a
 * single signal however many changes came in between.
 */
#include "platform/widgets/grid_header.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QToolTip>

namespace zd::widgets {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    const auto noteChange = [this] {
        // Sizes set by code outside a gesture are not counted as the user's.
        if (inGesture_) changedInGesture_ = true;
    };
    connect(this, &QHeaderView::sectionResized, this, noteChange);
    connect(this, &QHeaderView::sectionMoved, this, noteChange);
}

QFont GridHeader::titleFont(int logicalIndex) const {
    const QVariant own =
        model() ? model()->headerData(logicalIndex, orientation(), Qt::FontRole) : QVariant();
    // A font supplied by the model takes precedence over the header's own, so the width is
    // measured with the font of that title.
    return own.canConvert<QFont>() ? own.value<QFont>() : font();
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    QStyleOptionHeader section = *option;
    // Built from the section's own size, because shownTitle() calls this with an option that
    // carries no section rectangle.
    section.rect = QRect(0, 0, sectionSize(logicalIndex), height());
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this).width();
    QFont painted = titleFont(logicalIndex);
    if (option->state & QStyle::State_On) painted.setBold(true);  // how the style paints it
    option->text = QFontMetrics(painted).elidedText(option->text, Qt::ElideRight, room);
}

// Goes through the same steps as painting does, so the tooltip's test agrees with the title on
// screen.
QString GridHeader::shownTitle(int logicalIndex) const {
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    return option.text;
}

bool GridHeader::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip || !model()) return QHeaderView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int logical = logicalIndexAt(help->pos());
    const QString title =
        logical < 0 ? QString()
                    : model()->headerData(logical, orientation(), Qt::DisplayRole).toString();
    // Any difference means the title was cut. Outside the sections the title is empty, and an open
    // tooltip is hidden.
    if (title.isEmpty() || shownTitle(logical) == title)
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), title, viewport());
    return true;
}

void GridHeader::mousePressEvent(QMouseEvent* event) {
    // Set before the base class runs, as its handling may already change sections.
    inGesture_ = true;
    changedInGesture_ = false;
    QHeaderView::mousePressEvent(event);
}

// A double-click on a section's edge fits its column (QTableView does it on this event).
void GridHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this event in place of a second press, so it has to open a gesture itself. The
    // release that follows finds the gesture closed and emits nothing.
    inGesture_ = true;
    changedInGesture_ = false;
    QHeaderView::mouseDoubleClickEvent(event);
    endGesture();
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event) {
    // The base class drops a dragged section here, so the gesture must still be open while it
    // runs.
    QHeaderView::mouseReleaseEvent(event);
    endGesture();
}

void GridHeader::endGesture() {
    const bool changed = inGesture_ && changedInGesture_;
    // Cleared before the signal, so that resizing done by its handlers is not taken for the
    // user's.
    inGesture_ = false;
    changedInGesture_ = false;
    if (changed) emit columnsChangedByUser();
}

}  // namespace zd::widgets
