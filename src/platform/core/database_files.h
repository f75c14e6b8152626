#pragma once
// The database files this process has open through its database library, and the files
// that library makes beside each one (its log "-wal", the log's index "-shm", the rollback
// journal "-journal"). No other code of the process may open them: on Linux, closing any
// descriptor of a file releases every POSIX lock the process holds on it, so a file box that
// peeks into the database, or a spreadsheet read from it, would silently drop the locks that
// tell other programs the database is in use.
//
// A connection claims its file when it opens it and releases it when it closes (claims are
// counted per file). isDatabaseFile tells whether a path names one of those files, through
// links and other spellings too; it only asks the file system for names and identities
// (stat), never opens anything. Single-threaded, like the connections that claim.
#include <string>

namespace zd {

void claimDatabaseFile(const std::string& path);    // nothing for a path that does not exist
void releaseDatabaseFile(const std::string& path);  // one claim of the path; unknown: nothing
bool isDatabaseFile(const std::string& path);

}  // namespace zd
