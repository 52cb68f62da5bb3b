#include "platform/services/rating/RatingCardArt.h"

#include <cmath>
#include <optional>

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/services/screens/HouseArt.h"

namespace pintalo::RatingCardArt {

using namespace HouseArt;

namespace {

// The card's place: its scale and the y of its top edge.
struct Placement {
    double scale = 1;
    double y = 0;
};

// The card, `cardH` high with the badge `badgeR` above its top edge and its buttons between
// `buttonsTop` and `buttonsBottom` (all in the card's own units), centred on the screen; moved
// up or down the least it must, so that no button lies over `keepClear` (give or take `gap`),
// and made smaller only where the screen is too short for that.
Placement place(double height, double cardH, double badgeR, double buttonsTop, double buttonsBottom, double gap,
                const Rect& keepClear) {
    const double centred = (height - (cardH + badgeR)) / 2 + badgeR;
    if (keepClear.isEmpty()) return {1, centred};
    for (double scale = 1; scale > 0.3; scale -= 0.05) {
        const double h = cardH * scale, badge = badgeR * scale;
        const double top = buttonsTop * scale, bottom = buttonsBottom * scale;
        const double middle = (height - (h + badge)) / 2 + badge;
        auto clear = [&](double y) {
            return y + bottom + gap <= keepClear.y || y + top >= keepClear.bottom() + gap;
        };
        auto onScreen = [&](double y) { return y - badge >= 0 && y + h <= height; };
        std::optional<double> best;
        for (double y : {middle, keepClear.bottom() + gap - top, keepClear.y - gap - bottom})
            if (clear(y) && onScreen(y) && (!best || std::abs(y - middle) < std::abs(*best - middle))) best = y;
        if (best) return {scale, *best};
    }
    return {1, centred};
}

}  // namespace

std::unique_ptr<Container> build(double width, double height, const std::string& title, const std::string& message,
                                 const std::array<std::string, 3>& labels, const Rect& keepClear) {
    auto view = std::make_unique<Container>();

    // The dimmed screen takes every touch, so nothing behind the card can be tapped.
    addDim(*view, width, height);
    auto [card, cardShape, deco, cardW, pad, badgeR] = addCard(*view, width, "ratingCard");

    double y = badgeR + width * 0.04;
    auto& titleText = addText(card, title, width * 0.062, true, Ink, pad, y, cardW - 2 * pad, true);
    y += titleText.textHeight() + width * 0.035;

    // Five stars on their lips: what the child is asked for.
    double starR = width * 0.042, gap = width * 0.105;
    for (int i = 0; i < 5; ++i) {
        double sx = cardW / 2 + (i - 2) * gap;
        drawStar(deco.graphics(), sx, y + starR * 1.16, starR, starR * 0.46, SunLip);
        drawStar(deco.graphics(), sx, y + starR, starR, starR * 0.46, Sun);
    }
    y += 2 * starR + width * 0.035;

    auto& messageText = addText(card, message, width * 0.046, true, GrapeLip, pad, y, cardW - 2 * pad, true);
    y += messageText.textHeight() + width * 0.06;

    const double buttonW = cardW - 2 * pad, buttonH = width * 0.135;
    const Color fills[] = {Leaf, Sky, White};
    const Color shades[] = {LeafLip, SkyLip, Shadow};
    const Color texts[] = {White, White, Ink};
    const double buttonsTop = y;
    for (int i = 0; i < 3; ++i) {
        auto button = makeButton(ButtonNames[i], labels[i], buttonW, buttonH, fills[i], shades[i], texts[i]);
        button->setPosition(pad, y);
        button->setMouseChildren(false);
        card.addChild(std::move(button));
        y += buttonH + width * 0.04;
    }
    const double buttonsBottom = y - width * 0.04;
    const double cardH = buttonsBottom + pad;

    drawCard(cardShape.graphics(), cardW, cardH, width * 0.06, width * 0.017);

    // The badge sits on the card's top edge: a sun-yellow badge with a white star.
    Graphics& d = deco.graphics();
    drawBadge(d, cardW / 2, badgeR, Sun, SunLip);
    drawStar(d, cardW / 2, badgeR * 0.05, badgeR * 0.6, badgeR * 0.27, White);

    const Placement at = place(height, cardH, badgeR, buttonsTop, buttonsBottom, width * 0.03, keepClear);
    card.setScale(at.scale, at.scale);
    card.setPosition((width - cardW * at.scale) / 2, at.y);
    return view;
}

}  // namespace pintalo::RatingCardArt
