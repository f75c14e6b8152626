/*
 * Draws a week as seven day columns by half-hour rows, with a block for each line, and reports
 * which block the mouse is on. Positions are not stored: painting, clicks and tooltips all compute
 * them from the widget's current size through `geometry` and `blockRect`, so what is drawn and
 * what is hit agree after a resize. The owner supplies either a picture or a problem text, each
 * replacing the other. Clicks go out through callbacks as line rows, and only for blocks of the
 * current contract.
 */
#include "module/ui/week_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "module/data/schedule_vocabulary.h"
#include "module/report/week_palette.h"

namespace zd::module::ui {
namespace {

constexpr double kHourMargin = 46;  // pixels: the hours' column
constexpr double kHeadingHeight = 22;
// Taken off both sides of a block, so two neighbouring lanes stand 4 pixels apart.
constexpr double kBlockGap = 2;

QColor colour(unsigned rgb) {
    return QColor::fromRgb(rgb);
}

QString joined(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts << QString::fromStdString(line);
    return texts.join(QLatin1Char('\n'));
}

}  // namespace

WeekView::WeekView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GrdHorarioSemanal"));
    setAccessibleName(QStringLiteral("Horario semanal del docente"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setMouseTracking(false);
}

void WeekView::setPicture(WeekPicture picture, int currentRow) {
    picture_ = std::move(picture);
    currentRow_ = currentRow;
    problem_.clear();
    update();
}

// Emptying the picture leaves no blocks to click or point at behind the message.
void WeekView::setProblem(const std::string& text) {
    picture_ = WeekPicture{};
    problem_ = QString::fromStdString(text);
    update();
}

QSize WeekView::sizeHint() const {
    return {900, 560};
}

QSize WeekView::minimumSizeHint() const {
    return {560, 360};
}

// Sizes are fractions of the space left after the margins; a width of 900 gives columns of (900 -
// 46 - 1) / 7, about 121.9 pixels. The pixel taken off keeps the last grid line inside the widget.
// At least one row is assumed, so an empty picture does not divide by zero.
WeekView::Geometry WeekView::geometry() const {
    const double rows = std::max(1, picture_.rowCount());
    return {kHourMargin, kHeadingHeight, (width() - kHourMargin - 1) / 7.0,
            (height() - kHeadingHeight - 1) / rows};
}

// Spans count in seconds from midnight and 1800 of them make a row. A start of 28800 (8:00) is row
// 16; with `firstRow` 14 it lies two rows below the heading. Times between half hours fall inside
// a row. Days count from 1 and lanes from 0, so day 3 in lane 1 of 2 begins two and a half columns
// from the left. `lanes` must not be zero.
QRectF WeekView::blockRect(std::size_t index) const {
    const WeekBlock& block = picture_.blocks.at(index);
    const Geometry g = geometry();
    const double laneWidth = g.columnWidth / block.lanes;
    const double top = g.top + (block.span.start / 1800.0 - picture_.firstRow) * g.rowHeight;
    const double bottom = g.top + (block.span.end / 1800.0 - picture_.firstRow) * g.rowHeight;
    const double left = g.left + (block.line.day - 1) * g.columnWidth + block.lane * laneWidth;
    return QRectF(left + kBlockGap, top + 1, laneWidth - 2 * kBlockGap, bottom - top - 2);
}

int WeekView::blockAt(const QPointF& point) const {
    // The last painted block lies on top.
    for (std::size_t i = picture_.blocks.size(); i-- > 0;)
        if (blockRect(i).contains(point)) return static_cast<int>(i);
    return -1;
}

// A block of another contract gives -1, just as empty space does, so it cannot be selected or
// opened. Tooltips use `blockAt` instead and do cover it.
int WeekView::lineAt(const QPointF& point) const {
    const int index = blockAt(point);
    if (index < 0) return -1;
    const WeekBlock& block = picture_.blocks[static_cast<std::size_t>(index)];
    return block.currentContract ? block.line.row : -1;
}

void WeekView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Geometry g = geometry();
    paintGrid(painter, g);
    for (std::size_t i = 0; i < picture_.blocks.size(); ++i)
        paintBlock(painter, picture_.blocks[i], blockRect(i));
    if (!problem_.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(rect().adjusted(20, 40, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                         problem_);
    }
}

void WeekView::paintGrid(QPainter& painter, const Geometry& g) const {
    const double right = g.left + 7 * g.columnWidth;
    const double bottom = g.top + picture_.rowCount() * g.rowHeight;
    painter.fillRect(QRectF(0, 0, width(), g.top), colour(palette::kHeading));

    QFont heading = font();
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(Qt::black);
    for (int day = 1; day <= 7; ++day) {
        const QRectF cell(g.left + (day - 1) * g.columnWidth, 0, g.columnWidth, g.top);
        painter.drawText(cell, Qt::AlignCenter, QString::fromStdString(dayName(day)));
    }

    painter.setFont(font());
    // The upper bound is included in order to draw the line that closes the last row.
    for (int row = 0; row <= picture_.rowCount(); ++row) {
        const double y = g.top + row * g.rowHeight;
        // Parity is taken on the row of the day, not of the picture: with `firstRow` 13 (6:30) the
        // first line is a dotted half hour and the next one a full hour.
        const bool fullHour = (picture_.firstRow + row) % 2 == 0;
        painter.setPen(QPen(colour(fullHour ? palette::kHourLine : palette::kGridLine), 1,
                            fullHour ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(fullHour ? 0 : g.left, y), QPointF(right, y));
        // The closing line gets no label because there is no row beneath it. The others may use
        // two rows' height, up to the next full hour.
        if (fullHour && row < picture_.rowCount()) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(2, y + 1, g.left - 6, g.rowHeight * 2 - 2),
                             Qt::AlignRight | Qt::AlignTop,
                             QString::fromStdString(rowTimeText(picture_.firstRow + row)));
        }
    }
    painter.setPen(QPen(colour(palette::kHourLine), 1));
    for (int day = 0; day <= 7; ++day) {
        const double x = g.left + day * g.columnWidth;
        painter.drawLine(QPointF(x, 0), QPointF(x, bottom));
    }
}

void WeekView::paintBlock(QPainter& painter, const WeekBlock& block, const QRectF& rect) const {
    const palette::BlockColours c = palette::coloursOf(block);
    const double outline = block.clash ? 3 : 1;
    painter.setPen(QPen(colour(c.outline), outline));
    painter.setBrush(colour(c.fill));
    // A pen paints half its width on each side of the path. Moving the path in by that half, 1.5
    // pixels for a clash, keeps the outline within the block.
    painter.drawRoundedRect(rect.adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2), 3,
                            3);
    // Without the test for a negative row, a block with row -1 would match a `currentRow_` of -1,
    // which stands for no current line.
    if (block.currentContract && block.line.row >= 0 && block.line.row == currentRow_) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(-1.5, -1.5, 1.5, 1.5));
    }

    // As many label lines as fit, each cut with an ellipsis to the block's width.
    const QRectF text = rect.adjusted(outline + 3, outline + 1, -outline - 3, -outline);
    QFont small = font();
    // A font sized in pixels reports a point size of -1; the minimum of 7 covers that case as well
    // as very small fonts.
    small.setPointSizeF(std::max(7.0, font().pointSizeF() - 1));
    painter.setFont(small);
    painter.setPen(colour(c.text));
    const QFontMetricsF metrics(small);
    double y = text.top();
    bool first = true;
    for (const std::string& line : blockLabel(block)) {
        // A block 40 pixels high with a 1-pixel outline leaves 37 for text, so lines of 12 pixels
        // fit three times. With the 3-pixel clash outline 33 remain and only two fit. One pixel of
        // overrun is tolerated.
        if (y + metrics.height() > text.bottom() + 1) break;
        QFont lineFont = small;
        lineFont.setBold(first && block.clash);
        painter.setFont(lineFont);
        // Measured with the line's own font, since the bold first line of a clash is wider than
        // the regular text.
        const QString shown = QFontMetricsF(lineFont).elidedText(QString::fromStdString(line),
                                                                 Qt::ElideRight, text.width());
        painter.drawText(QRectF(text.left(), y, text.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, shown);
        y += metrics.height();
        first = false;
    }
}

void WeekView::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const int row = lineAt(event->position());
    if (row >= 0 && onLineClicked) onLineClicked(row);
}

// Qt sends an ordinary press before the double click, so `onLineClicked` has already run for the
// first click when `onLineOpened` is called.
void WeekView::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const int row = lineAt(event->position());
    if (row >= 0 && onLineOpened) onLineOpened(row);
}

bool WeekView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = blockAt(help->pos());
        if (index < 0) {
            // Hides a tooltip still showing from a block when the pointer now rests on empty
            // space.
            QToolTip::hideText();
        } else {
            const WeekBlock& block = picture_.blocks[static_cast<std::size_t>(index)];
            std::vector<std::string> lines = blockLabel(block);
            if (!block.clashesWith.empty()) lines.push_back("Se cruza con:");
            for (const std::string& other : block.clashesWith) lines.push_back("- " + other);
            QToolTip::showText(help->globalPos(), joined(lines), this);
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace zd::module::ui
