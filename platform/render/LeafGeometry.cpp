/*
 * Works out the local rectangles that paths and text cover, and a rectangle inside a path where
 * its paint is uniform. The path functions first ask paintsFill and paintsStroke, the same tests
 * Painter::drawPath draws by, so bounds and drawing agree on what paints. For text, styleOf gives
 * the style a layout is made from and originOf the offset that places it; layouts are paired with
 * text items by index. No function here keeps state between calls.
 */
#include "platform/render/LeafGeometry.h"

#include <cmath>

#include "platform/render/TextEngine.h"

namespace pintalo {

bool LeafGeometry::paintsFill(const PathItem& item) {
    // A lone command, such as a single move, encloses nothing, so a fill needs at least two.
    return item.fill.isVisible() && item.opacity > 0 && item.commands.size() > 1;
}

bool LeafGeometry::paintsStroke(const PathItem& item) {
    return item.stroke.isVisible() && item.opacity > 0 && item.strokeWidth > 0 && !item.commands.empty();
}

Rect LeafGeometry::pathBounds(const PathItem& item) {
    bool fill = paintsFill(item), stroke = paintsStroke(item);
    if (!fill && !stroke) return {};
    BoundsBuilder bb;
    for (const auto& c : item.commands) {
        // A cubic uses p[0] to p[2], a move or line only p[0] and a close none; an unused slot
        // must not widen the box.
        int n = c.op == PathCommand::Op::Cubic ? 3 : c.op == PathCommand::Op::Close ? 0 : 1;
        for (int i = 0; i < n; ++i) bb.add(c.p[i]);  // control points hold the curve
    }
    if (bb.empty()) return {};
    Rect r = bb.rect();
    if (stroke) {
        double half = item.strokeWidth / 2;
        double reach = half;
        // With a stroke 10 wide, half is 5: a miter tip may reach 20 and the corner of a square
        // cap 7.07. The largest reach pads all four sides, wherever the joins and caps really
        // fall.
        if (item.join == LineJoin::Miter) reach = std::max(reach, half * kMiterLimit);
        if (item.cap == LineCap::Square) reach = std::max(reach, half * std::sqrt(2.0));
        // A zero-size box still has the stroke around it.
        return {r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach};
    }
    return r;
}

namespace {

// Whether a closed polygon turns one way only (collinear points allowed).
bool convex(const std::vector<Point>& poly) {
    // Holds the first turn that is not straight; a later turn the other way ends the test. If no
    // turn counts, as with points on one line, the result is false, which keeps flat outlines out
    // of evenInterior.
    int sign = 0;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % n];
        const Point& c = poly[(i + 2) % n];
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::fabs(cross) < 1e-9) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return sign != 0;
}

// Inside a convex polygon (on its edge counts), whichever way it turns.
bool insideConvex(const std::vector<Point>& poly, Point p) {
    // The point must be on the same side of each edge line; an edge whose line it lies on has no
    // say. A flat polygon would accept points along its own line, so evenInterior calls convex
    // first.
    int sign = 0;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % n];
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::fabs(cross) < 1e-9) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

}  // namespace

Rect LeafGeometry::evenInterior(const PathItem& item) {
    const bool fill = paintsFill(item), stroke = paintsStroke(item);
    if (!fill && !stroke) return {};
    // Only a fill that paints has to be solid: without one the inside is empty whatever the fill's
    // kind.
    if (fill && item.fill.kind != Paint::Kind::Solid) return {};
    // One outline: a move, then lines and curves, closed.
    if (item.commands.size() < 3 || item.commands.front().op != PathCommand::Op::Move) return {};
    for (size_t i = 1; i < item.commands.size(); ++i)
        if (item.commands[i].op == PathCommand::Op::Move) return {};
    if (item.commands.back().op != PathCommand::Op::Close) return {};
    const auto polys = flattenPath(item.commands, 0.1);
    if (polys.size() != 1 || polys[0].size() < 3 || !convex(polys[0])) return {};
    const std::vector<Point>& poly = polys[0];
    BoundsBuilder bb;
    for (const Point& p : poly) bb.add(p);
    const Rect box = bb.rect();
    if (box.isEmpty()) return {};
    // The stroke paints half its width inside the outline: a rectangle grown by that much
    // must still be inside (then no point of the rectangle is within reach of the stroke).
    const double reach = stroke ? item.strokeWidth / 2 : 0;
    // Tries ever smaller rectangles and keeps the first that fits. An upright box outline fits at
    // k = 0; a circle 100 across with no stroke fits at 0.15, where the corners are about 49.5
    // from the centre.
    for (double k : {0.0, 0.02, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3}) {
        const Rect r{box.x + k * box.width + reach, box.y + k * box.height + reach,
                     box.width * (1 - 2 * k) - 2 * reach, box.height * (1 - 2 * k) - 2 * reach};
        // Both sides shrink as k grows, so once one is used up no later k can help.
        if (r.isEmpty()) return {};
        const Rect grown = r.inflated(reach);
        // In a convex outline, four corners inside mean the whole rectangle is inside.
        if (insideConvex(poly, {grown.x, grown.y}) && insideConvex(poly, {grown.right(), grown.y}) &&
            insideConvex(poly, {grown.x, grown.bottom()}) && insideConvex(poly, {grown.right(), grown.bottom()}))
            return r;
    }
    return {};
}

Rect LeafGeometry::textBounds(const Graphics& g, const std::vector<std::shared_ptr<TextLayout>>& layouts) {
    Rect r;
    // Stops at the shorter list, so a layout list that does not match the drawing is never read
    // past its end.
    for (size_t i = 0; i < g.texts().size() && i < layouts.size(); ++i) {
        const TextItem& t = g.texts()[i];
        if (t.text.empty() || t.opacity <= 0) continue;
        Point o = originOf(t, *layouts[i]);
        Rect box = layouts[i]->paintBounds();
        // The origin is in the item's own space, so it is added before the item's transform is
        // applied.
        box.x += o.x;
        box.y += o.y;
        r = r.united(t.transform.applyToRect(box));
    }
    return r;
}

std::vector<std::shared_ptr<TextLayout>> LeafGeometry::layoutsFor(const Graphics& g) {
    std::vector<std::shared_ptr<TextLayout>> out;
    out.reserve(g.texts().size());
    // Empty texts get a layout too, which keeps layout i belonging to text i.
    for (const auto& t : g.texts()) out.push_back(TextEngine::layout(styleOf(t)));
    return out;
}

Rect LeafGeometry::drawingBounds(const Graphics& g, const std::vector<std::shared_ptr<TextLayout>>& layouts) {
    Rect r;
    for (const auto& item : g.items()) r = r.united(pathBounds(item));
    return r.united(textBounds(g, layouts));
}

TextStyle LeafGeometry::styleOf(const TextField& t) {
    return {t.text(), t.font(), t.fontSize(), t.bold(), t.wrapWidth(), t.align()};
}

TextStyle LeafGeometry::styleOf(const TextItem& t) {
    // No wrap width and left alignment: originOf applies the item's anchor instead.
    return {t.text, t.fontFamily, t.fontSize, t.bold, 0, TextAlign::Left};
}

Point LeafGeometry::originOf(const TextField& t, const TextLayout& layout) {
    // textOffsetX places the widest line; Pango may have shifted lines inside a wrap width.
    return {t.textOffsetX() - layout.logical().x, -layout.logical().y};
}

Point LeafGeometry::originOf(const TextItem& t, const TextLayout& layout) {
    double w = layout.logical().width;
    double x = t.position.x - layout.logical().x;
    // For a layout 80 wide at position 100 with a logical x of 0, the origin is 100 by default, 60
    // for Middle and 20 for End. Vertically, position.y is the baseline.
    if (t.anchor == TextItem::Anchor::Middle) x -= w / 2;
    if (t.anchor == TextItem::Anchor::End) x -= w;
    return {x, t.position.y - layout.baseline()};
}

Rect LeafGeometry::fieldBounds(const TextField& t, const TextLayout& layout) {
    if (t.text().empty()) return {};
    Point o = originOf(t, layout);
    Rect box = layout.paintBounds();
    return {box.x + o.x, box.y + o.y, box.width, box.height};
}

}  // namespace pintalo
