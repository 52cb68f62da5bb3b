#pragma once
// Percent-encoding for the parts of a link (mailto subject and body, query values): every
// byte except the unreserved letters, digits and "-._~" becomes %XX, so spaces, line feeds,
// control characters, "&", "?" and non-ASCII UTF-8 bytes all survive the trip intact.

#include <optional>
#include <string>

namespace pintalo {

std::string percentEncode(const std::string& text);
// The inverse; nothing when a "%" is not followed by two hex digits.
std::optional<std::string> percentDecode(const std::string& text);

}  // namespace pintalo
