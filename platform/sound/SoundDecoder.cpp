#include "platform/sound/SoundDecoder.h"

#include <SDL_thread.h>
#include <malloc.h>

#include <cassert>

#include "platform/queue/MainQueue.h"

namespace pintalo {

SoundDecoder::SoundDecoder(MainQueue& queue, Ready ready)
    : queue_(queue),
      ready_(std::make_shared<Ready>(std::move(ready))),
      appThread_(std::this_thread::get_id()),
      thread_([this] { work(); }) {}

SoundDecoder::~SoundDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
    ready_.reset();
    for (auto& [path, result] : done_) {
        if (result.chunk) Mix_FreeChunk(result.chunk);
    }
}

void SoundDecoder::request(const std::string& relativePath, const std::filesystem::path& file) {
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(relativePath, file);
    }
    wake_.notify_one();
}

std::optional<SoundDecoder::Result> SoundDecoder::take(const std::string& relativePath) {
    std::lock_guard lock(mutex_);
    auto it = done_.find(relativePath);
    if (it == done_.end()) return std::nullopt;
    Result result = it->second;
    done_.erase(it);
    return result;
}

void SoundDecoder::work() {
    decodeUntilStopped();
    // SDL keeps an error message per thread; only its own threads free theirs at their end.
    SDL_TLSCleanup();
}

void SoundDecoder::decodeUntilStopped() {
    for (;;) {
        std::pair<std::string, std::filesystem::path> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Opening and decoding a file takes tens of milliseconds (a minute of music): never
        // on the app thread, where it would hold up a frame.
        assert(std::this_thread::get_id() != appThread_);
        Result result;
        result.chunk = Mix_LoadWAV(job.second.c_str());
        if (!result.chunk) result.error = Mix_GetError();
#ifdef __GLIBC__
        // This thread allocates from a heap of its own, which keeps the pages the decoding
        // went through (a minute of music grows its buffer several times); given back.
        malloc_trim(0);
#endif
        {
            std::lock_guard lock(mutex_);
            done_[job.first] = result;
        }
        std::weak_ptr<Ready> ready = ready_;
        queue_.post([ready, path = job.first] {
            if (auto call = ready.lock()) (*call)(path);
        });
    }
}

}  // namespace pintalo
