#include "platform/render/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/files/ProgramPlace.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

// The texts last shaped by the engine, the least recently used let go first. Shaping a text
// costs a fontset look-up and Pango's itemising and shaping (a quarter of a millisecond for a
// number in a size not seen before); a picture of seventy numbers, each in a size of its own,
// shapes seventy texts once and never again.
class ShapedTexts {
public:
    std::shared_ptr<const ShapedText> find(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return it->second->second;
    }
    void add(const std::string& key, std::shared_ptr<const ShapedText> shaped) {
        std::lock_guard lock(mutex_);
        if (index_.count(key)) return;
        order_.emplace_front(key, std::move(shaped));
        index_[key] = order_.begin();
        if (order_.size() > kKept) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }
    void clear() {
        std::lock_guard lock(mutex_);
        index_.clear();
        order_.clear();
    }

private:
    static constexpr size_t kKept = 512;
    std::mutex mutex_;
    std::list<std::pair<std::string, std::shared_ptr<const ShapedText>>> order_;
    std::unordered_map<std::string, decltype(order_)::iterator> index_;
};

struct Engine {
    PangoFontMap* fontMap = nullptr;   // lives as long as the program
    PangoContext* context = nullptr;   // for measuring and for making layouts
    std::string fontsDir;
    std::string language;  // of the texts shown; empty: the process's locale
    int privateFonts = 0;
    bool started = false;
    ShapedTexts shaped;  // shaped in `context`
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

// Sorted, because directory iteration has no fixed order and fonts should load in the same order
// everywhere. Extensions compare in lower case, so "A.TTF" is accepted. A folder that cannot be
// opened gives an empty list.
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
    // Only the size of the logical box is kept; its offset is dropped, so the result starts at 0,
    // 0. Empty text returns before a layout is made and so does not start the engine.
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

namespace {

// A font map over the system's fonts with the app's own added; `loaded` counts the app's.
PangoFontMap* makeFontMap(const std::string& fontsDir, int& loaded) {
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map) map = pango_cairo_font_map_new();
    loaded = 0;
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
    return map;
}

PangoContext* makeContext(PangoFontMap* map, const std::string& language) {
    PangoContext* context = pango_font_map_create_context(map);
    configure(context);
    if (!language.empty()) pango_context_set_language(context, pango_language_from_string(language.c_str()));
    return context;
}

// Every text is shaped at this size and shown scaled (see configure()), so that its size
// takes no part in the shaping: one fontset per font, one shaped text for every size of it.
constexpr double kShapingSize = 64;

double shownSize(const TextStyle& style) { return std::clamp(style.size, 0.5, 2000.0); }

// What a text is shaped from: the style less its size, the wrap width at the shaping size.
std::string shapingKey(const TextStyle& style) {
    const double wrap = style.wrapWidth > 0 ? style.wrapWidth * kShapingSize / shownSize(style) : 0;
    std::string key = style.text;
    key += '\0';
    key += style.family;
    key += '\0';
    key += style.bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(style.align));
    char bytes[sizeof wrap];
    std::memcpy(bytes, &wrap, sizeof wrap);
    key.append(bytes, sizeof wrap);
    return key;
}

std::shared_ptr<const ShapedText> shapeIn(PangoContext* context, const TextStyle& style) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, style.family.empty() ? TextField::defaultFont().c_str() : style.family.c_str());
    pango_font_description_set_absolute_size(desc, kShapingSize * PANGO_SCALE);
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * kShapingSize / shownSize(style) * PANGO_SCALE));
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
    return std::make_shared<const ShapedText>(layout);
}

std::shared_ptr<TextLayout> layoutIn(PangoContext* context, const TextStyle& style) {
    return std::make_shared<TextLayout>(shapeIn(context, style), shownSize(style) / kShapingSize);
}

// Measures as the engine's measurer does, with a font map and a context of its own: Pango is
// not for two threads at once, so another thread gets one of these.
class PrivatePangoMeasurer : public TextMeasurer {
public:
    PrivatePangoMeasurer(const std::string& fontsDir, const std::string& language) {
        int loaded = 0;
        map_ = makeFontMap(fontsDir, loaded);
        context_ = makeContext(map_, language);
    }
    ~PrivatePangoMeasurer() override {
        g_object_unref(context_);
        g_object_unref(map_);
    }
    Rect measure(const std::string& text, const std::string& family, double size, bool bold,
                 double wrapWidth) const override {
        if (text.empty()) return {};
        Rect logical = layoutIn(context_, {text, family, size, bold, wrapWidth, TextAlign::Left})->logical();
        return {0, 0, logical.width, logical.height};
    }
    bool scalesWithSize() const override { return true; }

private:
    PangoFontMap* map_ = nullptr;
    PangoContext* context_ = nullptr;
};

}  // namespace

void TextEngine::start(const std::string& fontsDir) {
    Engine& e = engine();
    if (e.started && e.fontsDir == fontsDir) return;

    int loaded = 0;
    PangoFontMap* map = makeFontMap(fontsDir, loaded);
    if (loaded == 0) log::debug("text: no fonts in " + fontsDir + "; using the system's fonts");

    PangoContext* context = makeContext(map, e.language);
    // Earlier layouts hold references to the previous map and context; both stay valid.
    if (e.context) g_object_unref(e.context);
    if (e.fontMap) g_object_unref(e.fontMap);
    e.fontMap = map;
    e.context = context;
    e.fontsDir = fontsDir;
    e.privateFonts = loaded;
    e.started = true;
    e.shaped.clear();
    TextMeasurer::install(std::make_shared<PangoTextMeasurer>());
}

std::function<std::shared_ptr<TextMeasurer>()> TextEngine::measurerMaker() {
    ensureStarted();
    const std::string fontsDir = engine().fontsDir, language = engine().language;
    return [fontsDir, language]() -> std::shared_ptr<TextMeasurer> {
        return TextMeasurer::remembering(std::make_shared<PrivatePangoMeasurer>(fontsDir, language));
    };
}

void TextEngine::setLanguage(const std::string& language) {
    Engine& e = engine();
    e.language = language;
    e.shaped.clear();
    if (e.context) pango_context_set_language(e.context, pango_language_from_string(language.c_str()));
}

void TextEngine::ensureStarted() {
    if (!engine().started) start(defaultFontsDir());
}

int TextEngine::privateFontCount() { return engine().privateFonts; }

std::shared_ptr<TextLayout> TextEngine::layout(const TextStyle& style) {
    ensureStarted();
    Engine& e = engine();
    const std::string key = shapingKey(style);
    std::shared_ptr<const ShapedText> shaped = e.shaped.find(key);
    if (!shaped) {
        shaped = shapeIn(e.context, style);
        e.shaped.add(key, shaped);
    }
    return std::make_shared<TextLayout>(std::move(shaped), shownSize(style) / kShapingSize);
}

}  // namespace pintalo
