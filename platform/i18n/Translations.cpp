/*
 * Picks one message catalogue from a list of preferred languages and serves lookups from it,
 * giving the English text back where it has no translation. forLanguages turns each tag into
 * candidate folder names and stops at the first catalogue that loads. install puts a set into one
 * process-wide slot guarded by a mutex; current copies the shared pointer out, so tr() looks up
 * without holding the lock and a replaced set lives until its last user lets go. TranslationsInUse
 * swaps a set in and puts the earlier one back when it ends.
 */
#include "platform/i18n/Translations.h"

#include <cctype>
#include <mutex>

#include "platform/log/Log.h"

namespace pintalo {

namespace {

// Built on first use, so tr() may be called even while other static objects are still being
// initialised.
std::mutex& installedMutex() {
    static std::mutex m;
    return m;
}

// Null until the first install. It returns a reference to the slot itself, so callers must hold
// installedMutex() while they use it.
std::shared_ptr<const Translations>& installed() {
    static std::shared_ptr<const Translations> t;
    return t;
}

// "pt-BR", "pt_br.UTF-8" -> language "pt", region "BR"; a script part ("zh-Hans-CN") is
// skipped.
struct LanguageTag {
    std::string language;
    std::string region;
};

LanguageTag parseTag(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    LanguageTag out;
    size_t part = 0;
    while (!tag.empty()) {
        const auto sep = tag.find_first_of("-_");
        std::string piece(tag.substr(0, sep));
        tag = sep == std::string_view::npos ? std::string_view() : tag.substr(sep + 1);
        if (part == 0) {
            for (char& c : piece) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // In "zh-Hans-CN", "Hans" has four letters and is passed over, then "CN" becomes the
            // region. Three characters count only with a leading digit, as in "es-419".
            out.language = piece;
        } else if (piece.size() == 2 || (piece.size() == 3 && std::isdigit(static_cast<unsigned char>(piece[0])))) {
            for (char& c : piece) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out.region = piece;
            break;
        }
        ++part;
    }
    return out;
}

bool plainName(const std::string& name) {
    if (name.empty() || name.size() > 8) return false;
    for (char c : name)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

std::filesystem::path catalogueFile(const std::filesystem::path& localeDir, const std::string& language) {
    return localeDir / language / "LC_MESSAGES" / (std::string(Translations::Domain) + ".mo");
}

bool isFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// The one catalogue of `language` with a region ("pt" -> "pt_BR"), when there is exactly one.
std::string onlyRegionalCatalogue(const std::filesystem::path& localeDir, const std::string& language) {
    std::string found;
    std::error_code ec;
    // When the folder cannot be opened, ec is set and the loop runs zero times, which gives "".
    for (const auto& entry : std::filesystem::directory_iterator(localeDir, ec)) {
        const std::string name = entry.path().filename().string();
        // The 3 stands for the underscore and a two-character region: "pt" matches "pt_BR" but not
        // "pt_419".
        if (name.size() == language.size() + 3 && name.compare(0, language.size(), language) == 0 &&
            name[language.size()] == '_' && isFile(catalogueFile(localeDir, name))) {
            // A second match leaves no ground for choosing, so neither is taken.
            if (!found.empty()) return {};
            found = name;
        }
    }
    return found;
}

}  // namespace

std::shared_ptr<const Translations> Translations::forLanguages(const std::filesystem::path& localeDir,
                                                               const std::vector<std::string>& preferred) {
    auto out = std::make_shared<Translations>();
    if (localeDir.empty()) return out;
    for (const auto& tag : preferred) {
        const LanguageTag t = parseTag(tag);
        // Language names come from the environment and the command line: only letters reach
        // the file system.
        if (!plainName(t.language)) continue;
        // English needs no catalogue, and languages listed after it must not win over it: "en",
        // "de" ends in English.
        if (t.language == "en") break;
        // For "pt-PT" with only a pt_BR catalogue present, the names tried are "pt_PT", "pt" and
        // "pt_BR".
        std::vector<std::string> candidates;
        if (!t.region.empty()) candidates.push_back(t.language + "_" + t.region);
        candidates.push_back(t.language);
        if (auto regional = onlyRegionalCatalogue(localeDir, t.language); !regional.empty())
            candidates.push_back(regional);
        for (const auto& name : candidates) {
            const auto file = catalogueFile(localeDir, name);
            if (!isFile(file)) continue;
            // A file that exists but does not parse is passed over, and the next candidate gets
            // its turn.
            if (auto catalogue = MessageCatalogue::readFile(file.string())) {
                out->language_ = name;
                out->catalogue_ = std::move(catalogue);
                log::debug("translations: " + name + " from " + file.string());
                return out;
            }
        }
    }
    log::debug("translations: English");
    return out;
}

std::string Translations::translate(std::string_view english) const {
    if (catalogue_)
        if (const std::string* text = catalogue_->find(english)) return *text;
    return std::string(english);
}

void Translations::install(std::shared_ptr<const Translations> translations) {
    std::lock_guard lock(installedMutex());
    installed() = std::move(translations);
}

std::shared_ptr<const Translations> Translations::current() {
    std::lock_guard lock(installedMutex());
    return installed();
}

std::string tr(std::string_view english) {
    auto t = Translations::current();
    return t ? t->translate(english) : std::string(english);
}

std::string translationLanguage() {
    auto t = Translations::current();
    return t ? t->language() : std::string("en");
}

// A null argument becomes an empty set, under which tr() returns the English text.
TranslationsInUse::TranslationsInUse(std::shared_ptr<const Translations> translations)
    : mine_(translations ? std::move(translations) : std::make_shared<Translations>()),
      before_(Translations::current()) {
    Translations::install(mine_);
}

// Nested objects must end in reverse order of creation; if the outer one ended first, the inner
// one would later reinstall the outer one's set.
TranslationsInUse::~TranslationsInUse() { Translations::install(std::move(before_)); }

}  // namespace pintalo
