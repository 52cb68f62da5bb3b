/*
 * Puts a palette into a container of its own, lets a ScrollController drag it sideways, and
 * measures and swipes that strip in stage coordinates. The container and palette are held by weak
 * handles, so methods look them up again on each call and a closed strip yields zero, false or
 * nothing. Opening closes what was there, then builds, places and attaches in that order, because
 * each step measures the one before.
 */
#include "platform/ui/PaletteStrip.h"

#include <algorithm>
#include <string>

#include "platform/display/Shape.h"
#include "platform/log/Log.h"
#include "platform/script/ScriptInput.h"
#include "platform/ui/ScrollController.h"

namespace pintalo {

PaletteStrip::PaletteStrip(InputDispatcher& input, Scheduler& scheduler) : input_(input), scheduler_(scheduler) {}

PaletteStrip::~PaletteStrip() { close(); }

bool PaletteStrip::open(Container& parent, DisplayObject& palette, const PaletteStripPlace& place) {
    close();
    const Rect& w = place.window;
    // Written as a negated test so that a NaN size is refused too.
    if (!(w.width > 0 && w.height > 0)) {
        log::debug("palette strip: empty window for '" + palette.name() + "'; not opened");
        return false;
    }
    auto box = std::make_unique<Container>();
    box->setName("colorContainer");
    box->setPosition(w.x, w.y);
    auto& fill = box->add<Shape>();
    fill.setName("stripFill");
    fill.graphics().beginFill(place.fill);
    fill.graphics().drawRect(0, 0, w.width, w.height);
    fill.graphics().endFill();
    Container& added = static_cast<Container&>(parent.addChild(std::move(box)));
    container_ = added.weakAs<Container>();

    palette.setClipRect(std::nullopt);
    added.addChild(palette);
    palette_ = palette.weak();
    // The drawn box against the left edge, centred across the window.
    Rect b = palette.getBounds(&added);
    // Shifts by the gap between the drawn box and its goal, wherever the reference point is: with
    // height 80, a box 60 high and b.y -30, y grows by 10 + 30 = 40 and the box top lands at 10.
    palette.setPosition(palette.x() - b.x, palette.y() + (w.height - b.height) / 2 - b.y);

    viewport_ = {0, 0, w.width, w.height};
    // A new controller for each opening, since detach() keeps an earlier content end.
    scroll_ = std::make_unique<ScrollController>(input_, scheduler_, ScrollAxis::Horizontal);
    if (!scroll_->attach(palette, added, viewport_)) return false;
    if (place.scrollEnd) scroll_->setContentEnd(place.scrollEnd);
    scrollToStart();
    return true;
}

// Detaching comes first, while the palette can still have its clip cleared. Calling this on a
// closed strip does nothing.
void PaletteStrip::close() {
    if (scroll_) {
        scroll_->detach();
        scroll_.reset();
    }
    if (Container* box = container_.get()) {
        if (box->parent()) box->parent()->removeChild(*box);
    }
    container_.reset();
    palette_.reset();
}

bool PaletteStrip::isOpen() const { return static_cast<bool>(container_); }

void PaletteStrip::setShown(bool shown) {
    if (Container* box = container_.get()) box->setVisible(shown);
}

bool PaletteStrip::shown() const {
    Container* box = container_.get();
    return box && box->visible();
}

void PaletteStrip::moveRing(DisplayObject& ring, const DisplayObject& swatch) {
    Container* space = ring.parent();
    if (!space || const_cast<DisplayObject&>(swatch).root() != ring.root()) {
        log::debug("palette strip: ring '" + ring.name() + "' and swatch '" + swatch.name() + "' are not on one tree");
        return;
    }
    // Both boxes are measured in the ring's parent, the space its position is set in.
    Rect target = swatch.getBounds(space);
    Rect now = ring.getBounds(space);
    ring.setPosition(ring.x() + target.centre().x - now.centre().x,
                     ring.y() + target.centre().y - now.centre().y);
    ring.setVisible(true);
}

void PaletteStrip::hideRing(DisplayObject& ring) { ring.setVisible(false); }

void PaletteStrip::scrollToStart() {
    DisplayObject* p = palette_.get();
    if (!scroll_ || !p) return;
    // The position is clamped to the range, so asking for far left lands on the left end.
    scroll_->scrollTo({-1e12, 0});
}

double PaletteStrip::scrollX() const { return scroll_ ? scroll_->scrollPosition().x : 0; }

Rect PaletteStrip::windowOnScreen() const {
    Container* box = container_.get();
    return box ? box->matrixToGlobal().applyToRect(viewport_) : Rect{};
}

bool PaletteStrip::swatchInWindow(const DisplayObject& swatch) const {
    Rect win = windowOnScreen();
    Rect b = swatch.getBounds(nullptr);
    // Scrolling rests on whole pixels, so an edge may sit up to half a pixel out.
    constexpr double kSlack = 0.5;
    return b.x >= win.x - kSlack && b.right() <= win.right() + kSlack;
}

ScriptResult PaletteStrip::reveal(const DisplayObject& swatch, ScriptInput& host, int pointerId) {
    constexpr int kMaxSwipes = 30;
    constexpr int kSwipeSteps = 12;
    constexpr int kHoldFrames = 8;  // the finger rests before lifting, so nothing flings
    constexpr int kMaxSettleFrames = 120;
    // Frames run between the steps may destroy the swatch, hence the weak handle and the copied
    // name.
    WeakHandle<DisplayObject> target = swatch.weak();
    const std::string name = swatch.name();
    for (int attempt = 0; attempt < kMaxSwipes; ++attempt) {
        if (!target || !isOpen()) return ScriptResult::fail("the palette strip is gone");
        if (swatchInWindow(*target)) return ScriptResult::ok();
        Rect win = windowOnScreen();
        Rect b = target->getBounds(nullptr);
        double margin = std::clamp((win.width - b.width) / 2, 0.0, 8.0);
        double dx = b.x < win.x ? win.x + margin - b.x : win.right() - margin - b.right();
        // Keeps both ends of the swipe inside the window, where a press is accepted. In a window
        // 400 wide at 0, a swatch at 600 to 650 needs -258, is cut to -240, and the finger goes
        // from 320 to 80.
        dx = std::clamp(dx, -0.6 * win.width, 0.6 * win.width);
        double y = win.y + win.height / 2, mid = win.x + win.width / 2;
        Point from{mid - dx / 2, y}, to{mid + dx / 2, y};
        double before = scrollX();
        host.press(pointerId, from);
        for (int i = 1; i <= kSwipeSteps; ++i) {
            host.frame();
            host.move(pointerId, {from.x + (to.x - from.x) * i / kSwipeSteps, y});
        }
        for (int i = 0; i < kHoldFrames; ++i) host.frame();
        host.release(pointerId, to);
        for (int i = 0; i < kMaxSettleFrames && scroll_ && scroll_->isMoving(); ++i) host.frame();
        // An unchanged position means another swipe would gain nothing, so this gives up early.
        if (scrollX() == before && !(target && swatchInWindow(*target)))
            return ScriptResult::fail("the palette strip does not move to '" + name + "'");
    }
    return ScriptResult::fail("could not bring '" + name + "' into the palette strip");
}

}  // namespace pintalo
