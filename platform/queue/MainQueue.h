#pragma once
// Steps posted to run later on the app's one thread. Any thread may post (the audio thread
// hands over sound-finished notices this way); only the app loop drains, between frames.

#include <functional>
#include <mutex>
#include <vector>

namespace pintalo {

class MainQueue {
public:
    using Step = std::function<void()>;

    // Queues a step for a later turn of the loop; never runs it inside this call.
    void post(Step step);

    // Runs the steps that were queued before this call, in posting order. Steps posted
    // while draining wait for the next drain, so a step that re-posts itself cannot starve
    // input and rendering. Returns how many ran.
    int drain();

    bool empty() const;

    // Called after each post, from the posting thread; the window backend uses it to wake
    // its event wait.
    void setWakeHook(std::function<void()> hook);

private:
    mutable std::mutex mutex_;
    std::vector<Step> steps_;
    std::function<void()> wake_;
};

}  // namespace pintalo
