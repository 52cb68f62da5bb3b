/*
 * Settles each gesture in one of two ways: commit runs the held effects and forgets the undos,
 * while a second finger runs the undos and drops the held effects. The dispatcher reports a new
 * finger before its press is delivered, so press listeners calling undoable or hold already meet
 * the updated count.
 */
#include "platform/input/PinchGuard.h"

#include "platform/input/InputDispatcher.h"

namespace pintalo {

PinchGuard::PinchGuard(InputDispatcher& input, Scope& scope) : input_(input), timers_(scope) {
    observer_ = input_.addFingerObserver([this](int down) { fingers(down); });
}

PinchGuard::~PinchGuard() { input_.removeFingerObserver(observer_); }

void PinchGuard::undoable(std::function<void()> undo) {
    if (down_ == 0 || pinching_ || !undo) return;
    undo_.push_back(std::move(undo));
}

void PinchGuard::hold(std::function<void()> effect) {
    if (!effect) return;
    if (down_ == 0) {
        effect();
        return;
    }
    if (pinching_) return;
    held_.push_back(std::move(effect));
    // Only the first held effect starts the timer; one added 100 ms later runs with it, after just
    // 50 ms.
    if (held_.size() == 1) timers_.after(kHoldMs, [this] { commit(); });
}

void PinchGuard::fingers(int down) {
    const int before = down_;
    down_ = down;
    if (before == 0 && down > 0) {
        pinching_ = false;
        undo_.clear();
    }
    if (down >= 2 && before < down && !pinching_) secondFinger();
    if (down < before && !pinching_) commit();  // the first finger lifted alone
    if (down == 0) {
        undo_.clear();
        pinching_ = false;
    }
}

void PinchGuard::secondFinger() {
    // Set before the undos run, so anything they pass to undoable or hold is dropped.
    pinching_ = true;
    timers_.clear();
    held_.clear();
    auto undo = std::move(undo_);
    undo_.clear();
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
    input_.cancelContentGestures();
}

void PinchGuard::commit() {
    timers_.clear();
    undo_.clear();
    auto held = std::move(held_);
    held_.clear();
    for (auto& effect : held) effect();
}

}  // namespace pintalo
