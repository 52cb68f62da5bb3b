#pragma once
// A few threads, shared by every renderer of the process, that paint the bands of one frame
// at once. The calling thread paints bands too and returns when every band is done, so a
// frame is still drawn within one call of the loop.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pintalo {

class BandWorkers {
public:
    // The process's workers, started when first asked for: as many painters (this thread
    // included) as there are processors this process may use, at most kMaxPainters.
    // PINTALO_PAINTERS=N in the environment asks for N (1: every frame on this thread alone).
    static BandWorkers& shared();

    static constexpr int kMaxPainters = 4;
    // Work of a frame is cut into this many jobs for each painter, so that jobs of very
    // different cost even out.
    static constexpr int kJobsPerPainter = 2;

    explicit BandWorkers(int painters);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Painters, this thread included.
    int painters() const { return static_cast<int>(threads_.size()) + 1; }
    // Runs job(0) .. job(count - 1), each once, spread over the workers and this thread.
    void run(int count, const std::function<void(int)>& job);

private:
    void work();
    // Takes and runs jobs of the current batch until none is left.
    void drain(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> threads_;
    std::mutex turn_;  // held by the caller whose batch runs
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0, next_ = 0, finished_ = 0;
    unsigned long batch_ = 0;
    bool stopping_ = false;
};

}  // namespace pintalo
