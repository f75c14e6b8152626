/*
 * Parses the URL with libcurl and judges it by scheme and host. credentialMayTravelTo accepts
 * https at once; for http it hands the host to isLoopbackHost, and a URL that does not parse is
 * refused.
 */
#include "academic/credential_rule.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>
#include <string_view>

#include "platform/core/text.h"

namespace zd::academic {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct PartDeleter {
    void operator()(char* part) const { curl_free(part); }
};

std::string urlPart(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK || raw == nullptr) return {};
    // curl_url_get allocates the text, so the guard frees it once the returned string has copied
    // it.
    const std::unique_ptr<char, PartDeleter> part(raw);
    return raw;
}

bool isLoopbackHost(std::string host) {
    host = lowerCase(host);
    if (host == "localhost") return true;
    // URL hosts carry IPv6 addresses in brackets, which inet_pton rejects: "[::1]" is tested as
    // "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&v6);
    }
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace

bool credentialMayTravelTo(const std::string& url) {
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    const std::string scheme = lowerCase(urlPart(parsed.get(), CURLUPART_SCHEME));
    if (scheme == "https") return true;
    return scheme == "http" && isLoopbackHost(urlPart(parsed.get(), CURLUPART_HOST));
}

}  // namespace zd::academic
