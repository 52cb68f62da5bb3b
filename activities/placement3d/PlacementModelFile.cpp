/*
 * Turns the model file's text into models, layers and blocks in one pass over the XML. An
 * unreadable document yields an error and no models, while a bad value inside a readable one costs
 * only that origin or block. parseInt is the strict gate for each number, and parsePos and
 * originOf build on it. The reach checks come after it, with the grid size for blocks and the area
 * size for origins.
 */
#include "activities/placement3d/PlacementModelFile.h"

#include <charconv>

#include "platform/files/BoardReach.h"
#include "platform/files/Xml.h"
#include "platform/log/Log.h"

namespace pintalo::placement {

namespace {

// Grid numbers and origins stay well inside what the projection can place.
constexpr long kLargest = 1'000'000;

std::string_view trim(std::string_view text) {
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// Accepts a whole number and nothing after it: " +12 " gives 12, while "12.5" fails because
// reading ends at the dot. The plus is removed by hand since from_chars does not take one. The
// limit is checked before the narrowing to int, and `out` is untouched on failure.
bool parseInt(std::string_view text, int& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    if (value > kLargest || value < -kLargest) return false;
    out = static_cast<int>(value);
    return true;
}

// A missing attribute and an unreadable one are treated alike. Each axis is judged by itself, so a
// bad x leaves a good y in place.
int originOf(const XmlElement& model, const char* attribute, const std::string& name) {
    auto text = model.attribute(attribute);
    int value = 0;
    if (!text || !parseInt(*text, value)) {
        log::debug("Placement3d: model '" + name + "' has no whole number " + attribute + "; it stands at 0");
        return 0;
    }
    if (!withinBoardReach(value, PlacementModelFile::kAreaSize)) {
        log::debug("Placement3d: model '" + name + "': its " + attribute + " " + beyondBoardReach() +
                   "; it stands at 0");
        return 0;
    }
    return value;
}

}  // namespace

// Needs exactly two commas, and writes to `out` only after all three numbers have parsed. "1,2, 3"
// gives a 1, b 2 and c 3, but cText is " 3" with its space, so as text it differs from the height
// in "1,2,3".
bool parsePos(std::string_view text, PlacedBlock& out) {
    const auto first = text.find(',');
    if (first == std::string_view::npos) return false;
    const auto second = text.find(',', first + 1);
    if (second == std::string_view::npos || text.find(',', second + 1) != std::string_view::npos) return false;
    const std::string_view height = text.substr(second + 1);
    int a = 0, b = 0, c = 0;
    if (!parseInt(text.substr(0, first), a) || !parseInt(text.substr(first + 1, second - first - 1), b) ||
        !parseInt(height, c))
        return false;
    out.a = a;
    out.b = b;
    out.c = c;
    out.cText = std::string(height);
    return true;
}

PlacementModelFile PlacementModelFile::parse(std::string_view text) {
    PlacementModelFile file;
    XmlDocument doc = XmlDocument::parse(text, XmlDocument::Whitespace::Ignore);
    if (!doc.ok()) {
        file.error_ = doc.error();
        return file;
    }
    for (const XmlElement& element : doc.root().children("model")) {
        BlockModel model;
        model.name = element.attribute("name", "");
        model.x = originOf(element, "x", model.name);
        model.y = originOf(element, "y", model.name);
        for (const XmlElement& layerElement : element.children("layer")) {
            BlockLayer layer;
            for (const XmlElement& blockElement : layerElement.children("block")) {
                PlacedBlock block;
                std::string pos = blockElement.attribute("pos", "");
                // Set before the position is parsed so that the log lines below can name the
                // block.
                block.type = std::string(trim(blockElement.text()));
                if (!parsePos(pos, block)) {
                    log::debug("Placement3d: model '" + model.name + "': a " + block.type + " block at '" + pos +
                               "' is not at three whole numbers; it is left out");
                    continue;
                }
                // parsePos limits the numbers only by kLargest, so the grid's reach is checked
                // here for each of the three.
                if (!withinBoardReach(block.a, kGridSize) || !withinBoardReach(block.b, kGridSize) ||
                    !withinBoardReach(block.c, kGridSize)) {
                    log::debug("Placement3d: model '" + model.name + "': a " + block.type + " block at '" + pos +
                               "' " + beyondBoardReach() + "; it is left out");
                    continue;
                }
                layer.blocks.push_back(std::move(block));
            }
            // Kept even when all its blocks were left out, so the layers after it keep their place
            // in the building order.
            model.layers.push_back(std::move(layer));
        }
        file.models_.push_back(std::move(model));
    }
    return file;
}

// The pointer leads into this object's own list, so it is good only while the object lives and is
// not assigned anew.
const BlockModel* PlacementModelFile::model(int index) const {
    if (index < 0 || index >= static_cast<int>(models_.size())) return nullptr;
    return &models_[static_cast<std::size_t>(index)];
}

}  // namespace pintalo::placement
