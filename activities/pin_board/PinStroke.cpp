#include "activities/pin_board/PinStroke.h"

#include "platform/display/Stage.h"
#include "platform/input/PointerEvents.h"

namespace pintalo {

PinStroke::~PinStroke() {
    *alive_ = false;
    end();
}

void PinStroke::begin(int pointerId) {
    end();
    live_ = true;
    pointer_ = pointerId;
    std::weak_ptr<bool> alive = alive_;
    move_ = stage_.addEventListener(PointerEvents::Move, [this, alive](Event& e) {
        if (alive.expired() || !live_ || e.pointerId != pointer_) return;
        if (onMove) onMove(e.stagePoint);
    });
    auto lift = [this, alive](Event& e) {
        if (alive.expired() || !live_ || e.pointerId != pointer_) return;
        end();
        if (onRelease) onRelease();
    };
    release_ = stage_.addEventListener(PointerEvents::Release, lift);
    cancel_ = stage_.addEventListener(PointerEvents::Cancel, lift);
}

void PinStroke::end() {
    if (!live_) return;
    live_ = false;
    stage_.removeEventListener(move_);
    stage_.removeEventListener(release_);
    stage_.removeEventListener(cancel_);
    move_ = release_ = cancel_ = 0;
}

}  // namespace pintalo
