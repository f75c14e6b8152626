/*
 * Passes the datasets' requests on to the server behind the main form's connection. Each operation
 * asks target() for that server again, so no reference to it is kept between calls. Requests raise
 * when no connection is linked, whereas the state queries and releaseReads test the connection
 * first.
 */
#include "module/data/form_connection.h"

#include "platform/core/error.h"

namespace zd::module {

server::Connection& FormConnection::target() const {
    // Covers only the unlinked case; a linked but unconnected one is left to server().
    if (connection_ == nullptr)
        throw Error(
            "El módulo de datos no está enlazado con la conexión del formulario principal.");
    return connection_->server();
}

server::ResultSet FormConnection::open(const std::string& provider, const std::string& sql,
                                       const std::vector<server::Param>& params) {
    return target().open(provider, sql, params);
}

void FormConnection::openInto(const std::string& provider, const std::string& sql,
                              const std::vector<server::Param>& params, server::ResultSet& into) {
    target().openInto(provider, sql, params, into);
}

std::unique_ptr<server::RowCursor> FormConnection::openCursor(
    const std::string& provider, const std::string& sql, const std::vector<server::Param>& params) {
    return target().openCursor(provider, sql, params);
}

server::ApplyResult FormConnection::apply(const std::string& provider,
                                          const server::Change& change) {
    return target().apply(provider, change);
}

std::vector<std::int64_t> FormConnection::insertAll(const std::string& provider,
                                                    const server::NewRows& rows,
                                                    std::size_t* refusedAt) {
    return target().insertAll(provider, rows, refusedAt);
}

int FormConnection::execute(const std::string& provider, const std::string& sql,
                            const std::vector<server::Param>& params) {
    return target().execute(provider, sql, params);
}

Value FormConnection::call(const std::string& method, const std::vector<Value>& args) {
    return target().call(method, args);
}

// Begin, commit and rollback each look the server up separately, so the connection must keep the
// same server for the whole transaction.
void FormConnection::beginTransaction() {
    target().beginTransaction();
}
void FormConnection::commit() {
    target().commit();
}
void FormConnection::rollback() {
    target().rollback();
}

bool FormConnection::inTransaction() const {
    // The order of the tests matters: the null check protects connected(), and both keep target()
    // from raising, so the answer without a server is a plain false.
    return connection_ != nullptr && connection_->connected() && target().inTransaction();
}
bool FormConnection::readOnly() const {
    return connection_ != nullptr && connection_->connected() && target().readOnly();
}
void FormConnection::holdReads() {
    target().holdReads();
}
void FormConnection::releaseReads() {
    // Does nothing without a connected server, unlike holdReads, which raises when unlinked.
    if (connection_ != nullptr && connection_->connected()) target().releaseReads();
}

}  // namespace zd::module
