#include "suite/widgets/tarsel_dbgrid.h"

#include "suite/services/dialogs.h"

namespace zd::suite {

TTarselDBgrid::TTarselDBgrid(QWidget* parent) : widgets::DBGrid(parent) {
    setErrorHandler([](const std::string& message) { dialogs().error(message); });
}

}  // namespace zd::suite
