#pragma once
// A stroke on a pin board: from a press on a pin, the pressing pointer's moves and its release
// are followed on the whole stage until the stroke ends. What a move does (the rubber band,
// reaching a pin) is the activity's rule.

#include <functional>
#include <memory>

#include "platform/display/EventListeners.h"
#include "platform/display/Geometry.h"

namespace pintalo {

class Stage;

class PinStroke {
public:
    explicit PinStroke(Stage& stage) : stage_(stage) {}
    ~PinStroke();
    PinStroke(const PinStroke&) = delete;
    PinStroke& operator=(const PinStroke&) = delete;

    // A move of the stroke's pointer, in stage pixels.
    std::function<void(Point stagePoint)> onMove;
    // The stroke's pointer went up (or the platform cancelled it); the stroke has ended.
    std::function<void()> onRelease;

    void begin(int pointerId);
    // Stops following moves and the release.
    void end();
    bool live() const { return live_; }
    int pointerId() const { return pointer_; }

private:
    Stage& stage_;
    bool live_ = false;
    int pointer_ = 0;
    ListenerId move_ = 0;
    ListenerId release_ = 0;
    ListenerId cancel_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pintalo
