/*
 * Searches the headers in order, relying on the line set to follow whichever header is current.
 */
#include "scene.h"

#include "module/data/data_module_core.h"

namespace zdshots {

bool goToHeaderWithLines(const Scene& s) {
    zd::db::ClientDataSet& headers = s.dm.QryDiZoduv;
    for (headers.first(); !headers.eof(); headers.next())
        if (s.dm.QryNmDdhod.active() && s.dm.QryNmDdhod.recordCount() > 1) return true;
    headers.first();
    return false;
}

}  // namespace zdshots
