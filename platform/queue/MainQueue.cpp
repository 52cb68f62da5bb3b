/*
 * Keeps posted steps in a vector under a mutex and swaps the whole vector out to run it, so steps
 * and the wake hook run with the mutex released and may call post themselves.
 */
#include "platform/queue/MainQueue.h"

namespace pintalo {

void MainQueue::post(Step step) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        steps_.push_back(std::move(step));
        wake = wake_;
    }
    if (wake) wake();
}

int MainQueue::drain() {
    std::vector<Step> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(steps_);
    }
    for (auto& step : batch) step();
    return static_cast<int>(batch.size());
}

bool MainQueue::empty() const {
    std::lock_guard lock(mutex_);
    return steps_.empty();
}

void MainQueue::setWakeHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(hook);
}

}  // namespace pintalo
