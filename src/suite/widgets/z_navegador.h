#pragma once
// TZNavegador, the suite's navigator: widgets::Navigator whose errors go to the suite's
// error box and whose delete question is the suite's confirmation box.
#include "platform/widgets/navigator.h"

namespace zd::suite {

class TZNavegador : public widgets::Navigator {
    Q_OBJECT
public:
    explicit TZNavegador(QWidget* parent = nullptr);
};

}  // namespace zd::suite
