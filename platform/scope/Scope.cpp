/*
 * Keeps track of what a part of the app has started, so that late callbacks can be told apart from
 * live ones. Each starter reserves an id, wraps the caller's function with a weak reference to the
 * core and that id, and files an item under the id in the core's map. When the wrapped function is
 * called, it locks the core and looks its id up; a missing id means cancelled, and nothing runs.
 * Guards carry no id and compare the core's generation instead, which clearing advances. Clearing
 * goes down through child scopes, which the parent refers to only weakly.
 */
#include "platform/scope/Scope.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/assets/AssetLoader.h"
#include "platform/display/DisplayObject.h"
#include "platform/log/Log.h"

namespace pintalo {

// The scope's state, shared weakly with every callback it hands out: a callback that finds
// the core gone, or its own item no longer held, does nothing.
struct ScopeCore {
    enum class Kind { Listener, Timer, Tick, Tween, Read };

    struct Item {
        // A default-made item counts as a read. It has no handle to cancel, so removing its id
        // from the map is what keeps the completion from running.
        Kind kind = Kind::Read;
        TimerHandle timer;               // Timer, Tick
        TweenHandle tween;               // Tween
        WeakHandle<DisplayObject> source;  // Listener
        ListenerId listener = 0;

        bool pending() const {
            switch (kind) {
                case Kind::Listener: return static_cast<bool>(source);
                case Kind::Timer:
                case Kind::Tick: return timer.pending();
                case Kind::Tween: return tween.active();
                case Kind::Read: return true;
            }
            return false;
        }
        // Detaches the item from whatever would call it back.
        void release() {
            // Called for every kind without a switch: an item fills in only the handle of its own
            // kind, and the others stay default-made.
            timer.cancel();
            tween.cancel();
            if (DisplayObject* s = source.get()) s->removeEventListener(listener);
            source.reset();
        }
    };

    Scheduler* scheduler = nullptr;
    Tweens* tweens = nullptr;
    // Goes up at each clear. A guard made at generation 1 stops matching once a clear makes it 2,
    // while guards made after that clear carry 2 and work.
    std::uint64_t generation = 1;
    // Ids are never reused, so a late callback cannot match an item started after its own was
    // cancelled. They start at 1, which leaves 0 to the default-made handle.
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, Item> items;
    std::vector<std::weak_ptr<ScopeCore>> children;
    std::size_t sweepAt = 64;

    std::uint64_t reserve() { return nextId++; }
    std::size_t held() const;

    void hold(std::uint64_t id, Item item) {
        // Listeners of destroyed sources and tweens of destroyed targets stop on their own;
        // their entries are dropped now and then so that a long-lived scope stays small.
        if (items.size() >= sweepAt) {
            std::erase_if(items, [](const auto& entry) { return !entry.second.pending(); });
            // The next sweep waits until the map has doubled, which keeps the cost per insertion
            // low. With 50 entries left the threshold becomes 100; with 10 left it stays at 64.
            sweepAt = std::max<std::size_t>(64, 2 * items.size());
        }
        items.emplace(id, std::move(item));
    }

    bool holds(std::uint64_t id) const { return items.count(id) != 0; }

    // Takes a one-shot item out as it comes back; false when it was cancelled meanwhile.
    bool take(std::uint64_t id) {
        // The entry leaves the map before the caller's function runs, so inside that function the
        // handle is no longer pending, and a second completion with the same id finds nothing.
        auto node = items.extract(id);
        return !node.empty();
    }

    void cancel(std::uint64_t id) {
        // Taken out before it is released: releasing may destroy captures that reach back here.
        auto node = items.extract(id);
        if (!node.empty()) node.mapped().release();
    }

    void clearAll() {
        // Advanced before anything is released, so that a guard called during the releases already
        // fails.
        ++generation;
        // Releasing may run destructors that start or cancel things in this scope. With the map
        // moved out first, they work on an empty one and cannot disturb the loop; what they start
        // is kept.
        auto taken = std::move(items);
        items.clear();
        for (auto& [id, item] : taken) item.release();
        // A copy, because clearing a child may create or drop other scopes and so change the list
        // during the loop.
        auto kids = children;
        for (auto& weak : kids) {
            if (auto child = weak.lock()) child->clearAll();
        }
        std::erase_if(children, [](const auto& weak) { return weak.expired(); });
    }
};

namespace {

// The default-made handle returned here refers to no core, so its cancel() does nothing and its
// pending() is false.
ScopeHandle refuse(const char* what) {
    log::debug(std::string("Scope: ") + what + " asked of a scope without a clock; nothing started");
    return {};
}

}  // namespace

void ScopeHandle::cancel() {
    if (auto core = core_.lock()) core->cancel(id_);
    core_.reset();
}

bool ScopeHandle::pending() const {
    auto core = core_.lock();
    if (!core) return false;
    auto it = core->items.find(id_);
    // Being in the map is not enough: a listener whose source is destroyed, or a tween that has
    // stopped, may stay there until the next sweep.
    return it != core->items.end() && it->second.pending();
}

Scope::Scope(Scheduler& scheduler, Tweens& tweens) : core_(std::make_shared<ScopeCore>()) {
    core_->scheduler = &scheduler;
    core_->tweens = &tweens;
}

Scope::Scope() : core_(std::make_shared<ScopeCore>()) {}

// Expired siblings are dropped at each new child, so a long-lived parent that makes many
// short-lived children does not gather dead entries. A parent without a clock gives a child
// without one.
Scope::Scope(Scope& parent) : core_(std::make_shared<ScopeCore>()) {
    core_->scheduler = parent.core_->scheduler;
    core_->tweens = parent.core_->tweens;
    auto& siblings = parent.core_->children;
    std::erase_if(siblings, [](const auto& weak) { return weak.expired(); });
    siblings.push_back(core_);
}

Scope::~Scope() {
    // A callback running now holds the core; it must see the scope as gone from here on.
    auto core = core_;
    core->clearAll();
}

void Scope::clear() {
    auto core = core_;  // a released capture may drop this Scope meanwhile
    core->clearAll();
}

ScopeHandle Scope::listen(DisplayObject& source, std::string type, Listener listener) {
    if (!listener) return {};
    const auto id = core_->reserve();
    std::weak_ptr<ScopeCore> weak = core_;
    ScopeCore::Item item;
    item.kind = ScopeCore::Kind::Listener;
    item.source = source.weak();
    item.listener = source.addEventListener(std::move(type), [weak, id, listener = std::move(listener)](Event& e) {
        auto core = weak.lock();
        // Checked with holds(), not take(), because a listener may fire many times and must stay
        // in the map between events.
        if (core && core->holds(id)) listener(e);
    });
    core_->hold(id, std::move(item));
    return {core_, id};
}

ScopeHandle Scope::after(double ms, std::function<void()> step) {
    if (!step) return {};
    if (!core_->scheduler) return refuse("a timer");
    const auto id = core_->reserve();
    std::weak_ptr<ScopeCore> weak = core_;
    ScopeCore::Item item;
    item.kind = ScopeCore::Kind::Timer;
    item.timer = core_->scheduler->after(ms, [weak, id, step = std::move(step)] {
        auto core = weak.lock();
        // take() both asks and removes, so the timer counts as done before its step runs and the
        // step may start a new one.
        if (core && core->take(id)) step();
    });
    core_->hold(id, std::move(item));
    return {core_, id};
}

ScopeHandle Scope::every(std::function<void(double dtMs)> tick) {
    if (!tick) return {};
    if (!core_->scheduler) return refuse("a tick");
    const auto id = core_->reserve();
    std::weak_ptr<ScopeCore> weak = core_;
    ScopeCore::Item item;
    item.kind = ScopeCore::Kind::Tick;
    item.timer = core_->scheduler->everyFrame([weak, id, tick = std::move(tick)](double dt) {
        auto core = weak.lock();
        if (core && core->holds(id)) tick(dt);
    });
    core_->hold(id, std::move(item));
    return {core_, id};
}

namespace {

// The completion of a scoped tween or read: runs only if the scope still holds the item.
template <class... Args>
auto whenTaken(std::weak_ptr<ScopeCore> weak, std::uint64_t id, std::function<void(Args...)> fn) {
    // The id is taken before fn is tested, so a tween without a completion function still leaves
    // the map when it ends.
    return [weak = std::move(weak), id, fn = std::move(fn)](Args... args) {
        auto core = weak.lock();
        if (core && core->take(id) && fn) fn(std::move(args)...);
    };
}

}  // namespace

ScopeHandle Scope::tween(DisplayObject& target, double ms, TweenProps end, Ease ease,
                         std::function<void()> onComplete) {
    if (!core_->tweens) return refuse("a tween");
    const auto id = core_->reserve();
    ScopeCore::Item item;
    item.kind = ScopeCore::Kind::Tween;
    item.tween = core_->tweens->to(target, ms, end, ease, whenTaken<>(core_, id, std::move(onComplete)));
    core_->hold(id, std::move(item));
    return {core_, id};
}

ScopeHandle Scope::tweenFrom(DisplayObject& target, double ms, TweenProps start, Ease ease,
                             std::function<void()> onComplete) {
    if (!core_->tweens) return refuse("a tween");
    const auto id = core_->reserve();
    ScopeCore::Item item;
    item.kind = ScopeCore::Kind::Tween;
    item.tween = core_->tweens->from(target, ms, start, ease, whenTaken<>(core_, id, std::move(onComplete)));
    core_->hold(id, std::move(item));
    return {core_, id};
}

ScopeHandle Scope::read(const Files& files, Root root, const std::string& relativePath,
                        std::function<void(ReadResult)> done) {
    const auto id = core_->reserve();
    // Held before the read starts: if the completion came back inside the call, it would find its
    // id and run instead of being taken for cancelled.
    core_->hold(id, ScopeCore::Item{});
    files.readAsync(root, relativePath, whenTaken<ReadResult>(core_, id, std::move(done)));
    return {core_, id};
}

ScopeHandle Scope::read(AssetLoader& loader, const std::string& fileName,
                        std::function<void(std::shared_ptr<Package>)> done) {
    const auto id = core_->reserve();
    core_->hold(id, ScopeCore::Item{});
    loader.load(fileName, whenTaken<std::shared_ptr<Package>>(core_, id, std::move(done)));
    return {core_, id};
}

// Counts pending items only, so entries waiting for a sweep are left out, and then adds the
// children's counts at every depth.
std::size_t ScopeCore::held() const {
    auto n = static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(), [](const auto& e) { return e.second.pending(); }));
    for (const auto& weak : children)
        if (auto child = weak.lock()) n += child->held();
    return n;
}

std::size_t Scope::held() const { return core_->held(); }


Scope::LifeToken Scope::lifeToken() const { return {core_, core_->generation}; }

bool Scope::stillLive(const LifeToken& life) {
    auto core = life.core.lock();
    return core && core->generation == life.generation;
}

}  // namespace pintalo
