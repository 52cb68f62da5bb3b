#include "activities/connect_the_dots/ConnectBoardView.h"

#include "activities/connect_the_dots/ConnectTheDotsSettings.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"

namespace pintalo::connect {

ConnectBoardView::ConnectBoardView(const SymbolLibrary& symbols, Container& board)
    : symbols_(symbols), board_(board.weakAs<Container>()) {}

Container* ConnectBoardView::board() const { return board_.get(); }

Container* ConnectBoardView::lines() const { return linemc_.get(); }

Clip* ConnectBoardView::dot(int part, int index) const {
    if (part < 0 || part >= parts() || index < 0 || index >= dots(part)) return nullptr;
    return dotArr_[part][index].get();
}

void ConnectBoardView::build(const std::vector<std::vector<Dot>>& parts) {
    Container* b = board();
    if (!b) return;
    // The board's own width: its width with its scale taken out.
    const double ownWidth = b->scaleX() != 0 ? b->width() / b->scaleX() : 0;
    // The line layer lies right above the paper, under every dot: the dots still to join are
    // never covered by a line, and a join draws only its line and its two dots.
    auto layer = std::make_unique<Container>();
    layer->setName("linemc");
    // Touches pass through the lines to the dots and the paper under them.
    layer->setMouseEnabled(false);
    layer->setMouseChildren(false);
    linemc_ = layer->weakAs<Container>();
    b->addChild(std::move(layer));
    dotArr_.assign(parts.size(), {});
    for (std::size_t r = 0; r < parts.size(); ++r) {
        for (std::size_t x = 0; x < parts[r].size(); ++x) {
            const Dot& d = parts[r][x];
            auto made = symbols_.create(kDotSymbol);
            auto* clip = dynamic_cast<Clip*>(made.get());
            if (!clip) return;  // logged by the library
            clip->setName("dot" + std::to_string(x + 1));
            clip->setPosition(d.x, d.y);
            clip->gotoAndStop(1);
            if (clip->width() > 0) {
                clip->setWidth(kDotWidth * ownWidth);
                clip->setScaleY(clip->scaleX());
            }
            // A touch on the number counts as one on its dot; the number itself takes none.
            clip->setMouseChildren(false);
            placeNumber(*clip, static_cast<int>(x) + 1, d.number);
            clip->setTint(Color::fromRgb(partColour(static_cast<int>(r))));
            b->addChild(std::move(made));
            dotArr_[r].push_back(clip->weakAs<Clip>());
        }
    }

}

void ConnectBoardView::placeNumber(Clip& dot, int number, NumberPlace place) {
    auto* txt = dynamic_cast<TextField*>(dot.findDescendant("txt1"));
    if (!txt) {
        log::debug("ConnectTheDots: the dot symbol has no txt1");
        return;
    }
    txt->setText(std::to_string(number));
    if (place == NumberPlace::Drawn) return;
    // The number's box in the dot's coordinates; x and y below are where its left and top
    // edges go.
    const Rect box = txt->getBounds(&dot);
    const double w = box.width, h = box.height;
    double left = box.x, top = box.y;
    switch (place) {
        case NumberPlace::Up: left = -w / 2, top = box.y - h; break;
        case NumberPlace::Down: left = -w / 2, top = box.y + h; break;
        case NumberPlace::Right: left = -1.2 * w, top = -h / 2; break;
        case NumberPlace::Drawn: break;
    }
    txt->setPosition(txt->x() + left - box.x, txt->y() + top - box.y);
}

void ConnectBoardView::still(Clip& dot, bool shown) {
    dot.gotoAndStop(1);
    dot.setVisible(shown);
}

void ConnectBoardView::blink(Clip& dot) {
    dot.setVisible(true);
    dot.gotoAndPlay(1);
}

void ConnectBoardView::drawLine(int part, int from, int to) {
    Container* layer = lines();
    Clip* a = dot(part, from);
    Clip* b = dot(part, to);
    if (!layer || !a || !b) return;
    // One drawing a line, so a new line repaints only where it lies.
    auto& line = layer->add<Shape>();
    Graphics& g = line.graphics();
    g.lineStyle(kLineThickness, Color::fromRgb(kLineColour));
    g.moveTo(a->x(), a->y());
    g.lineTo(b->x(), b->y());
}

std::optional<std::pair<int, int>> ConnectBoardView::showRestored(const ConnectRules& rules) {
    std::optional<std::pair<int, int>> first;
    for (int r = 0; r < parts() && r < rules.parts(); ++r) {
        if (dots(r) == 0) continue;
        const int joined = static_cast<int>(rules.reached(r).size()) - 1;
        for (int x = 0; x <= joined; ++x) {
            if (x == 0) {
                if (Clip* d = dot(r, 0)) d->setVisible(false);
            } else {
                if (Clip* d = dot(r, x - 1)) still(*d, false);
                drawLine(r, x - 1, x);
                if (Clip* d = dot(r, x)) {
                    d->setMouseEnabled(false);
                    d->setVisible(false);
                }
            }
        }
        if (joined < dots(r) - 1) {
            if (Clip* d = dot(r, joined)) {
                blink(*d);
                if (!first) first = std::make_pair(r, joined);
            }
        }
    }
    return first;
}

void ConnectBoardView::showJoin(int part, int x, const ConnectRules::Join& join) {
    if (!join.accepted) return;
    if (Clip* d = dot(part, x - 1)) still(*d, false);
    Clip* d = dot(part, x);
    if (d) {
        d->setMouseEnabled(false);
        blink(*d);
    }
    drawLine(part, x - 1, x);
    if (join.partDone && d) still(*d, false);
}

void ConnectBoardView::clear() {
    if (Container* layer = lines()) layer->removeChildren();
    if (Container* b = board()) {
        while (b->numChildren() > 1) b->removeChildAt(b->numChildren() - 1);
    }
    dotArr_.clear();
    linemc_.reset();
}

}  // namespace pintalo::connect
