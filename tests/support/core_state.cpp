// The process-wide state of platform/core that tests change: the format settings.
#include "platform/core/format_settings.h"
#include "support/process_state_guard.h"

namespace zd::test {
namespace {

const bool kept =
    keepAcrossTests([] { return [saved = formatSettings()] { formatSettings() = saved; }; });

}  // namespace
}  // namespace zd::test
