/*
 * Connects the grid's messages and column memory to the suite.
 */
#include "suite/widgets/tarsel_dbgrid.h"

#include "suite/services/dialogs.h"
#include "suite/services/session.h"

namespace zd::suite {

TTarselDBgrid::TTarselDBgrid(QWidget* parent) : widgets::DBGrid(parent) {
    setErrorHandler([](const std::string& message) { dialogs().error(message); });
    // Passed as a function, so the user is not fixed at construction.
    setColumnsUser([] { return gStCodiUsua; });
}

}  // namespace zd::suite
