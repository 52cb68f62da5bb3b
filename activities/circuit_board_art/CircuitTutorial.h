#pragma once
// The three-page tutorial of Circuit Board Art (`onBoarding`), shown over a model while the
// tutorial flag is set. `prev` and `next1` turn the pages; arriving at page 3 plays `tut`
// once, then its `okStart` once, and only a tap on `okStart` after that has finished ends the
// tutorial: the pages leave the screen, the flag is cleared and stored, and `onDone` runs.
// The music and sound-effect buttons stay as they are.

#include <functional>
#include <memory>

#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class ActivityFrame;
class Clip;

class CircuitTutorial {
public:
    static constexpr int Pages = 3;

    CircuitTutorial(ActivityFrame& frame, Clip& onBoarding, std::function<void()> onDone);
    ~CircuitTutorial();
    CircuitTutorial(const CircuitTutorial&) = delete;
    CircuitTutorial& operator=(const CircuitTutorial&) = delete;

    // Shows page 1 with `prev` hidden.
    void start();
    int page() const;
    bool okStartReady() const { return okReady_; }
    bool done() const { return done_; }

private:
    void wire(const char* name, void (CircuitTutorial::*step)());
    void prev();
    void next();
    void arriveAtLastPage();
    void finish();

    ActivityFrame& frame_;
    WeakHandle<Clip> pages_;
    std::function<void()> onDone_;
    WeakHandle<Clip> okStart_;
    bool okReady_ = false;
    bool done_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pintalo
