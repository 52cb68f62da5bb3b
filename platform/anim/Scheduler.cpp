#include "platform/anim/Scheduler.h"

#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace pintalo {

// Everything the scheduler knows lives here, shared with nobody but held weakly by handles, so
// a handle can tell that its scheduler is gone. An advance holds a strong reference for its
// duration, so a step that destroys the Scheduler does not pull the state out from under it.
struct SchedulerCore {
    struct Tick {
        std::shared_ptr<std::function<void(double)>> fn;
        double lastMs = 0;
    };

    double now = 0;
    std::uint64_t nextId = 1;
    bool alive = true;
    bool advancing = false;
    // Ordered by due time, then by id, which grows with every scheduling: equal due times
    // run in the order they were scheduled.
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> queue;
    std::unordered_map<std::uint64_t, double> dueOf;
    std::map<std::uint64_t, Tick> ticks;

    void cancel(std::uint64_t id) {
        // The step is taken out before it is destroyed: its captures may own other handles
        // whose destructors cancel more steps of this same core.
        std::function<void()> step;
        std::shared_ptr<std::function<void(double)>> tick;
        if (auto due = dueOf.find(id); due != dueOf.end()) {
            auto node = queue.extract({due->second, id});
            dueOf.erase(due);
            if (node) step = std::move(node.mapped());
        } else if (auto it = ticks.find(id); it != ticks.end()) {
            tick = std::move(it->second.fn);
            ticks.erase(it);
        }
    }
    bool pending(std::uint64_t id) const { return dueOf.count(id) || ticks.count(id); }
};

TimerHandle::~TimerHandle() { cancel(); }

TimerHandle::TimerHandle(TimerHandle&& other) noexcept
    : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {
    other.core_.reset();
}

TimerHandle& TimerHandle::operator=(TimerHandle&& other) noexcept {
    if (this != &other) {
        cancel();
        core_ = std::move(other.core_);
        other.core_.reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void TimerHandle::cancel() {
    auto core = core_.lock();
    core_.reset();
    auto id = std::exchange(id_, 0);
    if (core && id) core->cancel(id);
}

bool TimerHandle::pending() const {
    auto core = core_.lock();
    return core && id_ && core->pending(id_);
}

Scheduler::Scheduler(double startMs) : core_(std::make_shared<SchedulerCore>()) {
    core_->now = std::isfinite(startMs) ? startMs : 0;
}

Scheduler::~Scheduler() {
    core_->alive = false;
    // Moved out first: destroying the steps may cancel handles of this core re-entrantly.
    auto queue = std::move(core_->queue);
    auto ticks = std::move(core_->ticks);
    core_->queue.clear();
    core_->dueOf.clear();
    core_->ticks.clear();
}

double Scheduler::now() const { return core_->now; }

TimerHandle Scheduler::after(double ms, std::function<void()> step) {
    if (!step) return {};
    if (std::isnan(ms)) {
        log::debug("Scheduler: delay is not a number, running at once");
        ms = 0;
    }
    double due = core_->now + std::max(ms, 0.0);
    auto id = core_->nextId++;
    core_->queue.emplace(std::make_pair(due, id), std::move(step));
    core_->dueOf.emplace(id, due);
    return TimerHandle(core_, id);
}

TimerHandle Scheduler::everyFrame(std::function<void(double dtMs)> tick) {
    if (!tick) return {};
    auto id = core_->nextId++;
    core_->ticks.emplace(id, SchedulerCore::Tick{std::make_shared<std::function<void(double)>>(std::move(tick)),
                                                 core_->now});
    return TimerHandle(core_, id);
}

void Scheduler::advanceTo(double nowMs) {
    auto core = core_;
    // A step that advanced the clock itself would run later steps before earlier ones
    // finished and then wind time back; the loop alone moves time.
    if (core->advancing) {
        log::debug("Scheduler: advance from inside a step or tick ignored");
        return;
    }
    core->advancing = true;
    struct Done {
        SchedulerCore& c;
        ~Done() { c.advancing = false; }
    } done{*core};
    if (std::isnan(nowMs)) {
        log::debug("Scheduler: advance to a time that is not a number ignored");
        nowMs = core->now;
    }
    nowMs = std::max(nowMs, core->now);

    while (core->alive && !core->queue.empty() && core->queue.begin()->first.first <= nowMs) {
        // The step leaves the queue before it runs, so it is no longer pending while it runs
        // and cancelling it from inside is a no-op rather than self-destruction.
        auto node = core->queue.extract(core->queue.begin());
        core->dueOf.erase(node.key().second);
        core->now = node.key().first;
        node.mapped()();
    }
    if (!core->alive) return;
    core->now = nowMs;

    std::vector<std::uint64_t> ids;
    ids.reserve(core->ticks.size());
    for (const auto& [id, tick] : core->ticks) ids.push_back(id);
    for (auto id : ids) {
        if (!core->alive) return;
        auto it = core->ticks.find(id);
        if (it == core->ticks.end()) continue;  // cancelled by an earlier tick of this frame
        auto fn = it->second.fn;                // keeps the tick alive if it cancels itself
        double dt = nowMs - it->second.lastMs;
        it->second.lastMs = nowMs;
        (*fn)(dt);
    }
}

std::optional<double> Scheduler::nextDue() const {
    if (core_->queue.empty()) return std::nullopt;
    return core_->queue.begin()->first.first;
}

bool Scheduler::hasFrameTicks() const { return !core_->ticks.empty(); }

}  // namespace pintalo
