#pragma once
// Why a backend or a transport failed, as the user is told it. Each backend maps its own
// codes onto these causes (SQLite result codes, PostgreSQL SQLSTATEs, libcurl codes); the
// message says in Spanish what happened and what to do, and the library's own text goes
// into the error's detail — never into the message.
#include <string>

#include "platform/core/failure_log.h"  // logFailure

namespace zd {

enum class FailureCause {
    Busy,                // another user holds the data; trying again later may work
    ReadOnly,            // the database cannot be written here
    SchemaMismatch,      // a table or column the module needs is not there
    DiskFull,            // no room left to write
    Corrupt,             // the file is damaged or is no database
    DiskError,           // the disk failed to read or write
    Duplicate,           // a row with the same key exists
    OutOfMemory,         //
    Unreachable,         // no connection to the server could be made
    Timeout,             // the server did not answer in time
    CertificateRefused,  // the server's certificate was not trusted
    AnswerTooLarge,      // the answer exceeded what is accepted
    Refused,             // anything else the backend refused
};

// The Spanish sentence for a cause: lower case, no final period, to follow a prefix such
// as "Error del servidor de aplicaciones: ".
std::string causeMessage(FailureCause cause);

// The one message every change gets on a database open for reading only.
std::string readOnlyRefusal();

}  // namespace zd
