/*
 * Checks that text laid out by TextEngine measures and paints the same whichever way it is
 * reached: through the engine, through TextField, or through Pango directly. Each test builds a
 * layout from a TextStyle and compares its logical size, baseline or pixels with a second source.
 * The first three tests compare numbers only; the last two also draw into pairs of images and
 * compare them pixel by pixel. PangoAtSize supplies the reference for the last test, with its own
 * font map, so it shares no layout state with the engine.
 */
#include "platform/render/TextEngine.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/render/Image.h"

#include "platform/display/TextField.h"

namespace pintalo {
namespace {

TEST(TextEngine, UsesTheShippedFontsAndMeasuresWithPango) {
    TextEngine::ensureStarted();
    EXPECT_GE(TextEngine::privateFontCount(), 1);  // Quicksand from assets/fonts

    auto wide = TextEngine::layout({"WWWW", "", 20, false, 0, TextAlign::Left});
    auto narrow = TextEngine::layout({"iiii", "", 20, false, 0, TextAlign::Left});
    auto digits = TextEngine::layout({"0123456789", "", 20, false, 0, TextAlign::Left});
    auto boldDigits = TextEngine::layout({"0123456789", "", 20, true, 0, TextAlign::Left});
    auto big = TextEngine::layout({"WWWW", "", 40, false, 0, TextAlign::Left});
    // These are relations between widths, not fixed numbers, so they hold without recording the
    // font's exact metrics. A fixed-width fallback font would fail here, because W and i would
    // then be equally wide.
    EXPECT_GT(wide->logical().width, 2 * narrow->logical().width);
    // The margin of 2 rules out a bold request that is laid out with the regular face and differs
    // only by rounding.
    EXPECT_GT(boldDigits->logical().width, digits->logical().width + 2);
    EXPECT_NEAR(big->logical().width, 2 * wide->logical().width, 0.5);
    EXPECT_GT(wide->baseline(), 10);
    EXPECT_LT(wide->baseline(), wide->logical().height);

    // The display tree measures through the same engine (at one size, scaled: within a
    // rounding step of Pango's units).
    TextField field;
    field.setText("WWWW");
    field.setFontSize(20);
    // One Pango unit is 1/1024, about 0.001, so 0.01 leaves room for roughly ten units of
    // rounding.
    EXPECT_NEAR(field.textWidth(), wide->logical().width, 0.01);
}

TEST(TextEngine, TheDisplayTreeMeasuresEverySizeAsTheEngineLaysItOut) {
    TextEngine::ensureStarted();
    struct Case {
        const char* text;
        double size;
        bool bold;
        double wrap;
    };
    // Mostly fractional sizes, from 0.2 to 150.25, because scaling one shaping to a size such as
    // 23.12 is where rounding could drift. A wrap of 0 means no wrapping; the 90 case also checks
    // that both sides break lines alike, since a different break would change the height.
    const Case cases[] = {
        {"7", 23.12, true, 0},         {"12", 46.98, true, 0},     {"Next picture!", 9.5, false, 0},
        {"WWWW iiii", 150.25, false, 0}, {"0123456789", 61.7, true, 0}, {"one two three four", 20, false, 90},
        {"tiny", 0.2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size));
        TextField field;
        field.setText(c.text);
        field.setFontSize(c.size);
        field.setBold(c.bold);
        field.setWrapWidth(c.wrap);
        const Rect laid = TextEngine::layout({c.text, "", c.size, c.bold, c.wrap, TextAlign::Left})->logical();
        EXPECT_NEAR(field.textWidth(), laid.width, 0.01);
        EXPECT_NEAR(field.textHeight(), laid.height, 0.01);
    }
}

TEST(TextEngine, WrapsAtTheWrapWidthAndSurvivesBrokenText) {
    auto line = TextEngine::layout({"one two three four five six", "", 20, false, 0, TextAlign::Left});
    auto wrapped = TextEngine::layout({"one two three four five six", "", 20, false, 80, TextAlign::Left});
    // More than twice the height of the single line means the text broke into at least three
    // lines, not just two.
    EXPECT_GT(wrapped->logical().height, 2 * line->logical().height);
    // The limit is 81 rather than 80 to allow one unit of rounding at the wrap edge.
    EXPECT_LE(wrapped->logical().width, 81);
    // The bytes ff and fe never occur in valid UTF-8. The literal is split before "cd" because c
    // and d are hex digits and would otherwise be read as part of the \xfe escape.
    auto broken = TextEngine::layout({std::string("ab\xff\xfe" "cd"), "", 20, false, 0, TextAlign::Left});
    EXPECT_GT(broken->logical().width, 0);
}

// Glyphs read out of a layout once and drawn by Cairo alone land exactly where Pango puts
// them, at any transform: painters on several threads draw text this way.
TEST(TextEngine, GlyphRunsPaintWhatPangoPaints) {
    struct Case {
        TextStyle style;
        bool plain;  // drawn without Pango
    };
    const Case cases[] = {
        {{"Hello 123", "", 31, false, 0, TextAlign::Left}, true},
        {{"Bold words, two runs", "", 27.5, true, 0, TextAlign::Left}, true},
        {{"one two three four five six seven", "", 22, false, 90, TextAlign::Center}, true},
        {{"right and wrapped text here", "", 19, false, 70, TextAlign::Right}, true},
        // Scripts the shipped font lacks come from installed fonts, run by run.
        {{"Рисунок 线画 ترسيم रेखा", "", 24, true, 0, TextAlign::Left}, true},
        // A character no font has shows as a box: Pango draws it.
        {{std::string("ab\xf4\x8f\xbf\xbd" "cd"), "", 20, false, 0, TextAlign::Left}, false},
    };
    // A plain shift, a scale with a fractional offset, and a turn of 0.4 radians scaled by 1.3.
    // The second puts the draw origin 2.3, 1.6 at 1.7 * 2.3 + 10.37 = 14.28 and 1.7 * 1.6 + 20.61
    // = 23.33, so glyphs fall between whole pixels.
    const cairo_matrix_t transforms[] = {
        {1, 0, 0, 1, 3, 5},
        {1.7, 0, 0, 1.7, 10.37, 20.61},
        {std::cos(0.4) * 1.3, std::sin(0.4) * 1.3, -std::sin(0.4) * 1.3, std::cos(0.4) * 1.3, 60.25, 4.5},
    };
    for (const auto& c : cases) {
        auto layout = TextEngine::layout(c.style);
        // The two flags must be opposites for every case: a layout has glyph runs ready exactly
        // when no glyph is missing.
        EXPECT_EQ(layout->glyphRunsReady(), c.plain) << c.style.text;
        EXPECT_EQ(layout->hasMissingGlyphs(), !c.plain) << c.style.text;
        for (const auto& m : transforms) {
            Image runs(320, 240), pango(320, 240);
            for (Image* image : {&runs, &pango}) {
                cairo_t* cr = cairo_create(image->surface());
                cairo_set_matrix(cr, &m);
                cairo_set_source_rgba(cr, 0.2, 0.4, 0.9, 0.8);
                if (image == &runs)
                    layout->draw(cr, 2.3, 1.6);
                else
                    layout->drawWithPango(cr, 2.3, 1.6);
                cairo_destroy(cr);
                // Pixels are read straight from the image afterwards, so Cairo must first finish
                // any pending drawing.
                cairo_surface_flush(image->surface());
            }
            int inked = 0, differ = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x) {
                    if (pango.pixel(x, y) != 0) ++inked;
                    if (pango.pixel(x, y) != runs.pixel(x, y)) ++differ;
                }
            // Two blank images would also have no differing pixels, so the Pango image must show
            // real ink before the match below means anything.
            EXPECT_GT(inked, 100) << c.style.text;
            EXPECT_EQ(differ, 0) << c.style.text << " at scale " << m.xx;
        }
    }
}

// Pango on its own, over the shipped fonts only, laying a text out at the size it is shown at:
// what the engine's layouts, shaped once at one size and scaled, must match.
class PangoAtSize {
public:
    PangoAtSize() {
        // A newly created config holds no fonts, so adding just the shipped directory keeps
        // installed fonts from standing in for a missing face.
        FcConfig* config = FcConfigCreate();
        for (const auto& entry : std::filesystem::directory_iterator(TextEngine::defaultFontsDir()))
            FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(entry.path().c_str()));
        map_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map_), config);
        // The font map holds its own reference to the config, so this drops only the local one.
        FcConfigDestroy(config);
        context_ = pango_font_map_create_context(map_);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        // Hinted metrics would snap advances to whole pixels at each size, and widths would no
        // longer grow in proportion to the size. Switching off glyph position rounding below
        // serves the same end.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context_, 96);
        pango_context_set_round_glyph_positions(context_, FALSE);
    }
    ~PangoAtSize() {
        g_object_unref(context_);
        g_object_unref(map_);
    }
    // Returns a new layout that the caller must release with g_object_unref. Family and alignment
    // in the style are not read: the font is always Quicksand and the alignment is Pango's
    // default, so styles passed here need to ask for the same.
    PangoLayout* layout(const TextStyle& style) const {
        PangoLayout* layout = pango_layout_new(context_);
        PangoFontDescription* desc = pango_font_description_from_string("Quicksand");
        // Absolute sizes are in device units, so the context's resolution does not scale them.
        pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
        pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        // Without a width Pango keeps the text on one line. A wrap width of 95 becomes 95 * 1024 =
        // 97280 Pango units.
        if (style.wrapWidth > 0) {
            pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }
        pango_layout_set_text(layout, style.text.c_str(), -1);
        return layout;
    }

private:
    PangoFontMap* map_;
    PangoContext* context_;
};

// Every size of a text is drawn from one shaping of it: each size still measures and paints
// as Pango lays that size out, wrapped lines included.
TEST(TextEngine, EverySizeOfATextMeasuresAndPaintsAsPangoLaysThatSizeOut) {
    TextEngine::ensureStarted();
    const PangoAtSize pango;
    // The two wrapped styles are one layout at double scale: 17.3 and 95 become 34.6 and 190, so
    // both should break at the same words.
    const TextStyle styles[] = {
        {"7", "Quicksand", 23.12, true, 0, TextAlign::Left},
        {"12", "Quicksand", 46.98, true, 0, TextAlign::Left},
        {"Next picture!", "Quicksand", 9.5, false, 0, TextAlign::Left},
        {"one two three four five", "Quicksand", 17.3, false, 95, TextAlign::Left},
        {"one two three four five", "Quicksand", 34.6, false, 190, TextAlign::Left},
        {"WWWW iiii", "Quicksand", 150.25, false, 0, TextAlign::Left},
    };
    for (const TextStyle& style : styles) {
        SCOPED_TRACE(style.text + " at " + std::to_string(style.size));
        auto ours = TextEngine::layout(style);
        PangoLayout* theirs = pango.layout(style);
        PangoRectangle logical;
        pango_layout_get_extents(theirs, nullptr, &logical);
        EXPECT_NEAR(ours->logical().width, static_cast<double>(logical.width) / PANGO_SCALE, 0.02);
        EXPECT_NEAR(ours->logical().height, static_cast<double>(logical.height) / PANGO_SCALE, 0.02);
        EXPECT_NEAR(ours->baseline(), static_cast<double>(pango_layout_get_baseline(theirs)) / PANGO_SCALE, 0.02);

        Image drawn(640, 240), reference(640, 240);
        for (Image* image : {&drawn, &reference}) {
            cairo_t* cr = cairo_create(image->surface());
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
            if (image == &drawn) {
                ours->draw(cr, 3.3, 2.6);
            } else {
                cairo_move_to(cr, 3.3, 2.6);
                pango_cairo_show_layout(cr, theirs);
            }
            cairo_destroy(cr);
            cairo_surface_flush(image->surface());
        }
        g_object_unref(theirs);
        long inked = 0, apart = 0;
        int worst = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 640; ++x) {
                // The text is opaque black on an empty image, so the top byte, alpha, is the glyph
                // coverage from 0 to 255. Coverages of 200 and 190 add 10 to apart and raise worst
                // to at least 10.
                const int a = static_cast<int>(reference.pixel(x, y) >> 24), b = static_cast<int>(drawn.pixel(x, y) >> 24);
                inked += a;
                apart += std::abs(a - b);
                worst = std::max(worst, std::abs(a - b));
            }
        // Requires ink worth at least twenty fully covered pixels, so blank images cannot pass.
        EXPECT_GT(inked, 255 * 20);
        // The same glyphs within a rounding step of Pango's units: no pixel a visible step apart.
        EXPECT_LE(worst, 24);
        // The summed difference must stay under 2 percent of the ink: with 10000 of coverage,
        // apart must be below 200. This catches a slight shift of the whole text that keeps every
        // single pixel within the limit above.
        EXPECT_LT(apart, inked / 50);
    }
}

}  // namespace
}  // namespace pintalo
