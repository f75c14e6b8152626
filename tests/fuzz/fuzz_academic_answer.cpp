// The academic system's answer: status line and body as the peer sent them.
#include <cstdint>
#include <string_view>

#include "academic/answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Two bytes, the low one first, choose a status from 100 to 599: 0x64 0x00 gives 100 + 100 %
    // 500 = 200, and 0xFF 0xFF gives 100 + 65535 % 500 = 135.
    const long status = 100 + (data[0] | (data[1] << 8)) % 500;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t cut = rest.find('\n');
    const std::string_view statusLine = cut == std::string_view::npos ? rest : rest.substr(0, cut);
    // Input without a line feed is all status line and leaves the body empty.
    const std::string_view body =
        cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    (void)zd::academic::interpretAnswer(status, statusLine, body);
    (void)zd::academic::summariseBody(body);
    return 0;
}
