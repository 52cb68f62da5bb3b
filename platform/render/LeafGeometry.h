#pragma once
// Where a shape's paths and a text's glyphs paint, in the object's own coordinates, with
// the margins of wide strokes, joins and caps: the renderer's damage and culling rely on
// these being generous, never short.

#include <memory>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "platform/render/TextLayout.h"

namespace pintalo {

class LeafGeometry {
public:
    // The miter limit every stroke is drawn with (the vector graphics default).
    static constexpr double kMiterLimit = 4;

    static Rect pathBounds(const PathItem& item);
    // A rectangle inside the item's outline where the item paints one even colour, or
    // nothing at all (inside a stroke that has no fill), stroke included: moving the item
    // leaves the pixels there as they were wherever the rectangle is before and after. Empty
    // when the item has no such part (a gradient, several outlines, a concave outline).
    static Rect evenInterior(const PathItem& item);
    // Where the drawing's text items paint.
    static Rect textBounds(const Graphics& g, const std::vector<std::shared_ptr<TextLayout>>& layouts);
    // Paths and text items together; `layouts` holds one layout per text item.
    static Rect drawingBounds(const Graphics& g, const std::vector<std::shared_ptr<TextLayout>>& layouts);
    static std::vector<std::shared_ptr<TextLayout>> layoutsFor(const Graphics& g);

    static TextStyle styleOf(const TextField& t);
    static TextStyle styleOf(const TextItem& t);
    // The layout's top-left in the object's (or the item's) coordinates.
    static Point originOf(const TextField& t, const TextLayout& layout);
    static Point originOf(const TextItem& t, const TextLayout& layout);
    static Rect fieldBounds(const TextField& t, const TextLayout& layout);

    // Whether an item paints anything (a visible paint, some path, some opacity).
    static bool paintsFill(const PathItem& item);
    static bool paintsStroke(const PathItem& item);
};

}  // namespace pintalo
