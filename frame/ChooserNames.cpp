#include "frame/ChooserNames.h"

#include <optional>
#include <string_view>

namespace pintalo {

namespace {

// The number of at most `maxDigits` decimal digits that follows `prefix` and ends the name.
std::optional<int> numberAfter(std::string_view prefix, std::string_view name, std::size_t maxDigits) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    int k = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        k = k * 10 + (c - '0');
    }
    return k;
}

}  // namespace

int levelNumber(const std::string& chooserName) { return numberAfter("level", chooserName, 4).value_or(0); }

int indexOfName(const std::string& chooserName) { return numberAfter("_", chooserName, 6).value_or(-1); }

}  // namespace pintalo
