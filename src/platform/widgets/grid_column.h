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
    bool ellipsis = false;  // the editor shows a "..." button (DBGrid::onEditButtonClick)
    // Cell background as drawn for a light desktop (a dark one gets a shade of its own, and
    // the text a colour that reads on it: readable_colors.h).
    std::optional<QColor> color;
    std::optional<Qt::Alignment> alignment;  // default: numbers right, others left
};

}  // namespace zd::widgets
