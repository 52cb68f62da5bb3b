#include "activities/kolam_art/KolamZoomPan.h"

#include <algorithm>
#include <cmath>

#include "activities/kolam_art/KolamArtSettings.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/input/PointerEvents.h"

namespace pintalo {

KolamZoomPan::KolamZoomPan(InputDispatcher& input, Container& grid, Scope& opening)
    : input_(input), grid_(grid.weakAs<Container>()), zoom_(opening), pan_(opening) {
    pan_.listen(input_.stage(), PointerEvents::Release, [this](Event&) { stopMove(); });
}

KolamZoomPan::~KolamZoomPan() { stopMove(); }

void KolamZoomPan::listenForZoom() {
    // Emptied first, so that a second call does not leave two listeners applying the same pinch
    // twice.
    zoom_.clear();
    zoom_.listen(input_.stage(), PointerEvents::Pinch, [this](Event& e) { onZoom(e.scaleX, e.scaleY); });
}

void KolamZoomPan::stopZoom() { zoom_.clear(); }

void KolamZoomPan::onZoom(double fx, double fy) {
    Container* grid = grid_.get();
    if (!grid || !(fx > 0) || !(fy > 0)) return;
    const double next = grid->scaleX() * fx;
    // A hair of slack, so that a pinch back to the base lands on it.
    const double eps = 1e-9 * base_;
    if (next < base_ - eps || next > kolam::kMaxZoom * base_ + eps) return;
    const double f = (fx + fy) / 2;
    grid->setScale(grid->scaleX() * f, grid->scaleY() * f);
    // The pan rectangle follows the grid's size: a grid shrunk after a pan would otherwise
    // keep an origin beyond it, its dots off the screen or under the title strip. A drag in
    // progress was bounded for the old size, so the pinch ends it.
    stopMove();
    const Rect r = panBounds();
    grid->setPosition(std::clamp(grid->x(), r.x, r.x + r.width), std::clamp(grid->y(), r.y, r.y + r.height));
}

void KolamZoomPan::panFrom(DisplayObject& background) {
    pan_.listen(background, PointerEvents::Press, [this](Event&) { startMove(); });
}

Rect KolamZoomPan::panBounds() const {
    Container* grid = grid_.get();
    if (!grid) return {};
    const Stage& stage = input_.stage();
    const Rect shown = grid->getBounds(nullptr);
    const double W = stage.stageWidth(), H = stage.stageHeight();
    Point a{W / 2 - shown.width / 2, H / 2 - shown.height / 2};
    Point b{W / 2 + shown.width / 2, H / 2 + shown.height / 2};
    if (const Container* parent = grid->parent()) {
        a = parent->globalToLocal(a);
        b = parent->globalToLocal(b);
    }
    // The parent's transform may swap the order of the corners, so the origin and size are taken
    // by min and abs.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void KolamZoomPan::startMove() {
    Container* grid = grid_.get();
    if (!grid) return;
    input_.startDrag(*grid, panBounds());
    dragging_ = true;
}

void KolamZoomPan::stopMove() {
    if (!dragging_) return;
    dragging_ = false;
    input_.stopDrag();
}

void KolamZoomPan::stop() {
    stopMove();
    zoom_.clear();
    pan_.clear();
}

}  // namespace pintalo
