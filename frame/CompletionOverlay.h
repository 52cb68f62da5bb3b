#pragma once
// The overlay shown over a completed model when its finish animation ends, with its back,
// replay and next buttons. It is armed while it is up: one tap acts once, and a second tap
// while the first one's continuation waits does nothing. What each button means is the
// frame's: a tap calls one of the on_ members.

#include <functional>

#include "platform/scope/Scope.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class Clip;
class DisplayObject;
struct FrameSettings;

class CompletionOverlay {
public:
    CompletionOverlay(const FrameSettings& settings, Scope& scope);

    // The activity's clip, where the overlay is drawn (as `overlay`, at any depth).
    void attach(Clip& mainClip);
    void tearDown();

    // Shows and arms the overlay; false (logged) when the clip has none.
    bool show();
    void hide();
    // Taps do nothing until it is shown again.
    void disarm() { armed_ = false; }

    std::function<void()> on_back;
    std::function<void()> on_replay;
    std::function<void()> on_next;

private:
    DisplayObject* find() const;
    void wire(DisplayObject& overlay);
    void wireButton(DisplayObject& overlay, const char* name, std::function<void()> CompletionOverlay::*onTap);

    const FrameSettings& settings_;
    Scope& scope_;  // the activity's life: its handlers end at teardown
    WeakHandle<Clip> clip_;
    // The overlay whose buttons have their handlers (a new view may bring a new overlay).
    WeakHandle<DisplayObject> wired_;
    bool armed_ = false;
};

}  // namespace pintalo
