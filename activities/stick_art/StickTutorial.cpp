/*
 * Leads the child through a clip whose views are the tutorial's pages. One tap listener on the
 * clip finds the button by its name and the current page, then makes the matching turn.
 * showTutorial has to run first, because taps are ignored until showing_ is set; endTut clears it,
 * hides the clip and calls the closing callback.
 */
#include "activities/stick_art/StickTutorial.h"

#include <algorithm>

#include "frame/ActivityFrame.h"
#include "platform/display/Clip.h"
#include "platform/input/PointerEvents.h"

namespace pintalo {

namespace {
constexpr double kWidth = 1.01;  // fraction of the screen width
}

StickTutorial::StickTutorial(ActivityFrame& frame, Clip& pages, std::function<void()> closed)
    : frame_(frame), pages_(pages.weakAs<Clip>()), closed_(std::move(closed)), scope_(frame.openingScope()) {
    // One listener for every page: the buttons are made afresh whenever their page shows.
    scope_.listen(pages, PointerEvents::Tap, [this](Event& e) { tapped(e.target.get()); });
}

int StickTutorial::page() const { return pages_ ? pages_->currentView() : 0; }

DisplayObject* StickTutorial::button(const char* name) const {
    return pages_ ? pages_->findDescendant(name) : nullptr;
}

void StickTutorial::showTutorial() {
    Clip* pages = pages_.get();
    if (!pages) return;
    frame_.scalingwidth(*pages, kWidth);
    frame_.placing(*pages, frame_._width() / 2, frame_._height() / 2);
    pages->gotoAndStop(1);
    pages->setVisible(true);
    if (Container* parent = pages->parent()) parent->setChildIndex(*pages, parent->numChildren() - 1);
    showing_ = true;
}

void StickTutorial::zoomingTut() {
    if (pages_) pages_->gotoAndStop(2);
}

void StickTutorial::panTut() {
    if (!pages_) return;
    pages_->gotoAndStop(3);
    playStopTut();
}

void StickTutorial::panTut2() {
    if (pages_) pages_->gotoAndStop(1);
}

void StickTutorial::endTut() {
    if (!showing_) return;
    // Cleared before the callback runs, so closed_ is called once for each showing even if endTut
    // is entered again.
    showing_ = false;
    if (pages_) pages_->setVisible(false);
    if (closed_) closed_();
}

void StickTutorial::playStopTut() {
    auto* stop = dynamic_cast<Clip*>(button("stopTut"));
    if (!stop) return;
    stop->gotoAndPlay(1);
    WeakHandle<Clip> handle = stop->weakAs<Clip>();
    scope_.listen(*stop, Clip::LastViewEvent, [handle](Event&) {
        // A clip of 20 views rests on 19; the maximum keeps a one-view clip on 1 instead of 0.
        if (Clip* c = handle.get()) c->gotoAndStop(std::max(1, c->numViews() - 1));
    });
}

void StickTutorial::tapped(DisplayObject* target) {
    if (!showing_) return;
    Clip* pages = pages_.get();
    // The tap may land on a part inside a button, so the walk climbs through the parents until a
    // name matches or the clip itself is reached.
    for (DisplayObject* o = target; o && o != pages; o = o->parent()) {
        const std::string& name = o->name();
        const int view = page();
        if (name == "next1" && view == 1) return zoomingTut();
        if (name == "next2" && view == 2) return panTut();
        if (name == "back1" && view == 2) return panTut2();
        if (name == "back2" && view == 3) return zoomingTut();
        if (name == "stopTut" && view == 3) return endTut();
    }
}

}  // namespace pintalo
