#pragma once
// `LblImpactoSalarial`: while a line of the current header is being edited or inserted, the
// header's weekly hours and base salary as they are and as saving the line would leave
// them (module/lines/salary_preview.h); hidden otherwise. It follows every change of the
// line; nothing is written.
#include <QLabel>

#include "module/lines/salary_preview.h"
#include "platform/core/subscription.h"

namespace zd::db {
class DataSource;
}

namespace zd::module::ui {

class SalaryImpactLabel : public QLabel {
    Q_OBJECT
public:
    // `lines` is the main form's data source of dm.QryNmDdhod; both outlive the label.
    SalaryImpactLabel(const DataModuleCore& dm, db::DataSource& lines, QWidget* parent);

private:
    void followState();
    void refresh();

    const DataModuleCore& dm_;
    db::DataSource& lines_;
    Subscription stateListener_, dataListener_;
    SalaryPreview preview_;
};

}  // namespace zd::module::ui
