#pragma once
// One compiled message catalogue (a gettext .mo file): English texts to their translations.
// Entries with a context or plural forms are not used by the app and are skipped; an entry
// translated as the empty text counts as untranslated.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pintalo {

class MessageCatalogue {
public:
    // The catalogue in a .mo file's bytes; nothing when they are not one (the reason in
    // `why`, for the log).
    static std::optional<MessageCatalogue> parse(std::string_view bytes, std::string* why = nullptr);
    // The catalogue in a file; nothing, with one log line, when it cannot be read or parsed.
    static std::optional<MessageCatalogue> readFile(const std::string& path);

    // The translation of `english`, or null when the catalogue has none.
    const std::string* find(std::string_view english) const;
    std::size_t size() const { return messages_.size(); }
    const std::unordered_map<std::string, std::string>& messages() const { return messages_; }

private:
    std::unordered_map<std::string, std::string> messages_;
};

}  // namespace pintalo
