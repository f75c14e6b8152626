#pragma once
// The data module's view of the main form's connection `DCOMCnction`: a server::Connection
// that forwards every call to the application server the SDCOMConnection holds at the
// moment of the call.
//
// The datasets are linked to the form before the master form connects (the connection is
// made inside its FormCreate, which also opens the header dataset), so the server cannot be
// taken once at link time; resolving it on each call also follows a later reconnect.
//
// The SDCOMConnection is not owned and must outlive this object. Without one, or while it
// is not connected, every call raises the connection's Spanish zd::Error (inTransaction
// then answers false).
#include <memory>
#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "suite/services/dcom_connection.h"

namespace zd::module {

class FormConnection : public server::Connection {
public:
    void setConnection(suite::SDCOMConnection* connection) { connection_ = connection; }
    suite::SDCOMConnection* connection() const { return connection_; }

    server::ResultSet open(const std::string& provider, const std::string& sql,
                           const std::vector<server::Param>& params) override;
    void openInto(const std::string& provider, const std::string& sql,
                  const std::vector<server::Param>& params, server::ResultSet& into) override;
    std::unique_ptr<server::RowCursor> openCursor(
        const std::string& provider, const std::string& sql,
        const std::vector<server::Param>& params) override;
    server::ApplyResult apply(const std::string& provider, const server::Change& change) override;
    std::vector<std::int64_t> insertAll(const std::string& provider, const server::NewRows& rows,
                                        std::size_t* refusedAt = nullptr) override;
    int execute(const std::string& provider, const std::string& sql,
                const std::vector<server::Param>& params) override;
    Value call(const std::string& method, const std::vector<Value>& args) override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    bool readOnly() const override;
    void holdReads() override;
    void releaseReads() override;

private:
    server::Connection& target() const;

    suite::SDCOMConnection* connection_ = nullptr;
};

}  // namespace zd::module
