// What the user is told for each answer of the academic-system library.
#include <gtest/gtest.h>

#include "module/sync/sync_outcome.h"

namespace zd::module {
namespace {

// Passes pairs of result code and error text to contractSyncOutcome and checks either the
// information text it returns or the message of the zd::Error it throws. The two constants hold
// the fixed beginnings, and the table rows add what varies.
const std::string kDone = "La sincronización del docente se realizó correctamente. ";
const std::string kFailed = "Error Sincronizando el Contrato del Docente.\r\n";

struct OutcomeCase {
    std::string result, error;
    std::string information;  // expected information text, "" when an error is expected
    std::string failure;      // expected error text
};

TEST(ContractSyncOutcome, Table) {
    // For a code other than "0" the error text decides: "7" with "Timeout" throws, while "7" with
    // no error text is reported as done with "(7)" at the end.
    const std::vector<OutcomeCase> cases = {
        {"0", "advertencia del servidor", kDone + " (0)", ""},
        {"0", "", kDone + " (0)", ""},
        {"7", "Timeout", "", kFailed + "7(Timeout)"},
        {"7", "", kDone + " (7)", ""},
        {"", "", kDone + "\n\rPero la respuesta del sistema fue vacía. Por favor verifique. ", ""},
        {"", "Error de comunicación: Connection refused", "",
         kFailed + "(Error de comunicación: Connection refused)"},
        {"0 ", "x", "", kFailed + "0 (x)"},  // "0" must match exactly
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE("result [" + c.result + "] error [" + c.error + "]");
        if (c.failure.empty()) {
            EXPECT_EQ(contractSyncOutcome(c.result, c.error), c.information);
        } else {
            try {
                contractSyncOutcome(c.result, c.error);
                // Reached when the call returns normally; without it such a row would pass
                // unnoticed, since the other check sits in the catch block.
                ADD_FAILURE() << "no error raised";
            } catch (const zd::Error& e) {
                EXPECT_EQ(e.message(), c.failure);
            }
        }
    }
}

}  // namespace
}  // namespace zd::module
