/*
 * Reads the model file into models whose parts are ready to be drawn as paths. A broken document
 * or wrong root sets `error` and yields no models, whereas bad data inside a model is noted in its
 * `problems` and reading goes on. Entry text is trimmed, split at the comma and range-checked
 * against the model's size before it joins a path.
 */
#include "activities/kolam_art/KolamModelFile.h"

#include <charconv>

#include "platform/files/Xml.h"

namespace pintalo {

namespace {

std::string_view trimmed(std::string_view s) {
    const char* blanks = " \t\r\n";
    size_t a = s.find_first_not_of(blanks);
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(blanks);
    return s.substr(a, b - a + 1);
}

// The number must fill the trimmed text: "12a" is refused, and so is a value too large for int. A
// minus sign is accepted, so callers check the range.
std::optional<int> wholeNumber(std::string_view s) {
    s = trimmed(s);
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Shortens entry text for a log line.
std::string shown(std::string_view text) {
    std::string s(text.substr(0, 24));
    return text.size() > 24 ? s + "..." : s;
}

}  // namespace

std::optional<LatticeDot> parseDotEntry(std::string_view text) {
    // Splits at the first comma: " 3 , 4 " gives (3, 4), while "1,2,3" fails because "2,3" is not
    // a number.
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto r = wholeNumber(text.substr(0, comma));
    auto c = wholeNumber(text.substr(comma + 1));
    if (!r || !c) return std::nullopt;
    return LatticeDot{*r, *c};
}

// A dot visited by two parts, or twice by one, is counted each time.
int KolamModel::totalDots() const {
    int n = 0;
    for (const auto& p : parts) n += static_cast<int>(p.size());
    return n;
}

KolamModelFile KolamModelFile::parse(std::string_view text) {
    KolamModelFile out;
    XmlDocument doc = XmlDocument::parse(text, XmlDocument::Whitespace::Ignore);
    if (!doc.ok()) {
        out.error = doc.error();
        return out;
    }
    XmlElement root = doc.root();
    if (root.name() != "kolamArt") {
        out.error = "the root element is <" + root.name() + ">, not <kolamArt>";
        return out;
    }
    for (const XmlElement& el : root.children("model")) {
        KolamModel model;
        // Counts from 1 to match the chooser's `level` number.
        const int n = static_cast<int>(out.models.size()) + 1;
        const std::string where = "model " + std::to_string(n);
        auto sizeText = el.attribute("size");
        auto size = sizeText ? wholeNumber(*sizeText) : std::nullopt;
        if (!size || *size < 2 || *size > MaxSize) {
            model.problems.push_back(where + " has no usable size (" + (sizeText ? "\"" + shown(*sizeText) + "\"" : "none") +
                                     "); it shows no lattice");
            // The empty model is still stored, so the models after it keep their numbers.
            out.models.push_back(std::move(model));
            continue;
        }
        model.size = *size;
        // Any text other than exactly "true", or no attribute, gives the plain lattice.
        model.staggered = el.attribute("type", "") == "true";

        // Ends the current piece of a part. Entries 1,2 1,4 x 3,4 3,6 become two paths of two
        // entries, with no stroke from 1,4 to 3,4. An empty piece, as when the first entry is bad,
        // adds no message of its own.
        auto keep = [&](KolamPath& path, int partIndex) {
            if (path.size() == 1)
                model.problems.push_back(where + " part " + std::to_string(partIndex) +
                                         ": a single entry draws nothing; passed over");
            if (path.size() >= 2) model.parts.push_back(std::move(path));
            // Makes the path empty for reuse after its contents were moved out.
            path.clear();
        };
        // Numbers the `part` elements from 0 for messages; splits and skipped pieces make it
        // differ from the index in `model.parts`.
        int partIndex = 0;
        for (const XmlElement& part : el.children("part")) {
            KolamPath path;
            for (const XmlElement& entry : part.children("dots")) {
                std::string t = entry.text();
                auto dot = parseDotEntry(t);
                if (!dot || dot->row < 0 || dot->col < 0 || dot->row >= model.size || dot->col >= model.size) {
                    model.problems.push_back(where + " part " + std::to_string(partIndex) + ": entry \"" + shown(t) +
                                             (dot ? "\" lies outside the lattice" : "\" is not two whole numbers") +
                                             "; the part is split there");
                    keep(path, partIndex);
                    continue;
                }
                path.push_back(*dot);
            }
            keep(path, partIndex);
            ++partIndex;
        }
        out.models.push_back(std::move(model));
    }
    return out;
}

// The pointer leads into `models`, so it holds only while that vector is alive and unchanged.
const KolamModel* KolamModelFile::model(int n) const {
    if (n < 1 || n > static_cast<int>(models.size())) return nullptr;
    return &models[n - 1];
}

}  // namespace pintalo
