#pragma once
// TZSDBQbeButton: the suite's query-by-example as a tool button. It is a TZSDBQbe (set its
// dataset, Tag, options and events as for the headless component) whose askCriteria is the
// criteria dialog; a click asks for criteria and re-opens the dataset with them. Errors are
// shown in the suite's error box.
#include <QToolButton>

#include "suite/services/qbe.h"

namespace zd::suite {

class TZSDBQbeButton : public QToolButton, public TZSDBQbe {
    Q_OBJECT
public:
    explicit TZSDBQbeButton(QWidget* parent = nullptr);
};

}  // namespace zd::suite
