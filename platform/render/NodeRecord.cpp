/*
 * Keeps per-object results so that unchanged drawings and text are not measured again. The drawing
 * getters all go through drawingBounds, which rebuilds when the drawing or its version differs;
 * field layouts are keyed by style instead. References handed out last only until the next
 * rebuild.
 */
#include "platform/render/NodeRecord.h"

#include "platform/render/LeafGeometry.h"
#include "platform/render/TextEngine.h"

namespace pintalo {

NodeRecord& NodeRecord::of(const DisplayObject& o) {
    auto& slot = o.renderState().cache;
    if (auto* r = dynamic_cast<NodeRecord*>(slot.get())) return *r;
    auto rec = std::make_unique<NodeRecord>();
    // Taken before the move; the record stays at the same heap address.
    NodeRecord& ref = *rec;
    slot = std::move(rec);
    return ref;
}

NodeRecord* NodeRecord::find(const DisplayObject& o) { return dynamic_cast<NodeRecord*>(o.renderState().cache.get()); }

// Cached bounds and layouts survive, as they depend on the drawing or style and not on the
// renderer.
void NodeRecord::adopt(uint64_t renderer) {
    owner = renderer;
    known = false;
    movedAt = scaledAt = contentChangedAt = 0;
    layerDrops = 0;
    awaitingLayer = false;
    layerFrame = 0;
    layer.reset();
}

const std::vector<std::shared_ptr<TextLayout>>& NodeRecord::drawingLayouts(const Graphics& g) {
    // Called to refresh itemLayouts; its result is not needed.
    drawingBounds(g);
    return itemLayouts;
}

Rect NodeRecord::drawingBounds(const Graphics& g) {
    if (boundsOf != &g || boundsVersion != g.version()) {
        itemLayouts = LeafGeometry::layoutsFor(g);
        itemBounds.clear();
        itemInteriors.clear();
        textBounds = LeafGeometry::textBounds(g, itemLayouts);
        localBounds = textBounds;
        for (const auto& item : g.items()) {
            itemBounds.push_back(LeafGeometry::pathBounds(item));
            localBounds = localBounds.united(itemBounds.back());
        }
        boundsOf = &g;
        boundsVersion = g.version();
    }
    return localBounds;
}

const Rect& NodeRecord::pathItemInterior(const Graphics& g, size_t item) {
    drawingBounds(g);
    // drawingBounds clears this list on a rebuild. An empty Rect is a stored answer, unlike
    // nullopt, so a path without an interior is worked out once.
    if (itemInteriors.size() != g.items().size()) itemInteriors.assign(g.items().size(), std::nullopt);
    auto& known = itemInteriors[item];
    if (!known) known = LeafGeometry::evenInterior(g.items()[item]);
    return *known;
}

const TextLayout& NodeRecord::fieldLayoutOf(const TextField& t) {
    TextStyle style = LeafGeometry::styleOf(t);
    if (!fieldLayout || !(style == fieldStyle)) {
        fieldLayout = TextEngine::layout(style);
        fieldStyle = std::move(style);
    }
    return *fieldLayout;
}

}  // namespace pintalo
