/*
 * Steps through a three-page tutorial clip and calls the caller's `done` when it is closed. One
 * tap handler finds the named button and calls its method; `show` opens page 1 and `bt_okStart`
 * ends the tutorial. A flag is set only between those two calls, and the button methods do nothing
 * without it.
 */
#include "activities/doodle_art/DoodleTutorial.h"

#include "frame/ActivityFrame.h"
#include "platform/display/Clip.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {
void setShown(const WeakHandle<DisplayObject>& h, bool shown) {
    if (DisplayObject* o = h.get()) o->setVisible(shown);
}
}  // namespace

DoodleTutorial::DoodleTutorial(ActivityFrame& frame, Clip& onBoarding, std::function<void()> done)
    : frame_(frame), onBoarding_(onBoarding.weakAs<Clip>()), done_(std::move(done)) {
    // One tap handler on the tutorial: page 3's `okStart` is rebuilt whenever the page is.
    tapListener_ = onBoarding.addEventListener(PointerEvents::Tap, [this](Event& e) {
        Clip* root = onBoarding_.get();
        // The tap may land on something inside a button, so the search climbs from the target
        // towards the tutorial's root and takes the first known name.
        for (DisplayObject* o = e.target.get(); o && o != root; o = o->parent()) {
            if (o->name() == "prev") return bt_prev();
            if (o->name() == "next1") return bt_next();
            if (o->name() == "okStart") return bt_okStart();
        }
    });
}

// The handler captures `this`, so it must not stay on the clip once this object is gone.
DoodleTutorial::~DoodleTutorial() {
    if (Clip* c = onBoarding_.get()) c->removeEventListener(tapListener_);
}

DisplayObject* DoodleTutorial::child(const char* name) const {
    Clip* c = onBoarding_.get();
    return c ? c->findDescendant(name) : nullptr;
}

int DoodleTutorial::page() const { return onBoarding_ ? onBoarding_->currentView() : 0; }

void DoodleTutorial::show() {
    Clip* c = onBoarding_.get();
    if (!c) return;
    showing_ = true;
    c->gotoAndStop(1);
    c->setVisible(true);
    if (auto* parent = c->parent()) parent->setChildIndex(*c, parent->numChildren() - 1);
    setShown(frame_.reset_btn, false);
    setShown(frame_.sfxBtn, false);
    setShown(frame_.musicBtn, false);
    if (DisplayObject* prev = child("prev")) prev->setVisible(false);
}

void DoodleTutorial::bt_prev() {
    Clip* c = onBoarding_.get();
    if (!c || !showing_ || c->currentView() < 2) return;
    c->gotoAndStop(c->currentView() - 1);
    if (DisplayObject* prev = child("prev")) prev->setVisible(true);
    if (DisplayObject* next = child("next1")) next->setVisible(true);
}

void DoodleTutorial::bt_next() {
    Clip* c = onBoarding_.get();
    if (!c || !showing_ || c->currentView() > 2) return;
    if (DisplayObject* prev = child("prev")) prev->setVisible(true);
    if (DisplayObject* next = child("next1")) next->setVisible(true);
    // From page 2 this leads to 3, where `arriveAtLastPage` hides the next button that was shown
    // just above.
    c->gotoAndStop(c->currentView() + 1);
    if (c->currentView() == 3) arriveAtLastPage();
}

void DoodleTutorial::arriveAtLastPage() {
    if (DisplayObject* next = child("next1")) next->setVisible(false);
    if (auto* tut = dynamic_cast<Clip*>(child("tut"))) tut->gotoAndPlay(1);
    else log::debug("Doodle Art: the tutorial's page 3 has no tut");
    if (auto* ok = dynamic_cast<Clip*>(child("okStart"))) ok->gotoAndPlay(1);
}

void DoodleTutorial::bt_okStart() {
    Clip* c = onBoarding_.get();
    if (!c || !showing_) return;
    // Cleared first, so a second tap can't call `done_` again.
    showing_ = false;
    // Moves the clip away by twice the frame's size instead of hiding it: a width of 1000 puts it
    // at x -2000. It stays on its parent.
    c->setPosition(-2 * frame_._width, -2 * frame_._height);
    frame_.setTutorialDone();
    setShown(frame_.reset_btn, true);
    setShown(frame_.sfxBtn, frame_.settings().sfxButtonShown);
    setShown(frame_.musicBtn, true);
    if (done_) done_();
}

}  // namespace pintalo
