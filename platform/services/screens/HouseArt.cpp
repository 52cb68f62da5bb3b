/*
 * Draws the look that the app's cards share, from single stars, arcs and badges up to whole
 * buttons. The draw functions add to the Graphics they are given, while the add functions put new
 * children into a parent and hand back references to them. A card takes two passes: addCard fixes
 * its width and adds two empty shapes, the caller stacks texts and buttons to learn the height,
 * and drawCard then paints the body beneath them.
 */
#include "platform/services/screens/HouseArt.h"

#include <cmath>

#include "platform/display/Shape.h"

namespace pintalo::HouseArt {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Degrees run clockwise from the top, as y grows downwards: 0 is (cx, cy - r) and 90 is (cx + r,
// cy).
Point onCircle(double cx, double cy, double r, double deg) {
    double a = deg * kPi / 180.0;
    return {cx + r * std::sin(a), cy - r * std::cos(a)};
}
}  // namespace

Color mixWhite(Color c, double white) {
    return {c.r + (1 - c.r) * white, c.g + (1 - c.g) * white, c.b + (1 - c.b) * white, c.a};
}

void drawDottedBackground(Graphics& g, double width, double height, Color pastel, Color dots) {
    g.noLineStyle();
    g.beginFill(pastel);
    g.drawRect(0, 0, width, height);
    g.endFill();
    double step = width / 12, r = width * 0.006;
    g.beginFill(dots);
    // Rows and columns run up to a step past the size, so the right and bottom edges get dots too;
    // odd rows shift by half a step.
    for (int row = 0; row * step < height + step; ++row)
        for (int col = 0; col * step < width + step; ++col)
            g.drawCircle(col * step + (row % 2 ? step / 2 : 0), row * step, r);
    g.endFill();
}

void drawStar(Graphics& g, double cx, double cy, double outer, double inner, Color fill) {
    g.noLineStyle();
    g.beginFill(fill);
    for (int i = 0; i < 10; ++i) {
        Point p = onCircle(cx, cy, i % 2 == 0 ? outer : inner, i * 36.0);
        if (i == 0)
            g.moveTo(p.x, p.y);
        else
            g.lineTo(p.x, p.y);
    }
    g.endFill();
}

// Adds only the path, so the caller sets the line style first. A segment spans at most 4 degrees:
// -90 to 90 takes 45 of them.
void drawArc(Graphics& g, double cx, double cy, double r, double fromDeg, double toDeg) {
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

// `x` is the left edge of the box the text is centred in, not its middle. The field ignores the
// mouse, and callers read its textHeight() to place what comes next.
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
    field.setMouseEnabled(false);
    return field;
}

std::unique_ptr<Container> makeButton(const std::string& name, const std::string& label, double width,
                                      double height, Color fill, Color shade, Color textColor) {
    auto button = std::make_unique<Container>();
    button->setName(name);
    auto& shape = button->add<Shape>();
    Graphics& g = shape.graphics();
    drawOnLip(g, {0, 0, width, height}, height / 2, height * 0.09, fill, shade);
    // The shine: one white stroke at half opacity along the top.
    g.lineStyle(height * 0.07, Color{1, 1, 1, 0.5});
    // The inset of 0.42 of the height keeps the stroke clear of the round ends, whose radius is
    // half the height.
    g.moveTo(height * 0.42, height * 0.2);
    g.lineTo(width - height * 0.42, height * 0.2);
    g.noLineStyle();
    double size = height * 0.4;
    auto& text = addText(*button, label, size, true, textColor, 0, 0, width);
    text.setY((height - text.textHeight()) / 2);
    return button;
}

// The reference point is the centre, unlike makeButton's top-left corner.
std::unique_ptr<Container> makeCloseButton(const std::string& name, double radius) {
    auto button = std::make_unique<Container>();
    button->setName(name);
    auto& shape = button->add<Shape>();
    Graphics& g = shape.graphics();
    g.beginFill(BerryLip);
    g.drawCircle(0, radius * 0.14, radius);
    g.endFill();
    g.beginFill(White);
    g.drawCircle(0, 0, radius);
    g.endFill();
    g.beginFill(Berry);
    g.drawCircle(0, 0, radius * 0.89);
    g.endFill();
    g.lineStyle(radius * 0.2, White);  // the cross: stroked, not filled
    double arm = radius * 0.34;
    g.moveTo(-arm, -arm);
    g.lineTo(arm, arm);
    g.moveTo(arm, -arm);
    g.lineTo(-arm, arm);
    return button;
}

Shape& addDim(Container& parent, double width, double height) {
    auto& dim = parent.add<Shape>();
    dim.graphics().beginFill(Color{Ink.r, Ink.g, Ink.b, 0.6});
    dim.graphics().drawRect(0, 0, width, height);
    dim.graphics().endFill();
    return dim;
}

// A screen 1000 wide gives a card of 860 at x 70, padding 70 and badge radius 110. `deco` is added
// after `shape`, so the badge lies over the body; y is left to the caller.
Card addCard(Container& view, double screenWidth, const std::string& name) {
    const double cardW = screenWidth * 0.86;
    auto& card = view.add<Container>();
    card.setName(name);
    card.setX((screenWidth - cardW) / 2);
    auto& shape = card.add<Shape>();
    auto& deco = card.add<Shape>();
    return Card{card, shape, deco, cardW, screenWidth * 0.07, screenWidth * 0.11};
}

void drawCard(Graphics& g, double width, double height, double radius, double lip) {
    drawOnLip(g, {0, 0, width, height}, radius, lip, Cream, Shadow);
}

// The shade is the same box moved down by `lip` and painted first, so only its lower edge shows,
// reaching `lip` below the box.
void drawOnLip(Graphics& g, const Rect& box, double radius, double lip, Color face, Color shade) {
    g.beginFill(shade);
    g.drawRoundRect(box.x, box.y + lip, box.width, box.height, radius);
    g.endFill();
    g.beginFill(face);
    g.drawRoundRect(box.x, box.y, box.width, box.height, radius);
    g.endFill();
}

// Centred on y = 0, the card's top edge, so the card needs `radius` of free space above it.
void drawBadge(Graphics& g, double cx, double radius, Color face, Color lip) {
    g.beginFill(lip);
    g.drawCircle(cx, radius * 0.14, radius);
    g.endFill();
    g.beginFill(White);
    g.drawCircle(cx, 0, radius);
    g.endFill();
    g.beginFill(face);
    g.drawCircle(cx, 0, radius * 0.88);
    g.endFill();
}

}  // namespace pintalo::HouseArt
