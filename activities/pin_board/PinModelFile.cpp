#include "activities/pin_board/PinModelFile.h"

#include <cmath>
#include <vector>

#include "platform/files/BoardReach.h"
#include "platform/files/Xml.h"
#include "platform/log/Log.h"

namespace pintalo {

PinModelRead readPinModel(std::string_view text, const std::string& level, double boardSize) {
    PinModelRead out;
    XmlDocument doc = XmlDocument::parse(text, XmlDocument::Whitespace::Ignore);
    if (!doc.ok()) {
        out.error = doc.error();
        return out;
    }
    // The level name comes from our own chooser, but it is never taken as an XML name blindly.
    if (level.empty()) {
        out.error = "no model was asked for";
        return out;
    }
    XmlElement element = doc.root().child(level);
    if (!element) {
        out.error = "the file has no <" + level + ">";
        return out;
    }
    PinModel model;
    model.name = element.attribute("name", "");
    // Part i is the first child named `part` i, for i up to the number of children; found in
    // one pass, so a file of very many children reads in linear time.
    const std::vector<XmlElement> children = element.children();
    const size_t count = children.size();
    std::vector<XmlElement> parts(count + 1);
    for (const XmlElement& child : children) {
        const std::string name = child.name();
        if (name.size() < 5 || name.size() > 24 || name.rfind("part", 0) != 0) continue;
        size_t n = 0;
        bool digits = name[4] != '0';
        for (size_t i = 4; digits && i < name.size(); ++i) {
            digits = name[i] >= '0' && name[i] <= '9';
            if (digits) n = n * 10 + static_cast<size_t>(name[i] - '0');
            if (n > count) digits = false;
        }
        if (digits && n >= 1 && !parts[n]) parts[n] = child;
    }
    for (size_t i = 1; i <= count; ++i) {
        PinPart part;
        part.name = "part" + std::to_string(i);
        const XmlElement& el = parts[i];
        if (!el) {
            log::debug("pin model: " + level + " has no <" + part.name + ">; skipped");
            continue;
        }
        part.colour = el.attribute("color");
        for (const XmlElement& dot : el.children("dot")) {
            auto x = finiteNumber(dot.attribute("xPos"));
            auto y = finiteNumber(dot.attribute("yPos"));
            if (!x || !y) {
                log::debug("pin model: a dot of " + level + " " + part.name + " has no numeric xPos/yPos; skipped");
                continue;
            }
            if (!withinBoardReach(*x, boardSize) || !withinBoardReach(*y, boardSize)) {
                log::debug("pin model: a dot of " + level + " " + part.name + " " + beyondBoardReach() + "; skipped");
                continue;
            }
            part.pins.push_back({*x, *y});
        }
        model.parts.push_back(std::move(part));
    }
    out.model = std::move(model);
    return out;
}

}  // namespace pintalo
