#pragma once
// One piece of text laid out by Pango at one size, ready to measure and draw with Cairo.
// Laid out unhinted with unrounded positions, it scales exactly: the text engine shapes each
// text once, at one reference size, and shows it at any size through a TextLayout.

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/display/Geometry.h"

typedef struct _PangoLayout PangoLayout;

namespace pintalo {

class ShapedText {
public:
    explicit ShapedText(PangoLayout* layout);  // takes the reference
    ~ShapedText();
    ShapedText(const ShapedText&) = delete;
    ShapedText& operator=(const ShapedText&) = delete;

    // Extents relative to the layout's top-left, in the text's own units (pixels at scale 1).
    const Rect& logical() const { return logical_; }
    const Rect& ink() const { return ink_; }
    // Distance from the layout's top to the first line's baseline.
    double baseline() const { return baseline_; }

    // Paints the text in the current source with the layout's top-left at (x, y) in user space.
    // With glyphRunsReady() it touches only Cairo and may run on any thread at once; otherwise
    // it goes through Pango, which the caller must not run on two threads together.
    void draw(cairo_t* cr, double x, double y) const;
    bool glyphRunsReady() const { return runsReady_; }
    // Some character has no glyph in any font and shows as a box.
    bool hasMissingGlyphs() const { return missingGlyphs_; }
    // Paints as draw() does, always through Pango.
    void drawWithPango(cairo_t* cr, double x, double y) const;

private:
    // The glyphs of one run, positioned as Pango positions them, in Pango units from the
    // layout's top-left so that drawing adds them to the origin exactly as Pango would.
    struct GlyphRun {
        cairo_scaled_font_t* font;  // referenced
        int x, y;                   // the run's origin on its line's baseline
        struct Glyph {
            unsigned long index;
            int dx, dy;
        };
        std::vector<Glyph> glyphs;
    };
    void collectGlyphRuns();
    void findMissingGlyphs();

    PangoLayout* layout_;
    std::vector<GlyphRun> runs_;
    bool runsReady_ = false;
    bool missingGlyphs_ = false;
    Rect logical_;
    Rect ink_;
    double baseline_ = 0;
};

}  // namespace pintalo
