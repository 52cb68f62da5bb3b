#pragma once
// Sound playback: every play starts the file from its beginning on a new channel. The end of a
// sound is reported on the app thread, through the MainQueue the system is given, on a later
// step than the play.
//
// A system may need time to ready a file (the window's decodes it on a worker): prepare()
// asks for that ahead of the first play. Music (play) starts as soon as its file is ready,
// its channel reading as playing meanwhile; an effect (playEffect) not ready at once is
// skipped, with one log line, rather than waited for.
//
// A sound file that cannot be read plays as silence: one debug-log line names the file (once
// per file), and the silent channel ends on the next step of the app loop, like a sound of no
// length. Callers that loop a sound from its completion therefore replay it at most once per
// loop turn.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundChannel.h"

namespace pintalo {

class MainQueue;

class SoundSystem {
public:
    SoundSystem(MainQueue& queue, std::filesystem::path installDir);
    // Channels that outlive the system read as stopped and never complete.
    virtual ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Plays a file given relative to the installation directory, e.g. "Sounds/Bg.mp3", as
    // soon as it is ready.
    SoundChannel play(const std::string& relativePath, std::function<void()> onComplete = {});
    // Plays a short effect now, or not at all when its file is not ready yet.
    SoundChannel playEffect(const std::string& relativePath);
    // Readies the files for playing without delay, in the background where that takes time.
    void prepare(const std::vector<std::string>& relativePaths);
    // Stops every channel; none of them completes.
    void stopAll();

protected:
    using State = std::shared_ptr<detail::ChannelState>;
    // What a play does when its file is not ready yet.
    enum class IfNotReady { Wait, Skip };

    // Starts the sound of a new channel (already marked playing). An empty file means the path
    // was refused (already logged) and the channel is to play silence. An implementation that
    // cannot play a file calls playSilently.
    virtual void start(const State& channel, const std::filesystem::path& file, IfNotReady late) = 0;
    // Begins readying a file (a path inside the installation directory). Systems that play
    // files at once need nothing.
    virtual void prepareFile(const std::string& relativePath, const std::filesystem::path& file);
    // A playing channel was stopped through its handle (already marked stopped).
    virtual void stopped(detail::ChannelState& channel) = 0;
    // Every channel was stopped (all already marked stopped).
    virtual void stoppedAll() = 0;

    // Ends the channel now and calls its completion, unless it was stopped meanwhile.
    static void deliverEnd(detail::ChannelState& channel);
    // The channel plays nothing and ends on a later step.
    void playSilently(const State& channel);
    // Logs that a sound cannot be played, once per file.
    void reportUnplayable(const std::string& relativePath, const std::string& why);

    MainQueue& queue_;
    const std::filesystem::path installDir_;

private:
    friend class SoundChannel;
    SoundChannel startChannel(const std::string& relativePath, std::function<void()> onComplete, IfNotReady late);
    void channelStopped(detail::ChannelState& channel) { stopped(channel); }

    uint64_t nextSerial_ = 1;
    std::vector<std::weak_ptr<detail::ChannelState>> live_;
    std::vector<std::string> reported_;
};

}  // namespace pintalo
