/*
 * Records vector drawing calls as path items and texts, and answers bounds and hit questions about
 * them. Style calls only set pending paints and close the open item; the next drawing call makes
 * current() start a new item with a copy of those paints, and further commands join it until the
 * style changes again. Each change to the recorded drawing passes through touch(), which drops the
 * cached bounds. hitTest() rejects points outside bounds() first, then tests texts by box and
 * paths by their flattened outlines. Text sizes come from one shared measurer, which install()
 * replaces.
 */
#include "platform/display/Graphics.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace pintalo {

namespace {
constexpr double kKappa = 0.5522847498;  // cubic approximation of a quarter ellipse
}  // namespace

// Style calls skip this, since a pending paint alters nothing already recorded. Code that edits
// items_ or texts_ must call it, or bounds() keeps returning the old box.
void Graphics::touch() {
    ++version_;
    boundsValid_ = false;
}

void Graphics::clear() {
    items_.clear();
    texts_.clear();
    pendingFill_ = {};
    pendingStroke_ = {};
    pendingWidth_ = 1;
    open_ = false;
    touch();
}

void Graphics::lineStyle(double width, Color color) {
    open_ = false;
    // A line without width or opacity counts as no line at all, so the item gets no stroke to
    // widen its bounds or catch touches.
    if (width <= 0 || color.a <= 0) {
        pendingStroke_ = {};
        return;
    }
    pendingStroke_ = Paint::solid(color);
    pendingWidth_ = width;
}

void Graphics::noLineStyle() {
    open_ = false;
    pendingStroke_ = {};
}

void Graphics::beginFill(Color color) {
    open_ = false;
    pendingFill_ = Paint::solid(color);
}

void Graphics::endFill() {
    open_ = false;
    pendingFill_ = {};
}

// Two rectangles drawn after one beginFill() share an item and are therefore filled together under
// one fill rule; a second beginFill() between them would separate them. The touch() here comes
// before the caller appends its command, which works because nothing asks for bounds in between.
PathItem& Graphics::current() {
    if (!open_ || items_.empty()) {
        PathItem item;
        item.fill = pendingFill_;
        item.stroke = pendingStroke_;
        item.strokeWidth = pendingWidth_;
        items_.push_back(std::move(item));
        open_ = true;
    }
    touch();
    return items_.back();
}

void Graphics::moveTo(double x, double y) {
    current().commands.push_back({PathCommand::Op::Move, {{x, y}}});
}

void Graphics::lineTo(double x, double y) {
    auto& item = current();
    // A path that begins without a move starts at the origin, so the stored commands state their
    // starting point explicitly.
    if (item.commands.empty()) item.commands.push_back({PathCommand::Op::Move, {{0, 0}}});
    item.commands.push_back({PathCommand::Op::Line, {{x, y}}});
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    auto& item = current();
    if (item.commands.empty()) item.commands.push_back({PathCommand::Op::Move, {{0, 0}}});
    Point start{0, 0};
    for (auto it = item.commands.rbegin(); it != item.commands.rend(); ++it) {
        // A cubic ends at its third point, while a move or line holds its only point first.
        if (it->op == PathCommand::Op::Cubic) { start = it->p[2]; break; }
        if (it->op != PathCommand::Op::Close) { start = it->p[0]; break; }
    }
    // A quadratic curve is the cubic with controls two thirds of the way to the control point.
    Point c1{start.x + 2.0 / 3.0 * (cx - start.x), start.y + 2.0 / 3.0 * (cy - start.y)};
    // From (0, 0) by control (3, 3) to (6, 0), the cubic's controls are (2, 2) and (4, 2).
    Point c2{x + 2.0 / 3.0 * (cx - x), y + 2.0 / 3.0 * (cy - y)};
    item.commands.push_back({PathCommand::Op::Cubic, {c1, c2, {x, y}}});
}

void Graphics::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    auto& item = current();
    if (item.commands.empty()) item.commands.push_back({PathCommand::Op::Move, {{0, 0}}});
    item.commands.push_back({PathCommand::Op::Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
}

// Goes along the top edge first and clockwise on screen for positive sizes. The radii are not
// limited here, so the caller must keep them within half of each side, as drawRoundRect() does.
// Each control point lies kKappa of a radius from its arc's end towards the corner: about 5.5 for
// a radius of 10.
void appendRoundRect(std::vector<PathCommand>& c, double x, double y, double w, double h, double rx, double ry) {
    using Op = PathCommand::Op;
    if (rx <= 0 || ry <= 0) {
        c.push_back({Op::Move, {{x, y}}});
        c.push_back({Op::Line, {{x + w, y}}});
        c.push_back({Op::Line, {{x + w, y + h}}});
        c.push_back({Op::Line, {{x, y + h}}});
        c.push_back({Op::Close, {}});
        return;
    }
    const double kx = kKappa * rx, ky = kKappa * ry;
    c.push_back({Op::Move, {{x + rx, y}}});
    c.push_back({Op::Line, {{x + w - rx, y}}});
    c.push_back({Op::Cubic, {{x + w - rx + kx, y}, {x + w, y + ry - ky}, {x + w, y + ry}}});
    c.push_back({Op::Line, {{x + w, y + h - ry}}});
    c.push_back({Op::Cubic, {{x + w, y + h - ry + ky}, {x + w - rx + kx, y + h}, {x + w - rx, y + h}}});
    c.push_back({Op::Line, {{x + rx, y + h}}});
    c.push_back({Op::Cubic, {{x + rx - kx, y + h}, {x, y + h - ry + ky}, {x, y + h - ry}}});
    c.push_back({Op::Line, {{x, y + ry}}});
    c.push_back({Op::Cubic, {{x, y + ry - ky}, {x + rx - kx, y}, {x + rx, y}}});
    c.push_back({Op::Close, {}});
}

// Four quarter arcs, starting at the rightmost point and running clockwise on screen for positive
// radii, the same direction as appendRoundRect(). Shapes sharing an item thus add up, not cancel,
// under the non-zero fill rule.
void appendEllipse(std::vector<PathCommand>& c, double cx, double cy, double rx, double ry) {
    using Op = PathCommand::Op;
    const double kx = kKappa * rx, ky = kKappa * ry;
    c.push_back({Op::Move, {{cx + rx, cy}}});
    c.push_back({Op::Cubic, {{cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry}}});
    c.push_back({Op::Cubic, {{cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy}}});
    c.push_back({Op::Cubic, {{cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry}}});
    c.push_back({Op::Cubic, {{cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy}}});
    c.push_back({Op::Close, {}});
}

void Graphics::drawRect(double x, double y, double w, double h) { appendRoundRect(current().commands, x, y, w, h, 0, 0); }

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
    // Limits the radius to half the shorter side, so opposite arcs meet but do not overlap: 30
    // asked on a 100 by 40 box becomes 20. A negative radius becomes 0 and gives square corners.
    double r = std::max(0.0, std::min(radius, std::min(std::fabs(w), std::fabs(h)) / 2));
    appendRoundRect(current().commands, x, y, w, h, r, r);
}

void Graphics::drawCircle(double cx, double cy, double r) { drawEllipse(cx, cy, r, r); }

void Graphics::drawEllipse(double cx, double cy, double rx, double ry) { appendEllipse(current().commands, cx, cy, rx, ry); }

void Graphics::addItem(PathItem item) {
    // The added item carries its own paints. Were the flag left set, the next drawing call would
    // append its commands to this item, since current() returns the last one.
    open_ = false;
    items_.push_back(std::move(item));
    touch();
}

void Graphics::addText(TextItem text) {
    texts_.push_back(std::move(text));
    touch();
}

namespace {

Rect textRect(const TextItem& t) {
    Rect m = TextMeasurer::current().measure(t.text, t.fontFamily, t.fontSize, t.bold, 0);
    double x = t.position.x;
    // The measured box starts at the left, so the anchor shifts it: a text 80 wide at x 100 starts
    // at 60 for Middle and at 20 for End.
    if (t.anchor == TextItem::Anchor::Middle) x -= m.width / 2;
    if (t.anchor == TextItem::Anchor::End) x -= m.width;
    // The position is the baseline; the app font's layout box starts one font size above it.
    Rect local{x, t.position.y - t.fontSize, m.width, m.height};
    return t.transform.applyToRect(local);
}

// Projects the point onto the line and clamps to the segment's ends. For (5, 3) against (0, 0) to
// (4, 0), t is 1.25, clamped to 1, so the distance is measured to (4, 0). A segment of no length
// keeps t at 0 and acts as a point.
double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

// Turns the commands into one polyline per subpath, with curves cut into straight pieces. A
// smaller tolerance gives more pieces.
std::vector<std::vector<Point>> flattenPath(const std::vector<PathCommand>& commands, double tolerance) {
    std::vector<std::vector<Point>> out;
    Point cur{0, 0}, start{0, 0};
    auto ensure = [&] {
        if (out.empty()) out.push_back({cur});
    };
    for (const auto& c : commands) {
        switch (c.op) {
            case PathCommand::Op::Move:
                cur = start = c.p[0];
                out.push_back({cur});
                break;
            case PathCommand::Op::Line:
                ensure();
                cur = c.p[0];
                out.back().push_back(cur);
                break;
            case PathCommand::Op::Cubic: {
                ensure();
                Point p0 = cur, p1 = c.p[0], p2 = c.p[1], p3 = c.p[2];
                // The length of the control polygon is at least that of the curve, so it serves as
                // a cheap size estimate. An estimate of 100 with tolerance 0.25 gives sqrt(400) =
                // 20 pieces. The lower limit on the tolerance prevents a division by zero.
                double est = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                             std::hypot(p3.x - p2.x, p3.y - p2.y);
                int n = std::clamp(static_cast<int>(std::sqrt(est / std::max(tolerance, 1e-3))), 2, 64);
                for (int i = 1; i <= n; ++i) {
                    double t = static_cast<double>(i) / n, u = 1 - t;
                    double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                    out.back().push_back({w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
                                          w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y});
                }
                cur = p3;
                break;
            }
            case PathCommand::Op::Close:
                // The return to the start is stored as a real segment so that stroke tests cover
                // the closing edge too.
                if (!out.empty() && !out.back().empty()) out.back().push_back(start);
                cur = start;
                // Commands after a close continue from the subpath's start. If none follow, this
                // single point is removed below, like that of a move with nothing drawn after it.
                out.push_back({cur});
                break;
        }
    }
    std::erase_if(out, [](const std::vector<Point>& poly) { return poly.size() < 2; });
    return out;
}

Rect Graphics::bounds() const {
    if (boundsValid_) return bounds_;
    BoundsBuilder bb;
    for (const auto& item : items_) {
        if (!item.fill.isVisible() && !item.stroke.isVisible()) continue;
        BoundsBuilder ib;
        for (const auto& c : item.commands) {
            int n = c.op == PathCommand::Op::Cubic ? 3 : c.op == PathCommand::Op::Close ? 0 : 1;
            // Control points are counted as if they were on the curve. A cubic stays within the
            // hull of its points, so the box may be too large for the path but does not cut it
            // off.
            for (int i = 0; i < n; ++i) ib.add(c.p[i]);
        }
        if (ib.empty()) continue;
        Rect r = ib.rect();
        // Half the stroke lies on either side of the path: a line from (0, 5) to (10, 5) of width
        // 2 gets the box -1 to 11 by 4 to 6.
        if (item.stroke.isVisible()) r = r.inflated(item.strokeWidth / 2);
        // A zero-width line still has a stroke box; a zero-size fill alone draws nothing.
        if (!r.isEmpty()) bb.add(r);
    }
    for (const auto& t : texts_) bb.add(textRect(t));
    bounds_ = bb.rect();
    boundsValid_ = true;
    return bounds_;
}

bool Graphics::hitTest(Point p) const {
    Rect b = bounds();
    if (b.isEmpty() || !b.contains(p)) return false;
    for (const auto& t : texts_)
        if (textRect(t).contains(p)) return true;
    for (const auto& item : items_) {
        // Skipped before flattening, so an item with no opacity cannot be hit whatever its paints.
        if (item.opacity <= 0) continue;
        auto polys = flattenPath(item.commands);
        if (item.stroke.isVisible()) {
            double half = item.strokeWidth / 2;
            for (const auto& poly : polys)
                for (size_t i = 1; i < poly.size(); ++i)
                    if (distanceToSegment(p, poly[i - 1], poly[i]) <= half) return true;
        }
        if (item.fill.isVisible()) {
            // Both counts run over all subpaths of the item, because an inner outline can cut a
            // hole only when counted with the outer one.
            int winding = 0;
            int crossings = 0;
            for (const auto& poly : polys) {
                size_t n = poly.size();
                for (size_t i = 0; i < n; ++i) {
                    Point a = poly[i], c = poly[(i + 1) % n];  // each subpath is closed for filling
                    // Counts an edge only if its ends fall on different sides of the point's
                    // height, with equality on one fixed side. A corner exactly at that height is
                    // then not counted twice by a line passing through it, and level edges never
                    // reach the division below.
                    if ((a.y <= p.y) != (c.y <= p.y)) {
                        double xi = a.x + (p.y - a.y) * (c.x - a.x) / (c.y - a.y);
                        if (xi > p.x) {
                            winding += c.y > a.y ? 1 : -1;
                            ++crossings;
                        }
                    }
                }
            }
            // Inside two nested rectangles drawn the same way round, the ray crosses two edges
            // with winding 2: filled under the non-zero rule, a hole under EvenOdd.
            bool inside = item.fillRule == FillRule::EvenOdd ? (crossings % 2) != 0 : winding != 0;
            if (inside) return true;
        }
    }
    return false;
}

namespace {

// The measurer in use until install() supplies another. It ignores font, weight and wrap width,
// and counts UTF-8 characters by skipping continuation bytes: three characters at size 20 give 33
// by 24.
class EstimatingTextMeasurer : public TextMeasurer {
public:
    Rect measure(const std::string& text, const std::string&, double size, bool, double) const override {
        size_t glyphs = 0;
        for (unsigned char ch : text)
            if ((ch & 0xC0) != 0x80) ++glyphs;
        return {0, 0, glyphs * size * 0.55, size * 1.2};
    }
};

// Unwrapped text measured at one size and scaled to the size asked, each text remembered
// (for a font and weight) so that a number met again is not laid out again.
class ScalingTextMeasurer : public TextMeasurer {
public:
    explicit ScalingTextMeasurer(std::shared_ptr<TextMeasurer> inner) : inner_(std::move(inner)) {}

    Rect measure(const std::string& text, const std::string& family, double size, bool bold,
                 double wrapWidth) const override {
        // Wrapping depends on the size; sizes out of the engine's range are clamped by it.
        if (wrapWidth > 0 || !(size >= kMinSize && size <= kMaxSize)) return inner_->measure(text, family, size, bold, wrapWidth);
        Key key{text, family, bold};
        auto at = known_.find(key);
        if (at == known_.end()) {
            // Emptying the whole map bounds its memory without tracking use. It must come before
            // the insertion, which would otherwise lose its own entry and leave `at` dangling.
            if (known_.size() >= kMaxKnown) known_.clear();
            at = known_.emplace(std::move(key), inner_->measure(text, family, kReferenceSize, bold, 0)).first;
        }
        // A text 300 wide at the reference size is reported as 60 at size 20.
        const double k = size / kReferenceSize;
        const Rect& r = at->second;
        return {r.x * k, r.y * k, r.width * k, r.height * k};
    }
    bool scalesWithSize() const override { return true; }

private:
    static constexpr double kReferenceSize = 100, kMinSize = 0.5, kMaxSize = 2000;
    static constexpr std::size_t kMaxKnown = 4096;
    using Key = std::tuple<std::string, std::string, bool>;
    std::shared_ptr<TextMeasurer> inner_;
    mutable std::map<Key, Rect> known_;
};

std::shared_ptr<TextMeasurer>& installedMeasurer() {
    // Created on first use, so measuring works even before anything is installed.
    static std::shared_ptr<TextMeasurer> measurer = std::make_shared<EstimatingTextMeasurer>();
    return measurer;
}

}  // namespace

// The reference stays good only while that measurer is alive, so don't keep it across an
// install().
const TextMeasurer& TextMeasurer::current() { return *installedMeasurer(); }

std::shared_ptr<TextMeasurer> TextMeasurer::remembering(std::shared_ptr<TextMeasurer> measurer) {
    if (!measurer || !measurer->scalesWithSize()) return measurer;
    return std::make_shared<ScalingTextMeasurer>(std::move(measurer));
}

void TextMeasurer::install(std::shared_ptr<TextMeasurer> measurer) {
    // Ignoring null keeps the installed pointer non-null, which current() relies on when it
    // dereferences it.
    if (!measurer) return;
    // A ScalingTextMeasurer also reports that it scales, so the type check keeps one made by
    // remembering() from being wrapped again and its known texts from being stored twice.
    if (measurer->scalesWithSize() && !dynamic_cast<ScalingTextMeasurer*>(measurer.get()))
        measurer = std::make_shared<ScalingTextMeasurer>(std::move(measurer));
    installedMeasurer() = std::move(measurer);
}

}  // namespace pintalo
