/*
 * Turns the model file's text into a list of models in file order, searched by chooser name.
 * Faults are contained where they occur: a bad number falls back to a default and a bad position
 * drops just that dot, while text that does not parse yields no models at all.
 */
#include "activities/connect_the_dots/ConnectModelFile.h"

#include <cmath>

#include "platform/files/BoardReach.h"
#include "platform/files/Xml.h"
#include "platform/log/Log.h"

namespace pintalo::connect {

// The match is exact and case-sensitive; any other text, including none, gives Drawn.
NumberPlace numberPlaceOf(const std::string& textPos) {
    if (textPos == "up") return NumberPlace::Up;
    if (textPos == "down") return NumberPlace::Down;
    if (textPos == "right") return NumberPlace::Right;
    return NumberPlace::Drawn;
}

ConnectModelFile ConnectModelFile::parse(std::string_view text) {
    ConnectModelFile file;
    XmlDocument doc = XmlDocument::parse(text, XmlDocument::Whitespace::Ignore);
    if (!doc.ok()) {
        file.error_ = doc.error();
        return file;
    }
    // error_ starts out non-empty, so ok() is false until this line; a root without children still
    // counts as ok.
    file.error_.clear();
    for (const XmlElement& level : doc.root().children()) {
        DotModel model;
        model.name = level.attribute("name", "");
        // A view number: whole and small; anything else shows the first view.
        const double background = finiteNumber(level.attribute("background")).value_or(1);
        // The range is tested before the cast, so a huge value never reaches the int. 2.7 is cut
        // to 2, while 0.5 and 1001 both give 1.
        model.background = background >= 1 && background <= 1000 ? static_cast<int>(background) : 1;
        model.offset = finiteNumber(level.attribute("offset")).value_or(0);
        const std::size_t count = level.children().size();
        // Parts need numbering without gaps: with children part1 and part3 the count is 2, so
        // part3 is never looked up.
        for (std::size_t r = 1; r <= count; ++r) {
            const std::string partName = "part" + std::to_string(r);
            std::vector<Dot> part;
            int n = 0;
            for (const XmlElement& d : level.child(partName).children("dot")) {
                // Counts skipped dots too, so the log gives the place in the file. The kept dots
                // close up: if the second is skipped, the third takes index 1.
                ++n;
                auto x = finiteNumber(d.attribute("xPos"));
                auto y = finiteNumber(d.attribute("yPos"));
                if (!x || !y) {
                    log::debug("ConnectTheDots: " + level.name() + " " + partName + " dot " + std::to_string(n) +
                               " has no position; skipped");
                    continue;
                }
                if (!withinBoardReach(*x, kBoardSize) || !withinBoardReach(*y, kBoardSize)) {
                    log::debug("ConnectTheDots: " + level.name() + " " + partName + " dot " + std::to_string(n) +
                               " " + beyondBoardReach() + "; skipped");
                    continue;
                }
                part.push_back({*x, *y, numberPlaceOf(d.attribute("textPos", ""))});
            }
            // Pushed even when empty, so that part N stays at index N - 1.
            model.parts.push_back(std::move(part));
        }
        file.models_.emplace_back(level.name(), std::move(model));
    }
    return file;
}

// If a name occurs twice, the first model wins. The pointer leads into models_, so it must not
// outlive this object.
const DotModel* ConnectModelFile::model(const std::string& chooserName) const {
    for (const auto& [name, model] : models_)
        if (name == chooserName) return &model;
    return nullptr;
}

}  // namespace pintalo::connect
