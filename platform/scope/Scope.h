#pragma once
// One owner for everything a part of the app starts that may call back later: event
// listeners, one-shot timers, per-frame ticks, tweens and asynchronous reads of files and
// packages. Whatever goes through a scope is cancelled at once when the scope is cleared or
// dropped, and a callback made through it never runs after that, not even one already on its
// way (a read queued on the main queue, a tween finishing in the same frame). Callers never
// keep liveness flags or listener ids of their own.
//
// Scopes nest: a child made from a parent is cleared whenever the parent is cleared or
// dropped, and stays usable afterwards. Clearing or dropping a scope from inside one of its own
// callbacks is safe; the rest of that callback runs, nothing else of the scope does.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/anim/Ease.h"
#include "platform/anim/Tweens.h"
#include "platform/display/EventListeners.h"
#include "platform/files/Files.h"

namespace pintalo {

class AssetLoader;
class DisplayObject;
class Package;
class Scheduler;
struct ScopeCore;

// Refers to one thing a scope holds, to cancel it before the scope is cleared. Copyable;
// dropping it leaves the thing to the scope.
class ScopeHandle {
public:
    ScopeHandle() = default;
    // Cancels the one thing; a no-op when it has run, was cancelled, or the scope was cleared.
    void cancel();
    // True while the scope still holds it: a timer or read not yet run, a tween still
    // running, a listener or tick still attached.
    bool pending() const;

private:
    friend class Scope;
    ScopeHandle(std::weak_ptr<ScopeCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}

    std::weak_ptr<ScopeCore> core_;
    std::uint64_t id_ = 0;
};

class Scope {
public:
    // A scope on the app's clock and tweens; both must outlive it.
    Scope(Scheduler& scheduler, Tweens& tweens);
    // A scope without a clock, for listeners, reads and guards only (a file's reads, say):
    // asking it for a timer, tick or tween is a fault, logged, and nothing is started.
    Scope();
    // A scope inside `parent`, on the parent's clock; cleared whenever the parent is.
    explicit Scope(Scope& parent);
    // Cancels everything the scope holds.
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Cancels everything the scope and its children hold; guarded callbacks made before this
    // call never run. The scope can be used again at once.
    void clear();

    // Listens to `type` events fired at `source` until the scope is cleared. A source
    // destroyed first takes its listener with it.
    ScopeHandle listen(DisplayObject& source, std::string type, Listener listener);
    // Runs `step` once, `ms` from now.
    ScopeHandle after(double ms, std::function<void()> step);
    // Calls `tick` at every frame with the ms passed since its previous call.
    ScopeHandle every(std::function<void(double dtMs)> tick);
    // Tweens `target` to `end`; the completion callback runs only while the scope holds the
    // tween. Clearing the scope stops the tween where it is.
    ScopeHandle tween(DisplayObject& target, double ms, TweenProps end, Ease ease = Ease::QuadOut,
                      std::function<void()> onComplete = {});
    // Sets the named properties to `start` and tweens them back to the values they had.
    ScopeHandle tweenFrom(DisplayObject& target, double ms, TweenProps start, Ease ease = Ease::QuadOut,
                          std::function<void()> onComplete = {});
    // Reads a file on a later turn of the loop; `done` runs only if the scope still holds it.
    ScopeHandle read(const Files& files, Root root, const std::string& relativePath,
                     std::function<void(ReadResult)> done);
    // Loads a package; `done` (null on failure) runs only if the scope still holds the load.
    ScopeHandle read(AssetLoader& loader, const std::string& fileName,
                     std::function<void(std::shared_ptr<Package>)> done);

    // Wraps anything else that may call back late (a sound's ending, a service's answer, a
    // handler kept by a drawn button): the wrapped call does nothing once the scope has been
    // cleared or dropped since the wrap. A wrapped function that returns a value returns a
    // default-made one then.
    template <class F>
    auto guard(F fn) const {
        return [life = lifeToken(), fn = std::move(fn)](auto&&... args) mutable {
            using R = decltype(fn(std::forward<decltype(args)>(args)...));
            if (!stillLive(life)) {
                if constexpr (std::is_void_v<R>) return;
                else return R{};
            }
            return fn(std::forward<decltype(args)>(args)...);
        };
    }

    // The same, but a call that comes once the scope is gone goes to `otherwise` with the same
    // arguments, to let go of what came back late (a package nobody waits for any more).
    // `otherwise` must not reach into the scope's owner.
    template <class F, class G>
    auto guard(F fn, G otherwise) const {
        return [life = lifeToken(), fn = std::move(fn), otherwise = std::move(otherwise)](auto&&... args) mutable {
            if (!stillLive(life)) return otherwise(std::forward<decltype(args)>(args)...);
            return fn(std::forward<decltype(args)>(args)...);
        };
    }

    // How many listeners, timers, ticks, tweens and reads the scope and its children hold.
    std::size_t held() const;


private:
    struct LifeToken {
        std::weak_ptr<ScopeCore> core;
        std::uint64_t generation = 0;
    };
    LifeToken lifeToken() const;
    static bool stillLive(const LifeToken& life);

    std::shared_ptr<ScopeCore> core_;
};

}  // namespace pintalo
