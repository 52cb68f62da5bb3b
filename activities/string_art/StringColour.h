#pragma once
// A string's colour as the model file writes it: hexadecimal after the prefix 0x, leading
// zeros left out ("0x76C9" is 0x0076C9).

#include <cstdint>
#include <optional>
#include <string>

namespace pintalo {

// The colour, or nothing when the text is not 0x followed by one to six hexadecimal digits.
std::optional<uint32_t> parseStringColour(const std::optional<std::string>& text);

}  // namespace pintalo
