/*
 * Turns the XML text into models with their circles in one pass. Text that is not valid XML ends
 * the parse with an error, while a bad circle costs only itself and a bad background falls back to
 * the default. Numbers and colours are accepted only when the whole trimmed text is used up.
 */
#include "activities/dots_art/DotsModelFile.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/files/BoardReach.h"
#include "platform/files/Xml.h"
#include "platform/log/Log.h"

namespace pintalo::dots {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<double> parseReal(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string_view s = trim(*text);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so "12px" leaves end short and is
    // refused. It does accept "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<uint32_t> parseDotsColour(std::string_view text) {
    text = trim(text);
    // At most eight characters means at most six digits, so the value cannot exceed 0xFFFFFF. The
    // prefix is skipped below because from_chars does not take one: "0xFF" is read as "FF" and
    // gives 255.
    if (text.size() < 3 || text.size() > 8 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::nullopt;
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

DotsModelFile DotsModelFile::parse(std::string_view text) {
    DotsModelFile file;
    XmlDocument doc = XmlDocument::parse(text);
    if (!doc.ok()) {
        file.error_ = doc.error();
        return file;
    }
    file.ok_ = true;
    for (const XmlElement& element : doc.root().children()) {
        DotsModel model;
        model.chooserName = element.name();
        model.name = element.attribute("name", "");
        // A fraction is cut off, so "2.9" gives view 2.
        if (auto background = parseReal(element.attribute("background")); background && *background >= 1 &&
                                                                           *background <= 1000)
            model.background = static_cast<int>(*background);
        else
            log::debug("DotsArt: " + model.chooserName + " has no usable background; view 1");
        int index = 0;
        for (const XmlElement& c : element.children()) {
            // Counted before the checks, so the log names the circle's place in the file, from 1,
            // even after skipped ones.
            ++index;
            auto x = parseReal(c.attribute("xPos"));
            auto y = parseReal(c.attribute("yPos"));
            auto size = parseReal(c.attribute("size"));
            std::string colourText = c.attribute("colour", "");
            auto colour = parseDotsColour(colourText);
            if (!x || !y || !size || *size <= 0 || !colour) {
                log::debug("DotsArt: " + model.chooserName + " circle " + std::to_string(index) +
                           " has a position, size or colour that does not parse; skipped");
                continue;
            }
            if (!withinBoardReach(*x, kBoardSize) || !withinBoardReach(*y, kBoardSize) ||
                !withinBoardReach(*size, kBoardSize)) {
                log::debug("DotsArt: " + model.chooserName + " circle " + std::to_string(index) +
                           " has a position or size that " + beyondBoardReach() + "; skipped");
                continue;
            }
            // The text is kept beside the value because the board groups by text. Skipped circles
            // leave no gap in the indexes.
            model.circles.push_back({*x, *y, *size, colourText, *colour});
        }
        file.models_.push_back(std::move(model));
    }
    return file;
}

const DotsModel* DotsModelFile::model(const std::string& chooserName) const {
    // The first match wins. The pointer leads into models_, so it must not outlive this object.
    for (const DotsModel& m : models_)
        if (m.chooserName == chooserName) return &m;
    return nullptr;
}

}  // namespace pintalo::dots
