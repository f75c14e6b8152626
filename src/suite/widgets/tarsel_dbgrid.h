#pragma once
// TTarselDBgrid, the suite's data grid: widgets::DBGrid whose messages go to the suite's
// error box (suite::dialogs()) and whose column widths and order are remembered for the
// session's user (gStCodiUsua).
#include "platform/widgets/db_grid.h"

namespace zd::suite {

class TTarselDBgrid : public widgets::DBGrid {
    Q_OBJECT
public:
    explicit TTarselDBgrid(QWidget* parent = nullptr);
};

}  // namespace zd::suite
