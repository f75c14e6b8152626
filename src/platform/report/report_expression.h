#pragma once
// Report expressions: the text between square brackets in a text object.
//   Name."FIELD"     a field of a report dataset (its display text)
//   PAGE#            the current page number
//   DATE / TIME      today's date (short date) / the time now (long time)
//   COUNT(Band)      how many times a band has printed so far
//   anything else    a variable, answered by the report's value callback
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace zd::report {

// Resolves one expression (without its brackets) to the text printed for it.
using ExpressionResolver = std::function<std::string(const std::string& expression)>;

// Replaces every [expression] of text by its resolved text. A '[' with no ']' after it is
// printed as written.
std::string expandText(const std::string& text, const ExpressionResolver& resolve);

// A text split once into what it prints as written and its expressions, so that a text
// printed on every page is parsed once; resolving the parts in turn gives expandText's text.
struct TextPart {
    enum class Kind { Literal, Page, Date, Time, Count, Field, Variable };
    Kind kind = Kind::Literal;
    // Literal: the text as written; Count: the band; Field: the dataset; Variable: the name.
    std::string text;
    std::string field;  // Field: the field's name
};
std::vector<TextPart> splitText(const std::string& text);

struct FieldReference {
    std::string dataSet, field;
};
// Name."FIELD" → {Name, FIELD}; nullopt for any other expression.
std::optional<FieldReference> parseFieldReference(const std::string& expression);

// COUNT(Band) → Band; nullopt for any other expression.
std::optional<std::string> parseCount(const std::string& expression);

// Shows a value under a display format. "%W.Dm": currency with D decimals (D = 2 is the
// only one the platform's currency text knows; any other D prints a plain number with D
// decimals; more than 17 decimals is an unknown format). A null value, a text that is not a
// number, or an empty/unknown format gives nullopt (the caller prints its own text).
std::optional<std::string> applyDisplayFormat(const Value& value, const std::string& format);

}  // namespace zd::report
