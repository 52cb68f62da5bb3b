#pragma once
// The pulse of a tracing marker: its scale goes to twice its current value in half a
// second, back to the rest scale in half a second, and again, until stopped. Stopping sets
// the marker back to its rest scale. The marker is held weakly: a marker removed from the
// board simply ends its pulse.

#include <memory>

#include "platform/anim/Tweens.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class DisplayObject;

class MarkerPulse {
public:
    static constexpr double HalfMs = 500;

    explicit MarkerPulse(Tweens& tweens) : tweens_(tweens) {}
    ~MarkerPulse() { stop(); }
    MarkerPulse(const MarkerPulse&) = delete;
    MarkerPulse& operator=(const MarkerPulse&) = delete;

    // Starts pulsing `marker` about `restScale` (replacing a pulse of another marker).
    void start(DisplayObject& marker, double restScale);
    void stop();
    bool running() const { return state_ != nullptr; }

private:
    struct State;
    static void grow(const std::shared_ptr<State>& state);
    static void shrink(const std::shared_ptr<State>& state);

    Tweens& tweens_;
    std::shared_ptr<State> state_;
};

}  // namespace pintalo
