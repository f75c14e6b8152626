#pragma once
// `GrdHorarioSemanal`: the week picture painted (week_blocks.h). Monday to Sunday as
// columns under a heading row, the picture's half hours as rows with the full hours written
// in the left margin, and each block in its day, lane and hours, filled in its colours
// (week_palette.h), labelled with as many of its texts as fit, the current line's block
// framed. Everything scales with the widget; its tooltip names a block in full.
//
// A click on a block of the current contract reports its line (its row in the line set) to
// onLineClicked; a double click also to onLineOpened. Other contracts' blocks report nothing.
#include <QWidget>
#include <functional>
#include <string>

#include "module/lines/week_blocks.h"

namespace zd::module::ui {

class WeekView : public QWidget {
    Q_OBJECT
public:
    explicit WeekView(QWidget* parent = nullptr);

    void setPicture(WeekPicture picture, int currentRow);
    const WeekPicture& picture() const { return picture_; }
    // Shown instead of the picture (a failed read), until the next setPicture.
    void setProblem(const std::string& text);

    // Where block `index` of the picture is painted, in widget pixels.
    QRectF blockRect(std::size_t index) const;
    // The index of the block under `point`, -1 when none.
    int blockAt(const QPointF& point) const;

    std::function<void(int row)> onLineClicked, onLineOpened;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;  // tooltips

private:
    struct Geometry {
        double left, top, columnWidth, rowHeight;
    };
    Geometry geometry() const;
    void paintGrid(QPainter& painter, const Geometry& g) const;
    void paintBlock(QPainter& painter, const WeekBlock& block, const QRectF& rect) const;
    int lineAt(const QPointF& point) const;

    WeekPicture picture_;
    int currentRow_ = -1;
    QString problem_;
};

}  // namespace zd::module::ui
