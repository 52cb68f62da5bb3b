#pragma once
// The app's text engine: Pango over the system's font configuration with the fonts shipped in
// assets/fonts added to it. Text asks for the app's font, so Latin text looks the same on
// every machine; a character that font lacks (another script) comes from an installed font
// that has it, and Pango lays right-to-left text out as it does.

#include <memory>
#include <string>

#include "platform/render/TextLayout.h"

namespace pintalo {

class TextEngine {
public:
    // Adds every .ttf/.otf file in `fontsDir` to the system's fonts and installs the Pango
    // text measurer for the display tree. Call it at start, before text is measured; calling
    // it again with another folder switches to that folder's fonts. When the folder holds no
    // font, the system's fonts alone are used and the log says so.
    static void start(const std::string& fontsDir);
    // Starts with the fonts shipped beside the program, unless already started.
    static void ensureStarted();
    static std::string defaultFontsDir();
    // The language of the texts (a tag such as "ar" or "pt_BR"), for Pango's choice of fonts
    // and shaping where a script is shared between languages.
    static void setLanguage(const std::string& language);
    // Number of the app's own font files in use (0 when only the system's fonts are).
    static int privateFontCount();

    static std::shared_ptr<TextLayout> layout(const TextStyle& style);
};

}  // namespace pintalo
