/*
 * Answers small questions about one XML node or attribute text without keeping any state. Input
 * that does not fit gives an empty result and no log line, so the caller decides what that means.
 */
#include "platform/assets/SvgElement.h"

#include <cmath>
#include <cstring>

#include "platform/assets/SvgScanner.h"

namespace pintalo {

std::string_view svgLocalName(pugi::xml_node node) {
    std::string_view name = node.name();
    if (name.rfind("svg:", 0) == 0) return name.substr(4);
    if (name.find(':') != std::string_view::npos) return {};
    return name;
}

Declarations declarationsOf(pugi::xml_node node) {
    Declarations d;
    for (pugi::xml_attribute a : node.attributes())
        if (std::strcmp(a.name(), "style") != 0) d.add(a.name(), a.value());
    // Added after the loop so that the style text follows the attributes wherever it stands in the
    // element.
    if (auto style = node.attribute("style")) d.addStyleText(style.value());
    return d;
}

std::string hrefTarget(pugi::xml_node node) {
    pugi::xml_attribute a = node.attribute("href");
    if (!a) a = node.attribute("xlink:href");
    std::string_view v = trimSpaces(a.value());
    // A lone "#" or a reference into another file gives an empty id. An href that is present hides
    // xlink:href even when it is unusable.
    if (v.size() < 2 || v.front() != '#') return {};
    return std::string(v.substr(1));
}

std::optional<double> parseLength(std::string_view text, Axis axis, const Rect& viewport, double fontSize) {
    SvgScanner s(trimSpaces(text));
    auto v = s.number();
    if (!v) return std::nullopt;
    // Whatever follows the number is the unit, so position() must be read after number().
    std::string_view unit = trimSpaces(text).substr(s.position());
    double scale = 1;
    if (unit.empty() || unit == "px") scale = 1;
    else if (unit == "pt") scale = 96.0 / 72.0;
    else if (unit == "pc") scale = 16;
    else if (unit == "mm") scale = 96.0 / 25.4;
    else if (unit == "cm") scale = 96.0 / 2.54;
    else if (unit == "in") scale = 96;
    else if (unit == "em") scale = fontSize;
    else if (unit == "ex") scale = fontSize / 2;
    else if (unit == "%") {
        // For Axis::Other in a 300 by 400 viewport the base is 500 / sqrt(2), about 353.6, so
        // "10%" is about 35.4.
        double base = axis == Axis::X   ? viewport.width
                      : axis == Axis::Y ? viewport.height
                                        : std::hypot(viewport.width, viewport.height) / std::sqrt(2.0);
        scale = base / 100.0;
    } else {
        return std::nullopt;
    }
    double result = *v * scale;
    // The multiplication can overflow to infinity, which is refused here.
    if (!std::isfinite(result)) return std::nullopt;
    return result;
}

}  // namespace pintalo
