/*
 * Turns the hexadecimal text of a colour into a number, and answers missing or malformed text with
 * an empty result instead of a default colour.
 */
#include "activities/string_art/StringColour.h"

namespace pintalo {

std::optional<uint32_t> parseStringColour(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::string& t = *text;
    if (t.size() < 3 || t.size() > 8 || t[0] != '0' || (t[1] != 'x' && t[1] != 'X')) return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 2; i < t.size(); ++i) {
        const char c = t[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        // At most six digits reach this loop, so the value cannot overflow. "0x1F" gives 1, then 1
        // * 16 + 15 = 31.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

}  // namespace pintalo
