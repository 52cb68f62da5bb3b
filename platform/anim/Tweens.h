#pragma once
// Tweens of position, scale, alpha and rotation of display objects, stepped on the Scheduler's
// frame tick. The Tweens object holds a frame tick only while some tween runs, so an idle app
// has no frame ticks.
//
// A tween holds a weak handle to its target: when the target is destroyed the tween stops
// silently, without its completion callback. A newer tween of the same object takes over the
// properties it names from older ones; an older tween left with no property still completes
// at its own time, so callbacks chained on it are not lost.

#include <functional>
#include <memory>
#include <optional>

#include "platform/anim/Ease.h"

namespace pintalo {

class DisplayObject;
class Scheduler;
struct Tween;
struct TweensCore;

struct TweenProps {
    // Unnamed properties are left alone; the initialisers let callers name only some.
    std::optional<double> x{}, y{}, scaleX{}, scaleY{}, alpha{}, rotation{};
};

// Refers to one tween; copyable, and dropping it leaves the tween running.
class TweenHandle {
public:
    TweenHandle() = default;
    // Stops the tween where it is, without completing it.
    void cancel();
    // True while the tween runs (not finished, cancelled, removed or orphaned).
    bool active() const;

private:
    friend struct TweensCore;
    TweenHandle(std::weak_ptr<TweensCore> core, std::weak_ptr<Tween> tween)
        : core_(std::move(core)), tween_(std::move(tween)) {}

    std::weak_ptr<TweensCore> core_;
    std::weak_ptr<Tween> tween_;
};

class Tweens {
public:
    // The scheduler must outlive this object.
    explicit Tweens(Scheduler& scheduler);
    // Stops every tween without completing it.
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Animates the named properties from their current values to `end` over `ms`. The
    // completion callback runs after the final values are set. A tween of 0 ms finishes at the
    // next frame tick.
    TweenHandle to(DisplayObject& target, double ms, TweenProps end, Ease ease = Ease::QuadOut,
                   std::function<void()> onComplete = {});
    // Sets the named properties to `start` at once and animates them back to the values they
    // had.
    TweenHandle from(DisplayObject& target, double ms, TweenProps start, Ease ease = Ease::QuadOut,
                     std::function<void()> onComplete = {});

    // Stops every tween of `target` where it is, without completing them.
    void removeTweensOf(const DisplayObject& target);
    // Stops every tween without completing it.
    void removeAll();
    // Whether some tween runs.
    bool active() const;

private:
    std::shared_ptr<TweensCore> core_;
};

}  // namespace pintalo
