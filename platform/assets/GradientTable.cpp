/*
 * Turns gradient elements into paints in two steps. add() just keeps the XML node under its id;
 * the first paint() for an id calls resolve(), which follows the href chain, merges what is
 * inherited with the element's own attributes and stops, and keeps the result for later calls.
 * Coordinates stay as text until paint(), since their meaning depends on the units in force and on
 * the box of the shape being painted. Elements should be added before painting begins, because a
 * resolved gradient is not worked out again.
 */
#include "platform/assets/GradientTable.h"

#include <algorithm>

#include "platform/assets/PackageDiagnostics.h"
#include "platform/assets/SvgElement.h"
#include "platform/assets/SvgScanner.h"
#include "platform/assets/SvgTransform.h"

namespace pintalo {

namespace {
// href chains longer than this are cut (and a loop ends there too).
constexpr int kMaxLinks = 16;
// Attributes of both gradient kinds share one list; paint() reads just those of the kind at hand,
// so a stray "cx" on a linear gradient does nothing.
const char* const kCoordinateNames[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};
}  // namespace

GradientTable::GradientTable(PackageDiagnostics& diagnostics, Rect viewport)
    : diagnostics_(diagnostics), viewport_(viewport) {}

// The first element with an id stays, as emplace does not replace an existing entry.
void GradientTable::add(const std::string& id, pugi::xml_node element) { elements_.emplace(id, element); }

// Gives null just for an id that was not added. In a loop a gradient can be resolved again at a
// deeper level before its outer call ends, and the outer result then replaces the inner one.
// Callers therefore copy what they need from the returned pointer at once, as the merging below
// does.
const GradientTable::Resolved* GradientTable::resolve(const std::string& id, int depth) {
    if (auto it = resolved_.find(id); it != resolved_.end()) return it->second.get();
    auto found = elements_.find(id);
    if (found == elements_.end()) return nullptr;
    pugi::xml_node node = found->second;
    auto g = std::make_unique<Resolved>();
    g->radial = svgLocalName(node) == "radialGradient";

    // Start from the gradient this one refers to: its units, transform, spread and stops,
    // and its coordinates when it is of the same kind.
    std::string base = hrefTarget(node);
    if (!base.empty()) {
        const Resolved* parent = nullptr;
        if (depth >= kMaxLinks || base == id) {
            diagnostics_.report("gradient '" + id + "' refers to gradients in a loop", node);
        } else {
            parent = resolve(base, depth + 1);
            if (!parent && !elements_.count(base))
                diagnostics_.report("gradient '" + id + "' refers to missing gradient '" + base + "'", node);
        }
        if (parent) {
            g->userSpace = parent->userSpace;
            g->transform = parent->transform;
            g->spread = parent->spread;
            g->stops = parent->stops;
            // A radial gradient may borrow stops from a linear one, but x1 or y2 would mean
            // nothing to it.
            if (parent->radial == g->radial) g->coords = parent->coords;
        }
    }
    // An absent attribute leaves the inherited units alone; a present one with some other value
    // sets bounding-box units.
    if (auto units = node.attribute("gradientUnits")) g->userSpace = std::string_view(units.value()) == "userSpaceOnUse";
    if (auto t = node.attribute("gradientTransform")) {
        if (auto m = parseTransform(t.value())) g->transform = *m;
        else diagnostics_.report("gradient '" + id + "' has an unreadable gradientTransform", node);
    }
    if (auto spread = node.attribute("spreadMethod")) {
        std::string_view v = spread.value();
        g->spread = v == "reflect" ? Paint::Spread::Reflect : v == "repeat" ? Paint::Spread::Repeat : Paint::Spread::Pad;
    }
    for (const char* name : kCoordinateNames)
        if (auto a = node.attribute(name)) g->coords[name] = a.value();

    std::vector<GradientStop> own;
    double last = 0;
    for (pugi::xml_node stop : node.children()) {
        if (svgLocalName(stop) != "stop") continue;
        Declarations d = declarationsOf(stop);
        GradientStop s;
        std::string_view offset = trimSpaces(stop.attribute("offset").value());
        bool percent = !offset.empty() && offset.back() == '%';
        if (percent) offset.remove_suffix(1);
        double value = parseNumber(offset).value_or(0);
        // Percentages and fractions end on the same 0 to 1 scale. Offsets "50%" then "0.2" give
        // 0.5 and again 0.5, the second being raised to its predecessor.
        s.offset = std::clamp(percent ? value / 100 : value, 0.0, 1.0);
        s.offset = std::max(s.offset, last);  // offsets never go back
        last = s.offset;
        s.color = Color{0, 0, 0, 1};
        if (auto c = d.get("stop-color")) {
            if (auto parsed = parseColor(*c)) s.color = *parsed;
            else if (trimSpaces(*c) != "currentColor")
                diagnostics_.report("gradient '" + id + "' has an unreadable stop-color '" + std::string(*c) + "'", stop);
        }
        // Opacity multiplies the alpha that the colour already has, so it must come after the
        // colour is read.
        if (auto o = d.get("stop-opacity")) s.color.a *= parseOpacity(*o).value_or(1);
        own.push_back(s);
    }
    // Own stops replace the inherited list as a whole; the two are not mixed.
    if (!own.empty()) g->stops = std::move(own);
    return (resolved_[id] = std::move(g)).get();
}

// Relative units give a plain fraction for paint() to scale by the box; user-space units give a
// length measured against the viewport. Text that cannot be read counts as 0.
double GradientTable::coordinate(const Resolved& g, const char* name, const char* fallback, int axis) const {
    auto it = g.coords.find(name);
    std::string_view text = it != g.coords.end() ? std::string_view(it->second) : std::string_view(fallback);
    if (!g.userSpace) {
        // Fractions of the bounding box; "50%" is 0.5.
        std::string_view t = trimSpaces(text);
        bool percent = !t.empty() && t.back() == '%';
        if (percent) t.remove_suffix(1);
        auto v = parseNumber(t);
        if (!v) return 0;
        return percent ? *v / 100 : *v;
    }
    Axis a = axis == 0 ? Axis::X : axis == 1 ? Axis::Y : Axis::Other;
    return parseLength(text, a, viewport_).value_or(0);
}

std::optional<Paint> GradientTable::paint(const std::string& id, double opacity, const Rect& box, const Matrix& toDrawing) {
    const Resolved* g = resolve(id, 0);
    if (!g || g->stops.empty()) return std::nullopt;
    // A single stop is a plain colour and needs no geometry, so this comes before the flat-box
    // test and works on a flat shape too.
    if (g->stops.size() == 1) {
        Color c = g->stops.front().color;
        c.a *= opacity;
        return Paint::solid(c);
    }
    if (!g->userSpace && (box.width <= 0 || box.height <= 0)) return std::nullopt;
    Paint p;
    p.kind = g->radial ? Paint::Kind::Radial : Paint::Kind::Linear;
    p.spread = g->spread;
    p.stops = g->stops;
    for (auto& s : p.stops) s.color.a *= opacity;
    if (g->radial) {
        p.p1 = {coordinate(*g, "cx", "50%", 0), coordinate(*g, "cy", "50%", 1)};
        p.radius = std::max(0.0, coordinate(*g, "r", "50%", 2));
        // The focus sits on the centre unless fx or fy is given, here or on a gradient further
        // along the href chain.
        p.p2 = p.p1;
        if (g->coords.count("fx")) p.p2.x = coordinate(*g, "fx", "50%", 0);
        if (g->coords.count("fy")) p.p2.y = coordinate(*g, "fy", "50%", 1);
    } else {
        p.p1 = {coordinate(*g, "x1", "0%", 0), coordinate(*g, "y1", "0%", 1)};
        p.p2 = {coordinate(*g, "x2", "100%", 0), coordinate(*g, "y2", "0%", 1)};
    }
    // The rightmost matrix acts first: the gradient's own transform, then the step from the unit
    // square to the box, then the shape's way into the drawing. With box x 10 and width 100, the
    // fraction 0.5 lands at 60.
    Matrix space = g->userSpace ? Matrix{} : Matrix{box.width, 0, 0, box.height, box.x, box.y};
    p.gradientTransform = toDrawing * space * g->transform;
    return p;
}

}  // namespace pintalo
