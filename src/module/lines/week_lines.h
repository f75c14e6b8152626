#pragma once
// The week of the current header, as the week page and the weekly report draw it: the line
// set's lines as they are now (the current record's edit copy included, so the picture
// follows every change at once) and the teacher's other contracts' lines, read from the
// server in one request (teacher_lines.h) only when the header is another one than at the
// last read, or after forget(). Subject names of stored lines come from that read, the
// current record's from its DtfNmbAsignatura.
//
// The data module and the sets are not owned and must outlive this object. Server errors
// are raised.
#include <string>

#include "module/lines/teacher_lines.h"
#include "module/lines/week_blocks.h"

namespace zd::db {
class DataSet;
}

namespace zd::module {

class DataModuleCore;

class WeekLines {
public:
    // The week of the data module's current header (QryDiZoduv) with its lines (QryNmDdhod).
    explicit WeekLines(DataModuleCore& dm);
    // The week of header's current row with the lines of `lines`: copies of the data
    // module's sets, as the weekly report walks them.
    WeekLines(DataModuleCore& dm, const db::DataSet& header, const db::DataSet& lines)
        : dm_(dm), header_(header), lines_(lines) {}

    // The picture of the current header; an empty week when no header is current.
    WeekPicture picture(bool showOtherContracts);
    // The other contracts' lines are read again at the next picture (after a line was
    // saved or deleted, for instance).
    void forget() { loaded_ = false; }
    int reads() const { return reads_; }  // requests sent so far

private:
    std::vector<TeachingLine> contractLines() const;

    DataModuleCore& dm_;
    const db::DataSet& header_;
    const db::DataSet& lines_;
    bool loaded_ = false;
    std::string teacher_, contract_;  // the header of the last read
    TeacherLines others_;
    int reads_ = 0;
};

}  // namespace zd::module
