/*
 * Shows a shaped text at another size: its boxes are scaled once, at construction, and drawing
 * scales the Cairo context by the same factor, so measured and painted extents agree.
 */
#include "platform/render/TextLayout.h"

namespace pintalo {

namespace {
Rect scaled(const Rect& r, double s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }
}  // namespace

// The boxes are read through shaped_, since the parameter has been moved from; shaped_ must
// therefore stay declared before logical_ and ink_.
TextLayout::TextLayout(std::shared_ptr<const ShapedText> shaped, double scale)
    : shaped_(std::move(shaped)), scale_(scale), logical_(scaled(shaped_->logical(), scale)),
      ink_(scaled(shaped_->ink(), scale)) {}

void TextLayout::draw(cairo_t* cr, double x, double y) const {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale_, scale_);
    shaped_->draw(cr, 0, 0);
    cairo_restore(cr);
}

void TextLayout::drawWithPango(cairo_t* cr, double x, double y) const {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale_, scale_);
    shaped_->drawWithPango(cr, 0, 0);
    cairo_restore(cr);
}

}  // namespace pintalo
