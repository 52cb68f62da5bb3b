/*
 * Runs a numbered set of jobs on a fixed pool of threads plus the caller. run publishes the job
 * pointer, the count and a new batch number under mutex_, wakes the workers and joins them in
 * drain, where each thread takes the next index under the lock and runs it unlocked. It returns
 * once finished_ reaches count_, so the job needs to live only as long as the call.
 */
#include "platform/render/BandWorkers.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>

namespace pintalo {

namespace {
int usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}
}  // namespace

BandWorkers& BandWorkers::shared() {
    static BandWorkers workers([] {
        if (const char* asked = std::getenv("PINTALO_PAINTERS"); asked && std::atoi(asked) > 0)
            return std::min(std::atoi(asked), kMaxPainters);
        return std::min(usableProcessors(), kMaxPainters);
    }());
    return workers;
}

BandWorkers::BandWorkers(int painters) {
    // Counting starts at 1 because the calling thread paints too: 4 painters make 3 threads, and 1
    // or less makes none.
    for (int i = 1; i < painters; ++i) threads_.emplace_back([this] { work(); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void BandWorkers::run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    // One batch at a time: a caller that finds the workers busy (another renderer's frame on
    // another thread) runs its jobs itself.
    std::unique_lock<std::mutex> turn(turn_, std::try_to_lock);
    if (threads_.empty() || count == 1 || !turn.owns_lock()) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &job;
    count_ = count;
    next_ = finished_ = 0;
    ++batch_;
    wake_.notify_all();
    drain(lock);
    // When drain returns, every job has been taken but workers may still be running theirs;
    // leaving now would let the job go away under them.
    done_.wait(lock, [this] { return finished_ == count_; });
    job_ = nullptr;
    count_ = 0;
}

void BandWorkers::drain(std::unique_lock<std::mutex>& lock) {
    while (job_ && next_ < count_) {
        const int i = next_++;
        const std::function<void(int)>& job = *job_;
        lock.unlock();
        job(i);
        lock.lock();
        if (++finished_ == count_) done_.notify_all();
    }
}

void BandWorkers::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    unsigned long seen = 0;
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || (batch_ != seen && job_ && next_ < count_); });
        if (stopping_) return;
        seen = batch_;
        drain(lock);
    }
}

}  // namespace pintalo
