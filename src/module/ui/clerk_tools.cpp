#include "module/ui/clerk_tools.h"

#include <QBoxLayout>

#include "module/data/dtm_di_zoduv.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/salary_impact_label.h"

namespace zd::module::ui {

void attachClerkTools(TFrmDiZoduv& form, TDtmDiZoduv& dm) {
    QWidget* page = form.TabSheet3;
    auto* row = new QHBoxLayout();
    row->addWidget(new SalaryImpactLabel(dm, form.DtsNmDdhod, page));
    row->addStretch(1);
    static_cast<QBoxLayout*>(page->layout())->addLayout(row);
}

}  // namespace zd::module::ui
