/*
 * Keeps a label in step with the editing of a line. State changes start or end the preview in
 * followState, data changes only redraw the text through refresh, and the label is visible exactly
 * while the preview is active.
 */
#include "module/ui/salary_impact_label.h"

#include "module/data/data_module_core.h"
#include "platform/core/error.h"
#include "platform/db/data_source.h"

namespace zd::module::ui {

SalaryImpactLabel::SalaryImpactLabel(const DataModuleCore& dm, db::DataSource& lines,
                                     QWidget* parent)
    : QLabel(parent), dm_(dm), lines_(lines) {
    setObjectName(QStringLiteral("LblImpactoSalarial"));
    setVisible(false);
    stateListener_ = lines_.addStateListener([this] { followState(); });
    dataListener_ = lines_.addDataListener([this](db::Field*) { refresh(); });
}

void SalaryImpactLabel::followState() {
    const db::DataSetState state = dm_.QryNmDdhod.state();
    const bool editing = state == db::DataSetState::Edit || state == db::DataSetState::Insert;
    // Acts only when editing starts or ends; a notice that leaves both sides equal must not
    // restart the preview and lose its starting sums.
    if (editing == preview_.active()) return;
    preview_.end();
    if (editing && dm_.QryDiZoduv.state() != db::DataSetState::Inactive) {
        try {
            preview_.begin(dm_);
        } catch (const Error&) {
            // The sums could not be read: no preview for this edit; the edit itself goes on.
        }
    }
    refresh();
}

void SalaryImpactLabel::refresh() {
    // Also reached on data changes outside an edit, and after the sums could not be read.
    if (!preview_.active()) {
        setVisible(false);
        return;
    }
    setText(QString::fromStdString(salaryImpactText(preview_.impact(dm_))));
    setVisible(true);
}

}  // namespace zd::module::ui
