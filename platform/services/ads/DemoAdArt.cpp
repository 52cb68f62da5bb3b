/*
 * Draws a banner, an interstitial card and a rewarded card as trees of shapes, texts and buttons,
 * with sizes taken as fractions of the frame or screen so that they scale with it. Each builder
 * paints from back to front, because later drawing covers earlier drawing, and hands the finished
 * container to its caller. The builders attach no listeners: the caller finds the parts that react
 * or change by the names set here. The countdown ring is the one picture meant to be redrawn,
 * through drawRing().
 */
#include "platform/services/ads/DemoAdArt.h"

#include "platform/i18n/Translations.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/services/ads/AdKit.h"
#include "platform/services/screens/HouseArt.h"

namespace pintalo::DemoAdArt {

using namespace HouseArt;

namespace {

struct CardBox {
    double x, y, w, h;
};

// Centres the card vertically but never starts it above 17 % of the height. That floor counts only
// for cards taller than 66 % of the screen; the 62 % and 54 % cards used below start at 19 % and
// 23 %.
CardBox cardFor(double width, double height, double cardHeight) {
    return {width * 0.08, std::max(height * 0.17, (height - cardHeight) / 2), width * 0.84, cardHeight};
}

// A cream card on its lip.
void drawCard(Graphics& g, const CardBox& c, double width) {
    double radius = width * 0.07, lip = width * 0.017;
    // A stroke left over from earlier drawing would outline the card.
    g.noLineStyle();
    drawOnLip(g, {c.x, c.y, c.w, c.h}, radius, lip, Cream, Shadow);
}

// A star on its lip.
void drawLippedStar(Graphics& g, double cx, double cy, double r, Color face, Color lip) {
    // The lip is the same star, 16 % of the radius lower. It has to come first so that the face
    // covers all but its lower edge.
    drawStar(g, cx, cy + r * 0.16, r, r * 0.46, lip);
    drawStar(g, cx, cy, r, r * 0.46, face);
}

void drawSparkles(Graphics& g, double width, double height) {
    // Each row holds x as a fraction of the width, y as a fraction of the height, and the radius
    // as a fraction of the width.
    const double spots[][3] = {{0.6, 0.07, 0.035}, {0.18, 0.86, 0.03}, {0.8, 0.88, 0.025},
                               {0.93, 0.55, 0.02}, {0.06, 0.4, 0.022}};
    for (auto& s : spots)
        drawLippedStar(g, width * s[0], height * s[1], width * s[2], Sun, SunLip);
}

// The little "Ad" sticker every advert carries.
void addAdTag(Container& parent, double x, double y, double h) {
    auto& tag = parent.add<Container>();
    tag.setName("adTag");
    tag.setPosition(x, y);
    auto& shape = tag.add<Shape>();
    double w = h * 1.9;
    shape.graphics().beginFill(Ink);
    shape.graphics().drawRoundRect(0, 0, w, h, h / 2);
    shape.graphics().endFill();
    auto& text = addText(tag, tr("Ad"), h * 0.62, true, White, 0, 0, w);
    // The text can be centred vertically only after it exists, since its height is measured from
    // the laid-out text.
    text.setY((h - text.textHeight()) / 2);
    tag.setMouseChildren(false);
}

void addClose(Container& view, double width, double height, const std::string& name) {
    auto close = makeCloseButton(name, width * 0.07);
    close->setPosition(width * 0.88, height * 0.09);
    view.addChild(std::move(close));
}

}  // namespace

std::unique_ptr<Container> banner(double fw, double fh, int gravity, const Texts& texts) {
    auto view = std::make_unique<Container>();
    auto& shape = view->add<Shape>();
    Graphics& g = shape.graphics();
    g.beginFill(mixWhite(Sky, 0.78));
    g.drawRect(0, 0, fw, fh);
    g.endFill();

    // The advert is at most 7.5 times as wide as the frame is high. In a frame of 1000 x 96 it is
    // 720 wide, so x0 is 0 for start gravity, 280 for end, and 140 for centre or any other code.
    double cw = std::min(fw, fh * 7.5);
    double x0 = gravity == AdCodes::GravityStart ? 0 : gravity == AdCodes::GravityEnd ? fw - cw : (fw - cw) / 2;
    // Strip and lip together end at 93 % of the frame's height (0.08 + 0.78 + 0.07), so the lip is
    // not cut off at the bottom.
    double stripY = fh * 0.08, stripH = fh * 0.78, lip = fh * 0.07;
    g.beginFill(SkyLip);
    g.drawRoundRect(x0 + fh * 0.08, stripY + lip, cw - fh * 0.16, stripH, stripH / 2);
    g.endFill();
    g.beginFill(Sky);
    g.drawRoundRect(x0 + fh * 0.08, stripY, cw - fh * 0.16, stripH, stripH / 2);
    g.endFill();

    // A round palette as the app's icon.
    double ix = x0 + fh * 0.62, iy = stripY + stripH / 2, ir = fh * 0.29;
    g.beginFill(White);
    g.drawCircle(ix, iy, ir);
    g.endFill();
    const Color dots[] = {Berry, Sun, Leaf, Grape};
    for (int i = 0; i < 4; ++i) {
        // The dots sit at -120, -40, 40 and 120 degrees, running clockwise from the upper left.
        // Steps of 80 leave a wider gap of 120 degrees on the left side of the palette.
        double a = (i * 80 - 120) * 3.14159265358979 / 180;
        g.beginFill(dots[i]);
        g.drawCircle(ix + std::cos(a) * ir * 0.5, iy + std::sin(a) * ir * 0.5, ir * 0.22);
        g.endFill();
    }

    double playW = fh * 1.5, playH = fh * 0.44;
    double textX = x0 + fh * 1.05;
    // Text gets what the icon and the button leave over: with fh 96 and cw 720 that is 720 - 2.9 *
    // 96 = 441.6. It ends 0.05 fh before the button, so a change to the button's width or its
    // right margin must be made here too.
    double textW = cw - fh * 1.05 - playW - fh * 0.35;
    auto& name = addText(*view, texts.appName, fh * 0.26, true, White, textX, fh * 0.12, textW);
    addText(*view, texts.line, fh * 0.18, true, Ink, textX, name.y() + name.textHeight() + fh * 0.02, textW);

    auto play = makeButton("btnAdAction", "Play", playW, playH, Sun, SunLip, Ink);
    play->setPosition(x0 + cw - playW - fh * 0.3, iy - playH / 2 - fh * 0.03);
    view->addChild(std::move(play));

    addAdTag(*view, x0 + fh * 0.12, fh * 0.0, fh * 0.2);
    return view;
}

std::unique_ptr<Container> interstitial(double width, double height, const Texts& texts,
                                        const std::string& closeName) {
    auto view = std::make_unique<Container>();
    auto& back = view->add<Shape>();
    Graphics& g = back.graphics();
    drawDottedBackground(g, width, height, mixWhite(Sun, 0.78), mixWhite(Sun, 0.55));
    drawSparkles(g, width, height);

    CardBox card = cardFor(width, height, height * 0.62);
    drawCard(g, card, width);

    // A rainbow between two clouds.
    double cx = width / 2, cy = card.y + height * 0.29;
    double band = width * 0.04;
    const Color bands[] = {Berry, Orange, Sun, Leaf, Sky, Grape};
    g.noLineStyle();
    for (int i = 0; i < 6; ++i) {
        g.lineStyle(band + 1, bands[i]);  // a hair wider, so no seam shows between bands
        // Each band's radius is one band width smaller than the last. On a screen 1000 wide they
        // run 310, 270, 230, 190, 150, 110, and -90 to 90 degrees makes each a half circle over
        // the top.
        drawArc(g, cx, cy, width * 0.31 - i * band, -90, 90);
    }
    // Without this the clouds and stars would be outlined in the last band's colour.
    g.noLineStyle();
    for (int side : {-1, 1}) {
        // The middle of the six bands' feet, 2.5 bands in from the outermost radius. Clouds drawn
        // there after the arcs hide the cut ends.
        double x = cx + side * (width * 0.31 - 2.5 * band);
        // Layer 0 is the cloud's shadow, slightly lower; layer 1 is the white cloud over it.
        for (int layer = 0; layer < 2; ++layer) {
            double dy = layer == 0 ? width * 0.015 : 0;
            g.beginFill(layer == 0 ? Shadow : White);
            g.drawCircle(x - width * 0.06, cy + dy, width * 0.055);
            g.drawCircle(x + width * 0.06, cy + dy, width * 0.055);
            g.drawCircle(x, cy - width * 0.035 + dy, width * 0.07);
            g.drawRoundRect(x - width * 0.115, cy - width * 0.005 + dy, width * 0.23, width * 0.06, width * 0.03);
            g.endFill();
        }
    }
    drawLippedStar(g, cx, cy - width * 0.12, width * 0.055, Sun, SunLip);
    drawLippedStar(g, cx - width * 0.24, card.y + height * 0.045, width * 0.03, Berry, BerryLip);
    drawLippedStar(g, cx + width * 0.24, card.y + height * 0.055, width * 0.035, Grape, GrapeLip);

    auto& name = addText(*view, texts.appName, width * 0.1, true, Ink, card.x, cy + width * 0.09, card.w);
    auto& line = addText(*view, texts.line, width * 0.05, true, GrapeLip, card.x + width * 0.06,
                         name.y() + name.textHeight() + width * 0.02, card.w - width * 0.12, true);

    // The button keeps clear of the line above it, however many lines that took.
    double bw = width * 0.5, bh = width * 0.13;
    auto play = makeButton("btnAdAction", "Play!", bw, bh, Leaf, LeafLip, White);
    // On a 720 x 1280 screen the button normally sits at 885.6. If the wrapped line ends at 860,
    // 860 + 36 = 896 is larger and the button moves down to it.
    double buttonY = std::max(card.y + card.h - bh - width * 0.08, line.y() + line.textHeight() + width * 0.05);
    play->setPosition((width - bw) / 2, buttonY);
    view->addChild(std::move(play));

    addAdTag(*view, width * 0.05, height * 0.07, width * 0.06);
    addClose(*view, width, height, closeName);
    return view;
}

// Shared by reward() and the kit's redraws, so that the ring keeps the size its surroundings were
// laid out for.
double ringRadius(double screenWidth) { return screenWidth * 0.19; }

void drawRing(Shape& ring, double radius, double progress, bool done) {
    Graphics& g = ring.graphics();
    g.clear();
    double stroke = radius * 0.17;
    // The filled discs come before any line style is set, so they get no outline. They reach half
    // a stroke beyond the radius, to the outer edge of the ring's own stroke.
    g.beginFill(Shadow);
    g.drawCircle(0, radius * 0.09, radius + stroke / 2);
    g.endFill();
    g.beginFill(White);
    g.drawCircle(0, 0, radius + stroke / 2);
    g.endFill();
    g.lineStyle(stroke, mixWhite(Grape, 0.78));
    drawArc(g, 0, 0, radius, 0, 360);
    // The last frame can overshoot the full time, so 1.02 is drawn as 360 degrees; 0.25 gives 90.
    // At 0 no arc is drawn at all.
    double p = std::clamp(progress, 0.0, 1.0);
    if (p > 0) {
        g.lineStyle(stroke, done ? Leaf : Orange);
        drawArc(g, 0, 0, radius, 0, 360 * p);
    }
    if (done) {
        g.lineStyle(radius * 0.2, LeafLip);
        drawTick(g, 0, 0, radius * 0.95);
    }
}

std::unique_ptr<Container> reward(double width, double height, const Texts& texts, const std::string& closeName) {
    auto view = std::make_unique<Container>();
    auto& back = view->add<Shape>();
    Graphics& g = back.graphics();
    drawDottedBackground(g, width, height, mixWhite(Grape, 0.78), mixWhite(Grape, 0.6));
    drawSparkles(g, width, height);

    CardBox card = cardFor(width, height, height * 0.54);
    drawCard(g, card, width);

    double radius = ringRadius(width);
    double cx = width / 2, cy = card.y + height * 0.05 + radius * 1.25;
    // Stars around the ring: the prize.
    drawLippedStar(g, cx - radius * 1.45, cy - radius * 0.8, width * 0.05, Sun, SunLip);
    drawLippedStar(g, cx + radius * 1.5, cy - radius * 0.5, width * 0.04, Berry, BerryLip);
    drawLippedStar(g, cx + radius * 1.25, cy + radius * 0.95, width * 0.03, Leaf, LeafLip);
    drawLippedStar(g, cx - radius * 1.3, cy + radius * 0.85, width * 0.035, Sky, SkyLip);

    auto& ring = view->add<Shape>();
    ring.setName("adRing");
    // drawRing() draws around (0, 0), so the shape itself is moved to the ring's centre and can be
    // cleared and redrawn without knowing where it stands.
    ring.setPosition(cx, cy);
    drawRing(ring, radius, 0, false);

    // Starts empty with its top at the ring's centre; the kit's first tick sets the number and
    // centres it by its measured height.
    auto& number = addText(*view, "", radius * 0.95, true, Ink, cx - radius, cy, radius * 2);
    number.setName("adCountdown");

    auto& line = addText(*view, texts.line, width * 0.055, true, GrapeLip, card.x + width * 0.06,
                         cy + radius * 1.4, card.w - width * 0.12, true);
    line.setName("adLine");
    addText(*view, texts.appName, width * 0.06, true, Ink, card.x, card.y + card.h - width * 0.14, card.w);

    addAdTag(*view, width * 0.05, height * 0.07, width * 0.06);
    addClose(*view, width, height, closeName);
    return view;
}

}  // namespace pintalo::DemoAdArt
