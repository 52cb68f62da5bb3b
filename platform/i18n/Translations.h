#pragma once
// The language the app's texts are shown in, and their translations. One catalogue, `pintalo`,
// per language: <localeDir>/<language>/LC_MESSAGES/pintalo.mo, compiled from po/ at build
// time. A text is looked up by its English text; a text without a translation stays English.
//
// The language is the first of the device's preferred languages that has a catalogue
// ("pt-BR" finds pt_BR, then pt; a bare "pt" also finds the one regional pt_BR); English
// preferred before any of them, or none found, means English. The translations in use are
// process-wide, installed by the platform for its run; `tr` reads them from any layer.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/MessageCatalogue.h"

namespace pintalo {

class Translations {
public:
    static constexpr const char* Domain = "pintalo";

    // English: every text as it is.
    Translations() = default;
    static std::shared_ptr<const Translations> forLanguages(const std::filesystem::path& localeDir,
                                                            const std::vector<std::string>& preferred);

    // The catalogue's language as gettext names it ("es", "pt_BR"); "en" for English.
    const std::string& language() const { return language_; }
    std::string translate(std::string_view english) const;

    // The translations every `tr` uses from now on (null: English).
    static void install(std::shared_ptr<const Translations> translations);
    static std::shared_ptr<const Translations> current();

private:
    std::string language_ = "en";
    std::optional<MessageCatalogue> catalogue_;
};

// The translation of an English text in the installed language (the text itself when there
// is none). The template po/pintalo.pot is extracted from the calls of `tr` on literals.
std::string tr(std::string_view english);
// The installed language ("en" when none is).
std::string translationLanguage();

// Installs translations for as long as it lives, then puts back the ones before.
class TranslationsInUse {
public:
    explicit TranslationsInUse(std::shared_ptr<const Translations> translations);
    ~TranslationsInUse();
    TranslationsInUse(const TranslationsInUse&) = delete;
    TranslationsInUse& operator=(const TranslationsInUse&) = delete;

    // The language of the translations this installed.
    const std::string& language() const { return mine_->language(); }

private:
    std::shared_ptr<const Translations> mine_;
    std::shared_ptr<const Translations> before_;
};

}  // namespace pintalo
