/*
 * Turns the XML text of a figure file into models whose parts are lists of points, and picks out
 * what can be traced. A malformed document or a wrong root yields an error and no models, while an
 * unusable dot is logged and dropped without failing the rest. Short parts are kept on reading;
 * traceableParts and segmentCount pass over them by the same two-dot test, so their results agree.
 */
#include "activities/figure_tracing/FigureFile.h"

#include <cmath>
#include <optional>

#include "platform/files/BoardReach.h"
#include "platform/files/Xml.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

// Missing or non-numeric text gives 0; 40.9 gives 40 and -3.7 gives -3. The limits come before the
// cast because converting a double outside int's range is undefined.
int truncated(const std::optional<std::string>& text) {
    auto v = finiteNumber(text);
    if (!v) return 0;
    double t = std::trunc(*v);
    if (t > 1e6) return 1000000;  // an offset beyond any screen
    if (t < -1e6) return -1000000;
    return static_cast<int>(t);
}

}  // namespace

FigureFile FigureFile::parse(std::string_view text, double boardSize) {
    FigureFile out;
    XmlDocument doc = XmlDocument::parse(text, XmlDocument::Whitespace::Ignore);
    if (!doc.ok()) {
        out.error = doc.error();
        return out;
    }
    XmlElement root = doc.root();
    if (root.name() != "CircuitArt") {
        out.error = "the root element is <" + root.name() + ">, not <CircuitArt>";
        return out;
    }
    for (const XmlElement& dots : root.children("dots")) {
        FigureModel model;
        model.name = dots.attribute("name", "");
        model.x = truncated(dots.attribute("x"));
        model.y = truncated(dots.attribute("y"));
        // With children part1 and part3 the count is 2, so part1 and part2 are looked up and part3
        // is not read.
        size_t count = dots.children().size();
        for (size_t i = 1; i <= count; ++i) {
            std::string partName = "part" + std::to_string(i);
            XmlElement part = dots.child(partName);
            FigurePart points;
            if (!part) {
                log::debug("figure file: model \"" + model.name + "\" has no <" + partName + ">");
            } else {
                for (const XmlElement& dot : part.children("dot")) {
                    auto px = finiteNumber(dot.attribute("xPos"));
                    auto py = finiteNumber(dot.attribute("yPos"));
                    if (!px || !py) {
                        log::debug("figure file: a dot of model \"" + model.name + "\" " + partName +
                                   " has no numeric xPos/yPos; skipped");
                        continue;
                    }
                    if (!withinBoardReach(*px, boardSize) || !withinBoardReach(*py, boardSize)) {
                        log::debug("figure file: a dot of model \"" + model.name + "\" " + partName + " " +
                                   beyondBoardReach() + "; skipped");
                        continue;
                    }
                    points.push_back({*px, *py});
                }
            }
            // A missing part still adds an empty entry, so parts[i - 1] stays the one named part
            // i.
            model.parts.push_back(std::move(points));
        }
        out.models.push_back(std::move(model));
    }
    return out;
}

std::vector<FigurePart> traceableParts(const std::vector<FigurePart>& parts) {
    std::vector<FigurePart> out;
    for (const auto& p : parts)
        if (p.size() >= 2) out.push_back(p);
    return out;
}

// Parts of 3, 1 and 4 dots give 2 + 0 + 3 = 5.
int segmentCount(const std::vector<FigurePart>& parts) {
    int n = 0;
    for (const auto& p : parts)
        if (p.size() >= 2) n += static_cast<int>(p.size()) - 1;
    return n;
}

}  // namespace pintalo
