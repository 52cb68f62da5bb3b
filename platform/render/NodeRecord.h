#pragma once
// What the renderer remembers about one display object between frames, kept in the
// object's renderer-owned slot: the properties it was last drawn with (to tell its own
// changes from changes in its child list), cached bounds and text layouts, and its layer.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "platform/render/Layer.h"
#include "platform/render/TextLayout.h"

namespace pintalo {

class NodeRecord : public RenderCache {
public:
    // The object's record, made on first use.
    static NodeRecord& of(const DisplayObject& o);
    static NodeRecord* find(const DisplayObject& o);

    // Cached for the drawing's current version: its text layouts and its local bounds.
    const std::vector<std::shared_ptr<TextLayout>>& drawingLayouts(const Graphics& g);
    Rect drawingBounds(const Graphics& g);
    // Each path item's local bounds, so that a drawing is culled path by path.
    const std::vector<Rect>& pathItemBounds(const Graphics& g) {
        drawingBounds(g);
        return itemBounds;
    }
    // A path item's even interior (LeafGeometry::evenInterior), worked out when first asked.
    const Rect& pathItemInterior(const Graphics& g, size_t item);
    // Cached for the field's current style.
    const TextLayout& fieldLayoutOf(const TextField& t);

    // Starts the record afresh for another renderer (records outlive renderers).
    void adopt(uint64_t renderer);

    uint64_t owner = 0;  // the renderer that keeps this record
    // Snapshot of the last frame.
    bool known = false;
    Matrix screen;
    double alpha = 1;
    std::optional<Color> tint;
    std::optional<Rect> clip;
    uint64_t childrenKey = 0;
    uint64_t movedAt = 0;           // frame in which the screen matrix last changed
    uint64_t scaledAt = 0;          // frame in which it last changed other than by a move
    uint64_t contentChangedAt = 0;  // frame in which anything inside last changed
    int layerDrops = 0;             // layers lost to changes: static-looking but busy subtrees
    bool awaitingLayer = false;     // in the renderer's list of layers to make or finish
    // Its place in the last frame's drawing order, and the place of its last descendant.
    uint64_t paintOrder = 0, paintLast = 0, paintFrame = 0;
    Rect contentBounds;             // screen bounds before the object's own clip
    // How its layer was used in the frame `layerFrame` (a CachedLayers::LayerUse), decided by the
    // first band of the frame that reached it and followed by the others.
    uint64_t layerFrame = 0;
    int layerUse = 0;

    // Local drawing bounds of a shape, for one version of its drawing.
    const Graphics* boundsOf = nullptr;
    uint64_t boundsVersion = 0;
    Rect localBounds;
    std::vector<Rect> itemBounds;
    std::vector<std::optional<Rect>> itemInteriors;
    Rect textBounds;
    std::vector<std::shared_ptr<TextLayout>> itemLayouts;  // one per text item of that drawing

    // A text field's layout and the style it was made for.
    std::shared_ptr<TextLayout> fieldLayout;
    TextStyle fieldStyle;

    std::unique_ptr<Layer> layer;
};

}  // namespace pintalo
