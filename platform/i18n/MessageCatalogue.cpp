/*
 * Turns the bytes of a .mo file into a map from English text to translation. readFile loads the
 * file and passes its content to parse, which checks the header and then reads the two string
 * tables through MoBytes. One entry that points outside the data rejects the whole catalogue,
 * whereas entries the app has no use for are skipped. The map holds its own copies of the strings,
 * so the bytes are not needed once parsing ends.
 */
#include "platform/i18n/MessageCatalogue.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace pintalo {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kSwappedMagic = 0xde120495;

// A view that does not own the bytes; it and the strings it returns must not outlive them.
class MoBytes {
public:
    MoBytes(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    std::optional<uint32_t> word(uint64_t at) const {
        if (at + 4 > bytes_.size())
            return std::nullopt;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t byte = static_cast<unsigned char>(bytes_[at + i]);
            // Shifts make the result independent of the machine's byte order: DE 12 04 95 gives
            // 0x950412de, or 0xde120495 when swapped.
            v |= swapped_ ? byte << (8 * (3 - i)) : byte << (8 * i);
        }
        return v;
    }
    // The string of table entry `index` in the table at `table`: length, then offset.
    std::optional<std::string_view> string(uint32_t table, uint32_t index) const {
        // 8ull widens the sum to 64 bits, so a large index or table offset cannot wrap round and
        // pass the bounds check.
        const uint64_t entry = table + 8ull * index;
        auto length = word(entry), offset = word(entry + 4);
        if (!length || !offset || uint64_t{*offset} + *length > bytes_.size())
            return std::nullopt;
        return bytes_.substr(*offset, *length);
    }

private:
    std::string_view bytes_;
    bool swapped_;
};

bool fail(std::string* why, const char* reason) {
    if (why)
        *why = reason;
    return false;
}

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::parse(std::string_view bytes, std::string* why) {
    if (bytes.size() < 28) {
        fail(why, "too short for a message catalogue");
        return std::nullopt;
    }
    const auto magic = MoBytes(bytes, false).word(0);
    if (magic != kMagic && magic != kSwappedMagic) {
        fail(why, "not a message catalogue");
        return std::nullopt;
    }
    const MoBytes mo(bytes, magic == kSwappedMagic);
    // The 28-byte minimum makes these dereferences valid, as the last word ends at byte 20.
    const uint32_t revision = *mo.word(4), count = *mo.word(8), originals = *mo.word(12), translations = *mo.word(16);
    // The upper half is the major revision: 0x00010001 passes, 0x00020000 does not.
    if ((revision >> 16) > 1) {
        fail(why, "an unknown revision of the format");
        return std::nullopt;
    }
    // Each entry takes 8 bytes in a table, so 1000 bytes allow 125 at most; this bounds the loop
    // early.
    if (uint64_t{count} * 8 > bytes.size()) {
        fail(why, "more entries than the file can hold");
        return std::nullopt;
    }
    MessageCatalogue catalogue;
    for (uint32_t i = 0; i < count; ++i) {
        auto english = mo.string(originals, i);
        auto translated = mo.string(translations, i);
        if (!english || !translated) {
            fail(why, "an entry lies outside the file");
            return std::nullopt;
        }
        // The header (empty id), entries with a context (EOT) or a plural (NUL): not ours.
        if (english->empty() || english->find('\x04') != std::string_view::npos ||
            english->find('\0') != std::string_view::npos)
            continue;
        // Without a NUL, find gives npos and substr keeps the whole text.
        std::string_view text = translated->substr(0, translated->find('\0'));
        // emplace keeps the first of two entries with the same English text.
        if (!text.empty())
            catalogue.messages_.emplace(std::string(*english), std::string(text));
    }
    return catalogue;
}

std::optional<MessageCatalogue> MessageCatalogue::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::debug("translations: cannot open " + path);
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        log::debug("translations: cannot read " + path);
        return std::nullopt;
    }
    std::string why;
    auto catalogue = parse(content.str(), &why);
    if (!catalogue)
        log::debug("translations: " + path + " is left unused: " + why);
    return catalogue;
}

const std::string* MessageCatalogue::find(std::string_view english) const {
    auto it = messages_.find(std::string(english));
    return it == messages_.end() ? nullptr : &it->second;
}

}  // namespace pintalo
