#pragma once
// "Copiar horario": the lines of the current header copied to another header of the same
// teacher (another contract, or the same one) with the academic period, cycle and date
// range the clerk gives. Every copy is entered as a typed line would be and the whole copy
// is saved or nothing (line_batch.h).
#include <string>
#include <vector>

#include "module/lines/line_batch.h"
#include "platform/core/datetime.h"

namespace zd::module {

class DataModuleCore;
class LineRules;

struct CopyTarget {
    std::string contract;  // NRO_CONT of a header of the current header's teacher
    std::string period;    // PER_ACAD
    std::string cycle;     // NUM_CICL
    DateTime from, to;     // FEC_INIC, FEC_FINA
};

// The current header's teacher's contracts that have a header, in contract order.
std::vector<std::string> teacherContracts(DataModuleCore& dm);

// Throws zd::Error, before anything is copied, for a target that is not complete or not a
// header of the teacher in the header set, or a source without lines; zd::Abort when the
// clerk answers No to the clash question. The target header is current afterwards when the
// copy was saved, the source header when it was refused or not confirmed.
BatchOutcome copySchedule(LineRules& dm, const CopyTarget& target);

}  // namespace zd::module
