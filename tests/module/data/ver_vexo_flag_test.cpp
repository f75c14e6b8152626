// Feature flags of the current company: country and flag group matching, the "0" default
// and the error wrapping.
#include <gtest/gtest.h>

#include <string>

#include "module/data/data_module_fixture.h"
#include "platform/core/error.h"
#include "suite/services/session.h"

namespace zd::test {
namespace {

class VerVexoFlagTest : public DataModuleTest {
protected:
    void SetUp() override {
        DataModuleTest::SetUp();
        // Z0000072 for country 170 and flag group 5 (company 1 only); Z0000099 for everyone.
        exec(
            "INSERT INTO GN_VEXOF (COD_VARI, PAI_VARI, EMP_VARI, VAL_VARI, TIP_DATO) VALUES "
            "('Z0000072', 170, 5, 'S', 'C'), ('Z0000099', 0, 0, '  45', 'N')");
    }
};

TEST_F(VerVexoFlagTest, readsTheFlagOfTheCompanysCountryAndGroup) {
    struct Case {
        int company;
        std::string code, value;
    } cases[] = {
        {1, "Z0000072", "S"},  {2, "Z0000072", "0"},  // same country, other flag group
        {3, "Z0000072", "0"},                         // same flag group, other country
        {4, "Z0000072", "0"},                         // no GN_EMPRE row
        {1, "Z0000099", "45"},  // country 0 and group 0 apply to every company, trimmed
        {4, "Z0000099", "45"}, {1, "Z0000001", "0"},  // no row at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.company) + " " + c.code);
        suite::application().tag = c.company;
        EXPECT_EQ(dm.VerVexoFlag(c.code), c.value);
        EXPECT_FALSE(dm.QryGnVexof.active());
    }
}

std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.message();
    }
    return "(sin error)";
}

TEST_F(VerVexoFlagTest, failuresNameTheFlagWithItsQuotesDoubled) {
    const module::DataModulePtr unlinkedModule = module::makeDataModule();
    module::DataModuleCore& unlinked = module::partOf<module::DataModuleCore>(*unlinkedModule);
    const std::string cause = messageOf([&] { unlinked.QryGnVexof.open(); });
    EXPECT_EQ(messageOf([&] { unlinked.VerVexoFlag("Z'72"); }),
              "Error leyendo VEXOFLAG 'Z''72': " + cause);

    suite::SDCOMConnection notConnected;
    const module::DataModulePtr offlineModule = module::makeDataModule();
    module::linkToForm(*offlineModule, {.DCOMCnction = &notConnected});
    module::DataModuleCore& offline = module::partOf<module::DataModuleCore>(*offlineModule);
    EXPECT_EQ(messageOf([&] { offline.VerVexoFlag("Z0000072"); }),
              "Error leyendo VEXOFLAG 'Z0000072': " + messageOf([&] { notConnected.server(); }));
}

}  // namespace
}  // namespace zd::test
