#pragma once
// Where the academic credential may travel: over https to any host, over plain http only to
// this very machine (the loopback addresses 127.0.0.0/8 and ::1, or "localhost"), which is
// what the demo academic system uses. Anywhere else it would cross the network in clear.
#include <string>

namespace zd::academic {

// True when a credential may be sent to `url` (an unreadable URL is never safe).
bool credentialMayTravelTo(const std::string& url);

}  // namespace zd::academic
