/*
 * Builds three adverts as display trees of shapes, texts and buttons: a banner strip, a
 * full-screen interstitial and a reward screen with a progress ring. Positions and sizes are
 * fractions of the given width and height, while texts of unknown height are measured after they
 * are added and push what follows down. Backgrounds go in first, so that cards, texts and buttons
 * lie over them. The caller owns the returned tree and can find its changing parts by name;
 * drawRing() repaints the reward's ring as progress advances.
 */
#include "platform/services/DemoAdArt.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/services/AdKit.h"
#include "platform/services/HouseArt.h"

namespace pintalo::DemoAdArt {

using namespace HouseArt;

namespace {

struct CardBox {
    double x, y, w, h;
};

// Centres the card vertically but keeps its top at 17% of the height or lower. On a height of
// 1000, a 620 card starts at 190; the limit takes over once the card is taller than 660.
CardBox cardFor(double width, double height, double cardHeight) {
    return {width * 0.08, std::max(height * 0.17, (height - cardHeight) / 2), width * 0.84, cardHeight};
}

// The shadow is the same shape moved down by a quarter of the radius and painted first, so the
// card hides all but its lower rim.
void drawCard(Graphics& g, const CardBox& c, double radius) {
    g.noLineStyle();
    g.beginFill(Color{0.23, 0.2, 0.38, 0.14});
    g.drawRoundRect(c.x, c.y + radius * 0.25, c.w, c.h, radius);
    g.endFill();
    g.beginFill(Cream);
    g.drawRoundRect(c.x, c.y, c.w, c.h, radius);
    g.endFill();
}

// The centres lie near or on the edges, so parts of the circles fall outside the given area. The
// colours' own alpha is replaced by the one set here.
void drawBubbles(Graphics& g, double width, double height, Color a, Color b, Color c) {
    g.noLineStyle();
    g.beginFill(Color{a.r, a.g, a.b, 0.45});
    g.drawCircle(width * 0.04, height * 0.09, width * 0.26);
    g.endFill();
    g.beginFill(Color{b.r, b.g, b.b, 0.45});
    g.drawCircle(width * 1.0, height * 0.86, width * 0.36);
    g.endFill();
    g.beginFill(Color{c.r, c.g, c.b, 0.5});
    g.drawCircle(width * 0.1, height * 0.97, width * 0.2);
    g.endFill();
}

void drawSparkles(Graphics& g, double width, double height, Color color) {
    // Each row holds x as a fraction of the width, y as a fraction of the height, and the outer
    // radius as a fraction of the width: at width 1000 the first star has radius 35.
    const double spots[][3] = {{0.6, 0.07, 0.035}, {0.18, 0.84, 0.03}, {0.78, 0.9, 0.025},
                               {0.92, 0.6, 0.02},   {0.06, 0.4, 0.022}};
    for (auto& s : spots)
        drawStar(g, width * s[0], height * s[1], width * s[2], width * s[2] * 0.45, color);
}

// The little "Ad" sticker every advert carries.
void addAdTag(Container& parent, double x, double y, double h) {
    auto& tag = parent.add<Container>();
    tag.setName("adTag");
    tag.setPosition(x, y);
    auto& shape = tag.add<Shape>();
    double w = h * 1.9;
    shape.graphics().beginFill(Color{0.23, 0.2, 0.38, 0.75});
    shape.graphics().drawRoundRect(0, 0, w, h, h / 2);
    shape.graphics().endFill();
    auto& text = addText(tag, "Ad", h * 0.62, true, White, 0, 0, w);
    // The text's height is known only once the field exists, so it is centred afterwards.
    text.setY((h - text.textHeight()) / 2);
    tag.setMouseChildren(false);
}

void addClose(Container& view, double width, double height, const std::string& name) {
    auto close = makeCloseButton(name, width * 0.07);
    // The button is drawn around its own origin, so this is its centre; with a radius of 7% of the
    // width it ends at 95%.
    close->setPosition(width * 0.88, height * 0.09);
    view.addChild(std::move(close));
}

}  // namespace

std::unique_ptr<Container> banner(double fw, double fh, int gravity, const Texts& texts) {
    auto view = std::make_unique<Container>();
    auto& shape = view->add<Shape>();
    Graphics& g = shape.graphics();
    g.beginFill(SkyDeep);
    g.drawRect(0, 0, fw, fh);
    g.endFill();

    // The content is at most 7.5 times as wide as the strip is high, and gravity places it in what
    // remains. A strip of 1000 by 100 gives a width of 750, starting at 0, 125 or 250; a gravity
    // that is neither start nor end centres it.
    double cw = std::min(fw, fh * 7.5);
    double x0 = gravity == AdCodes::GravityStart ? 0 : gravity == AdCodes::GravityEnd ? fw - cw : (fw - cw) / 2;
    g.beginFill(Sky);
    g.drawRoundRect(x0 + fh * 0.08, fh * 0.1, cw - fh * 0.16, fh * 0.8, fh * 0.4);
    g.endFill();

    // A round palette as the app's icon.
    double ix = x0 + fh * 0.62, iy = fh * 0.5, ir = fh * 0.3;
    g.beginFill(Cream);
    g.drawCircle(ix, iy, ir);
    g.endFill();
    const Color dots[] = {Coral, Sun, Mint, Grape};
    for (int i = 0; i < 4; ++i) {
        // The dots sit at -120, -40, 40 and 120 degrees, which leaves a wider gap on the palette's
        // left side.
        double a = (i * 80 - 120) * 3.14159265358979 / 180;
        g.beginFill(dots[i]);
        g.drawCircle(ix + std::cos(a) * ir * 0.5, iy + std::sin(a) * ir * 0.5, ir * 0.22);
        g.endFill();
    }

    double playW = fh * 1.5, playH = fh * 0.46;
    double textX = x0 + fh * 1.05;
    // What is left between icon and button. With fh 100 and cw 750 the text is 460 wide and ends
    // at 565 from x0, just short of the button at 570.
    double textW = cw - fh * 1.05 - playW - fh * 0.35;
    auto& name = addText(*view, texts.appName, fh * 0.27, true, White, textX, fh * 0.13, textW);
    addText(*view, texts.line, fh * 0.19, false, Ink, textX, name.y() + name.textHeight() + fh * 0.02, textW);

    auto play = makeButton("btnAdAction", "Play", playW, playH, Sun, Color::fromRgb(0xE0B02E), Ink);
    play->setPosition(x0 + cw - playW - fh * 0.3, (fh - playH) / 2 - fh * 0.03);
    view->addChild(std::move(play));

    addAdTag(*view, x0 + fh * 0.12, fh * 0.02, fh * 0.2);
    return view;
}

std::unique_ptr<Container> interstitial(double width, double height, const Texts& texts,
                                        const std::string& closeName) {
    auto view = std::make_unique<Container>();
    auto& back = view->add<Shape>();
    Graphics& g = back.graphics();
    g.beginFill(Sun);
    g.drawRect(0, 0, width, height);
    g.endFill();
    drawBubbles(g, width, height, Coral, Sky, Mint);
    drawSparkles(g, width, height, White);

    CardBox card = cardFor(width, height, height * 0.62);
    drawCard(g, card, width * 0.07);

    // A rainbow between two clouds.
    double cx = width / 2, cy = card.y + height * 0.29;
    double band = width * 0.045;
    const Color bands[] = {Coral, Sun, Mint, Sky, Grape};
    // From the outside in, each radius is smaller by exactly one stroke width, so the bands touch
    // without gaps: at width 1000 the radii are 300, 255, 210, 165 and 120 with a stroke of 45.
    for (int i = 0; i < 5; ++i) {
        g.lineStyle(band, bands[i]);
        drawArc(g, cx, cy, width * 0.3 - i * band, -90, 90);
    }
    g.noLineStyle();
    for (int side : {-1, 1}) {
        // The middle band's radius, so each cloud is centred on one foot of the rainbow and must
        // be painted after the bands to cover their ends.
        double x = cx + side * (width * 0.3 - 2 * band);
        g.beginFill(Color::fromRgb(0xDCEBFA));
        g.drawCircle(x - width * 0.06, cy + width * 0.005, width * 0.06);
        g.drawCircle(x + width * 0.06, cy + width * 0.005, width * 0.06);
        g.drawCircle(x, cy - width * 0.035, width * 0.075);
        g.drawRoundRect(x - width * 0.12, cy - width * 0.01, width * 0.24, width * 0.07, width * 0.035);
        g.endFill();
    }
    drawStar(g, cx, cy - width * 0.13, width * 0.06, width * 0.027, Sun);
    drawStar(g, cx - width * 0.22, card.y + height * 0.05, width * 0.03, width * 0.013, Coral);
    drawStar(g, cx + width * 0.23, card.y + height * 0.06, width * 0.035, width * 0.016, Grape);

    auto& name = addText(*view, texts.appName, width * 0.1, true, Ink, card.x, cy + width * 0.09, card.w);
    auto& line = addText(*view, texts.line, width * 0.05, false, GrapeDeep, card.x + width * 0.06,
                         name.y() + name.textHeight() + width * 0.02, card.w - width * 0.12, true);

    // The button keeps clear of the line above it, however many lines that took.
    double bw = width * 0.5, bh = width * 0.13;
    auto play = makeButton("btnAdAction", "Play!", bw, bh, Mint, MintDeep, White);
    // The first value rests the button near the card's lower edge, the second wins when the text
    // is long. On 1000 by 2000 the button sits at 1410 unless the line ends below 1360.
    double buttonY = std::max(card.y + card.h - bh - width * 0.08, line.y() + line.textHeight() + width * 0.05);
    play->setPosition((width - bw) / 2, buttonY);
    view->addChild(std::move(play));

    addAdTag(*view, width * 0.05, height * 0.07, width * 0.06);
    addClose(*view, width, height, closeName);
    return view;
}

// reward() lays the screen out around this radius, so a later drawRing() on its ring needs the
// same value to keep the size.
double ringRadius(double screenWidth) { return screenWidth * 0.19; }

// Clears and repaints everything, so it can be called for each progress step. The ring is drawn
// around the shape's origin; progress 0.25 paints 90 degrees clockwise from the top.
void drawRing(Shape& ring, double radius, double progress, bool done) {
    Graphics& g = ring.graphics();
    g.clear();
    double stroke = radius * 0.17;
    g.beginFill(White);
    g.drawCircle(0, 0, radius);
    g.endFill();
    g.lineStyle(stroke, Cloud);
    drawArc(g, 0, 0, radius, 0, 360);
    double p = std::clamp(progress, 0.0, 1.0);
    // drawArc() emits points even for an empty sweep, so zero progress is left out.
    if (p > 0) {
        g.lineStyle(stroke, done ? Mint : Coral);
        drawArc(g, 0, 0, radius, 0, 360 * p);
    }
    // done changes the arc's colour and adds the tick but does not fill the ring; a full circle
    // still needs progress 1.
    if (done) {
        g.lineStyle(radius * 0.2, MintDeep);
        drawTick(g, 0, 0, radius * 0.95);
    }
}

std::unique_ptr<Container> reward(double width, double height, const Texts& texts, const std::string& closeName) {
    auto view = std::make_unique<Container>();
    auto& back = view->add<Shape>();
    Graphics& g = back.graphics();
    g.beginFill(Grape);
    g.drawRect(0, 0, width, height);
    g.endFill();
    drawBubbles(g, width, height, GrapeDeep, Sky, Coral);
    drawSparkles(g, width, height, Sun);

    CardBox card = cardFor(width, height, height * 0.54);
    drawCard(g, card, width * 0.07);

    double radius = ringRadius(width);
    double cx = width / 2, cy = card.y + height * 0.05 + radius * 1.25;
    // Stars around the ring: the prize.
    drawStar(g, cx - radius * 1.45, cy - radius * 0.8, width * 0.05, width * 0.022, Sun);
    drawStar(g, cx + radius * 1.5, cy - radius * 0.5, width * 0.04, width * 0.018, Coral);
    drawStar(g, cx + radius * 1.25, cy + radius * 0.95, width * 0.03, width * 0.013, Mint);
    drawStar(g, cx - radius * 1.3, cy + radius * 0.85, width * 0.035, width * 0.016, Sky);

    // The ring needs a shape of its own, because drawRing() clears the graphics it draws into and
    // would wipe the background.
    auto& ring = view->add<Shape>();
    ring.setName("adRing");
    ring.setPosition(cx, cy);
    drawRing(ring, radius, 0, false);

    // The box is as wide as the ring, which keeps the number centred across it however many digits
    // it has.
    auto& number = addText(*view, "", radius * 0.95, true, Ink, cx - radius, cy, radius * 2);
    number.setName("adCountdown");

    auto& line = addText(*view, texts.line, width * 0.055, true, GrapeDeep, card.x + width * 0.06,
                         cy + radius * 1.35, card.w - width * 0.12, true);
    line.setName("adLine");
    // Placed from the card's lower edge, so its position does not depend on how many lines the
    // text above takes.
    addText(*view, texts.appName, width * 0.06, false, Ink, card.x, card.y + card.h - width * 0.14, card.w);

    addAdTag(*view, width * 0.05, height * 0.07, width * 0.06);
    addClose(*view, width, height, closeName);
    return view;
}

}  // namespace pintalo::DemoAdArt
