#include "platform/render/LeafGeometry.h"

#include <cmath>

#include "platform/render/TextEngine.h"

namespace pintalo {

bool LeafGeometry::paintsFill(const PathItem& item) {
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
        int n = c.op == PathCommand::Op::Cubic ? 3 : c.op == PathCommand::Op::Close ? 0 : 1;
        for (int i = 0; i < n; ++i) bb.add(c.p[i]);  // control points hold the curve
    }
    if (bb.empty()) return {};
    Rect r = bb.rect();
    if (stroke) {
        double half = item.strokeWidth / 2;
        double reach = half;
        if (item.join == LineJoin::Miter) reach = std::max(reach, half * kMiterLimit);
        if (item.cap == LineCap::Square) reach = std::max(reach, half * std::sqrt(2.0));
        // A zero-size box still has the stroke around it.
        return {r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach};
    }
    return r;
}

std::vector<std::shared_ptr<TextLayout>> LeafGeometry::layoutsFor(const Graphics& g) {
    std::vector<std::shared_ptr<TextLayout>> out;
    out.reserve(g.texts().size());
    for (const auto& t : g.texts()) out.push_back(TextEngine::layout(styleOf(t)));
    return out;
}

Rect LeafGeometry::drawingBounds(const Graphics& g, const std::vector<std::shared_ptr<TextLayout>>& layouts) {
    Rect r;
    for (const auto& item : g.items()) r = r.united(pathBounds(item));
    for (size_t i = 0; i < g.texts().size() && i < layouts.size(); ++i) {
        const TextItem& t = g.texts()[i];
        if (t.text.empty() || t.opacity <= 0) continue;
        Point o = originOf(t, *layouts[i]);
        Rect box = layouts[i]->paintBounds();
        box.x += o.x;
        box.y += o.y;
        r = r.united(t.transform.applyToRect(box));
    }
    return r;
}

TextStyle LeafGeometry::styleOf(const TextField& t) {
    return {t.text(), t.font(), t.fontSize(), t.bold(), t.wrapWidth(), t.align()};
}

TextStyle LeafGeometry::styleOf(const TextItem& t) {
    return {t.text, t.fontFamily, t.fontSize, t.bold, 0, TextAlign::Left};
}

Point LeafGeometry::originOf(const TextField& t, const TextLayout& layout) {
    // textOffsetX places the widest line; Pango may have shifted lines inside a wrap width.
    return {t.textOffsetX() - layout.logical().x, -layout.logical().y};
}

Point LeafGeometry::originOf(const TextItem& t, const TextLayout& layout) {
    double w = layout.logical().width;
    double x = t.position.x - layout.logical().x;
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
