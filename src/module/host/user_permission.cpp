/*
 * Looks the user up through a client dataset that lives only for the call, and reduces the answer
 * to a permission text that is never empty.
 */
#include "module/host/user_permission.h"

#include "platform/core/text.h"
#include "platform/db/client_dataset.h"

namespace zd::module::host {

std::string readModifyPermission(suite::SDCOMConnection& connection, const std::string& user) {
    db::ClientDataSet query("QryGnUsuar");
    query.providerName = "DtsPGnUsuar";
    query.remoteServer = &connection.server();
    query.setCommandText("SELECT PER_MODI FROM GN_USUAR WHERE COD_USUA = :COD_USUA\r\n");
    // Bound as a parameter, so a quote in the user code stays part of the value.
    query.params().add("COD_USUA", DataType::String).setAsString(user);
    query.open();
    const std::string permission =
        query.isEmpty() ? std::string() : trim(query.fieldValue("PER_MODI").asString());
    // The text is already trimmed, so a column holding only blanks gives "S" too.
    return permission.empty() ? "S" : permission;
}

}  // namespace zd::module::host
