/*
 * Copies the fixed server identity into the session globals, converting the three UTF-16 constants
 * to the strings the globals hold.
 */
#include "module/host/server_identity.h"

#include "platform/core/text.h"
#include "suite/services/session.h"

namespace zd::module::host {

void setServerIdentity() {
    suite::gStServerGUID = serverGuid;
    suite::gStServerName = serverName;
    suite::gStServerGUIDNet = fromUtf16(serverGuidNet);
    suite::gStServerNameNet = fromUtf16(serverNameNet);
    suite::gStPublicKeyToken = fromUtf16(publicKeyToken);
}

}  // namespace zd::module::host
