#pragma once
// The values a key-value store holds, and their JSON rendering.

#include <string>
#include <variant>
#include <vector>

namespace pintalo {

using TextList = std::vector<std::string>;
using NumberList = std::vector<double>;
using StoreValue = std::variant<bool, double, std::string, TextList, NumberList>;

// The value as JSON text: true/false, a number (shortest form that reads back the same; NaN and
// infinities, which JSON lacks, as null), a string, or an array.
std::string toJson(const StoreValue& value);

// A string as a JSON string literal, quotes included.
std::string jsonQuote(const std::string& text);

}  // namespace pintalo
