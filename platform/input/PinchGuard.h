#pragma once
// A pinch never paints. The first finger of a pinch lands a moment before the second, and its
// press acts at once, as a single-finger tap must. The guard keeps how to take back what that
// finger did in its gesture and, when a second finger lands while it is still down, takes it
// all back, newest first, and takes the rest of the gesture away from the content (a pan that
// finger started goes on; pinch recognisers still see every finger). What cannot be taken
// back (finishing a model, writing a file) is held until the first finger's release, or until
// kHoldMs pass with no second finger; a pinch drops it.

#include <functional>
#include <vector>

#include "platform/scope/Scope.h"

namespace pintalo {

class InputDispatcher;

class PinchGuard {
public:
    static constexpr double kHoldMs = 150;

    // Timers run through a child of `scope`; the guard must not outlive the dispatcher.
    PinchGuard(InputDispatcher& input, Scope& scope);
    ~PinchGuard();
    PinchGuard(const PinchGuard&) = delete;
    PinchGuard& operator=(const PinchGuard&) = delete;

    // Records how to take back an effect of the present gesture; outside a gesture (a step the
    // driver or a timer takes) there is nothing to take back and the record is dropped.
    void undoable(std::function<void()> undo);
    // Runs `effect` once the present gesture is known not to be a pinch (at once outside a
    // gesture).
    void hold(std::function<void()> effect);
    // The present gesture has become a pinch: its first finger must not act any more.
    bool pinching() const { return pinching_; }
    // Effects held now.
    bool holding() const { return !held_.empty(); }

private:
    void fingers(int down);
    void secondFinger();
    void commit();

    InputDispatcher& input_;
    Scope timers_;
    std::vector<std::function<void()>> undo_;
    std::vector<std::function<void()>> held_;
    int observer_ = 0;
    int down_ = 0;
    bool pinching_ = false;
};

}  // namespace pintalo
