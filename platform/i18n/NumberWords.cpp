/*
 * Writes a number through ICU's spell-out formatter, trying the asked language, then English, then
 * plain digits, so that the result is never empty.
 */
#include "platform/i18n/NumberWords.h"

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "platform/log/Log.h"

namespace pintalo {

namespace {

std::unique_ptr<icu::RuleBasedNumberFormat> spellOut(const std::string& language) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(language.c_str());
    auto format = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, locale, status);
    if (U_FAILURE(status)) return nullptr;
    // For a language it has no rules for, ICU takes the process's default locale instead.
    UErrorCode found = U_ZERO_ERROR;
    // Only the language part is compared, so "pt_BR" is still accepted when ICU answers with its
    // rules for "pt".
    if (format->getLocale(ULOC_VALID_LOCALE, found).getLanguage() != std::string(locale.getLanguage()))
        return nullptr;
    return format;
}

}  // namespace

// Builds a new formatter on each call and keeps none, so calls share no state here.
std::string numberInWords(int n, const std::string& language) {
    auto format = spellOut(language);
    if (!format) {
        log::debug("number words: no spell-out rules for " + language + "; English");
        format = spellOut("en");
    }
    if (!format) return std::to_string(n);
    icu::UnicodeString words;
    format->format(static_cast<int32_t>(n), words);
    std::string out;
    words.toUTF8String(out);
    return out.empty() ? std::to_string(n) : out;
}

}  // namespace pintalo
