#pragma once
// A line or block of text set at run time, laid out by the renderer's text engine.

#include <string>

#include "platform/display/DisplayObject.h"

namespace pintalo {

enum class TextAlign { Left, Center, Right };

class TextField : public DisplayObject {
public:
    TextField() = default;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return font_; }
    void setFont(std::string family);
    double fontSize() const { return size_; }
    void setFontSize(double size);
    bool bold() const { return bold_; }
    void setBold(bool bold);
    Color color() const { return color_; }
    void setColor(Color c);
    TextAlign align() const { return align_; }
    // The text is aligned inside a box of `boxWidth` from x = 0; without a box (0), centred
    // and right-aligned text is centred on or ends at x = 0.
    void setAlign(TextAlign align, double boxWidth = 0);
    double boxWidth() const { return boxWidth_; }
    // Wrap at this width (0: one line).
    double wrapWidth() const { return wrap_; }
    void setWrapWidth(double w);

    // The laid-out text's size, unscaled.
    double textWidth() const { return measured().width; }
    double textHeight() const { return measured().height; }
    // Left edge of the laid-out text inside the box, from the alignment.
    double textOffsetX() const;

    Rect contentBounds() const override;

    static const std::string& defaultFont();
    static void setDefaultFont(std::string family);

private:
    Rect measured() const;
    void changed();

    std::string text_;
    std::string font_ = defaultFont();
    double size_ = 24;
    bool bold_ = false;
    Color color_ = Color::fromRgb(0x333333);
    TextAlign align_ = TextAlign::Left;
    double boxWidth_ = 0;
    double wrap_ = 0;
    mutable bool measuredValid_ = false;
    mutable Rect measured_;
};

}  // namespace pintalo
