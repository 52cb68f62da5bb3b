/*
 * Walks the stage in drawing order, stamping numbers on node records and collecting solid upright
 * rectangles, which hidden() then compares with an object's drawn bounds. The walk must come first
 * in each frame, since hidden() ignores older stamps. One rectangle has to cover the bounds alone;
 * several are not joined.
 */
#include "platform/render/Occluders.h"

#include <algorithm>

#include "platform/render/LeafGeometry.h"
#include "platform/render/NodeRecord.h"

namespace pintalo {

void Occluders::find(const Stage& stage) {
    list_.clear();
    uint64_t order = 0;
    find(stage, true, frame_.damage->limits(), order);
}

void Occluders::find(const DisplayObject& o, bool opaque, const Rect& clip, uint64_t& order) {
    if (!o.visible() || o.alpha() <= 0 || !o.renderState().drawn) return;
    NodeRecord* rec = NodeRecord::find(o);
    if (!rec || rec->owner != frame_.renderer || !rec->known) return;
    rec->paintOrder = ++order;
    rec->paintFrame = frame_.number;
    const Matrix& screen = rec->screen;
    const bool upright = screen.b == 0 && screen.c == 0;
    // Translucency or a tint rules out the whole subtree as occluders, yet its objects are still
    // numbered and can be hidden.
    opaque = opaque && o.alpha() >= 1 && !o.tint();
    Rect inside = clip;
    // A turned clip leaves an empty region, so nothing beneath it occludes.
    if (o.clipRect()) inside = upright ? inside.intersected(screen.applyToRect(*o.clipRect())) : Rect{};
    if (const Container* c = o.asContainer()) {
        for (const auto& child : c->children()) find(*child, opaque, inside, order);
    } else if (const auto* s = dynamic_cast<const Shape*>(&o); s && opaque && upright && !inside.isEmpty()) {
        const Graphics& g = s->drawing();
        const std::vector<Rect>& boxes = rec->pathItemBounds(g);
        for (size_t i = 0; i < g.items().size() && i < boxes.size(); ++i) {
            const PathItem& item = g.items()[i];
            if (item.fill.kind != Paint::Kind::Solid || item.fill.color.a < 1 || item.opacity < 1 ||
                !LeafGeometry::paintsFill(item))
                continue;
            const Rect box = screen.applyToRect(boxes[i]);
            if (std::min(box.width, box.height) < kMinSide) continue;
            const Rect& inner = rec->pathItemInterior(g, i);
            if (inner.isEmpty()) continue;
            // Drawn in and rounded inward to leave out partly covered edge pixels.
            const Rect r = screen.applyToRect(inner).inflated(-1).roundedIn().intersected(inside);
            if (r.width >= kMinSide && r.height >= kMinSide) list_.push_back({r, rec->paintOrder});
        }
    }
    // A container numbered 3 with leaves 4 and 5 ends at 5, so its own leaves cannot hide it; an
    // occluder numbered 6 can.
    rec->paintLast = order;
}

bool Occluders::hidden(const DisplayObject& o) const {
    const NodeRecord* rec = NodeRecord::find(o);
    if (!rec || rec->paintFrame != frame_.number) return false;
    const Rect& b = o.renderState().drawnBounds;
    for (const Occluder& k : list_)
        if (k.order > rec->paintLast && k.rect.x <= b.x && k.rect.y <= b.y && k.rect.right() >= b.right() &&
            k.rect.bottom() >= b.bottom())
            return true;
    return false;
}

}  // namespace pintalo
