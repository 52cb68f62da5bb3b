#pragma once
// The three-page tutorial of a tracing activity (`onBoarding`), shown over a model at its
// opening while the tutorial flag is set; the model is read and offered underneath.
// `prev` and `next1` turn the pages; arriving at page 3 hides `next1` and plays `tut` and
// its `okStart`. The tap on `okStart` puts the pages off screen, clears and stores the
// flag, and runs `done` (the activity lets the board pan and zoom).
//
// What the activities do differently is their TutorialStyle: whether the chrome's sound and
// reset buttons hide while the pages show, and when `okStart` plays and takes its tap.

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/EventListeners.h"
#include "platform/display/WeakHandle.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class ActivityFrame;
class Clip;
class DisplayObject;

enum class TutorialChrome {
    Hidden,  // reset, sound-effect and music buttons hidden until `okStart` (back stays)
    Kept,    // the chrome stays as it is
};

enum class OkStartCue {
    WithTut,   // `okStart` plays together with `tut` and takes a tap at once
    AfterTut,  // `okStart` plays once `tut` has reached its last view, and takes a tap only
               // once it has reached its own
};

struct TutorialStyle {
    TutorialChrome chrome = TutorialChrome::Hidden;
    OkStartCue okStart = OkStartCue::WithTut;
};

class TracingTutorial {
public:
    static constexpr int Pages = 3;

    // `activity` names the activity in log lines.
    TracingTutorial(ActivityFrame& frame, Clip& onBoarding, std::string activity, TutorialStyle style,
                    std::function<void()> done);
    ~TracingTutorial();
    TracingTutorial(const TracingTutorial&) = delete;
    TracingTutorial& operator=(const TracingTutorial&) = delete;

    // Shows page 1 on top of the play view, `prev` hidden.
    void show();
    // The taps on `prev`, `next1` and `okStart`.
    void prevTapped();
    void next1Tapped();
    void okStartTapped();

    int page() const;
    bool showing() const { return showing_; }
    bool done() const { return done_; }
    // Whether `okStart` takes a tap now (always, for OkStartCue::WithTut, on page 3).
    bool okStartReady() const { return okReady_; }
    Clip* onBoarding() const { return pages_.get(); }

private:
    DisplayObject* child(const char* name) const;
    void setShown(const char* name, bool shown) const;
    void arriveAtLastPage();
    void cueOkStartAfterTut(Clip& tut, Clip& ok);

    ActivityFrame& frame_;
    WeakHandle<Clip> pages_;
    std::string activity_;
    TutorialStyle style_;
    std::function<void()> onDone_;
    bool showing_ = false;
    bool done_ = false;
    bool okReady_ = false;
    WeakHandle<Clip> okStart_;  // the `okStart` of the page 3 being shown
    Scope listeners_;  // the pages' taps and page 3's animation ends
};

}  // namespace pintalo
