#pragma once
// The app's text engine: Pango over a private font set made only of the fonts shipped in
// assets/fonts, so text looks the same on every machine and needs no system font.

#include <memory>
#include <string>

#include "platform/render/TextLayout.h"

namespace pintalo {

class TextEngine {
public:
    // Loads every .ttf/.otf file in `fontsDir` into a private font set and installs the
    // Pango text measurer for the display tree. Call it at start, before text is measured;
    // calling it again with another folder switches to that folder's fonts. When the folder
    // holds no font, the system's fonts are used and the log says so.
    static void start(const std::string& fontsDir);
    // Starts with the fonts shipped beside the program, unless already started.
    static void ensureStarted();
    static std::string defaultFontsDir();
    // Number of font files in the private set (0 when the system's fonts are in use).
    static int privateFontCount();

    static std::shared_ptr<TextLayout> layout(const TextStyle& style);
};

}  // namespace pintalo
