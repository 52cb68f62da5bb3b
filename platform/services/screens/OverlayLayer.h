#pragma once
// A layer that stays above the app's drawing, as a device's own views (adverts, system
// prompts) stay above an app's: a container on the stage that is moved back to the top at
// the next frame whenever the app has put something over it. The frame tick runs only while
// the layer shows something, so an idle app with nothing in the layer has no ticks.

#include <string>

#include "platform/anim/Scheduler.h"
#include "platform/display/Container.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class Stage;

class OverlayLayer {
public:
    OverlayLayer(Stage& stage, Scheduler& scheduler, std::string name);
    // Removes the layer and everything in it from the stage.
    ~OverlayLayer();
    OverlayLayer(const OverlayLayer&) = delete;
    OverlayLayer& operator=(const OverlayLayer&) = delete;

    // The layer's container; null only once the stage itself has gone.
    Container* root() const { return root_.get(); }
    Stage& stage() const { return stage_; }

    // Puts the layer on top of the stage now.
    void raise();
    // Call after showing or hiding content: keeps the tick running while any child shows.
    void refresh();

private:
    bool showsSomething() const;

    Stage& stage_;
    Scheduler& scheduler_;
    WeakHandle<Container> root_;
    TimerHandle tick_;
};

}  // namespace pintalo
