// Every binding of the header set QryDiZoduv, in one place: its dataset events and the
// checks of its fields.
#include <utility>

#include "module/data/event_binding.h"
#include "module/header/header_rules.h"

namespace zd::module {

// Connects the stages of a header's life in QryDiZoduv, from new row through editing, posting and
// cancelling to deletion, to handlers of this object, then attaches checks to single fields. The
// fields must be declared beforehand, since the checks are set on field objects looked up by name.
// Because the handlers share this object's state, what the one before a post stores is there for
// the one after it.
void HeaderRules::bindHeaderEvents() {
    db::ClientDataSet& header = QryDiZoduv;
    header.onNewRecord = bound(*this, &HeaderRules::QryDiZoduvNewRecord);
    header.onCalcFields = bound(*this, &HeaderRules::QryDiZoduvCalcFields);
    header.afterScroll = bound(*this, &HeaderRules::QryDiZoduvAfterScroll);
    header.afterEdit = bound(*this, &HeaderRules::QryDiZoduvAfterEdit);
    header.afterInsert = bound(*this, &HeaderRules::QryDiZoduvAfterInsert);
    header.beforePost = bound(*this, &HeaderRules::QryDiZoduvBeforePost);
    header.afterPost = bound(*this, &HeaderRules::QryDiZoduvAfterPost);
    header.afterCancel = bound(*this, &HeaderRules::QryDiZoduvAfterCancel);
    header.afterClose = bound(*this, &HeaderRules::QryDiZoduvAfterClose);
    header.afterOpen = bound(*this, &HeaderRules::QryDiZoduvAfterOpen);
    // These three belong together: the first leaves a transaction open, and one of the other two
    // has to end it.
    header.beforeDelete = bound(*this, &HeaderRules::QryDiZoduvBeforeDelete);
    header.afterDelete = bound(*this, &HeaderRules::QryDiZoduvAfterDelete);
    header.onDeleteError = bound(*this, &HeaderRules::QryDiZoduvDeleteError);

    using Check = void (HeaderRules::*)(db::Field&);
    // PER_ACAD has no entry because the FEC_REIN check fills it.
    const std::pair<const char*, Check> checks[] = {
        {"COD_EMPL", &HeaderRules::QryDiZoduvCOD_EMPLValidate},
        {"COD_CARG", &HeaderRules::QryDiZoduvCOD_CARGValidate},
        {"COD_CCOS", &HeaderRules::QryDiZoduvCOD_CCOSValidate},
        {"COD_TNOM", &HeaderRules::QryDiZoduvCOD_TNOMValidate},
        {"COD_CADO", &HeaderRules::QryDiZoduvCOD_CADOValidate},
        {"FEC_REIN", &HeaderRules::QryDiZoduvFEC_REINValidate},
        {"FEC_VENC", &HeaderRules::QryDiZoduvFEC_VENCValidate},
        {"COD_ARBO", &HeaderRules::QryDiZoduvCOD_ARBOValidate},
    };
    for (const auto& [name, check] : checks)
        header.fieldByName(name).onValidate = bound(*this, check);
}

}  // namespace zd::module
