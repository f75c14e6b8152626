#include "platform/core/plain_text.h"

#include <vector>

#include "platform/core/text.h"

namespace zd {

const std::string_view kAccentedLetters = "ÁÀÂÄÉÈÊËÍÌÎÏÓÒÔÖÚÙÛÜÑÇáàâäéèêëíìîïóòôöúùûüñç";
const std::string_view kPlainLetters = "AAAAEEEEIIIIOOOOUUUUNCaaaaeeeeiiiioooouuuunc";

namespace {

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The characters of `text` as byte ranges: a byte and the continuation bytes after it.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = begin + 1;
        while (end < text.size() && isContinuation(text[end])) ++end;
        out.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return out;
}

}  // namespace

std::string translateChars(std::string_view text, std::string_view from, std::string_view to) {
    const std::vector<std::string_view> source = characters(from);
    const std::vector<std::string_view> target = characters(to);
    std::string out;
    out.reserve(text.size());
    for (std::string_view c : characters(text)) {
        std::size_t at = 0;
        while (at < source.size() && source[at] != c) ++at;
        if (at == source.size())
            out.append(c);
        else if (at < target.size())
            out.append(target[at]);
    }
    return out;
}

std::string plainText(std::string_view text) {
    return upperCase(translateChars(text, kAccentedLetters, kPlainLetters));
}

}  // namespace zd
