/*
 * Reads colour texts: a list is split at its commas into trimmed items, and a single text is
 * turned into a number. A text that does not read gives nothing, and the caller picks the
 * replacement.
 */
#include "activities/copy_the_mosaic/MosaicColour.h"

#include <charconv>

namespace pintalo::mosaic {

std::string trimmed(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    size_t b = 0, e = text.size();
    while (b < e && space(text[b])) ++b;
    while (e > b && space(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

std::optional<uint32_t> parseColour(std::string_view raw) {
    std::string text = trimmed(raw);
    int base = 10;
    std::string_view digits = text;
    // A bare 0x has no digits after the prefix, so it is tried as decimal and fails at the x.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // from_chars stops at the first character it cannot use, so without the end test 12ab would
    // read as 12.
    if (ec != std::errc() || end != digits.data() + digits.size() || value > 0xFFFFFF) return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> out;
    if (trimmed(text).empty()) return out;
    size_t start = 0;
    // Gives one item more than there are commas, empty ones included: 1,,2 becomes 1, an empty
    // text and 2.
    while (true) {
        size_t comma = text.find(',', start);
        out.push_back(trimmed(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace pintalo::mosaic
