#pragma once
// Whole numbers written in words in a language, by ICU's spell-out rules: "forty-seven",
// "cuarenta y siete", "сорок семь".

#include <string>

namespace pintalo {

// `n` in words in `language` (a gettext name such as "pt_BR", or "en"); English when ICU has
// no rules for the language, the digits when it has none at all.
std::string numberInWords(int n, const std::string& language);

}  // namespace pintalo
