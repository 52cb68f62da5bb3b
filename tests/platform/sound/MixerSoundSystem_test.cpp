#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"
#include "platform/sound/MixerSoundSystem.h"

namespace fs = std::filesystem;
using namespace pintalo;
using Clock = std::chrono::steady_clock;

namespace {

// Real SDL_mixer playback on SDL's "dummy" audio driver, which consumes samples at the real
// rate without a sound card.
class MixerSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() /
               ("pintalo-mixer-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "Sounds");
        fs::copy_file(fs::path(PINTALO_TEST_DATA) / "beep.mp3", dir_ / "Sounds/beep.mp3");
        fs::copy_file(fs::path(PINTALO_TEST_DATA) / "beep_long.mp3", dir_ / "Sounds/long.mp3");
        fs::copy_file(fs::path(PINTALO_TEST_DATA) / "beep.mp3", dir_ / "Sounds/effect.mp3");
        fs::copy_file(fs::path(PINTALO_TEST_DATA) / "beep_long.mp3", dir_ / "Sounds/music.mp3");
        sound_ = std::make_unique<MixerSoundSystem>(queue_, dir_);
        ASSERT_TRUE(sound_->hasDevice());
        // beep and long are decoded before each test; effect and music are not.
        sound_->prepare({"Sounds/beep.mp3", "Sounds/long.mp3"});
        ASSERT_TRUE(runUntil([&] { return sound_->ready("Sounds/beep.mp3") && sound_->ready("Sounds/long.mp3"); },
                             std::chrono::milliseconds(3000)));
    }
    void TearDown() override {
        sound_.reset();
        fs::remove_all(dir_);
    }

    // Runs the app loop's part: drains the queue until `done` holds or the time is up.
    template <typename Done>
    bool runUntil(Done done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            queue_.drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // An end that was queued during the last sleep still counts: one more drain and one more
        // look before giving up. When `done` never holds, the call lasts the full limit and
        // returns false.
        queue_.drain();
        return done();
    }

    fs::path dir_;
    MainQueue queue_;
    std::unique_ptr<MixerSoundSystem> sound_;
    std::vector<std::string> ended_;
};

}  // namespace

TEST_F(MixerSoundTest, EndsArriveOnTheAppThreadInOrder) {
    const auto appThread = std::this_thread::get_id();
    const auto started = Clock::now();
    std::vector<std::chrono::milliseconds> when;
    auto note = [&](std::string tag) {
        return [&, tag] {
            EXPECT_EQ(std::this_thread::get_id(), appThread);
            ended_.push_back(tag);
            when.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started));
        };
    };
    // The long sound starts first, so the order of starting and the order of ending differ.
    auto longer = sound_->play("Sounds/long.mp3", note("long"));
    auto beep = sound_->play("Sounds/beep.mp3", note("beep"));
    EXPECT_TRUE(longer.isPlaying() && beep.isPlaying());
    ASSERT_TRUE(runUntil([&] { return ended_.size() == 2; }, std::chrono::milliseconds(4000)));
    EXPECT_EQ(ended_, (std::vector<std::string>{"beep", "long"}));
    EXPECT_FALSE(longer.isPlaying());
    // They lasted about as long as the sounds (0.3 s and 1 s, give or take buffering).
    EXPECT_GE(when[0].count(), 200);
    // Lower bounds alone, with slack below 300 ms and 1000 ms: a busy machine may deliver late
    // without failing the test.
    EXPECT_GE(when[1].count(), 800);
}

TEST_F(MixerSoundTest, StoppingCancelsTheEndEvenWhenTheChannelIsReusedAtOnce) {
    auto first = sound_->play("Sounds/long.mp3", [&] { ended_.push_back("first"); });
    first.stop();
    // The next play takes the mixer channel the stopped one had; the stop's notice must not
    // be taken for the end of this one.
    auto second = sound_->play("Sounds/long.mp3", [&] { ended_.push_back("second"); });
    // The pause gives a late notice time to arrive, yet 100 ms is far below the second sound's 1
    // s, so it must still be playing.
    queue_.drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    queue_.drain();
    EXPECT_TRUE(second.isPlaying());
    EXPECT_TRUE(ended_.empty());

    sound_->play("Sounds/beep.mp3", [&] { ended_.push_back("beep"); });
    sound_->stopAll();
    // A default-made channel belongs to no sound; stopping it must do nothing.
    SoundChannel().stop();
    EXPECT_FALSE(second.isPlaying());
    // Waiting 1300 ms outlasts both the beep and the 1 s sound, so an end that was not cancelled
    // would have shown up.
    EXPECT_FALSE(runUntil([&] { return !ended_.empty(); }, std::chrono::milliseconds(1300)));
}

TEST_F(MixerSoundTest, AMissingFilePlaysSilenceThatEndsOnALaterStep) {
    log::CaptureForTest capture;
    bool ended = false;
    auto channel = sound_->play("Sounds/missing.mp3", [&] { ended = true; });
    EXPECT_FALSE(ended);
    ASSERT_TRUE(runUntil([&] { return ended; }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(capture.count("Sounds/missing.mp3"), 1);
    EXPECT_FALSE(channel.isPlaying());
    ended = false;
    sound_->play("Sounds/missing.mp3", [&] { ended = true; });
    queue_.drain();
    EXPECT_TRUE(ended);  // known now: silence at once
    EXPECT_EQ(capture.count("Sounds/missing.mp3"), 1);  // once per file
}

TEST_F(MixerSoundTest, MusicWaitsForItsDecodeAndAnEffectNotDecodedIsSkipped) {
    log::CaptureForTest capture;
    const auto asked = Clock::now();
    bool musicEnded = false;
    auto music = sound_->play("Sounds/music.mp3", [&] { musicEnded = true; });
    sound_->prepare({"Sounds/effect.mp3"});
    auto early = sound_->playEffect("Sounds/effect.mp3");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(capture.count("\"Sounds/effect.mp3\" is not decoded yet"), 1);
    queue_.drain();
    EXPECT_FALSE(early.isPlaying());

    ASSERT_TRUE(runUntil([&] { return sound_->ready("Sounds/effect.mp3"); }, std::chrono::milliseconds(3000)));
    auto effect = sound_->playEffect("Sounds/effect.mp3");
    EXPECT_TRUE(effect.isPlaying());
    // The music was not dropped: it played its whole second once decoded.
    ASSERT_TRUE(runUntil([&] { return musicEnded; }, std::chrono::milliseconds(4000)));
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count(), 800);
    EXPECT_EQ(capture.count("is not decoded yet"), 1);
}

TEST_F(MixerSoundTest, MusicStoppedBeforeItsDecodeNeverStarts) {
    bool ended = false;
    auto music = sound_->play("Sounds/music.mp3", [&] { ended = true; });
    music.stop();
    ASSERT_TRUE(runUntil([&] { return sound_->ready("Sounds/music.mp3"); }, std::chrono::milliseconds(3000)));
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(runUntil([&] { return ended; }, std::chrono::milliseconds(300)));
}

// The file is a named pipe whose writer only writes once play() and playEffect() have
// returned: had the app thread opened or decoded it, it would have waited for the writer.
TEST_F(MixerSoundTest, NoFileIsOpenedOrDecodedOnTheAppThread) {
    const fs::path pipe = dir_ / "Sounds/pipe.mp3";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::atomic<bool> returned{false};
    std::atomic<bool> returnedInTime{false};
    std::thread writer([&] {
        const auto end = Clock::now() + std::chrono::milliseconds(3000);
        while (!returned && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        returnedInTime = returned.load();
        std::ifstream in(fs::path(PINTALO_TEST_DATA) / "beep.mp3", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int fd = -1;
        while (fd < 0 && Clock::now() < end + std::chrono::milliseconds(3000)) {
            fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);  // fails until a reader opens it
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, 0);
            [[maybe_unused]] ssize_t n = ::write(fd, bytes.data(), bytes.size());
            ::close(fd);
        }
    });
    bool ended = false;
    sound_->prepare({"Sounds/pipe.mp3"});
    auto music = sound_->play("Sounds/pipe.mp3", [&] { ended = true; });
    sound_->playEffect("Sounds/pipe.mp3");
    returned = true;
    // Whether a pipe decodes or not (it cannot be read twice), the music ends: played or silent.
    EXPECT_TRUE(runUntil([&] { return ended; }, std::chrono::milliseconds(6000)));
    writer.join();
    EXPECT_TRUE(returnedInTime);
}

TEST_F(MixerSoundTest, ChannelsOutlivingTheSystemAreInert) {
    auto channel = sound_->play("Sounds/long.mp3", [&] { ended_.push_back("long"); });
    sound_.reset();
    EXPECT_FALSE(channel.isPlaying());
    // The handle is still held after its system is gone, so neither call may reach into the
    // destroyed object. The queue outlives the system, and the drain below would run an end left
    // behind in it.
    channel.stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    queue_.drain();
    EXPECT_TRUE(ended_.empty());
}
