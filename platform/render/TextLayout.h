#pragma once
// One piece of text at one size, ready to measure and draw with Cairo: a shaped text (shared
// by every size of the same text) shown scaled.

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/TextField.h"
#include "platform/render/ShapedText.h"

namespace pintalo {

// What decides a layout; two equal styles lay out identically.
struct TextStyle {
    std::string text;
    std::string family;
    double size = 24;
    bool bold = false;
    double wrapWidth = 0;  // 0: one line
    TextAlign align = TextAlign::Left;
    bool operator==(const TextStyle&) const = default;
};

class TextLayout {
public:
    // `shaped` shown at `scale` times the size it was shaped at.
    TextLayout(std::shared_ptr<const ShapedText> shaped, double scale);

    // Extents relative to the layout's top-left, in the text's own units (pixels at scale 1).
    const Rect& logical() const { return logical_; }
    const Rect& ink() const { return ink_; }
    // Distance from the layout's top to the first line's baseline.
    double baseline() const { return shaped_->baseline() * scale_; }
    // Both boxes together: everything the text may paint.
    Rect paintBounds() const { return ink_.united(logical_); }

    // Paints the text in the current source with the layout's top-left at (x, y) in user space.
    // With glyphRunsReady() it touches only Cairo and may run on any thread at once; otherwise
    // it goes through Pango, which the caller must not run on two threads together.
    void draw(cairo_t* cr, double x, double y) const;
    bool glyphRunsReady() const { return shaped_->glyphRunsReady(); }
    // Some character has no glyph in any font and shows as a box.
    bool hasMissingGlyphs() const { return shaped_->hasMissingGlyphs(); }
    // Paints as draw() does, always through Pango.
    void drawWithPango(cairo_t* cr, double x, double y) const;

private:
    std::shared_ptr<const ShapedText> shaped_;
    double scale_;
    Rect logical_;
    Rect ink_;
};

}  // namespace pintalo
