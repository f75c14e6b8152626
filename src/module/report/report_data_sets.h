#pragma once
// The schedule report's own copies of the header and line sets, so that the walk never moves
// what the user sees: each copy has its original's provider, connection, text, parameters,
// order, fields (with their text handlers) and calculated fields, so it reads the same rows
// with the same values. The header copy fetches in packets and forward only (dataset.h), so
// a report of any length holds about one packet of headers; every header it reaches reopens
// the line copy on that header's lines, as a scroll of the header set does for its lines.
//
// The copies are made from the data module's sets as they are when constructed, and live no
// longer than the data module.
#include "platform/db/client_dataset.h"

namespace zd::module {

class DataModuleCore;

class ReportDataSets {
public:
    explicit ReportDataSets(DataModuleCore& dm);  // opens nothing
    ReportDataSets(const ReportDataSets&) = delete;
    ReportDataSets& operator=(const ReportDataSets&) = delete;

    // Opens the header copy (and so the lines of its first header) when QryDiZoduv is open;
    // leaves both closed otherwise.
    void open();

    db::ClientDataSet headers{"QryDiZoduv"};
    db::ClientDataSet lines{"QryNmDdhod"};
    // How many headers the walk has reached since the copies were opened (a progress).
    int headersReached() const { return reached_; }

private:
    DataModuleCore& dm_;
    int reached_ = 0;
};

}  // namespace zd::module
