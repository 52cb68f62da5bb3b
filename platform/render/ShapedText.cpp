#include "platform/render/ShapedText.h"

#include <pango/pangocairo.h>

namespace pintalo {

namespace {
Rect toRect(const PangoRectangle& r) {
    return {static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE,
            static_cast<double>(r.width) / PANGO_SCALE, static_cast<double>(r.height) / PANGO_SCALE};
}
}  // namespace

ShapedText::ShapedText(PangoLayout* layout) : layout_(layout) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout_, &ink, &logical);
    ink_ = toRect(ink);
    logical_ = toRect(logical);
    baseline_ = static_cast<double>(pango_layout_get_baseline(layout_)) / PANGO_SCALE;
    collectGlyphRuns();
    findMissingGlyphs();
}

// A character no installed font has is drawn as a box: Pango marks its glyph unknown.
void ShapedText::findMissingGlyphs() {
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run) continue;
        const PangoGlyphString* glyphs = run->glyphs;
        for (int i = 0; i < glyphs->num_glyphs && !missingGlyphs_; ++i) {
            const PangoGlyph g = glyphs->glyphs[i].glyph;
            // An unknown space is drawn as nothing at all.
            missingGlyphs_ = (g & PANGO_GLYPH_UNKNOWN_FLAG) && g != (0x20 | PANGO_GLYPH_UNKNOWN_FLAG);
        }
    } while (!missingGlyphs_ && pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
}

ShapedText::~ShapedText() {
    for (auto& run : runs_) cairo_scaled_font_destroy(run.font);
    g_object_unref(layout_);
}

// Reads the glyphs Pango would show, once, so that painters on several threads can draw the
// text with Cairo alone. A layout with anything but plain glyphs in Cairo fonts (a missing
// glyph drawn as a box) keeps drawing through Pango.
void ShapedText::collectGlyphRuns() {
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    bool plain = true;
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run) continue;  // the end of a line
        PangoCairoFont* font = PANGO_IS_CAIRO_FONT(run->item->analysis.font) ? PANGO_CAIRO_FONT(run->item->analysis.font) : nullptr;
        cairo_scaled_font_t* scaled = font ? pango_cairo_font_get_scaled_font(font) : nullptr;
        if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS || run->y_offset != 0 ||
            run->start_x_offset != 0) {
            plain = false;
            break;
        }
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        GlyphRun out{cairo_scaled_font_reference(scaled), logical.x, pango_layout_iter_get_baseline(iter), {}};
        int position = 0;
        const PangoGlyphString* glyphs = run->glyphs;
        for (int i = 0; i < glyphs->num_glyphs && plain; ++i) {
            const PangoGlyphInfo& g = glyphs->glyphs[i];
            if (g.glyph == PANGO_GLYPH_EMPTY || g.glyph == (0x20 | PANGO_GLYPH_UNKNOWN_FLAG)) {
                // Nothing to paint.
            } else if (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
                plain = false;
            } else {
                out.glyphs.push_back({g.glyph, position + g.geometry.x_offset, g.geometry.y_offset});
            }
            position += g.geometry.width;
        }
        runs_.push_back(std::move(out));
    } while (plain && pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    if (!plain) {
        for (auto& run : runs_) cairo_scaled_font_destroy(run.font);
        runs_.clear();
    }
    runsReady_ = plain;
}

void ShapedText::draw(cairo_t* cr, double x, double y) const {
    if (!runsReady_) {
        drawWithPango(cr, x, y);
        return;
    }
    // The same sums in the same order as Pango's renderer, so the glyphs land on the same
    // fractions of a pixel.
    // Pango starts from the current point read back from device space: so do we.
    cairo_move_to(cr, x, y);
    cairo_get_current_point(cr, &x, &y);
    cairo_new_path(cr);
    std::vector<cairo_glyph_t> glyphs;
    cairo_save(cr);
    for (const auto& run : runs_) {
        if (run.glyphs.empty()) continue;
        double baseX = x + static_cast<double>(run.x) / PANGO_SCALE;
        double baseY = y + static_cast<double>(run.y) / PANGO_SCALE;
        glyphs.clear();
        for (const auto& g : run.glyphs)
            glyphs.push_back({g.index, baseX + static_cast<double>(g.dx) / PANGO_SCALE,
                              g.dy == 0 ? baseY : baseY + static_cast<double>(g.dy) / PANGO_SCALE});
        cairo_set_scaled_font(cr, run.font);
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void ShapedText::drawWithPango(cairo_t* cr, double x, double y) const {
    // The layout is made once, unhinted, for an untransformed context; Cairo scales and
    // turns the outlines with the current transform, so the layout never has to be redone.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout_);
    cairo_new_path(cr);
}

}  // namespace pintalo
