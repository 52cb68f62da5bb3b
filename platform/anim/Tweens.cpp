/*
 * Animates display object properties on the scheduler's frame tick. Tweens::to and Tweens::from
 * fix both end values when called and hand them to TweensCore::add, which takes the properties
 * away from older tweens and lists the new one. Each frame, step writes the eased values and
 * completes tweens whose time is up, and refresh then prunes the list and keeps or drops the tick.
 * Completion callbacks and the destructors of their captures can call back in, so the code updates
 * its own state before letting either run.
 */
#include "platform/anim/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObject.h"
#include "platform/log/Log.h"

namespace pintalo {

// The properties a tween can drive.
enum class TweenProp { X, Y, ScaleX, ScaleY, Alpha, Rotation };

namespace {

using Prop = TweenProp;

double read(const DisplayObject& o, Prop p) {
    switch (p) {
        case Prop::X: return o.x();
        case Prop::Y: return o.y();
        case Prop::ScaleX: return o.scaleX();
        case Prop::ScaleY: return o.scaleY();
        case Prop::Alpha: return o.alpha();
        case Prop::Rotation: return o.rotation();
    }
    return 0;
}

void write(DisplayObject& o, Prop p, double v) {
    switch (p) {
        case Prop::X: o.setX(v); break;
        case Prop::Y: o.setY(v); break;
        case Prop::ScaleX: o.setScaleX(v); break;
        case Prop::ScaleY: o.setScaleY(v); break;
        case Prop::Alpha: o.setAlpha(v); break;
        case Prop::Rotation: o.setRotation(v); break;
    }
}

// The properties a TweenProps names, with their values, in a fixed order.
std::vector<std::pair<Prop, double>> named(const TweenProps& props) {
    // The order of this list pairs start and end values by index in add, so to and from build
    // their second list by walking this one.
    std::vector<std::pair<Prop, double>> out;
    auto add = [&](Prop p, const std::optional<double>& v) {
        if (!v) return;
        if (std::isfinite(*v)) {
            out.emplace_back(p, *v);
        } else {
            log::debug("Tweens: a property value that is not finite is left out");
        }
    };
    add(Prop::X, props.x);
    add(Prop::Y, props.y);
    add(Prop::ScaleX, props.scaleX);
    add(Prop::ScaleY, props.scaleY);
    add(Prop::Alpha, props.alpha);
    add(Prop::Rotation, props.rotation);
    return out;
}

}  // namespace

struct Tween {
    struct Channel {
        TweenProp prop;
        double from;
        double to;
    };

    WeakHandle<DisplayObject> target;
    double startMs = 0;
    double durationMs = 0;
    Ease ease = Ease::Linear;
    std::vector<Channel> channels;
    std::function<void()> onComplete;
    bool done = false;

    // A tween whose target has been destroyed counts as not running even though done is still
    // false; refresh or step then retires it.
    bool running() const { return !done && target; }
    // Ends the tween without completing it. The callback is handed back rather than destroyed
    // here, so that its captures die where the caller chooses.
    std::function<void()> stop() {
        done = true;
        return std::move(onComplete);
    }
};

struct TweensCore : std::enable_shared_from_this<TweensCore> {
    explicit TweensCore(Scheduler& s) : scheduler(&s) {}

    // Not owned. Both step and add read the clock through it.
    Scheduler* scheduler;
    std::vector<std::shared_ptr<Tween>> tweens;
    TimerHandle tick;
    bool alive = true;

    bool anyRunning() const {
        return std::any_of(tweens.begin(), tweens.end(), [](const auto& t) { return t->running(); });
    }

    // Drops finished tweens and holds a frame tick exactly while some tween runs.
    void refresh() {
        // These two lists keep the dropped tweens and their callbacks alive until the function
        // returns. Captures that cancel or start tweens as they die then find the list and the
        // tick already settled.
        std::vector<std::shared_ptr<Tween>> dropped;
        std::vector<std::function<void()>> callbacks;
        for (auto& t : tweens) {
            if (!t->running()) {
                callbacks.push_back(t->stop());
                dropped.push_back(std::move(t));
            }
        }
        // Moving a tween into dropped left a null in its place.
        std::erase(tweens, nullptr);
        if (tweens.empty()) {
            tick.cancel();
        } else if (!tick.pending()) {
            // The scheduler holds this lambda, so a strong pointer here would let the tick keep
            // the core alive.
            std::weak_ptr<TweensCore> weak = weak_from_this();
            tick = scheduler->everyFrame([weak](double) {
                if (auto self = weak.lock()) self->step();
            });
        }
    }

    void step() {
        auto self = shared_from_this();  // a callback may destroy the Tweens that owns us
        double now = scheduler->now();
        auto snapshot = tweens;          // callbacks may add or stop tweens
        for (auto& t : snapshot) {
            // A callback run earlier in this loop may have destroyed the Tweens object, whose
            // destructor clears this flag.
            if (!alive) return;
            // The snapshot still lists tweens that an earlier callback of this frame cancelled.
            if (t->done) continue;
            DisplayObject* target = t->target.get();
            if (!target) {
                // The returned callback is discarded here without being called.
                t->stop();
                continue;
            }
            // A zero duration counts as finished and avoids dividing by zero. A 400 ms tween
            // started at 1000 has progress 0.25 at 1100; QuadOut turns that into 0.4375, so a
            // channel from 0 to 200 is written as 87.5.
            double progress = t->durationMs > 0 ? (now - t->startMs) / t->durationMs : 1;
            if (progress >= 1) {
                // Writes the end value itself, since progress is usually past 1 by the time a
                // frame arrives.
                for (const auto& c : t->channels) write(*target, c.prop, c.to);
                // Marked done before the callback runs, so inside it the handle is inactive and
                // cancelling is a no-op.
                auto callback = t->stop();
                if (callback) callback();
            } else {
                double e = ease(t->ease, progress);
                for (const auto& c : t->channels) write(*target, c.prop, c.from + (c.to - c.from) * e);
            }
        }
        if (alive) refresh();
    }

    TweenHandle add(DisplayObject& target, double ms, const std::vector<std::pair<Prop, double>>& from,
                    const std::vector<std::pair<Prop, double>>& to, Ease ease, std::function<void()> onComplete) {
        // Written as a negation so that NaN fails the test along with negative durations; both
        // become 0.
        if (!(ms >= 0)) {
            if (std::isnan(ms)) log::debug("Tweens: duration is not a number, finishing at the next frame");
            ms = 0;
        }
        // The newest tween owns the properties it names; older tweens of the object let go.
        for (auto& t : tweens) {
            if (!t->running() || !t->target.refersTo(&target)) continue;
            // If an older tween drives x and alpha and the new one names x, the older goes on with
            // alpha alone.
            std::erase_if(t->channels, [&](const Tween::Channel& c) {
                return std::any_of(to.begin(), to.end(), [&](const auto& p) { return p.first == c.prop; });
            });
        }
        auto tween = std::make_shared<Tween>();
        tween->target = target.weak();
        // Inside a one-shot step the clock reads the step's due time. A tween started by a step
        // due at 1000, in an advance to 1016, is therefore already 16 ms along at that frame's
        // tick.
        tween->startMs = scheduler->now();
        tween->durationMs = ms;
        tween->ease = ease;
        tween->onComplete = std::move(onComplete);
        for (std::size_t i = 0; i < to.size(); ++i) tween->channels.push_back({to[i].first, from[i].second, to[i].second});
        tweens.push_back(tween);
        refresh();
        return {weak_from_this(), tween};
    }
};

void TweenHandle::cancel() {
    auto core = core_.lock();
    auto tween = tween_.lock();
    if (!core || !tween || tween->done) return;
    // Held in a local until refresh is done, so its captures are destroyed after the list is
    // settled.
    auto callback = tween->stop();
    core->refresh();
}

bool TweenHandle::active() const {
    auto tween = tween_.lock();
    return tween && core_.lock() && tween->running();
}

Tweens::Tweens(Scheduler& scheduler) : core_(std::make_shared<TweensCore>(scheduler)) {}

Tweens::~Tweens() {
    // Cleared first: when a completion callback destroys this object, the step still on the stack
    // sees the flag and returns.
    core_->alive = false;
    auto tweens = std::move(core_->tweens);
    core_->tweens.clear();
    for (auto& t : tweens) t->stop();
    core_->tick.cancel();
}

TweenHandle Tweens::to(DisplayObject& target, double ms, TweenProps end, Ease ease, std::function<void()> onComplete) {
    auto to = named(end);
    std::vector<std::pair<Prop, double>> from;
    // Start values are read at the call, so a tween that replaces a running one sets off from
    // wherever the object has got to.
    for (const auto& [prop, v] : to) from.emplace_back(prop, read(target, prop));
    return core_->add(target, ms, from, to, ease, std::move(onComplete));
}

TweenHandle Tweens::from(DisplayObject& target, double ms, TweenProps start, Ease ease,
                         std::function<void()> onComplete) {
    auto from = named(start);
    std::vector<std::pair<Prop, double>> to;
    // The end values must be read before the loop below overwrites them. If an older tween is
    // under way, the end is the value it had reached at this moment.
    for (const auto& [prop, v] : from) to.emplace_back(prop, read(target, prop));
    for (const auto& [prop, v] : from) write(target, prop, v);
    return core_->add(target, ms, from, to, ease, std::move(onComplete));
}

void Tweens::removeTweensOf(const DisplayObject& target) {
    // Collects the callbacks so that none is destroyed while the loop is walking the tween list.
    std::vector<std::function<void()>> callbacks;
    for (auto& t : core_->tweens) {
        if (!t->done && t->target.refersTo(&target)) callbacks.push_back(t->stop());
    }
    core_->refresh();
}

void Tweens::removeAll() {
    std::vector<std::function<void()>> callbacks;
    for (auto& t : core_->tweens) callbacks.push_back(t->stop());
    core_->refresh();
}

// Asks the tweens and not the tick, which can stay pending until the next frame after a target has
// died.
bool Tweens::active() const { return core_->anyRunning(); }

}  // namespace pintalo
