#pragma once
// A RowCursor over a single-table SELECT read in the order of its table's key, each packet
// its own short statement (server/sql/key_pages.h): no transaction, snapshot or server
// cursor is held between packets, so an open grid never keeps a database log from being
// checkpointed nor a server from vacuuming.
//
// Positions are kept as bookmarks: the key of the last row of every packet read, by the
// position that follows it. A packet from a bookmarked position seeks the key; one from
// elsewhere seeks the nearest bookmark before it and steps over the rows between (the
// server steps over them; they are never sent), and one far from any bookmark and nearer the
// end reads backwards from the last row. So the last rows, and a row found far down, are reached
// without reading every row before them. Rows other sessions add or remove between packets
// show up in the packets read after the change; no row read twice, none skipped in a walk.
//
// The key is the table's primary key when its columns are all in the result, else the row
// identity when the rows carry one; a result holding neither, and a text with an order of its
// own (the key then only breaks ties), is paged by position alone.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/connection/connection.h"

namespace zd::server {

class KeyPagedCursor : public RowCursor {
public:
    bool fetch(std::size_t maxRows, ResultSet& into) override;
    bool fetchAt(std::size_t from, std::size_t maxRows, ResultSet& into) override;
    std::optional<std::size_t> find(std::size_t from, std::size_t to,
                                    const std::vector<std::size_t>& columns,
                                    const RowMatch& matches) override;
    std::size_t total() override;

protected:
    // keyColumns: the table's primary key as its rows name the columns; empty when the table
    // has none and the pages are ordered by the row identity.
    // seeksByKey: KeyPageTexts::seeksByKey.
    KeyPagedCursor(std::vector<std::string> keyColumns, bool seeksByKey);

    enum class From { Start, AfterKey, End };
    struct Page {
        From from = From::Start;
        std::vector<Value> key;  // for AfterKey: the values of the key columns
        std::size_t limit = 0;
        std::size_t offset = 0;  // rows stepped over first, in the page's direction
    };
    // The page's rows in the order read (descending for End), with columns, updateTable and
    // rowIds as an open gives them. Throws as an open does.
    virtual ResultSet readPage(const Page& page) = 0;
    virtual std::size_t countRows() = 0;

private:
    // Locates the key in the result: column positions, or the row identity.
    void learnKey(const ResultSet& rows);
    std::optional<std::vector<Value>> keyOf(const ResultSet& rows, std::size_t row) const;
    // Appends up to maxRows rows from `from` on to `into`; the number added.
    std::size_t readInto(std::size_t from, std::size_t maxRows, ResultSet& into);

    std::vector<std::string> keyColumns_;
    bool seeksByKey_;
    std::vector<std::size_t> keyAt_;             // result column of each key column, once learnt
    bool keyLearnt_ = false, keyKnown_ = false;  // keyKnown_: every row tells its key
    std::map<std::size_t, std::vector<Value>> bookmarks_;  // position → key of the row before
    std::size_t fetchedInOrder_ = 0;                       // rows fetch() has given
    std::optional<std::size_t> total_;
};

}  // namespace zd::server
