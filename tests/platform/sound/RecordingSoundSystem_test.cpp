/*
 * Checks a sound system that runs on virtual time and keeps a list of what was played, ended and
 * stopped. Time moves when a test calls advanceTo, which records the ends it passes and queues
 * their completions; these run at the next drain. The helper advance() does both steps, while some
 * tests split them to look at the moment between. A separate test checks how a playing time is
 * read from MP3 bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"
#include "platform/sound/Mp3Duration.h"
#include "platform/sound/RecordingSoundSystem.h"

namespace fs = std::filesystem;
using namespace pintalo;
using Kind = SoundEvent::Kind;

namespace {

// Returns the file's raw bytes; a file that cannot be opened gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return std::move(all).str();
}

class RecordingSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("pintalo-sound-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "Sounds");
        fs::copy_file(fs::path(PINTALO_TEST_DATA) / "beep.mp3", dir_ / "Sounds/beep.mp3");
        fs::copy_file(fs::path(PINTALO_TEST_DATA) / "beep_long.mp3", dir_ / "Sounds/long.mp3");
        sound_ = std::make_unique<RecordingSoundSystem>(queue_, dir_);
        // The listener's copy of the events is later compared in number with the system's own
        // list.
        sound_->setListener([this](const SoundEvent& e) { heard_.push_back(e); });
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays a file whose completion appends its tag to `ended_`.
    SoundChannel play(const std::string& file, const std::string& tag) {
        return sound_->play(file, [this, tag] { ended_.push_back(tag); });
    }
    // `ms` is a point on the virtual clock, not a step. The drain comes after the clock has moved,
    // so completions see the new time.
    void advance(int64_t ms) {
        sound_->advanceTo(ms);
        queue_.drain();
    }

    fs::path dir_;
    // Declared before the system that uses it, so it is destroyed after it.
    MainQueue queue_;
    std::unique_ptr<RecordingSoundSystem> sound_;
    std::vector<SoundEvent> heard_;
    std::vector<std::string> ended_;
};

}  // namespace

TEST(Mp3DurationTest, FrameHeadersGiveThePlayingTime) {
    const std::string beep = slurp(fs::path(PINTALO_TEST_DATA) / "beep.mp3");
    const std::string longer = slurp(fs::path(PINTALO_TEST_DATA) / "beep_long.mp3");
    const auto shortMs = mp3DurationMs(beep);
    const auto longMs = mp3DurationMs(longer);
    ASSERT_TRUE(shortMs && longMs);
    // 0.3 s and 1.0 s of tone, plus the encoder's delay and padding of a frame or two.
    EXPECT_GE(*shortMs, 300);
    EXPECT_LE(*shortMs, 380);
    EXPECT_GE(*longMs, 1000);
    EXPECT_LE(*longMs, 1080);

    // Without the Xing/Info frame the frames are counted instead: the same time.
    const auto b = reinterpret_cast<const unsigned char*>(beep.data());
    // The search below relies on the file starting with a frame, not with a tag.
    ASSERT_EQ(b[0], 0xFF);
    // Starts at 1 to pass the first frame's own sync. A sync is eleven set bits: a 0xFF byte, then
    // a byte whose top three bits are set.
    size_t second = 1;
    while (second + 1 < beep.size() && !(b[second] == 0xFF && (b[second + 1] & 0xE0) == 0xE0)) ++second;
    const auto counted = mp3DurationMs(std::string_view(beep).substr(second));
    ASSERT_TRUE(counted);
    // The tolerance leaves room for about one frame, which lasts 26 ms at 44.1 kHz.
    EXPECT_NEAR(*counted, *shortMs, 30);

    // An ID3v2 tag in front, with sync-like bytes inside it, changes nothing.
    std::string tagged("ID3\x03\x00\x00\x00\x00\x00\x14", 10);
    // The tag header's last byte, 0x14, announces 20 bytes of content, and exactly 20 follow. A
    // reader that looked for a sync instead of skipping by that size would stop inside them.
    tagged += std::string(20, '\xFF') + beep;
    EXPECT_EQ(mp3DurationMs(tagged), shortMs);

    // Junk gives no result rather than a length of zero. The run of 0xFF bytes looks like a sync
    // at every offset, but its bitrate bits are all ones, which no valid frame has.
    for (const std::string& junk : {std::string(), std::string("RIFF....WAVEfmt "), std::string(4096, '\xFF')}) {
        EXPECT_FALSE(mp3DurationMs(junk)) << junk.size();
    }
}

TEST_F(RecordingSoundTest, RecordsWhatPlayedWhenAndEndsSoundsInOrder) {
    auto music = play("Sounds/long.mp3", "long");
    play("Sounds/beep.mp3", "beep");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.file(), "Sounds/long.mp3");
    // Draining without moving the clock ends nothing.
    queue_.drain();
    EXPECT_TRUE(ended_.empty());

    const int64_t beepEnd = sound_->durationMs("Sounds/beep.mp3");
    const int64_t longEnd = sound_->durationMs("Sounds/long.mp3");
    // One millisecond short of the end, so the end time is checked exactly.
    advance(beepEnd - 1);
    EXPECT_TRUE(ended_.empty());
    // One advance past both ends: completions come in the order the sounds end, not started.
    advance(longEnd + 100);
    EXPECT_EQ(ended_, (std::vector<std::string>{"beep", "long"}));
    EXPECT_FALSE(music.isPlaying());

    // A completion that plays again (the music loop) starts at the current virtual time.
    music = sound_->play("Sounds/long.mp3", [this] { play("Sounds/long.mp3", "again"); });
    // The sound started at longEnd + 100 ends at 2 * longEnd + 100, but its completion runs in the
    // drain, with the clock already at 2 * longEnd + 200. That later time is the one the replay is
    // recorded with.
    advance(2 * longEnd + 200);
    // Still two tags: this completion adds none itself, and the sound it started has not ended.
    EXPECT_EQ(ended_.size(), 2u);
    music.stop();  // has ended: records nothing

    const std::vector<std::tuple<Kind, std::string, int64_t>> expected = {
        {Kind::Play, "Sounds/long.mp3", 0},
        {Kind::Play, "Sounds/beep.mp3", 0},
        {Kind::End, "Sounds/beep.mp3", beepEnd},
        {Kind::End, "Sounds/long.mp3", longEnd},
        {Kind::Play, "Sounds/long.mp3", longEnd + 100},
        {Kind::End, "Sounds/long.mp3", 2 * longEnd + 100},
        {Kind::Play, "Sounds/long.mp3", 2 * longEnd + 200},
    };
    ASSERT_EQ(sound_->events().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& e = sound_->events()[i];
        EXPECT_EQ(std::tie(e.kind, e.file, e.timeMs), expected[i]) << "event " << i;
    }
    EXPECT_EQ(heard_.size(), expected.size());
}

TEST_F(RecordingSoundTest, StoppedChannelsNeverComplete) {
    SoundChannel silent;
    silent.stop();
    EXPECT_FALSE(silent.isPlaying());
    EXPECT_EQ(silent.file(), "");

    advance(100);
    auto music = play("Sounds/long.mp3", "long");
    auto copy = music;
    copy.stop();  // a copy stops the same channel
    EXPECT_FALSE(music.isPlaying());
    // Two stops on one channel leave a single Stop event in the list below.
    music.stop();  // again: nothing more

    // Ended in virtual time but not yet delivered: a stop still cancels the completion.
    auto beep = play("Sounds/beep.mp3", "beep");
    // The beep began at 100, so moving to 5000 records its End, but without a drain the completion
    // is still waiting in the queue. The stop that follows removes it and adds no Stop event.
    sound_->advanceTo(5000);
    beep.stop();
    queue_.drain();

    play("Sounds/long.mp3", "a");
    play("Sounds/beep.mp3", "b");
    // Both sounds began at 5000 and the beep lasts at least 300 ms, so at 5100 both are playing.
    // Stopping them together is recorded as one StopAll, not as a Stop for each.
    advance(5100);
    sound_->stopAll();
    advance(20000);
    EXPECT_TRUE(ended_.empty());

    std::vector<std::pair<Kind, int64_t>> got;
    for (const auto& e : sound_->events()) got.emplace_back(e.kind, e.timeMs);
    const std::vector<std::pair<Kind, int64_t>> expected = {
        {Kind::Play, 100}, {Kind::Stop, 100},    {Kind::Play, 100},   {Kind::End, 100 + sound_->durationMs("Sounds/beep.mp3")},
        {Kind::Play, 5000}, {Kind::Play, 5000}, {Kind::StopAll, 5100},
    };
    EXPECT_EQ(got, expected);
}

TEST_F(RecordingSoundTest, UnreadableFilesPlaySilenceAndEndAtTheNextAdvance) {
    // A folder with a sound's name: the path exists but holds no bytes to read.
    fs::create_directories(dir_ / "Sounds/dir.mp3");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // file is played.
    std::ofstream(dir_ / "Sounds/text.mp3") << "not audio at all";
    log::CaptureForTest capture;
    for (const std::string file : {"Sounds/missing.mp3", "Sounds/text.mp3", "Sounds/dir.mp3", "../escape.mp3"}) {
        auto channel = play(file, file);
        play(file, file);  // the second play of the same file logs nothing more
        EXPECT_TRUE(channel.isPlaying());
        EXPECT_EQ(capture.count(file), 1) << file;
    }
    // The silent sounds have no length, yet they wait for the clock to move; a drain alone does
    // not end them.
    queue_.drain();
    EXPECT_TRUE(ended_.empty());
    advance(1);
    // Four files, each played twice.
    EXPECT_EQ(ended_.size(), 8u);
    EXPECT_EQ(sound_->events().front().kind, Kind::Play);
    EXPECT_EQ(sound_->events().front().file, "Sounds/missing.mp3");
}
