#include "platform/render/TextLayout.h"

#include <pango/pangocairo.h>

namespace pintalo {

namespace {
Rect toRect(const PangoRectangle& r) {
    return {static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE,
            static_cast<double>(r.width) / PANGO_SCALE, static_cast<double>(r.height) / PANGO_SCALE};
}
}  // namespace

TextLayout::TextLayout(PangoLayout* layout) : layout_(layout) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout_, &ink, &logical);
    ink_ = toRect(ink);
    logical_ = toRect(logical);
    baseline_ = static_cast<double>(pango_layout_get_baseline(layout_)) / PANGO_SCALE;
}

TextLayout::~TextLayout() { g_object_unref(layout_); }

Rect TextLayout::paintBounds() const { return ink_.united(logical_); }

void TextLayout::draw(cairo_t* cr, double x, double y) const {
    // The layout is made once, unhinted, for an untransformed context; Cairo scales and
    // turns the outlines with the current transform, so the layout never has to be redone.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout_);
    cairo_new_path(cr);
}

}  // namespace pintalo
