/*
 * Each raw step first updates the record of fingers down, then calls finger observers, pointer
 * observers, the active drag and last the target's listeners, all synchronously. Any of these
 * callbacks may re-enter and cancel or erase the pointer, so its id is looked up in pointers_
 * again after a round of callbacks. A finger the touch mode does not deliver is counted in
 * fingersDown_ but gets no entry in pointers_. Targets are kept as weak handles because a listener
 * may destroy them in the middle of a step.
 */
#include "platform/input/InputDispatcher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/display/Container.h"
#include "platform/input/PressReach.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

// Marks which pointer is being delivered for the length of one step, nested steps included.
class DispatchScope {
public:
    // saved_ takes the old value before the body overwrites the slot. If a listener of pointer 1
    // causes a step of pointer 2, the slot reads 2 during that step and 1 again afterwards, so a
    // later startDrag in that listener still picks pointer 1.
    DispatchScope(std::optional<int>& slot, int id) : slot_(slot), saved_(slot) { slot_ = id; }
    ~DispatchScope() { slot_ = saved_; }

private:
    std::optional<int>& slot_;
    std::optional<int> saved_;
};

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

InputDispatcher::InputDispatcher(Stage& stage) : stage_(stage) {}

InputDispatcher::~InputDispatcher() = default;

// Outside TouchPoint mode only the primary finger counts. With fingers 1 and 2 down, lifting 1
// does not promote 2; a new primary is chosen only when a finger lands while no other is down.
bool InputDispatcher::delivers(int id) const {
    if (mode_ == TouchMode::TouchPoint) return true;
    return primary_ && *primary_ == id;
}

void InputDispatcher::pointerDown(int id, Point p) {
    if (!finite(p)) {
        log::debug("input: press of pointer " + std::to_string(id) + " at a non-finite point ignored");
        return;
    }
    if (std::find(fingersDown_.begin(), fingersDown_.end(), id) != fingersDown_.end()) {
        log::debug("input: pointer " + std::to_string(id) + " pressed again without a release; the first press is cancelled");
        // This takes the id out of fingersDown_, so the push below cannot list it twice and leave
        // it counted as down after its single release.
        pointerCancel(id);
    }
    if (fingersDown_.empty()) primary_ = id;
    fingersDown_.push_back(id);
    hover_.erase(id);
    if (!delivers(id)) {
        notifyFingers();
        return;
    }

    // The entry exists before any callback runs, with pressDelivered false. An observer can
    // therefore cancel the gesture already, and the target gets no Cancel for a press it never
    // heard.
    pointers_[id] = Pointer{{}, p, false, false};
    lastPressed_ = id;
    DispatchScope scope(dispatching_, id);
    notifyFingers();
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    notifyObservers({PointerSample::Phase::Down, id, p, true});
    it = pointers_.find(id);
    if (it == pointers_.end() || it->second.cancelled) return;
    double reach = -1;
    WeakHandle<DisplayObject> target = reachedTarget(targetAt(p), p, reach);
    // Target and flags are stored before Press is fired, because a press listener may call
    // cancelGesture, which reads them to send Cancel to the right object.
    it->second.target = target;
    it->second.pressDelivered = true;
    it->second.reached = reach;
    fire(PointerEvents::Press, target, id, p);
}

void InputDispatcher::pointerMove(int id, Point p) {
    if (!finite(p)) {
        log::debug("input: move of pointer " + std::to_string(id) + " to a non-finite point ignored");
        return;
    }
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        if (std::find(fingersDown_.begin(), fingersDown_.end(), id) != fingersDown_.end()) return;  // not delivered
        hover_[id] = p;
        // In the other modes a hover while a finger is down only records its position; neither
        // observers nor targets hear it.
        if (mode_ != TouchMode::TouchPoint && !fingersDown_.empty()) return;
        DispatchScope scope(dispatching_, id);
        notifyObservers({PointerSample::Phase::Move, id, p, false});
        // A pointer that is not down can drag too, since startDrag may settle on the mouse.
        dragTo(id, p);
        fire(PointerEvents::Move, targetAt(p), id, p);
        return;
    }
    it->second.position = p;
    DispatchScope scope(dispatching_, id);
    notifyObservers({PointerSample::Phase::Move, id, p, true});
    dragTo(id, p);
    // A cancelled gesture stops here: observers and the drag have had the move, the target does
    // not get it.
    it = pointers_.find(id);
    if (it == pointers_.end() || it->second.cancelled || !it->second.pressDelivered) return;
    fire(PointerEvents::Move, it->second.target, id, p);
}

void InputDispatcher::pointerUp(int id, Point p) {
    if (!finite(p)) {
        log::debug("input: release of pointer " + std::to_string(id) + " at a non-finite point; released where it was");
        auto known = pointerPosition(id);
        p = known ? *known : Point{};
    }
    auto finger = std::find(fingersDown_.begin(), fingersDown_.end(), id);
    if (finger == fingersDown_.end()) {
        log::debug("input: release of pointer " + std::to_string(id) + " that is not down ignored");
        return;
    }
    fingersDown_.erase(finger);
    if (primary_ == id) primary_.reset();
    // Finger observers hear the lower count before anyone hears the release. PinchGuard relies on
    // this to run its held effects ahead of the Release and Tap listeners.
    notifyFingers();
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // a finger this mode does not deliver
    it->second.position = p;

    DispatchScope scope(dispatching_, id);
    notifyObservers({PointerSample::Phase::Up, id, p, false});
    dragTo(id, p);
    it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The entry is copied and erased before Release is fired, so listeners find the pointer up and
    // may press the same id again without losing the new entry. hover_ keeps the position for
    // pointerPosition.
    Pointer ptr = it->second;
    pointers_.erase(it);
    hover_[id] = p;
    if (ptr.cancelled || !ptr.pressDelivered) return;

    fire(PointerEvents::Release, ptr.target, id, p);
    DisplayObject* pressed = ptr.target.get();
    if (!pressed) return;  // destroyed: nothing to tap
    DisplayObject* under = stage_.objectUnderPoint(p);
    bool inside;
    if (pressed == &stage_) {
        inside = under == nullptr;
    } else {
        const Container* c = pressed->asContainer();
        // A release over a descendant of the pressed object still taps it: press a button's
        // background, let go over its label, and the button hears Tap. Pressing the label and
        // letting go over the background does not tap the label.
        inside = under && (under == pressed || (c && c->contains(*under)));
    }
    // Only a press that was redirected has reached at zero or more. With a reach of 20, a release
    // 12 pixels off the target's drawing still taps; an ordinary press keeps -1 and skips this
    // test.
    if (!inside && ptr.reached >= 0) inside = PressReach::edgeDistance(*pressed, p, ptr.reached).has_value();
    if (inside) fire(PointerEvents::Tap, ptr.target, id, p);
}

void InputDispatcher::pointerCancel(int id) {
    auto finger = std::find(fingersDown_.begin(), fingersDown_.end(), id);
    if (finger == fingersDown_.end()) return;
    fingersDown_.erase(finger);
    if (primary_ == id) primary_.reset();
    notifyFingers();
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    DispatchScope scope(dispatching_, id);
    notifyObservers({PointerSample::Phase::Cancel, id, it->second.position, false});
    cancelPointer(id, true);
}

// The entry stays in pointers_, marked cancelled, so the pointer's later steps still go to the
// observers.
void InputDispatcher::cancelGesture(int pointerId) { cancelPointer(pointerId, false); }

bool InputDispatcher::wheel(Point stagePoint, Point delta) {
    if (!finite(stagePoint) || !finite(delta)) {
        log::debug("input: a wheel step with a non-finite point ignored");
        return false;
    }
    // A copy, so that observers may come and go while they are asked.
    auto observers = wheelObservers_;
    for (auto it = observers.rbegin(); it != observers.rend(); ++it)
        if ((*it->second)(stagePoint, delta)) return true;
    return false;
}

InputDispatcher::ObserverId InputDispatcher::addWheelObserver(WheelObserver observer) {
    ObserverId id = nextObserverId_++;
    // The shared pointer keeps the function alive in the copy that wheel() walks, even when an
    // observer removes itself while it runs.
    wheelObservers_.emplace_back(id, std::make_shared<WheelObserver>(std::move(observer)));
    return id;
}

void InputDispatcher::removeWheelObserver(ObserverId id) {
    std::erase_if(wheelObservers_, [id](const auto& entry) { return entry.first == id; });
}

void InputDispatcher::cancelPointer(int id, bool fromPlatform) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Decided before the entry changes: a target that has already heard Cancel, or never heard the
    // press, is not told. Updating the entry before firing also makes a nested cancel from a
    // Cancel listener silent.
    bool tellTarget = !it->second.cancelled && it->second.pressDelivered;
    WeakHandle<DisplayObject> target = it->second.target;
    Point at = it->second.position;
    if (fromPlatform) {
        hover_[id] = at;
        pointers_.erase(it);
    } else {
        it->second.cancelled = true;
    }
    if (tellTarget) fire(PointerEvents::Cancel, target, id, at);
}

void InputDispatcher::pinchGesture(Event::Phase phase, Point centre, double scaleX, double scaleY) {
    if (mode_ != TouchMode::Gesture) return;
    // Written as !(scale > 0) so that NaN is refused along with zero and negative scales.
    if (!finite(centre) || !(scaleX > 0) || !(scaleY > 0) || !std::isfinite(scaleX) || !std::isfinite(scaleY)) {
        log::debug("input: pinch gesture with a bad centre or scale ignored");
        return;
    }
    // A pinch whose Begin never arrived is opened by its first event, at the object under that
    // event's centre.
    if (phase == Event::Phase::Begin || !pinchActive_) {
        pinchTarget_ = targetAt(centre);
        pinchActive_ = true;
    }
    // A local copy, since End clears the member before firing. A listener that then switches the
    // touch mode finds no open pinch and cannot cause a second End.
    WeakHandle<DisplayObject> target = pinchTarget_;
    if (phase == Event::Phase::End) {
        pinchActive_ = false;
        pinchTarget_.reset();
    }
    Event e;
    e.type = PointerEvents::Pinch;
    e.stagePoint = centre;
    e.scaleX = scaleX;
    e.scaleY = scaleY;
    e.phase = phase;
    fireEvent(e, target);
}

void InputDispatcher::setTouchMode(TouchMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    // The ids are collected first because cancelling erases from pointers_. Switching from
    // TouchPoint with fingers 1, 2 and 3 down, 1 being primary, drops 2 and 3; they stay in
    // fingersDown_, so their later moves are ignored and their releases only change the count.
    std::vector<int> dropped;
    for (const auto& [id, ptr] : pointers_)
        if (!delivers(id)) dropped.push_back(id);
    for (int id : dropped) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        DispatchScope scope(dispatching_, id);
        notifyObservers({PointerSample::Phase::Cancel, id, it->second.position, false});
        cancelPointer(id, true);
    }
    if (pinchActive_ && mode_ != TouchMode::Gesture) {
        // Close the open pinch so that its listeners see an end.
        WeakHandle<DisplayObject> target = pinchTarget_;
        pinchActive_ = false;
        pinchTarget_.reset();
        Event e;
        e.type = PointerEvents::Pinch;
        e.phase = Event::Phase::End;
        // With no centre from the platform, the end is placed at the target's own origin; a
        // destroyed target leaves the event's default point.
        if (auto pos = target ? std::optional<Point>(target->localToGlobal({})) : std::nullopt) e.stagePoint = *pos;
        fireEvent(e, target);
    }
}

InputDispatcher::ObserverId InputDispatcher::addPointerObserver(PointerObserver observer) {
    ObserverId id = nextObserverId_++;
    observers_.push_back(std::make_shared<ObserverEntry>(ObserverEntry{id, std::move(observer)}));
    return id;
}

void InputDispatcher::removePointerObserver(ObserverId id) {
    std::erase_if(observers_, [&](const std::shared_ptr<ObserverEntry>& e) {
        if (e->id != id) return false;
        // Erasing the entry does not reach a snapshot that notifyObservers is walking; the flag
        // does, so an observer removed by an earlier one is skipped in the same round. One added
        // during a round first hears the next step.
        e->removed = true;
        return true;
    });
}

void InputDispatcher::notifyObservers(const PointerSample& sample) {
    auto snapshot = observers_;
    for (const auto& e : snapshot)
        if (!e->removed) e->observer(sample);
}

void InputDispatcher::cancelContentGestures() {
    std::vector<int> ids;
    // Ids are gathered before any Cancel is fired, as listeners may change the map; cancelPointer
    // ignores an id that has gone by then.
    for (const auto& [id, ptr] : pointers_)
        if (!ptr.cancelled && !(dragPointer_ == id && drag_.active())) ids.push_back(id);
    for (int id : ids) cancelPointer(id, false);
}

int InputDispatcher::addFingerObserver(FingerObserver observer) {
    const int id = nextFingerObserver_++;
    fingerObservers_.emplace_back(id, std::make_shared<FingerObserver>(std::move(observer)));
    return id;
}

void InputDispatcher::removeFingerObserver(int id) {
    std::erase_if(fingerObservers_, [&](const auto& e) { return e.first == id; });
}

void InputDispatcher::notifyFingers() {
    const int down = static_cast<int>(fingersDown_.size());
    auto snapshot = fingerObservers_;
    for (const auto& [id, observer] : snapshot) {
        // Looks in the live list, so an observer removed earlier in this round is not called
        // although the snapshot still holds it.
        const bool still = std::any_of(fingerObservers_.begin(), fingerObservers_.end(),
                                       [&](const auto& e) { return e.first == id; });
        if (still) (*observer)(down);
    }
}

// Stored as a plain pointer, so a reach has to be removed before it is destroyed.
void InputDispatcher::addReach(PressReach& reach) { reaches_.push_back(&reach); }

void InputDispatcher::removeReach(PressReach& reach) { std::erase(reaches_, &reach); }

// Every registered reach is asked, and the nearest find wins: of finds at distances 8 and 5, the
// one at 5. On a tie the earlier registered stays, because the comparison is strict. When none
// finds anything, the target and the caller's reach of -1 are left as they were.
WeakHandle<DisplayObject> InputDispatcher::reachedTarget(WeakHandle<DisplayObject> target, Point p, double& reach) {
    const DisplayObject* pressed = target ? target.get() : &stage_;
    std::optional<PressReach::Found> best;
    double bestReach = -1;
    for (PressReach* r : std::vector<PressReach*>(reaches_)) {
        auto found = r->redirect(*pressed, p);
        if (found && (!best || found->distance < best->distance)) {
            best = found;
            bestReach = r->reach();
        }
    }
    if (!best) return target;
    reach = bestReach;
    return best->target->weak();
}

// True also for fingers that are cancelled or not delivered, unlike pressedTarget.
bool InputDispatcher::isDown(int pointerId) const {
    return std::find(fingersDown_.begin(), fingersDown_.end(), pointerId) != fingersDown_.end();
}

DisplayObject* InputDispatcher::pressedTarget(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || it->second.cancelled) return nullptr;
    return it->second.target.get();
}

std::optional<Point> InputDispatcher::pointerPosition(int pointerId) const {
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) return it->second.position;
    if (auto it = hover_.find(pointerId); it != hover_.end()) return it->second;
    return std::nullopt;
}

WeakHandle<DisplayObject> InputDispatcher::targetAt(Point stagePoint) {
    DisplayObject* o = stage_.objectUnderPoint(stagePoint);
    return o ? o->weak() : stage_.weak();
}

void InputDispatcher::fire(const char* type, const WeakHandle<DisplayObject>& target, int id, Point stagePoint) {
    Event e;
    e.type = type;
    e.pointerId = id;
    e.stagePoint = stagePoint;
    fireEvent(e, target);
}

void InputDispatcher::fireEvent(Event& e, const WeakHandle<DisplayObject>& target) {
    // A target destroyed since the press leaves the event to the stage.
    DisplayObject* t = target ? target.get() : &stage_;
    e.target = t->weak();
    std::vector<WeakHandle<DisplayObject>> chain;
    for (DisplayObject* o = t; o; o = o->parent()) chain.push_back(o->weak());
    // An object detached from the stage has a parent chain that ends elsewhere; the stage is added
    // so that its listeners still hear the event.
    if (!chain.back().refersTo(&stage_)) chain.push_back(stage_.weak());
    for (const auto& h : chain) {
        DisplayObject* o = h.get();
        if (!o) continue;
        o->deliverEvent(e);
        if (e.propagationStopped) break;
    }
}

void InputDispatcher::startDrag(DisplayObject& object, std::optional<Rect> bounds, DragAnchor anchor) {
    std::optional<int> id = dispatching_;
    // The last pressed pointer counts only while it has an entry in pointers_, that is, while it
    // is down and delivered.
    if (!id && lastPressed_ && pointers_.count(*lastPressed_)) id = lastPressed_;
    if (!id) id = 0;
    // Without a known pointer position the grab is at the reference point, so nothing jumps.
    std::optional<Point> at = pointerPosition(*id);
    Point grab = at ? *at : object.localToGlobal({0, 0});
    dragPointer_ = *id;
    drag_.start(object, grab, bounds, anchor == DragAnchor::Center);
}

void InputDispatcher::stopDrag() {
    drag_.stop();
    dragPointer_.reset();
}

bool InputDispatcher::isDragging() const { return drag_.active(); }

void InputDispatcher::dragTo(int id, Point stagePoint) {
    if (dragPointer_ != id) return;
    // A drag that ended by itself, as when its object was destroyed, is noticed at the pointer's
    // next step, which then frees the pointer.
    if (!drag_.active()) {
        dragPointer_.reset();
        return;
    }
    drag_.pointerMoved(stagePoint);
}

}  // namespace pintalo
