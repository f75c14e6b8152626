#pragma once
// One column of a data grid: which field it shows and how.
#include <QColor>
#include <optional>
#include <string>
#include <vector>

namespace zd::widgets {

struct GridColumn {
    std::string fieldName;
    std::string title;                  // the field's display label when empty
    int width = 0;                      // pixels; 0 = the grid's default
    bool readOnly = false;              // never edited in the grid
    std::vector<std::string> pickList;  // choices offered by a drop-down editor
    bool ellipsis = false;        // the editor shows a "..." button (DBGrid::onEditButtonClick)
    std::optional<QColor> color;  // cell background
    std::optional<Qt::Alignment> alignment;  // default: numbers right, others left
};

}  // namespace zd::widgets
