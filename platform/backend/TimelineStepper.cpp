/*
 * Works out which frame boundaries passed since the last call and advances the playing clips for
 * them. The rates in use give a time-sorted list of due steps, and each step walks the stage again
 * for clips of its rate. Only lastMs_ is kept between calls, and nextDue counts from it.
 */
#include "platform/backend/TimelineStepper.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Stage.h"

namespace pintalo {
namespace {

// Keeps boundary arithmetic stable when a time lands exactly on a boundary.
constexpr double kEpsilon = 1e-7;

// Index of the last boundary at or before ms: at rate 25, 100 ms gives floor(2.5) = 2.
int64_t stepIndex(double ms, double rate) { return static_cast<int64_t>(std::floor(ms * rate / 1000.0 + kEpsilon)); }

template <class Fn>
void forEachPlayingClip(const DisplayObject& o, Fn&& fn) {
    const Container* c = o.asContainer();
    if (!c) return;
    if (auto* clip = dynamic_cast<const Clip*>(c); clip && clip->isPlaying() && clip->packageLoaded() &&
                                                   clip->frameRate() > 0)
        fn(*clip);
    // Children are visited even when their parent clip is stopped.
    for (const auto& child : c->children()) forEachPlayingClip(*child, fn);
}

}  // namespace

int TimelineStepper::advanceTo(Stage& stage, double nowMs) {
    if (nowMs <= lastMs_) return 0;
    std::set<double> rates;
    forEachPlayingClip(stage, [&](const Clip& clip) { rates.insert(clip.frameRate()); });

    // Every step due in (lastMs_, nowMs], as (time, rate), oldest first.
    struct Due {
        double time;
        double rate;
    };
    std::vector<Due> due;
    for (double rate : rates) {
        int64_t first = stepIndex(lastMs_, rate) + 1;
        int64_t last = stepIndex(nowMs, rate);
        // At rate 20, going from 0 to 1000 ms makes steps 1 to 20 due; first becomes 17, so 1 to
        // 16 are dropped.
        first = std::max(first, last - kMaxCatchUp + 1);
        for (int64_t k = first; k <= last; ++k) due.push_back({k * 1000.0 / rate, rate});
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.time < b.time; });
    // Set before any clip advances, so a nested call for the same time returns 0.
    lastMs_ = nowMs;

    int advances = 0;
    for (const Due& step : due) {
        std::vector<WeakHandle<Clip>> clips;
        forEachPlayingClip(stage, [&](const Clip& clip) {
            if (clip.frameRate() == step.rate) clips.push_back(clip.weakAs<Clip>());
        });
        for (auto& handle : clips) {
            Clip* clip = handle.get();
            if (!clip || !clip->isPlaying() || clip->stage() != &stage) continue;
            clip->advance();
            ++advances;
        }
    }
    return advances;
}

std::optional<double> TimelineStepper::nextDue(const Stage& stage) const {
    std::optional<double> next;
    forEachPlayingClip(stage, [&](const Clip& clip) {
        double rate = clip.frameRate();
        // With lastMs_ at 100 and rate 25 this is (2 + 1) * 40 = 120 ms.
        double t = (stepIndex(lastMs_, rate) + 1) * 1000.0 / rate;
        if (!next || t < *next) next = t;
    });
    return next;
}

}  // namespace pintalo
