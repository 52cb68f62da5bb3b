#include "platform/render/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/files/ProgramPlace.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

struct Engine {
    PangoFontMap* fontMap = nullptr;   // lives as long as the program
    PangoContext* context = nullptr;   // for measuring and for making layouts
    std::string fontsDir;
    std::string language;  // of the texts shown; empty: the process's locale
    int privateFonts = 0;
    bool started = false;
};

Engine& engine() {
    static Engine e;
    return e;
}

// Unhinted outlines with grey antialiasing: layouts do not depend on scale or position, so
// cached layers and fresh drawings agree and measurements hold at any transform.
void configure(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 96);
    // Text keeps its upright layout under any rotation.
    pango_context_set_base_gravity(context, PANGO_GRAVITY_SOUTH);
    // Unrounded glyph positions: widths scale exactly with the font size.
    pango_context_set_round_glyph_positions(context, FALSE);
}

std::vector<std::string> fontFiles(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (entry.is_regular_file(ec) && (ext == ".ttf" || ext == ".otf")) out.push_back(entry.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class PangoTextMeasurer : public TextMeasurer {
public:
    Rect measure(const std::string& text, const std::string& family, double size, bool bold,
                 double wrapWidth) const override {
        if (text.empty()) return {};
        TextStyle style{text, family, size, bold, wrapWidth, TextAlign::Left};
        Rect logical = TextEngine::layout(style)->logical();
        return {0, 0, logical.width, logical.height};
    }
    bool scalesWithSize() const override { return true; }  // see configure()
};

}  // namespace

std::string TextEngine::defaultFontsDir() { return (shippedAssetsDir() / "fonts").string(); }

void TextEngine::start(const std::string& fontsDir) {
    Engine& e = engine();
    if (e.started && e.fontsDir == fontsDir) return;

    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map) map = pango_cairo_font_map_new();
    int loaded = 0;
    if (PANGO_IS_FC_FONT_MAP(map)) {
        // The system's configuration with its fonts, and the app's fonts added to it: a text
        // asks for the app's font by name, and fontconfig falls back per character to an
        // installed font that has the glyph (Cyrillic, Devanagari, Arabic ...).
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!config) {
            log::debug("text: no system font configuration; only the app's fonts");
            config = FcConfigCreate();
        }
        for (const auto& file : fontFiles(fontsDir)) {
            if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())))
                ++loaded;
            else
                log::debug("text: cannot load font file " + file);
        }
        // The font map keeps its own reference to the configuration.
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        FcConfigDestroy(config);
    }
    if (loaded == 0) log::debug("text: no fonts in " + fontsDir + "; using the system's fonts");

    PangoContext* context = pango_font_map_create_context(map);
    configure(context);
    if (!e.language.empty()) pango_context_set_language(context, pango_language_from_string(e.language.c_str()));
    // Earlier layouts hold references to the previous map and context; both stay valid.
    if (e.context) g_object_unref(e.context);
    if (e.fontMap) g_object_unref(e.fontMap);
    e.fontMap = map;
    e.context = context;
    e.fontsDir = fontsDir;
    e.privateFonts = loaded;
    e.started = true;
    TextMeasurer::install(std::make_shared<PangoTextMeasurer>());
}

void TextEngine::setLanguage(const std::string& language) {
    Engine& e = engine();
    e.language = language;
    if (e.context) pango_context_set_language(e.context, pango_language_from_string(language.c_str()));
}

void TextEngine::ensureStarted() {
    if (!engine().started) start(defaultFontsDir());
}

int TextEngine::privateFontCount() { return engine().privateFonts; }

std::shared_ptr<TextLayout> TextEngine::layout(const TextStyle& style) {
    ensureStarted();
    PangoLayout* layout = pango_layout_new(engine().context);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, style.family.empty() ? TextField::defaultFont().c_str() : style.family.c_str());
    double size = std::clamp(style.size, 0.5, 2000.0);
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    PangoAlignment align = style.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                           : style.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                             : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout, align);
    // Text from packages and stores may hold broken UTF-8; Pango needs valid text.
    gchar* valid = g_utf8_make_valid(style.text.c_str(), static_cast<gssize>(style.text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
    return std::make_shared<TextLayout>(layout);
}

}  // namespace pintalo
