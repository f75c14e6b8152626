/*
 * Sends a dataset's opens, commands and changes to a named provider over its remote connection. An
 * open tries its ways in order: the local answer, a server cursor for the first packet, the rows
 * kept by the running action, and last a full read. Each operation reaches the server through
 * connection(), so even an open that would be answered locally raises an error when no server is
 * set.
 */
#include "platform/db/client_dataset.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/action_scope.h"
#include "platform/db/dataset_errors.h"
#include "platform/db/shared_reads.h"

namespace zd::db {

ClientDataSet::ClientDataSet(std::string name) : DataSet(std::move(name)) {}

int ClientDataSet::execute() {
    return connection().execute(providerName, commandText_, params().toServer());
}

namespace {

// What identifies one open within an action: connection, provider, text and parameters.
std::string openKey(const server::Connection& connection, const std::string& provider,
                    const std::string& text, const std::vector<server::Param>& params) {
    // The address stands for the connection, so the same text sent over two connections gives two
    // keys.
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&connection));
    const auto add = [&key](const std::string& part) {
        key += '\x1f';
        key += part;
    };
    add(provider);
    add(text);
    for (const server::Param& p : params) {
        add(p.name);
        add(std::to_string(static_cast<int>(p.type)) + ":" +
            std::to_string(static_cast<int>(p.value.kind())));
        add(p.value.isNull() ? std::string() : p.value.asString());
    }
    return key;
}

}  // namespace

void ClientDataSet::fetchRows(server::ResultSet& into) {
    server::Connection& server = connection();
    const std::vector<server::Param>& sent = params().toServer();
    // The cursor of an earlier open goes first, so no later return or throw leaves rowCursor() on
    // old rows.
    cursor_.reset();
    if (answerLocally)
        if (std::optional<server::ResultSet> rows = answerLocally(sent)) {
            into = std::move(*rows);
            return;
        }
    if (packetRecords > 0 && indexFieldNames().empty()) {
        std::unique_ptr<server::RowCursor> cursor =
            server.openCursor(providerName, commandText_, sent);
        server::ResultSet first;
        // Kept only while rows are still to come; otherwise the cursor ends here and rowCursor()
        // gives null.
        if (cursor->fetch(packetRecords, first)) cursor_ = std::move(cursor);
        into = std::move(first);
        return;
    }
    if (!shareWithinAction) {
        SharedReads::enlist(server);
        server.openInto(providerName, commandText_, sent, into);
        return;
    }
    const std::string key = openKey(server, providerName, commandText_, sent);
    if (const server::ResultSet* kept = ActionScope::find(key)) {
        // Copied, since the kept set must serve later opens and loadRows() moves the values out of
        // its result.
        into = *kept;
        return;
    }
    SharedReads::enlist(server);
    server.openInto(providerName, commandText_, sent, into);
    ActionScope::keep(key, into);
}

server::ApplyResult ClientDataSet::applyChange(const server::Change& change) {
    if (change.table.empty()) throw errors::cannotUpdate(name());
    server::ApplyResult result = connection().apply(providerName, change);
    // A change that touched no row is an error, so the dataset does not take it as stored.
    if (result.rowsAffected < 1) throw errors::notApplied(name());
    return result;
}

server::Connection& ClientDataSet::connection() const {
    if (!remoteServer) throw errors::noConnection(name());
    return *remoteServer;
}

}  // namespace zd::db
