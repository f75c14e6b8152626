/*
 * Sends the navigator's errors and questions to the suite's boxes, looking up dialogs() each time
 * one is raised.
 */
#include "suite/widgets/z_navegador.h"

#include "suite/services/dialogs.h"

namespace zd::suite {

TZNavegador::TZNavegador(QWidget* parent) : widgets::Navigator(parent) {
    onError = [](const std::string& message) { dialogs().error(message); };
    onConfirm = [](const std::string& question) { return dialogs().confirm(question); };
}

}  // namespace zd::suite
