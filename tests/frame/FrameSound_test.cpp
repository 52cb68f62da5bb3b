// Sound settings through the frame: the store's defaults at first start, one store for nine
// activities and one for Dots Art, the looping music, the toggles and the effects.

#include <gtest/gtest.h>

#include "frame/ActivityFrame.h"
#include "platform/store/KeyValueStore.h"
#include "support/FrameSession.h"

namespace pintalo {
namespace {

using testing::FrameSession;
using testing::FrameSessionOptions;
using testing::testPackageFor;
using Strings = std::vector<std::string>;

int viewOf(DisplayObject* o) {
    auto* c = dynamic_cast<Clip*>(o);
    return c ? c->currentView() : 0;
}

TEST(FrameSound, FirstStartWritesTheDefaultsAndPlaysTheMusic) {
    FrameSession s;
    KeyValueStore& store = s.platform().stores().open("IsometricSound");
    ASSERT_FALSE(store.has("music"));
    std::size_t m = s.mark();
    s.enter("DoodleArt");
    for (const char* key : {"music", "sfx", "doodleArtTut"}) EXPECT_EQ(store.toJson(key), "true") << key;
    EXPECT_TRUE(s.frame().isTutorial());
    EXPECT_EQ(s.linesSince(m, "sound"), (Strings{"sound\tplay\tSounds/Bg.mp3"}));
    EXPECT_EQ(viewOf(s.find("btnMusic")), 1);
    EXPECT_EQ(viewOf(s.find("btnSfx")), 1);
    // A flag once cleared stays cleared at the next set-up.
    s.frame().setTutorialDone();
    s.doc().host().goHome();
    s.enter("DoodleArt");
    EXPECT_EQ(store.toJson("doodleArtTut"), "false");
    EXPECT_FALSE(s.frame().isTutorial());
}

TEST(FrameSound, NineActivitiesShareOneSettingAndDotsArtKeepsItsOwn) {
    FrameSession s(FrameSessionOptions{
        {testPackageFor("DoodleArt"), testPackageFor("KolamArt"), testPackageFor("DotsArt")}});
    s.enter("DoodleArt");
    ASSERT_TRUE(s.tap("level1"));
    std::size_t m = s.mark();
    ASSERT_TRUE(s.tap("btnMusic"));
    EXPECT_EQ(s.linesSince(m, "sound"), (Strings{"sound\tstop\tSounds/Bg.mp3"}));
    EXPECT_EQ(viewOf(s.find("btnMusic")), 2);
    EXPECT_EQ(s.platform().stores().open("IsometricSound").toJson("music"), "false");
    s.doc().host().goHome();

    m = s.mark();
    s.enter("KolamArt");
    EXPECT_FALSE(s.frame().isMusic());
    EXPECT_EQ(viewOf(s.find("btnMusic")), 2);
    s.doc().host().goHome();
    s.enter("DotsArt");
    EXPECT_TRUE(s.frame().isMusic());
    EXPECT_EQ(s.find("btnSfx"), nullptr);  // Dots Art has no sound-effect button
    EXPECT_EQ(s.platform().stores().open("DotsArtSound").toJson("music"), "true");
    EXPECT_EQ(s.platform().stores().open("DotsArtSound").toJson("sfx"), "true");
    // Dots Art starts its music once its model file has loaded.
    EXPECT_TRUE(s.linesSince(m, "sound\tplay").empty());
    s.frame().startMusicNow();
    EXPECT_EQ(s.linesSince(m, "sound").back(), "sound\tplay\tSounds/Bg.mp3");
    s.frame().toggle_music();
    EXPECT_EQ(s.platform().stores().open("IsometricSound").toJson("music"), "false");
    EXPECT_EQ(s.platform().stores().open("DotsArtSound").toJson("music"), "false");
}

TEST(FrameSound, MusicRestartsFromItsBeginningWhenItEndsIsSwitchedOnOrTheAppReturns) {
    FrameSession s;
    s.enter("DoodleArt");
    auto plays = [&](std::size_t m) {
        int n = 0;
        for (const auto& line : s.linesSince(m, "sound")) n += line == "sound\tplay\tSounds/Bg.mp3";
        return n;
    };
    std::size_t m = s.mark();
    s.pass(40000);  // the shipped loop is 32 s long: it starts once more
    EXPECT_EQ(plays(m), 1);
    m = s.mark();
    s.frame().play_bg_sound();  // the app came back to the front
    EXPECT_EQ(s.linesSince(m, "sound"), (Strings{"sound\tstop\tSounds/Bg.mp3", "sound\tplay\tSounds/Bg.mp3"}));
    s.frame().toggle_music();
    m = s.mark();
    s.frame().play_bg_sound();
    s.pass(40000);
    EXPECT_EQ(plays(m), 0);
    s.frame().toggle_music();
    EXPECT_EQ(plays(m), 1);
    EXPECT_FALSE(s.frame().bgSoundChannel().file().empty());
}

TEST(FrameSound, EffectsPlayOnlyWhileSoundEffectsAreOn) {
    FrameSession s;
    s.enter("DoodleArt");
    ASSERT_TRUE(s.tap("level1"));
    std::size_t m = s.mark();
    s.frame().playEffect(std::size_t{0});
    EXPECT_EQ(s.linesSince(m, "sound"), (Strings{"sound\tplay\tSounds/type1.mp3"}));
    ASSERT_TRUE(s.tap("btnSfx"));
    EXPECT_EQ(viewOf(s.find("btnSfx")), 2);
    EXPECT_EQ(s.platform().stores().open("IsometricSound").toJson("sfx"), "false");
    m = s.mark();
    s.frame().playEffect(std::size_t{0});
    EXPECT_TRUE(s.linesSince(m, "sound").empty());  // the music plays on
}

// The channel the shell stops (going home, deactivation) is a silent one until the music
// plays, then the music's own: stopping the silent one touches no other sound, stopping it
// later stops the music.
TEST(FrameSound, TheMusicChannelIsNeverEmpty) {
    FrameSession s(FrameSessionOptions{{testPackageFor("DotsArt")}});
    s.enter("DotsArt");  // its music waits for its model file
    Activity* activity = s.doc().host().running();
    ASSERT_NE(activity, nullptr);
    SoundChannel& channel = activity->bgSoundChannel();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(channel.file(), "");
    SoundChannel other = s.platform().sound().play("Sounds/type1.mp3");
    std::size_t m = s.mark();
    channel.stop();
    EXPECT_TRUE(s.linesSince(m, "sound").empty());
    EXPECT_TRUE(other.isPlaying());

    s.frame().startMusicNow();
    EXPECT_TRUE(activity->bgSoundChannel().isPlaying());
    EXPECT_EQ(activity->bgSoundChannel().file(), "Sounds/Bg.mp3");
    m = s.mark();
    activity->bgSoundChannel().stop();
    EXPECT_EQ(s.linesSince(m, "sound"), (Strings{"sound\tstop\tSounds/Bg.mp3"}));
    EXPECT_TRUE(other.isPlaying());
}

}  // namespace
}  // namespace pintalo
