/*
 * Both loops add entries instead of matching existing ones, so the target should arrive without
 * parameters or fields; the source is touched through const access alone.
 */
#include "module/data/reading_copy.h"

namespace zd::module {

void copyForReading(const db::ClientDataSet& source, db::ClientDataSet& copy) {
    copy.providerName = source.providerName;
    copy.remoteServer = source.remoteServer;
    copy.company = source.company;
    copy.setCommandText(source.commandText());
    for (int i = 0; i < source.params().count(); ++i) {
        const db::Param& param = source.params()[i];
        copy.params().add(param.name(), param.dataType()).setValue(param.value());
    }
    copy.setIndexFieldNames(source.indexFieldNames());
    for (int i = 0; i < source.fieldCount(); ++i) {
        const db::Field& field = source.field(i);
        // addField returns the copy's own new field, so the handler is attached there.
        copy.addField(field.def()).onGetText = field.onGetText;
    }
    copy.onCalcFields = source.onCalcFields;
}

}  // namespace zd::module
