#include "platform/services/rating/GateCardArt.h"

#include <algorithm>

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/services/screens/HouseArt.h"

namespace pintalo::GateCardArt {

using namespace HouseArt;

namespace {

// A padlock centred at (cx, cy), `size` high: the shackle stroked, the body filled.
void drawPadlock(Graphics& g, double cx, double cy, double size, Color body, Color hole) {
    const double bodyW = size * 0.78, bodyH = size * 0.56, top = cy - size / 2;
    const double shackleR = bodyW * 0.3;
    g.lineStyle(size * 0.13, body);
    drawArc(g, cx, top + shackleR + size * 0.07, shackleR, -90, 90);
    g.moveTo(cx - shackleR, top + shackleR + size * 0.07);
    g.lineTo(cx - shackleR, cy);
    g.moveTo(cx + shackleR, top + shackleR + size * 0.07);
    g.lineTo(cx + shackleR, cy);
    g.noLineStyle();
    g.beginFill(body);
    g.drawRoundRect(cx - bodyW / 2, cy + size / 2 - bodyH, bodyW, bodyH, size * 0.14);
    g.endFill();
    g.beginFill(hole);
    g.drawCircle(cx, cy + size / 2 - bodyH * 0.55, size * 0.075);
    g.endFill();
}

// A big rounded numeral button on its lip; its reference point is its top-left corner.
std::unique_ptr<Container> numeralButton(const std::string& name, int value, double w, double h, Color fill,
                                         Color lip) {
    auto button = std::make_unique<Container>();
    button->setName(name);
    auto& shape = button->add<Shape>();
    Graphics& g = shape.graphics();
    const double radius = h * 0.3;
    g.beginFill(lip);
    g.drawRoundRect(0, h * 0.08, w, h, radius);
    g.endFill();
    g.beginFill(fill);
    g.drawRoundRect(0, 0, w, h, radius);
    g.endFill();
    g.lineStyle(h * 0.06, Color{1, 1, 1, 0.5});
    g.moveTo(radius, h * 0.16);
    g.lineTo(w - radius, h * 0.16);
    g.noLineStyle();
    auto& text = addText(*button, std::to_string(value), h * 0.58, true, White, 0, 0, w);
    text.setY((h - text.textHeight()) / 2);
    button->setMouseChildren(false);
    return button;
}

}  // namespace

std::unique_ptr<Container> build(double width, double height, const std::string& heading, const std::string& question,
                                 const std::array<int, 4>& choices) {
    auto view = std::make_unique<Container>();

    // The dimmed screen takes every touch outside the card.
    auto& outside = view->add<Container>();
    outside.setName(OutsideName);
    addDim(outside, width, height);
    auto [card, cardShape, deco, cardW, pad, badgeR] = addCard(*view, width, CardName);

    double y = badgeR + width * 0.035;
    auto& headingText = addText(card, heading, width * 0.062, true, Ink, pad, y, cardW - 2 * pad, true);
    y += headingText.textHeight() + width * 0.02;
    auto& questionText = addText(card, question, width * 0.072, true, GrapeLip, pad, y, cardW - 2 * pad, true);
    y += questionText.textHeight() + width * 0.06;

    // Four numerals in two rows of two, each in a colour of its own; in one row of four where
    // two rows would reach past the bottom of a short screen (and leave the answers that follow
    // no room clear of them).
    const double gap = width * 0.05;
    const double twoRowsH = 2 * width * 0.22 + gap;
    const int perRow = y + twoRowsH + pad + badgeR > height ? 4 : 2;
    const double buttonW = (cardW - 2 * pad - (perRow - 1) * gap) / perRow;
    const double buttonH = perRow == 2 ? width * 0.22 : buttonW;
    const Color fills[] = {Berry, Sky, Leaf, Grape};
    const Color lips[] = {BerryLip, SkyLip, LeafLip, GrapeLip};
    for (int i = 0; i < 4; ++i) {
        auto button = numeralButton(ChoiceNames[i], choices[i], buttonW, buttonH, fills[i], lips[i]);
        button->setPosition(pad + (i % perRow) * (buttonW + gap), y + (i / perRow) * (buttonH + gap));
        card.addChild(std::move(button));
    }
    y += (4 / perRow) * (buttonH + gap) - gap;
    const double cardH = y + pad;

    drawCard(cardShape.graphics(), cardW, cardH, width * 0.06, width * 0.017);

    // The badge on the card's top edge: a grape badge with a white padlock.
    Graphics& d = deco.graphics();
    drawBadge(d, cardW / 2, badgeR, Grape, GrapeLip);
    drawPadlock(d, cardW / 2, 0, badgeR * 0.95, White, Grape);

    const double total = cardH + badgeR;
    card.setY(std::max(badgeR, (height - total) / 2 + badgeR));
    return view;
}

}  // namespace pintalo::GateCardArt
