#pragma once
// Mosaic colours as the model and saved-drawings files write them: an RGB integer 0xRRGGBB in
// decimal ("16711680") or in hexadecimal with a 0x prefix ("0xFF0000"). Colours are compared
// by value, so both spellings of one colour match.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pintalo::mosaic {

inline constexpr uint32_t kWhite = 0xFFFFFF;       // an unpainted cell; outside the picture
inline constexpr uint32_t kWrongFill = 0xCCCCCC;   // a cell painted with the wrong colour
inline constexpr const char* kWhiteText = "16777215";

// The colour's value, or nothing when the text does not read as a colour (leading and
// trailing white space is ignored; values above 0xFFFFFF do not read).
std::optional<uint32_t> parseColour(std::string_view text);

// The text without leading and trailing white space.
std::string trimmed(std::string_view text);

// A comma-separated list, each item trimmed. An empty text is an empty list.
std::vector<std::string> splitList(std::string_view text);

}  // namespace pintalo::mosaic
