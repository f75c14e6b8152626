#pragma once
// The criteria dialog of the query-by-example button: one row per condition (field, operator,
// value). The fields offered are the visible data fields of the component's dataset, by
// their labels. "Aceptar" keeps the rows that have a value, after checking them with the
// component (a wrong value shows its message and the dialog stays open); "Cancelar" keeps
// nothing.
#include <QDialog>
#include <vector>

#include "suite/services/qbe.h"

class QTableWidget;

namespace zd::suite {

class CriteriaDialog : public QDialog {
    Q_OBJECT
public:
    // Starts with `initial` (usually the last criteria). `qbe` must outlive the dialog.
    CriteriaDialog(const TZSDBQbe& qbe, const std::vector<TZSDBQbe::Criterion>& initial,
                   QWidget* parent = nullptr);

    void addCriterion(const TZSDBQbe::Criterion& criterion);
    void removeCurrentCriterion();
    int criterionCount() const;
    // The rows with a value, as the component takes them.
    std::vector<TZSDBQbe::Criterion> criteria() const;
    // Checks the rows; accepts the dialog when the component takes them.
    void tryAccept();

private:
    const TZSDBQbe& qbe_;
    QTableWidget* table_;
};

}  // namespace zd::suite
