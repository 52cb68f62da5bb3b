/*
 * Follows one pointer across the whole stage from a press to its release or cancel, handing its
 * moves to onMove; begin first ends any stroke still running.
 */
#include "activities/pin_board/PinStroke.h"

#include "platform/display/Stage.h"
#include "platform/input/PointerEvents.h"

namespace pintalo {

void PinStroke::begin(int pointerId) {
    end();
    live_ = true;
    pointer_ = pointerId;
    scope_.listen(stage_, PointerEvents::Move, [this](Event& e) {
        if (live_ && e.pointerId == pointer_ && onMove) onMove(e.stagePoint);
    });
    auto lift = [this](Event& e) {
        if (!live_ || e.pointerId != pointer_) return;
        // Ended before the callback, so onRelease may begin a new stroke without this call
        // clearing it.
        end();
        if (onRelease) onRelease();
    };
    scope_.listen(stage_, PointerEvents::Release, lift);
    scope_.listen(stage_, PointerEvents::Cancel, lift);
}

void PinStroke::end() {
    live_ = false;
    scope_.clear();
}

}  // namespace pintalo
