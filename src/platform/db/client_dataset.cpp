#include "platform/db/client_dataset.h"

#include "platform/db/dataset_errors.h"

namespace zd::db {

ClientDataSet::ClientDataSet(std::string name) : DataSet(std::move(name)) {}

int ClientDataSet::execute() {
    return connection().execute(providerName, commandText_, params().toServer());
}

server::ResultSet ClientDataSet::fetchRows() {
    return connection().open(providerName, commandText_, params().toServer());
}

server::ApplyResult ClientDataSet::applyChange(const server::Change& change) {
    if (change.table.empty()) throw errors::cannotUpdate(name());
    server::ApplyResult result = connection().apply(providerName, change);
    if (result.rowsAffected < 1) throw errors::notApplied(name());
    return result;
}

server::Connection& ClientDataSet::connection() const {
    if (!remoteServer) throw errors::noConnection(name());
    return *remoteServer;
}

}  // namespace zd::db
