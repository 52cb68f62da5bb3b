#pragma once
// Named-event listeners kept by the object that fires them. Adding or removing listeners
// while an event is being delivered is safe: delivery works on a copy of the list and skips
// listeners removed in the meantime; a listener added meanwhile hears the next event.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class DisplayObject;

struct Event {
    std::string type;
    WeakHandle<DisplayObject> target;  // where the event started
    DisplayObject* currentTarget = nullptr;  // whose listeners are being called
    Point stagePoint;                        // pointer events: position in stage pixels
    int pointerId = 0;
    // Pinch gestures: the incremental scale since the previous event, and the phase.
    double scaleX = 1, scaleY = 1;
    enum class Phase { None, Begin, Change, End } phase = Phase::None;
    bool propagationStopped = false;

    void stopPropagation() { propagationStopped = true; }
};

using ListenerId = uint64_t;
using Listener = std::function<void(Event&)>;

class EventListeners {
public:
    ListenerId add(std::string type, Listener listener);
    void remove(ListenerId id);
    void removeAllOfType(const std::string& type);
    void clear();
    bool has(const std::string& type) const;
    // Calls this object's listeners of the event's type, in the order they were added.
    // `alive` is checked before each call so that delivery stops once the owner is gone.
    void deliver(Event& event, const std::function<bool()>& alive) const;

private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    static ListenerId nextId_;
};

}  // namespace pintalo
