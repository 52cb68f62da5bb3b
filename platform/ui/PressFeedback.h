#pragma once
// Buttons answer the finger at once: the button under a press sinks a little (drawn at about
// 0.94 of its size, in a short tween) while the finger is down, and springs back when it
// lifts or when the press is taken away (a scroll view taking the drag). Only the drawing
// changes: the button's layout, size and hit area do not, and no event is added or held back.
//
// Which object is "the button" for a pressed target is the app's to say (a picker); the
// stage hears every press, release and cancel, so one PressFeedback serves the whole screen.

#include <functional>
#include <map>

#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class PressFeedback {
public:
    // The button that a press on `target` sinks, or null for none.
    using Picker = std::function<DisplayObject*(DisplayObject& target)>;

    static constexpr double kPressedScale = 0.94;
    static constexpr double kSinkMs = 70;
    static constexpr double kSpringMs = 180;

    PressFeedback(Stage& stage, Scheduler& scheduler, Picker picker);
    ~PressFeedback();
    PressFeedback(const PressFeedback&) = delete;
    PressFeedback& operator=(const PressFeedback&) = delete;

    // The buttons sunk or springing back (for tests).
    int moving() const { return static_cast<int>(buttons_.size()); }

private:
    struct Motion {
        WeakHandle<DisplayObject> button;
        double from = 1, to = 1, ms = 0, elapsed = 0;
        bool spring = false;
        int pointers = 0;  // fingers holding it down
    };

    void press(const Event& e);
    void lift(const Event& e);
    void tick(double dtMs);
    void ensureTicking();

    Stage& stage_;
    Scheduler& scheduler_;
    Picker picker_;
    std::vector<ListenerId> listeners_;
    std::map<DisplayObject*, Motion> buttons_;   // keyed by the object while its handle lives
    std::map<int, WeakHandle<DisplayObject>> held_;  // pointer -> the button it pressed
    TimerHandle ticker_;
};

}  // namespace pintalo
