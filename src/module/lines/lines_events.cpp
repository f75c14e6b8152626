// Every binding of the line set QryNmDdhod, in one place: its dataset events and the texts
// and checks of its fields.
#include <utility>

#include "module/data/event_binding.h"
#include "module/lines/line_rules.h"

namespace zd::module {

void LineRules::bindLineEvents() {
    db::ClientDataSet& lines = QryNmDdhod;
    lines.beforeOpen = bound(*this, &LineRules::QryNmDdhodBeforeOpen);
    lines.onNewRecord = bound(*this, &LineRules::QryNmDdhodNewRecord);
    lines.onCalcFields = bound(*this, &LineRules::QryNmDdhodCalcFields);
    lines.afterEdit = bound(*this, &LineRules::QryNmDdhodAfterEdit);
    // The clash warning asks first; then the line's change and the header's totals take one
    // write transaction (lines_effects.cpp), so no lock is held while the user answers.
    lines.beforePost = [this](db::DataSet& line) {
        QryNmDdhodBeforePost(line);
        beginLineTransaction();
    };
    lines.beforeDelete = [this](db::DataSet&) { beginLineTransaction(); };
    lines.onPostError = [this](db::DataSet&) { endLineTransaction(false); };
    lines.onDeleteError = [this](db::DataSet&) { endLineTransaction(false); };
    lines.afterPost = bound(*this, &LineRules::QryNmDdhodAfterPost);
    lines.afterDelete = bound(*this, &LineRules::QryNmDdhodAfterDelete);
    lines.afterCancel = bound(*this, &LineRules::QryNmDdhodAfterDelete);

    using GetText = void (LineRules::*)(const db::Field&, std::string&, bool);
    const std::pair<const char*, GetText> texts[] = {
        {"HIN_DIUR", &LineRules::QryNmDdhodHIN_DIURGetText},
        {"HFI_DIUR", &LineRules::QryNmDdhodHFI_DIURGetText},
        {"HIN_NOCT", &LineRules::QryNmDdhodHIN_NOCTGetText},
        {"HFI_NOCT", &LineRules::QryNmDdhodHFI_NOCTGetText},
        {"DIA_SEMA", &LineRules::QryNmDdhodDIA_SEMAGetText},
        {"COD_FRAN", &LineRules::QryNmDdhodCOD_FRANGetText},
    };
    for (const auto& [name, getText] : texts)
        lines.fieldByName(name).onGetText = bound(*this, getText);
    lines.fieldByName("COD_FRAN").onSetText = bound(*this, &LineRules::QryNmDdhodCOD_FRANSetText);

    for (const CheckedField& checked : checkedFields())
        lines.fieldByName(checked.field).onValidate = bound(*this, checked.handler);
}

}  // namespace zd::module
