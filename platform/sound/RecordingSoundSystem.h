#pragma once
// The sound system of headless runs: no audio device. It records every play, stop and stopAll
// with the virtual time, and ends each sound after the file's real playing time in virtual
// time, as the clock is advanced. A file that cannot be read lasts no time and ends at the next
// advance. Every file is ready at once: no effect is skipped.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"

namespace pintalo {

struct SoundEvent {
    enum class Kind {
        Play,     // a channel started
        Stop,     // a playing channel was stopped through its handle
        StopAll,  // stopAll() was called
        End,      // a channel reached the end of its sound
    };
    Kind kind;
    std::string file;  // empty for StopAll
    int64_t timeMs;    // virtual time; for End, when the sound ended
};

class RecordingSoundSystem : public SoundSystem {
public:
    RecordingSoundSystem(MainQueue& queue, std::filesystem::path installDir);

    // Moves the virtual clock forward (never back). Sounds that have ended by then are marked
    // ended, in the order they end, and their completions are posted to the queue.
    void advanceTo(int64_t ms);
    int64_t now() const { return nowMs_; }

    const std::vector<SoundEvent>& events() const { return events_; }
    // Called for each event as it is recorded.
    void setListener(std::function<void(const SoundEvent&)> listener) { listener_ = std::move(listener); }

    // The playing time this system uses for a file (0 when it cannot be read).
    int64_t durationMs(const std::string& relativePath);

protected:
    void start(const State& channel, const std::filesystem::path& file, IfNotReady late) override;
    void stopped(detail::ChannelState& channel) override;
    void stoppedAll() override;

private:
    struct Playing {
        State channel;
        int64_t endMs;
    };
    void record(SoundEvent::Kind kind, const std::string& file, int64_t timeMs);
    int64_t durationOf(const std::string& relativePath, const std::filesystem::path& file);

    int64_t nowMs_ = 0;
    std::vector<Playing> playing_;
    std::map<std::string, int64_t> durations_;
    std::vector<SoundEvent> events_;
    std::function<void(const SoundEvent&)> listener_;
};

}  // namespace pintalo
