#include "platform/render/TextEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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
    EXPECT_GT(wide->logical().width, 2 * narrow->logical().width);
    EXPECT_GT(boldDigits->logical().width, digits->logical().width + 2);
    EXPECT_NEAR(big->logical().width, 2 * wide->logical().width, 0.5);
    EXPECT_GT(wide->baseline(), 10);
    EXPECT_LT(wide->baseline(), wide->logical().height);

    // The display tree measures through the same engine (at one size, scaled: within a
    // rounding step of Pango's units).
    TextField field;
    field.setText("WWWW");
    field.setFontSize(20);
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
    EXPECT_GT(wrapped->logical().height, 2 * line->logical().height);
    EXPECT_LE(wrapped->logical().width, 81);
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
    const cairo_matrix_t transforms[] = {
        {1, 0, 0, 1, 3, 5},
        {1.7, 0, 0, 1.7, 10.37, 20.61},
        {std::cos(0.4) * 1.3, std::sin(0.4) * 1.3, -std::sin(0.4) * 1.3, std::cos(0.4) * 1.3, 60.25, 4.5},
    };
    for (const auto& c : cases) {
        auto layout = TextEngine::layout(c.style);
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
                cairo_surface_flush(image->surface());
            }
            int inked = 0, differ = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x) {
                    if (pango.pixel(x, y) != 0) ++inked;
                    if (pango.pixel(x, y) != runs.pixel(x, y)) ++differ;
                }
            EXPECT_GT(inked, 100) << c.style.text;
            EXPECT_EQ(differ, 0) << c.style.text << " at scale " << m.xx;
        }
    }
}

}  // namespace
}  // namespace pintalo
