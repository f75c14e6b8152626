#pragma once
// A client dataset: a dataset whose rows come from a named provider of the application
// server, through its remote server connection.
//
// - commandText is what open and execute send; sql() is the same text as a list of lines
//   (setting lines sets commandText to the lines joined with CR LF after every line).
// - open sends commandText and the parameters (one per distinct name) to providerName.
//   Declared data fields keep exactly their order and take their values from the columns
//   of the same name (case-insensitive; a missing column is a Spanish error); without
//   declared data fields the server's columns become the fields.
// - post and remove reach the server (Connection::apply) before AfterPost / AfterDelete.
// - execute runs a row-less command (for example a DELETE) and returns the rows affected.
// - packetRecords > 0: open fetches that many rows (a first screen) through a server cursor
//   and the rest as they are reached (dataset.h); the count, locate and lookup go to the
//   server. Zero, or a sort (indexFieldNames), fetches every row at open.
// - shareWithinAction: a lookup of reference rows the module does not change (names by
//   code); within one action (action_scope.h) the same open is sent once.
// - answerLocally: while set, an open first offers it the parameters it would send; the rows
//   it returns are the open's rows and nothing is sent, nullopt sends the open as usual (a
//   batch answering its reference lookups from rows it read once beforehand).
// - company, auditFields and mainTable are settings the suite passes on; they do not
//   change what is sent.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "platform/core/string_list.h"
#include "platform/db/dataset.h"

namespace zd::db {

class ClientDataSet;

// The lines of a client dataset's command text; every change writes the text back.
class SqlLines {
public:
    explicit SqlLines(ClientDataSet& owner) : owner_(owner) {}
    void clear();
    void add(const std::string& line);
    int count() const;
    std::string operator[](int i) const;
    std::string text() const;
    void setText(const std::string& text);
    StringList list() const;
    void assign(const StringList& lines);

private:
    ClientDataSet& owner_;
};

class ClientDataSet : public DataSet {
public:
    explicit ClientDataSet(std::string name = {});

    const std::string& commandText() const { return commandText_; }
    void setCommandText(std::string text) { commandText_ = std::move(text); }
    SqlLines& sql() { return sqlLines_; }

    std::string providerName;
    server::Connection* remoteServer = nullptr;
    int company = 0;
    bool auditFields = false;
    std::string mainTable;
    bool shareWithinAction = false;
    std::size_t packetRecords = 0;
    std::function<std::optional<server::ResultSet>(const std::vector<server::Param>&)>
        answerLocally;

    int execute();

protected:
    void fetchRows(server::ResultSet& into) override;
    server::RowCursor* rowCursor() override { return cursor_.get(); }
    std::size_t packetSize() const override { return packetRecords; }
    void endFetch() override { cursor_.reset(); }
    server::ApplyResult applyChange(const server::Change& change) override;
    bool storeReadOnly() const override { return remoteServer && remoteServer->readOnly(); }

private:
    server::Connection& connection() const;  // Spanish error when none is set
    std::string commandText_;
    std::unique_ptr<server::RowCursor> cursor_;  // while an open has rows to come
    SqlLines sqlLines_{*this};
};

}  // namespace zd::db
