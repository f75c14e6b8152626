#pragma once
// GridHeader: the column titles of a DBGrid.
//
// - A title wider than its section is cut on the right with "…", measured with the font it
//   is painted in (bold while its column holds the current cell); it is never clipped at
//   both ends; its tooltip shows it whole.
// - A section's size hint (Qt's) already measures its title in bold, so a fitted column keeps
//   its whole title when it becomes the current one.
// - columnsChangedByUser() is emitted once a mouse gesture on the header has ended that
//   resized or moved sections (a drag, or a double-click on a section's edge); changes made
//   by the program are not told.
#include <QHeaderView>

namespace zd::widgets {

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);

    // A section's title as it is painted: whole, or cut with "…" to fit.
    QString shownTitle(int logicalIndex) const;

signals:
    void columnsChangedByUser();

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont titleFont(int logicalIndex) const;
    void endGesture();

    bool inGesture_ = false;
    bool changedInGesture_ = false;
};

}  // namespace zd::widgets
