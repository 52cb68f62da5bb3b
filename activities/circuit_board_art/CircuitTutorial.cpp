/*
 * Turns the tutorial's pages and ends it after a fixed chain of events. Taps on the two buttons
 * lead to prev and next, and reaching the last page starts tut, whose last view starts okStart,
 * whose last view sets okReady_; only then does a tap reach finish. okStart_ names the clip of the
 * current visit to that page, and listeners of any other clip are ignored. The clips are held
 * weakly, so each step first checks that they still exist.
 */
#include "activities/circuit_board_art/CircuitTutorial.h"

#include "frame/ActivityFrame.h"
#include "platform/display/Clip.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

void setShown(Clip& pages, const char* name, bool shown) {
    if (DisplayObject* o = pages.findDescendant(name)) o->setVisible(shown);
}

}  // namespace

CircuitTutorial::CircuitTutorial(ActivityFrame& frame, Clip& onBoarding, std::function<void()> onDone)
    : frame_(frame), pages_(onBoarding.weakAs<Clip>()), onDone_(std::move(onDone)) {
    wire("prev", &CircuitTutorial::prev);
    wire("next1", &CircuitTutorial::next);
}

void CircuitTutorial::wire(const char* name, void (CircuitTutorial::*step)()) {
    DisplayObject* button = pages_ ? pages_->findDescendant(name) : nullptr;
    if (!button) {
        log::debug(std::string("Circuit Board Art: the tutorial has no ") + name);
        return;
    }
    // The clip's listener may outlive this object. The weak pointer expires together with alive_,
    // so a later tap never uses a dangling this.
    std::weak_ptr<bool> alive = alive_;
    button->addEventListener(PointerEvents::Tap, [this, alive, step](Event&) {
        if (!alive.expired()) (this->*step)();
    });
}

CircuitTutorial::~CircuitTutorial() { *alive_ = false; }

// 0 means the clip is gone; real pages count from 1.
int CircuitTutorial::page() const { return pages_ ? pages_->currentView() : 0; }

void CircuitTutorial::start() {
    Clip* pages = pages_.get();
    if (!pages) return;
    pages->gotoAndStop(1);
    pages->setVisible(true);
    setShown(*pages, "prev", false);
    setShown(*pages, "next1", true);
}

void CircuitTutorial::prev() {
    Clip* pages = pages_.get();
    if (!pages || done_ || pages->currentView() < 2) return;
    // Going back from the last page cancels its wait. Without the reset, an event from the clip
    // left behind could still match okStart_ and make the tutorial ready.
    okReady_ = false;
    okStart_.reset();
    pages->gotoAndStop(pages->currentView() - 1);
    setShown(*pages, "prev", true);
    setShown(*pages, "next1", true);
}

void CircuitTutorial::next() {
    Clip* pages = pages_.get();
    if (!pages || done_ || pages->currentView() >= Pages) return;
    setShown(*pages, "prev", true);
    setShown(*pages, "next1", true);
    pages->gotoAndStop(pages->currentView() + 1);
    if (pages->currentView() == Pages) arriveAtLastPage();
}

void CircuitTutorial::arriveAtLastPage() {
    Clip* pages = pages_.get();
    setShown(*pages, "next1", false);
    auto* tut = dynamic_cast<Clip*>(pages->findDescendant("tut"));
    auto* ok = tut ? dynamic_cast<Clip*>(tut->findDescendant("okStart")) : nullptr;
    if (!tut || !ok) {
        log::debug("Circuit Board Art: the tutorial's last page lacks tut or okStart");
        return;
    }
    okStart_ = ok->weakAs<Clip>();
    std::weak_ptr<bool> alive = alive_;
    // `tut` and `okStart` are made afresh each time page 3 is shown, so these listeners
    // live exactly as long as the clips they belong to.
    ok->gotoAndStop(1);
    // The captured handle tells this visit's okStart from one made on an earlier visit, so a late
    // event of the old clip cannot set okReady_.
    ok->addEventListener(Clip::LastViewEvent, [this, alive, okHandle = ok->weakAs<Clip>()](Event&) {
        if (!alive.expired() && okStart_.refersTo(okHandle.get())) okReady_ = true;
    });
    ok->addEventListener(PointerEvents::Tap, [this, alive, okHandle = ok->weakAs<Clip>()](Event&) {
        if (!alive.expired() && okReady_ && okStart_.refersTo(okHandle.get())) finish();
    });
    tut->addEventListener(Clip::LastViewEvent, [this, alive, okHandle = ok->weakAs<Clip>()](Event&) {
        if (alive.expired() || !okHandle || !okStart_.refersTo(okHandle.get())) return;
        okHandle->gotoAndPlay(1);
    });
    // Playing starts last, once all three listeners are in place, so that the end of tut cannot be
    // missed.
    tut->gotoAndPlay(1);
}

void CircuitTutorial::finish() {
    Clip* pages = pages_.get();
    if (!pages || done_) return;
    // Set before the calls below, so a second tap, or a page turn from within them, returns at
    // once.
    done_ = true;
    okReady_ = false;
    // Two full widths and heights up and left: a 1000 x 600 frame puts the pages at -2000, -1200.
    pages->setPosition(-2 * frame_._width, -2 * frame_._height);
    frame_.setTutorialDone();
    if (onDone_) onDone_();
}

}  // namespace pintalo
