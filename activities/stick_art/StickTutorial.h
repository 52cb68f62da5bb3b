#pragma once
// Stick Art's three-page tutorial, the play view's clip `Tutorial`: page 1 shows laying a
// stick, page 2 zooming, page 3 panning. `next1` and `next2` turn forward (`zoomingTut`,
// `panTut`), `back1` and `back2` back (`panTut2`, `zoomingTut`), and `stopTut` on page 3 closes
// it (`endTut`). Each time page 3 shows, `stopTut` plays its animation once from its first view
// and rests on its next-to-last view. Its listeners live in a scope inside the frame's opening scope.

#include <functional>

#include "platform/display/WeakHandle.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class ActivityFrame;
class Clip;
class DisplayObject;

class StickTutorial {
public:
    StickTutorial(ActivityFrame& frame, Clip& pages, std::function<void()> closed);
    StickTutorial(const StickTutorial&) = delete;
    StickTutorial& operator=(const StickTutorial&) = delete;

    // Fitted to 1.01 x the screen width, centred, on page 1, shown on top of the play view.
    void showTutorial();
    void zoomingTut();
    void panTut();
    void panTut2();
    void endTut();

    bool showing() const { return showing_; }
    int page() const;
    Clip* pages() const { return pages_.get(); }
    // A button of the page shown, by name; null when the page has none.
    DisplayObject* button(const char* name) const;

private:
    void tapped(DisplayObject* target);
    void playStopTut();

    ActivityFrame& frame_;
    WeakHandle<Clip> pages_;
    std::function<void()> closed_;
    Scope scope_;  // inside the opening's
    bool showing_ = false;
};

}  // namespace pintalo
