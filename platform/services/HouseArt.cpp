/*
 * Supplies the drawing pieces the adverts are put together from. drawStar() sets its own fill and
 * leaves the line style off, while drawArc() and drawTick() only lay a path and rely on the line
 * style set by the caller. The make functions return detached containers for the caller to place;
 * addText() adds a field that its parent owns.
 */
#include "platform/services/HouseArt.h"

#include <cmath>

#include "platform/display/Shape.h"

namespace pintalo::HouseArt {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Angles run clockwise from the top, with y growing downwards: 0 gives (cx, cy - r) and 90 gives
// (cx + r, cy).
Point onCircle(double cx, double cy, double r, double deg) {
    double a = deg * kPi / 180.0;
    return {cx + r * std::sin(a), cy - r * std::cos(a)};
}
}  // namespace

void drawStar(Graphics& g, double cx, double cy, double outer, double inner, Color fill) {
    g.noLineStyle();
    g.beginFill(fill);
    // Ten points 36 degrees apart alternate between the two radii, giving five tips with the first
    // pointing straight up.
    for (int i = 0; i < 10; ++i) {
        Point p = onCircle(cx, cy, i % 2 == 0 ? outer : inner, i * 36.0);
        if (i == 0)
            g.moveTo(p.x, p.y);
        else
            g.lineTo(p.x, p.y);
    }
    g.endFill();
}

void drawArc(Graphics& g, double cx, double cy, double r, double fromDeg, double toDeg) {
    // Segments span at most 4 degrees, so a full circle takes 90 of them; a very short or empty
    // arc still gets two.
    int steps = std::max(2, int(std::ceil(std::fabs(toDeg - fromDeg) / 4.0)));
    for (int i = 0; i <= steps; ++i) {
        Point p = onCircle(cx, cy, r, fromDeg + (toDeg - fromDeg) * i / steps);
        if (i == 0)
            g.moveTo(p.x, p.y);
        else
            g.lineTo(p.x, p.y);
    }
}

void drawTick(Graphics& g, double cx, double cy, double size) {
    g.moveTo(cx - size * 0.42, cy + size * 0.02);
    g.lineTo(cx - size * 0.12, cy + size * 0.32);
    g.lineTo(cx + size * 0.45, cy - size * 0.30);
}

// x is the left edge of the box the text is centred in, not the text's middle. Only with wrap does
// boxWidth also limit the length of a line.
TextField& addText(Container& parent, const std::string& text, double size, bool bold, Color color, double x,
                   double y, double boxWidth, bool wrap) {
    auto& field = parent.add<TextField>();
    field.setFontSize(size);
    field.setBold(bold);
    field.setColor(color);
    field.setAlign(TextAlign::Center, boxWidth);
    if (wrap)
        field.setWrapWidth(boxWidth);
    field.setText(text);
    field.setPosition(x, y);
    // Keeps a label lying over a button from being the pointer's target itself.
    field.setMouseEnabled(false);
    return field;
}

std::unique_ptr<Container> makeButton(const std::string& name, const std::string& label, double width,
                                      double height, Color fill, Color shade, Color textColor) {
    auto button = std::make_unique<Container>();
    button->setName(name);
    auto& shape = button->add<Shape>();
    Graphics& g = shape.graphics();
    double radius = height / 2;
    // The shade shows as a rim below the button, so a height of 100 paints down to 109.
    double drop = height * 0.09;
    g.beginFill(shade);
    g.drawRoundRect(0, drop, width, height, radius);
    g.endFill();
    g.beginFill(fill);
    g.drawRoundRect(0, 0, width, height, radius);
    g.endFill();
    // A soft highlight along the top, for a friendly, pressable look.
    g.beginFill(Color{1, 1, 1, 0.22});
    g.drawRoundRect(height * 0.3, height * 0.12, width - height * 0.6, height * 0.26, height * 0.13);
    g.endFill();
    double size = height * 0.4;
    auto& text = addText(*button, label, size, true, textColor, 0, 0, width);
    text.setY((height - text.textHeight()) / 2);
    return button;
}

// The origin is the centre of the disc, unlike makeButton(), whose origin is the top-left corner.
std::unique_ptr<Container> makeCloseButton(const std::string& name, double radius) {
    auto button = std::make_unique<Container>();
    button->setName(name);
    auto& shape = button->add<Shape>();
    Graphics& g = shape.graphics();
    g.beginFill(Color{0, 0, 0, 0.18});
    g.drawCircle(0, radius * 0.1, radius);
    g.endFill();
    g.beginFill(White);
    g.drawCircle(0, 0, radius);
    g.endFill();
    g.lineStyle(radius * 0.22, Ink);  // the cross: stroked, not filled
    // Each arm reaches about 0.54 of the radius along the diagonal, so the cross stays inside the
    // disc.
    double arm = radius * 0.38;
    g.moveTo(-arm, -arm);
    g.lineTo(arm, arm);
    g.moveTo(arm, -arm);
    g.lineTo(-arm, arm);
    return button;
}

}  // namespace pintalo::HouseArt
