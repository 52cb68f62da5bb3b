/*
 * Walks the player through a paged clip, from the first page to the tap that dismisses it. One
 * listener passes each tap to a handler by the name of the part tapped, and the handlers turn
 * pages only while `showing_` holds, so show() has to come first. Arriving at the last page starts
 * its two animations. `okReady_` decides whether the closing tap counts, and `okStart_` ties that
 * readiness to the clip now on the page.
 */
#include "activities/figure_tracing/TracingTutorial.h"

#include "frame/ActivityFrame.h"
#include "platform/display/Clip.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

TracingTutorial::TracingTutorial(ActivityFrame& frame, Clip& onBoarding, std::string activity, TutorialStyle style,
                                 std::function<void()> done)
    : frame_(frame),
      pages_(onBoarding.weakAs<Clip>()),
      activity_(std::move(activity)),
      style_(style),
      onDone_(std::move(done)) {
    // One tap handler on the pages: page 3's `tut` and `okStart` are made afresh whenever the
    // page is shown.
    listeners_.listen(onBoarding, PointerEvents::Tap, [this](Event& e) {
        // The target may be a piece inside a button, so the walk climbs through its parents to the
        // first known name and gives up at the pages themselves.
        Clip* root = pages_.get();
        for (DisplayObject* o = e.target.get(); o && o != root; o = o->parent()) {
            if (o->name() == "prev") return prevTapped();
            if (o->name() == "next1") return next1Tapped();
            if (o->name() == "okStart") return okStartTapped();
        }
    });
}

TracingTutorial::~TracingTutorial() = default;

DisplayObject* TracingTutorial::child(const char* name) const {
    Clip* c = pages_.get();
    return c ? c->findDescendant(name) : nullptr;
}

void TracingTutorial::setShown(const char* name, bool shown) const {
    if (DisplayObject* o = child(name)) o->setVisible(shown);
}

int TracingTutorial::page() const { return pages_ ? pages_->currentView() : 0; }

void TracingTutorial::show() {
    Clip* c = pages_.get();
    if (!c) return;
    showing_ = true;
    c->gotoAndStop(1);
    c->setVisible(true);
    if (auto* parent = c->parent()) parent->setChildIndex(*c, parent->numChildren() - 1);
    if (style_.chrome == TutorialChrome::Hidden) {
        frame_.showPlayToggles(false);
    }
    setShown("prev", false);
    setShown("next1", true);
}

void TracingTutorial::prevTapped() {
    Clip* c = pages_.get();
    if (!c || !showing_ || c->currentView() < 2) return;
    // Leaving the last page forgets its `okStart`, so an animation end arriving late from that
    // clip cannot make the next one ready.
    okReady_ = false;
    okStart_.reset();
    c->gotoAndStop(c->currentView() - 1);
    setShown("prev", true);
    setShown("next1", true);
}

void TracingTutorial::next1Tapped() {
    Clip* c = pages_.get();
    if (!c || !showing_ || c->currentView() >= Pages) return;
    setShown("prev", true);
    setShown("next1", true);
    c->gotoAndStop(c->currentView() + 1);
    // Runs after the turn because `next1` was shown just above and must end up hidden here: from
    // page 2 the view becomes 3, which equals Pages.
    if (c->currentView() == Pages) arriveAtLastPage();
}

void TracingTutorial::arriveAtLastPage() {
    setShown("next1", false);
    auto* tut = dynamic_cast<Clip*>(child("tut"));
    auto* ok = dynamic_cast<Clip*>(child("okStart"));
    if (!tut) log::debug(activity_ + ": the tutorial's last page has no tut");
    if (!ok) log::debug(activity_ + ": the tutorial's last page has no okStart");
    if (style_.okStart == OkStartCue::AfterTut) {
        if (tut && ok) cueOkStartAfterTut(*tut, *ok);
        return;
    }
    if (tut) tut->gotoAndPlay(1);
    if (ok) ok->gotoAndPlay(1);
    okReady_ = true;
}

void TracingTutorial::cueOkStartAfterTut(Clip& tut, Clip& ok) {
    okStart_ = ok.weakAs<Clip>();
    // `tut` and `okStart` are made afresh each time page 3 is shown, so these listeners
    // live as long as the clips they belong to (or the tutorial, if it goes first).
    ok.gotoAndStop(1);
    // Readiness is granted only if the clip that ended is still the one in `okStart_`; the weak
    // handle keeps the check valid once the clip is gone.
    listeners_.listen(ok, Clip::LastViewEvent, [this, okHandle = ok.weakAs<Clip>()](Event&) {
        if (okStart_.refersTo(okHandle.get())) okReady_ = true;
    });
    listeners_.listen(tut, Clip::LastViewEvent, [this, okHandle = ok.weakAs<Clip>()](Event&) {
        if (!okHandle || !okStart_.refersTo(okHandle.get())) return;
        okHandle->gotoAndPlay(1);
    });
    // Started last, when both listeners are in place, so the chain from `tut` to `okStart` to the
    // tap cannot miss its first link.
    tut.gotoAndPlay(1);
}

void TracingTutorial::okStartTapped() {
    Clip* c = pages_.get();
    if (!c || !showing_ || !okReady_) return;
    // The state changes before any outside call, so a second tap finds `showing_` false and
    // `onDone_` runs once per showing.
    showing_ = false;
    done_ = true;
    okReady_ = false;
    c->setPosition(-2 * frame_._width(), -2 * frame_._height());
    frame_.setTutorialDone();
    if (style_.chrome == TutorialChrome::Hidden) {
        frame_.showPlayToggles(true);
    }
    if (onDone_) onDone_();
}

}  // namespace pintalo
