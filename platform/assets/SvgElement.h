#pragma once
// Small readers shared by the package reader and its gradient table: element names, declared
// properties, references and lengths.

#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/assets/SvgStyle.h"
#include "platform/display/Geometry.h"

namespace pintalo {

// The element's name without an "svg:" prefix; empty for elements of other namespaces
// (Inkscape's and Sodipodi's editor data), which the reader passes over.
std::string_view svgLocalName(pugi::xml_node node);

// Presentation attributes, then the declarations of the `style` attribute.
Declarations declarationsOf(pugi::xml_node node);

// The id that `href` or `xlink:href` points at ("#star" gives "star"), or empty.
std::string hrefTarget(pugi::xml_node node);

enum class Axis { X, Y, Other };

// A length: a number with an optional unit (px, pt, pc, mm, cm, in, em, %). Percentages are
// of the viewport's width, height or normalised diagonal.
std::optional<double> parseLength(std::string_view text, Axis axis, const Rect& viewport, double fontSize = 16);

}  // namespace pintalo
