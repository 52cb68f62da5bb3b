/*
 * Steps a clip forward one view per tap, then hides it and calls back. The clip is held weakly, so
 * the methods that use it check first that it still exists. Taps count only while showing_ is
 * true, from showTutorial to the tap on the last view.
 */
#include "activities/string_art/StringTutorial.h"

#include "frame/ActivityFrame.h"
#include "platform/display/Clip.h"
#include "platform/input/PointerEvents.h"

namespace pintalo {

namespace {
constexpr double kWidth = 1.01;  // fraction of the screen width
}

StringTutorial::StringTutorial(ActivityFrame& frame, Clip& views, std::function<void()> closed)
    : frame_(frame), views_(views.weakAs<Clip>()), closed_(std::move(closed)), scope_(frame.openingScope()) {
    scope_.listen(views, PointerEvents::Tap, [this](Event&) { onTutClick(); });
}

int StringTutorial::view() const { return views_ ? views_->currentView() : 0; }

void StringTutorial::showTutorial() {
    Clip* views = views_.get();
    if (!views) return;
    views->gotoAndStop(1);
    views->setVisible(true);
    frame_.scalingwidth(*views, kWidth);
    frame_.placing(*views, frame_._width() / 2, frame_._height() / 2);
    if (Container* parent = views->parent()) parent->setChildIndex(*views, parent->numChildren() - 1);
    showing_ = true;
}

void StringTutorial::stopTut() {
    if (Clip* views = views_.get())
        if (auto* tut = dynamic_cast<Clip*>(views->findDescendant("tut"))) tut->stop();
}

void StringTutorial::onTutClick() {
    Clip* views = views_.get();
    if (!showing_ || !views) return;
    stopTut();
    // Views count from 1: with three views, taps on 1 and 2 advance and the tap on 3 closes.
    if (views->currentView() < views->numViews()) {
        views->gotoAndStop(views->currentView() + 1);
        return;
    }
    // Cleared before closed_ runs, so a callback that calls showTutorial again leaves it showing.
    showing_ = false;
    views->setVisible(false);
    if (closed_) closed_();
}

}  // namespace pintalo
