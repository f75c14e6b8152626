// Which addresses may receive the academic credential.
#include <gtest/gtest.h>

#include "academic/credential_rule.h"

namespace zd::test {
namespace {

TEST(CredentialRule, HttpsAnywherePlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://academico.example.edu/api", true},
        {"HTTPS://academico.example.edu/api", true},
        {"http://127.0.0.1:18765/docentes", true},
        {"http://127.8.9.10/", true},
        {"http://localhost:8080/", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:8080/", true},
        {"http://academico.example.edu/api", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example.edu/", false},
        {"http://localhost.example.edu/", false},
        {"http://[::2]/", false},
        {"http://user@10.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"academico.example.edu", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Adds the address to a failure message, since all the cases share one expectation.
        SCOPED_TRACE(c.url);
        EXPECT_EQ(academic::credentialMayTravelTo(c.url), c.allowed);
    }
}

}  // namespace
}  // namespace zd::test
