#pragma once
// String Art's tap-through tutorial, the play view's clip `tutorial`: shown on its first view,
// fitted to 1.01 x the screen width and centred. Each tap on it stops the animation `tut` of
// the view shown and moves to the next view; a tap on its last view stops `tut`, hides the
// tutorial and runs `closed`. Its listener lives in a scope inside the frame's opening scope.

#include <functional>

#include "platform/display/WeakHandle.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class ActivityFrame;
class Clip;

class StringTutorial {
public:
    StringTutorial(ActivityFrame& frame, Clip& views, std::function<void()> closed);

    void showTutorial();
    void onTutClick();

    bool showing() const { return showing_; }
    int view() const;
    Clip* views() const { return views_.get(); }

private:
    void stopTut();

    ActivityFrame& frame_;
    WeakHandle<Clip> views_;
    std::function<void()> closed_;
    Scope scope_;
    bool showing_ = false;
};

}  // namespace pintalo
