/*
 * Keeps the text settings and a lazily filled layout measurement. Setters that can alter the
 * layout go through changed(), which drops the measurement and asks for a redraw. The next size,
 * offset or bounds query measures again through TextMeasurer and keeps the result.
 */
#include "platform/display/TextField.h"

#include "platform/display/Graphics.h"

namespace pintalo {

namespace {
std::string& defaultFamily() {
    static std::string family = "Quicksand";
    return family;
}
}  // namespace

const std::string& TextField::defaultFont() { return defaultFamily(); }
// A field copies the default when it is constructed, so fields that already exist keep their font.
void TextField::setDefaultFont(std::string family) { defaultFamily() = std::move(family); }

void TextField::changed() {
    measuredValid_ = false;
    invalidate();
}

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}
void TextField::setFont(std::string family) {
    font_ = std::move(family);
    changed();
}
void TextField::setFontSize(double size) {
    size_ = size;
    changed();
}
void TextField::setBold(bool bold) {
    bold_ = bold;
    changed();
}
// Colour does not enter the measurement, so the cached one stays valid.
void TextField::setColor(Color c) {
    color_ = c;
    invalidate();
}
void TextField::setAlign(TextAlign align, double boxWidth) {
    align_ = align;
    boxWidth_ = boxWidth;
    changed();
}
void TextField::setWrapWidth(double w) {
    wrap_ = w;
    changed();
}

Rect TextField::measured() const {
    if (!measuredValid_) {
        measured_ = TextMeasurer::current().measure(text_, font_, size_, bold_, wrap_);
        measuredValid_ = true;
    }
    return measured_;
}

// For text 80 wide in a box of 200, centre gives 60 and right gives 120; without a box they give
// -40 and -80.
double TextField::textOffsetX() const {
    double w = measured().width;
    // Without a box, centre and right alignment are about x = 0, like an anchored line.
    double box = boxWidth_ > 0 ? boxWidth_ : 0;
    switch (align_) {
        case TextAlign::Left: return 0;
        case TextAlign::Center: return (box - w) / 2;
        case TextAlign::Right: return box - w;
    }
    return 0;
}

Rect TextField::contentBounds() const {
    if (text_.empty()) return {};
    Rect m = measured();
    return {textOffsetX(), 0, m.width, m.height};
}

}  // namespace pintalo
