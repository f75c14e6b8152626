/*
 * Splits report texts at their square brackets, classifies the expressions found and formats
 * numeric values. splitText cuts the text and partOf picks the kind of each expression with the
 * two parsers, falling back to a variable. expandText makes the same cuts but resolves at once, so
 * a change to the bracket rules must be made in both. No state is kept between calls apart from
 * the compiled patterns.
 */
#include "platform/report/report_expression.h"

#include <cstdio>
#include <regex>

#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::report {

std::string expandText(const std::string& text, const ExpressionResolver& resolve) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('[', at);
        // A missing '[' makes close npos as well, so one test covers both cases. The first ']'
        // ends the expression, even inside a quoted field name.
        const std::size_t close = open == std::string::npos ? open : text.find(']', open + 1);
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        out += resolve(text.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return out;
}

namespace {

TextPart partOf(const std::string& expression) {
    // These three match exactly: [ DATE ] with spaces becomes a variable named " DATE ", while
    // COUNT and field references accept outer spaces.
    if (expression == "PAGE#") return {TextPart::Kind::Page, {}, {}};
    if (expression == "DATE") return {TextPart::Kind::Date, {}, {}};
    if (expression == "TIME") return {TextPart::Kind::Time, {}, {}};
    if (auto band = parseCount(expression)) return {TextPart::Kind::Count, std::move(*band), {}};
    if (auto reference = parseFieldReference(expression))
        return {TextPart::Kind::Field, std::move(reference->dataSet), std::move(reference->field)};
    return {TextPart::Kind::Variable, expression, {}};
}

}  // namespace

std::vector<TextPart> splitText(const std::string& text) {
    std::vector<TextPart> parts;
    const auto literal = [&parts](std::string written) {
        // Empty stretches are dropped, so "[A][B]" gives two parts. "Sum [A] of [B" gives the
        // literal "Sum ", variable A and the literal " of [B".
        if (!written.empty()) parts.push_back({TextPart::Kind::Literal, std::move(written), {}});
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('[', at);
        const std::size_t close = open == std::string::npos ? open : text.find(']', open + 1);
        if (close == std::string::npos) {
            literal(text.substr(at));
            break;
        }
        literal(text.substr(at, open - at));
        parts.push_back(partOf(text.substr(open + 1, close - open - 1)));
        at = close + 1;
    }
    return parts;
}

std::optional<FieldReference> parseFieldReference(const std::string& expression) {
    // Orders."Total Due" gives {Orders, Total Due}. No space may surround the dot, and the field
    // name takes any character but a quote.
    static const std::regex pattern(R"re(^\s*([A-Za-z_][A-Za-z0-9_]*)\."([^"]+)"\s*$)re");
    std::smatch match;
    if (!std::regex_match(expression, match, pattern)) return std::nullopt;
    return FieldReference{match[1], match[2]};
}

std::optional<std::string> parseCount(const std::string& expression) {
    static const std::regex pattern(R"(^\s*COUNT\(\s*([A-Za-z_][A-Za-z0-9_]*)\s*\)\s*$)");
    std::smatch match;
    if (!std::regex_match(expression, match, pattern)) return std::nullopt;
    return std::string(match[1]);
}

constexpr std::int64_t kMaximumDecimals = 17;

std::optional<std::string> applyDisplayFormat(const Value& value, const std::string& format) {
    static const std::regex money(R"(^%(\d*)\.(\d+)m$)");
    std::smatch match;
    if (format.empty() || value.isNull() || !std::regex_match(format, match, money))
        return std::nullopt;
    // Text that does not read as a number leaves here, before asFloat() is asked for an amount.
    if (value.kind() == Value::Kind::Text && !tryTextToFloat(value.asString())) return std::nullopt;
    const double amount = value.asFloat();
    // More decimals than a double holds is no format of ours (and no number to read).
    const std::optional<std::int64_t> decimals = tryTextToInt(match[2].str());
    if (!decimals || *decimals > kMaximumDecimals) return std::nullopt;
    // "%2.2m" takes this path. The width before the dot is matched but has no effect.
    if (*decimals == 2) return formatCurrency(amount);
    const int places = static_cast<int>(*decimals);
    // The first call only measures. 1234.5 with 3 places is "1234.500", 8 characters, and the
    // second call gets 9 to fit the terminating null.
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", places, amount)),
                     '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", places, amount);
    return text;
}

}  // namespace zd::report
