/*
 * A function-local static runs curl_global_init once, even under concurrent first calls; a failure
 * is remembered and not retried.
 */
#include "academic/curl_global.h"

#include <curl/curl.h>

namespace zd::academic {

namespace {

struct CurlGlobal {
    CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    ~CurlGlobal() {
        if (code == CURLE_OK) curl_global_cleanup();
    }
};

}  // namespace

bool ensureCurlInitialised() {
    static const CurlGlobal global;
    return global.code == CURLE_OK;
}

}  // namespace zd::academic
