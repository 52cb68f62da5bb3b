#pragma once
// Recognises a two-finger pinch from individual touch points. With two fingers down it
// reports Begin, then Change with the centre between the fingers and the incremental scale
// (finger distance now / distance at the previous report), then End when a finger lifts.
// The product of the Change factors is the whole pinch's distance ratio, so a listener can
// scale by each factor in turn. A third finger is ignored; after an End the remaining
// finger and a new one start a new pinch.

#include <functional>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/input/InputDispatcher.h"

namespace pintalo {

class PinchRecognizer {
public:
    struct Update {
        Event::Phase phase = Event::Phase::Begin;
        Point centre;        // stage pixels
        double scale = 1;    // Change: step since the previous report; Begin and End: 1
    };

    PinchRecognizer() = default;
    ~PinchRecognizer();
    PinchRecognizer(const PinchRecognizer&) = delete;
    PinchRecognizer& operator=(const PinchRecognizer&) = delete;

    // Called for every Begin, Change and End.
    std::function<void(const Update&)> onPinch;

    // Follows the dispatcher's touch points (it needs TouchMode::TouchPoint to see two
    // fingers). With an area, only fingers that go down inside the area's on-screen bounds
    // count. The dispatcher must outlive the attachment; destroying the recogniser detaches.
    void attach(InputDispatcher& input, const DisplayObject* area = nullptr);
    void detach();
    bool attached() const { return input_ != nullptr; }

    // Direct feeding, in stage pixels (what attach() does for each pointer step).
    void touchDown(int id, Point stagePoint);
    void touchMove(int id, Point stagePoint);
    void touchUp(int id, Point stagePoint);

    bool isPinching() const { return pinching_; }

private:
    struct Finger {
        int id;
        Point position;
    };
    Finger* find(int id);
    void begin();
    void end();
    double distance() const;
    Point centre() const;
    void emit(Event::Phase phase, double scale);

    std::vector<Finger> fingers_;  // the first two are the pinching pair
    bool pinching_ = false;
    double lastDistance_ = 0;
    InputDispatcher* input_ = nullptr;
    InputDispatcher::ObserverId observer_ = 0;
    WeakHandle<DisplayObject> area_;
    bool hasArea_ = false;
};

}  // namespace pintalo
