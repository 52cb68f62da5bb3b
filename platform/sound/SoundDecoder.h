#pragma once
// Decodes sound files into SDL_mixer chunks on a thread of its own, so that neither opening
// nor decoding a file ever happens inside a frame. Files are decoded in the order asked for;
// each result is handed back through the MainQueue (the app thread takes it from there with
// take()). Asking again for a file already asked for does nothing.
//
// The decoder must be destroyed while the mixer is still open: its destructor lets the file
// being decoded finish, joins the thread and frees every chunk not taken.

#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace pintalo {

class MainQueue;

class SoundDecoder {
public:
    // A finished decode: a chunk, or null with the reason.
    struct Result {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    // Called on the app thread, through the queue, when `relativePath` is decoded.
    using Ready = std::function<void(const std::string& relativePath)>;

    SoundDecoder(MainQueue& queue, Ready ready);
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // Queues `file` to be decoded; its result is known as `relativePath`.
    void request(const std::string& relativePath, const std::filesystem::path& file);
    // The result of a finished decode, handed over once (the caller owns the chunk).
    std::optional<Result> take(const std::string& relativePath);

private:
    void work();
    void decodeUntilStopped();

    MainQueue& queue_;
    std::shared_ptr<Ready> ready_;  // the posted notices hold it weakly
    std::thread::id appThread_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::string, std::filesystem::path>> jobs_;
    std::map<std::string, Result> done_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace pintalo
