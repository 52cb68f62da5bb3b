#pragma once
// Doodle Art's three-page tutorial on `onBoarding`, shown at a model opening while the
// tutorial flag is set: `prev` and `next1` turn the pages; page 3 plays `tut` and its
// `okStart`, whose tap puts the tutorial off screen and hands the board to the child.
// The model is read and offered underneath meanwhile.

#include <functional>

#include "platform/display/EventListeners.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class ActivityFrame;
class Clip;
class DisplayObject;

class DoodleTutorial {
public:
    // `done` runs after `okStart` (flag cleared, chrome back): let the board pan and zoom.
    DoodleTutorial(ActivityFrame& frame, Clip& onBoarding, std::function<void()> done);
    ~DoodleTutorial();
    DoodleTutorial(const DoodleTutorial&) = delete;
    DoodleTutorial& operator=(const DoodleTutorial&) = delete;

    void show();
    void bt_prev();
    void bt_next();
    void bt_okStart();

    int page() const;
    bool showing() const { return showing_; }
    Clip* onBoarding() const { return onBoarding_.get(); }

private:
    DisplayObject* child(const char* name) const;
    void listen(const char* name, void (DoodleTutorial::*action)());
    void arriveAtLastPage();

    ActivityFrame& frame_;
    WeakHandle<Clip> onBoarding_;
    std::function<void()> done_;
    bool showing_ = false;
    ListenerId tapListener_ = 0;
};

}  // namespace pintalo
