#pragma once
// Paint and text properties of SVG elements: colours, paint references, the properties that
// children inherit, and reading them from presentation attributes and `style`.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/Graphics.h"

namespace pintalo {

// "#rgb", "#rrggbb", "rgb(r, g, b)" (numbers or percentages), "rgba(...)", or a basic
// colour name. Nothing when unreadable.
std::optional<Color> parseColor(std::string_view text);

// A fill or stroke as written: none, a colour, the current colour or a gradient reference.
struct PaintSource {
    enum class Kind { None, Color, CurrentColor, Url };
    Kind kind = Kind::None;
    Color color;
    std::string url;                     // id without '#'
    bool hasFallback = false;
    Color fallback;
    bool fallbackNone = false;

    static PaintSource none() { return {}; }
    static PaintSource of(Color c) {
        PaintSource p;
        p.kind = Kind::Color;
        p.color = c;
        return p;
    }
};

std::optional<PaintSource> parsePaint(std::string_view text);

// The properties that pass from a group to its children, with SVG's initial values.
struct InheritedStyle {
    PaintSource fill = PaintSource::of(Color{0, 0, 0, 1});
    PaintSource stroke = PaintSource::none();
    double strokeWidth = 1;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
    FillRule fillRule = FillRule::NonZero;
    double fillOpacity = 1;
    double strokeOpacity = 1;
    Color color{0, 0, 0, 1};
    double fontSize = 16;
    bool bold = false;
    TextItem::Anchor anchor = TextItem::Anchor::Start;
    bool visible = true;  // `visibility`
    bool display = true;  // `display: none` hides the element and its children (not inherited)
};

// An element's declared properties: presentation attributes first, then the `style`
// attribute, whose declarations win. Names and values point into the document.
class Declarations {
public:
    void add(std::string_view name, std::string_view value);
    // Reads "name: value; name: value" (an `!important` mark is dropped).
    void addStyleText(std::string_view style);
    // The last value declared for a name.
    std::optional<std::string_view> get(std::string_view name) const;

private:
    std::vector<std::pair<std::string_view, std::string_view>> items_;
};

// Applies declarations to the inherited properties. Values that cannot be read keep the
// inherited value and are reported through `problem` ("fill: 'blurple'").
void applyDeclarations(InheritedStyle& style, const Declarations& d, std::vector<std::string>& problems);

// A number between 0 and 1, also as a percentage.
std::optional<double> parseOpacity(std::string_view text);

}  // namespace pintalo
