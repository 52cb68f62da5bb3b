/*
 * Turns the save file into a list of levels and back, and keeps that list in memory for the
 * activity. Loading fills the list once; each save then changes one level in it and writes out the
 * whole document. Levels and parts keep their file order and names through parse and render, so
 * saving one picture carries the others along. Saving before loading would write a file without
 * the other pictures.
 */
#include "activities/connect_the_dots/ConnectSaveFile.h"

#include <charconv>

#include "platform/files/Files.h"
#include "platform/files/Xml.h"
#include "platform/log/Log.h"
#include "platform/scope/Scope.h"

namespace pintalo::connect {

namespace {

// Accepts digits with blanks around them and turns everything else into 0: " 12 " gives 12, while
// "4a", "-3", an empty text and a number too large for int give 0.
int wholeNumber(const std::string& text) {
    std::size_t a = text.find_first_not_of(" \t\r\n");
    std::size_t b = text.find_last_not_of(" \t\r\n");
    if (a == std::string::npos) return 0;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + a, text.data() + b + 1, value);
    if (ec != std::errc() || ptr != text.data() + b + 1 || value < 0) return 0;
    return value;
}

}  // namespace

std::optional<SavedLevels> SavedLevels::parse(std::string_view text, std::string* error) {
    XmlDocument doc = XmlDocument::parse(text, XmlDocument::Whitespace::Ignore);
    if (!doc.ok()) {
        if (error) *error = doc.error();
        return std::nullopt;
    }
    if (doc.root().name() != "dots") {
        if (error) *error = "the root element is not dots";
        return std::nullopt;
    }
    SavedLevels saved;
    for (const XmlElement& level : doc.root().child("levels").children()) {
        Level entry{level.name(), {}};
        for (const XmlElement& part : level.children()) entry.parts.emplace_back(part.name(), wholeNumber(part.text()));
        saved.levels_.push_back(std::move(entry));
    }
    return saved;
}

std::string SavedLevels::render() const {
    // The names come from a parsed document or are our own, so they are XML names already.
    std::string out = "<dots>\n";
    if (levels_.empty()) {
        out += "  <levels />\n";
    } else {
        out += "  <levels>\n";
        for (const Level& level : levels_) {
            if (level.parts.empty()) {
                out += "    <" + level.name + " />\n";
                continue;
            }
            out += "    <" + level.name + ">\n";
            for (const auto& [name, joined] : level.parts)
                out += "      <" + name + ">" + std::to_string(joined) + "</" + name + ">\n";
            out += "    </" + level.name + ">\n";
        }
        out += "  </levels>\n";
    }
    return out + "</dots>\n";
}

// The part's number decides its place, not its position in the file: part3 with 2 followed by
// part1 with 4 gives 4, 0, 2. When a part is listed twice, the later value wins.
std::optional<std::vector<int>> SavedLevels::partsOf(const std::string& level) const {
    for (const Level& entry : levels_) {
        if (entry.name != level) continue;
        if (entry.parts.empty()) return std::nullopt;
        std::vector<int> joined;
        // Parts by their names, part1 ...; a part the element does not list counts as 0.
        for (const auto& [name, value] : entry.parts) {
            if (name.rfind("part", 0) != 0) continue;
            int r = wholeNumber(name.substr(4));
            // The upper bound keeps a huge number in the file from growing the vector to match.
            if (r < 1 || r > 10000) continue;
            if (static_cast<int>(joined.size()) < r) joined.resize(r, 0);
            joined[r - 1] = value;
        }
        return joined;
    }
    return std::nullopt;
}

void SavedLevels::setParts(const std::string& level, const std::vector<int>& joined) {
    // The first element of that name, the one partsOf reads.
    Level* entry = nullptr;
    for (Level& l : levels_) {
        if (l.name == level) {
            entry = &l;
            break;
        }
    }
    if (!entry) entry = &levels_.emplace_back(Level{level, {}});
    for (std::size_t r = 0; r < joined.size(); ++r) {
        const std::string name = "part" + std::to_string(r + 1);
        bool found = false;
        // The loop runs on after a match, so a part listed twice is updated in both places and
        // partsOf reads the new value whichever it takes.
        for (auto& [partName, value] : entry->parts)
            if (partName == name) value = joined[r], found = true;
        if (!found) entry->parts.emplace_back(name, joined[r]);
    }
}

// When the file is missing, `done` runs before load returns, so the caller must be ready for it by
// then.
void ConnectSaveFile::load(Scope& scope, std::function<void()> done) {
    if (!files_.exists(Root::Storage, kPath)) {
        levels_ = SavedLevels();
        files_.writeText(kPath, levels_.render());
        loaded_ = true;
        if (done) done();
        return;
    }
    scope.read(files_, Root::Storage, kPath, [this, done = std::move(done)](ReadResult result) {
        levels_ = SavedLevels();
        if (!result.ok) {
            log::debug("onError : " + result.error);
        } else {
            std::string why;
            if (auto parsed = SavedLevels::parse(result.text(), &why)) {
                levels_ = std::move(*parsed);
            } else {
                log::debug("onError : " + std::string(kPath) + ": " + why);
                files_.markUnparseable(kPath);
            }
        }
        // Set after a failed read or parse too, with an empty list, so a bad file does not keep
        // pictures from opening.
        loaded_ = true;
        if (done) done();
    });
}

void ConnectSaveFile::save(const std::string& level, const std::vector<int>& joined) {
    levels_.setParts(level, joined);
    files_.writeText(kPath, levels_.render());
}

}  // namespace pintalo::connect
