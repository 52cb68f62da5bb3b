#include "platform/render/TextEngine.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pintalo
