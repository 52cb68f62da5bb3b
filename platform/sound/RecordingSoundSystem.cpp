/*
 * Simulates playback against a clock that moves only in advanceTo(). start() works out an end time
 * from the file's length and adds the play to playing_; advanceTo() takes out the plays whose time
 * has come, records their ends and posts their completions. Each event goes to the listener as
 * soon as it is stored.
 */
#include "platform/sound/RecordingSoundSystem.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <system_error>

#include "platform/files/SafePath.h"
#include "platform/queue/MainQueue.h"
#include "platform/sound/Mp3Duration.h"

namespace pintalo {

RecordingSoundSystem::RecordingSoundSystem(MainQueue& queue, std::filesystem::path installDir)
    : SoundSystem(queue, std::move(installDir)) {}

void RecordingSoundSystem::record(SoundEvent::Kind kind, const std::string& file, int64_t timeMs) {
    events_.push_back(SoundEvent{kind, file, timeMs});
    // The reference points into events_, so it holds only until another event is added.
    if (listener_) listener_(events_.back());
}

int64_t RecordingSoundSystem::durationOf(const std::string& relativePath,
                                         const std::filesystem::path& file) {
    if (file.empty()) return 0;
    if (auto it = durations_.find(relativePath); it != durations_.end()) return it->second;
    int64_t ms = 0;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        reportUnplayable(relativePath, "no such file");
    } else if (auto length = mp3FileDurationMs(file); !length || *length <= 0) {
        reportUnplayable(relativePath, "not a readable MP3 file");
    } else {
        // Rounded to whole milliseconds: 100 frames of 1152 samples at 44100 Hz last 2612.24 ms
        // and give 2612.
        ms = static_cast<int64_t>(std::llround(*length));
    }
    // Failures are kept too, as 0, so an unreadable file is examined and reported once.
    durations_[relativePath] = ms;
    return ms;
}

int64_t RecordingSoundSystem::durationMs(const std::string& relativePath) {
    auto file = resolveInside(installDir_, relativePath);
    return file ? durationOf(relativePath, *file) : 0;
}

void RecordingSoundSystem::start(const State& channel, const std::filesystem::path& file, IfNotReady) {
    const int64_t length = durationOf(channel->file, file);
    record(SoundEvent::Kind::Play, channel->file, nowMs_);
    // Started at 500 with a length of 1200, a play ends at 1700. With length 0 it ends at the
    // current time but stays here until advanceTo() is next called, even with an unchanged time.
    playing_.push_back(Playing{channel, nowMs_ + length});
}

void RecordingSoundSystem::stopped(detail::ChannelState& channel) {
    std::erase_if(playing_, [&](const Playing& p) { return p.channel.get() == &channel; });
    record(SoundEvent::Kind::Stop, channel.file, nowMs_);
}

void RecordingSoundSystem::stoppedAll() {
    playing_.clear();
    record(SoundEvent::Kind::StopAll, {}, nowMs_);
}

void RecordingSoundSystem::advanceTo(int64_t ms) {
    nowMs_ = std::max(nowMs_, ms);
    std::vector<Playing> ended;
    std::erase_if(playing_, [&](const Playing& p) {
        if (p.endMs > nowMs_) return false;
        ended.push_back(p);
        return true;
    });
    // In the order the sounds end; sounds ending together in the order they started.
    std::stable_sort(ended.begin(), ended.end(),
                     [](const Playing& a, const Playing& b) { return a.endMs < b.endMs; });
    for (auto& p : ended) {
        p.channel->playing = false;
        // Stamped with the sound's own end, not the clock: a play due at 1700 is recorded at 1700
        // even when the clock jumps to 3000.
        record(SoundEvent::Kind::End, p.channel->file, p.endMs);
        // A stop between now and the step clears the completion, so it does not run.
        queue_.post([channel = p.channel] {
            // Taken out before the call, so the completion cannot run twice.
            auto done = std::exchange(channel->onComplete, {});
            if (done) done();
        });
    }
}

}  // namespace pintalo
